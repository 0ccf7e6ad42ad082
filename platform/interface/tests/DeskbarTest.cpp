// BDeskbar against the real tray program (on the headless display): items
// from archives, names, removal, and what the tray remembers.

#include "InterfaceTestSupport.h"

#include <app/AppRecord.h>
#include <app/TeamSocket.h>
#include <interface/Deskbar.h>
#include <kernel/OS.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <support/BootPath.h>
#include <support/Errors.h>
#include <testing/TempFolder.h>

#include <functional>

#ifdef ORVANE_TRAY_PROGRAM

namespace {

// Signature the registry record is written under and that EndTray looks up to find running trays.
const char* kTraySignature = "application/x-vnd.Orvane-Tray";


class Deskbar : public ::testing::Test {
protected:
	void SetUp() override
	{
		// SetUp writes a registry record naming the tray signature, the program built at
		// ORVANE_TRAY_PROGRAM and its flags, which the tests need for asking BDeskbar to start the
		// tray.
		std::string registry
			= BPrivate::installed_app_registry_folder().String();
		// The result is not checked, so a registry folder left by an earlier test does not stop
		// the setup.
		create_directory(registry.c_str(), 0755);
		ASSERT_TRUE(write_test_file(registry + "/"
			+ BPrivate::app_record_file_name(kTraySignature).String(),
			std::string("signature ") + kTraySignature + "\npath "
				+ ORVANE_TRAY_PROGRAM + "\nflags single-launch background\n"));
	}

	// Ending every tray here keeps a running tray and its items from carrying into the next test.
	void TearDown() override { EndTray(); }

	// Each pass finds one running team with the signature, kills it, waits for it to die and
	// removes its leftovers; the loop ends once find_running_app no longer returns B_OK, so
	// several trays are all ended.
	void EndTray()
	{
		BPrivate::AppRecord record;
		while (BPrivate::find_running_app(kTraySignature, -1, &record)
				== B_OK) {
			kill_team(record.team);
			// A team that outlives the wait fails the test, but its leftovers are still removed.
			EXPECT_TRUE(wait_until([&] {
				return !BPrivate::team_is_alive(record.team);
			}));
			BPrivate::remove_team_leftovers(record.team);
		}
	}
};

} // namespace


TEST_F(Deskbar, ItemsFromArchivesAreShownRemovedAndRemembered)
{
	BDeskbar deskbar;
	// Nothing is running yet; the next query is what starts the tray.
	EXPECT_FALSE(deskbar.IsRunning());
	// Asking starts the tray.
	EXPECT_EQ(deskbar.CountItems(), 0u);
	EXPECT_TRUE(deskbar.IsRunning());
	EXPECT_TRUE(deskbar.Frame().IsValid());

	BView probe(BRect(0, 0, 15, 15), "probe", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW);
	int32 id = -1;
	ASSERT_EQ(deskbar.AddItem(&probe, &id), B_OK);
	// Ids handed out are positive, so -1 marks one never set.
	EXPECT_GT(id, 0);
	EXPECT_TRUE(deskbar.HasItem("probe"));
	EXPECT_TRUE(deskbar.HasItem(id));
	EXPECT_FALSE(deskbar.HasItem("other"));
	EXPECT_FALSE(deskbar.HasItem(id + 1));
	EXPECT_EQ(deskbar.CountItems(), 1u);

	// Names are unique.
	EXPECT_EQ(deskbar.AddItem(&probe), B_NAME_IN_USE);
	BView second(BRect(0, 0, 23, 15), "second", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		0);
	int32 secondId = -1;
	ASSERT_EQ(deskbar.AddItem(&second, &secondId), B_OK);
	EXPECT_NE(secondId, id);
	EXPECT_EQ(deskbar.CountItems(), 2u);
	// The shelf grows with its items.
	EXPECT_TRUE(wait_until([&] { return deskbar.Frame().Width() >= 16 + 24; }));

	// A tray started again shows the same items.
	EndTray();
	// With the tray ended, the following queries start a fresh one, which must read the items back
	// from what it saved.
	EXPECT_FALSE(deskbar.IsRunning());
	EXPECT_TRUE(deskbar.HasItem("probe"));
	EXPECT_TRUE(deskbar.HasItem("second"));
	EXPECT_EQ(deskbar.CountItems(), 2u);

	EXPECT_EQ(deskbar.RemoveItem("probe"), B_OK);
	EXPECT_FALSE(deskbar.HasItem("probe"));
	// A second removal of the same name finds nothing.
	EXPECT_EQ(deskbar.RemoveItem("probe"), B_NAME_NOT_FOUND);
	EXPECT_EQ(deskbar.RemoveItem(secondId), B_OK);
	EXPECT_EQ(deskbar.CountItems(), 0u);

	// Restarting after the removals shows the removals were saved too.
	EndTray();
	EXPECT_EQ(deskbar.CountItems(), 0u);
}


TEST_F(Deskbar, BadItemsAndBadSettingsAreRefused)
{
	BDeskbar deskbar;
	// Both null overloads are refused before the tray is asked.
	EXPECT_EQ(deskbar.AddItem((BView*)nullptr), B_BAD_VALUE);
	EXPECT_EQ(deskbar.AddItem((entry_ref*)nullptr), B_BAD_VALUE);

	// A file that is no add-on makes no item.
	TempFolder folder;
	std::string notAnAddOn = folder / "plain.so";
	ASSERT_TRUE(write_test_file(notAnAddOn, "not an ELF file"));
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(notAnAddOn.c_str(), &ref), B_OK);
	EXPECT_NE(deskbar.AddItem(&ref), B_OK);
	// A view nobody can name cannot be found again.
	BView nameless(BRect(0, 0, 15, 15), nullptr, B_FOLLOW_NONE, 0);
	EXPECT_NE(deskbar.AddItem(&nameless), B_OK);
	EXPECT_EQ(deskbar.CountItems(), 0u);

	// A damaged settings file is a tray without items, not a dead tray.
	EndTray();
	// Path of the tray's saved items, which is overwritten below to test a damaged file.
	std::string settings
		= boot_path("/boot/home/config/settings/Tray/items").String();
	// Creates each prefix that ends before a slash, starting the search at 1 so the leading slash
	// gives no empty prefix; for "/x/y/items" this creates "/x" then "/x/y".
	for (size_t slash = settings.find('/', 1); slash != std::string::npos;
			slash = settings.find('/', slash + 1))
		create_directory(settings.substr(0, slash).c_str(), 0755);
	ASSERT_TRUE(write_test_file(settings, "garbage that is no message"));
	// The tray comes up on the damaged file and reports no items instead of failing.
	EXPECT_EQ(deskbar.CountItems(), 0u);
	BView probe(BRect(0, 0, 15, 15), "probe", B_FOLLOW_NONE, 0);
	EXPECT_EQ(deskbar.AddItem(&probe), B_OK);
	EXPECT_EQ(deskbar.CountItems(), 1u);
}

#endif // ORVANE_TRAY_PROGRAM
