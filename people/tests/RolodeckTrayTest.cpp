// Rolodeck in a real tray on a private Xvfb server: the program puts the
// replicant in, the tray loads the add-on, and synthetic clicks drive the
// menu. Stand-in programs take the person handler's and the mail
// program's parts.

#include "PeopleTestSupport.h"
#include "X11TestSupport.h"

#include <EListPerson.h>
#include <RDKDeskbarView.h>

#include <app/AppRecord.h>
#include <app/TeamSocket.h>
#include <interface/Deskbar.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>

#ifdef ORVANE_XVFB

using namespace people_test;

namespace {

const char* kTraySignature = "application/x-vnd.Orvane-Tray";


void
Register(const char* signature, const char* path, const char* flags)
{
	std::string registry = BPrivate::installed_app_registry_folder().String();
	create_directory(registry.c_str(), 0755);
	std::string record = std::string("signature ") + signature + "\n"
		+ "path " + path + "\n" + "flags " + flags + "\n";
	ASSERT_TRUE(write_test_file(registry + "/"
		+ BPrivate::app_record_file_name(signature).String(), record));
}


int
IgnoreXErrors(Display*, XErrorEvent*)
{
	return 0;
}


//! Ends the tray if it runs, and waits until it is gone.
void
EndTray()
{
	BPrivate::AppRecord record;
	while (BPrivate::find_running_app(kTraySignature, -1, &record) == B_OK) {
		kill_team(record.team);
		EXPECT_TRUE(WaitUntil([&] {
			return !BPrivate::team_is_alive(record.team);
		}));
		BPrivate::remove_team_leftovers(record.team);
	}
}


class RolodeckTray : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		// Windows of the other programs come and go while this one looks
		// at them; a window gone meanwhile is no failure.
		XSetErrorHandler(IgnoreXErrors);
		Register(kTraySignature, TRAY_PROGRAM, "single-launch background");
		Register("application/x-vnd.Bw-Rolodeck", ROLODECK_PROGRAM,
			"background");
		fPerson.reset(new StandIn(fFolder, "person-handler",
			"application/x-vnd.Orvane-PersonStandIn", "application/x-person"));
		fMail.reset(new StandIn(fFolder, "mail-handler",
			"application/x-vnd.Orvane-MailStandIn", "text/x-email"));
	}

	void TearDown() override
	{
		EndTray();
		X11WindowTest::TearDown();
	}

	//! Runs the Rolodeck program to its end; its exit status.
	int RunRolodeck()
	{
		const char* argv[] = { ROLODECK_PROGRAM, nullptr };
		thread_id team = load_image_etc(1, argv, (const char* const*)environ,
			-1, -1, -1);
		EXPECT_GE(team, 0);
		status_t result = -1;
		wait_for_thread(team, &result);
		return result;
	}

	//! The middle of the replicant's icon on the screen.
	BPoint IconCenter()
	{
		BRect shelf = BDeskbar().Frame();
		EXPECT_TRUE(shelf.IsValid());
		return BPoint(shelf.left + 2 + 8, shelf.top + 2 + 8);
	}

	//! The viewable menu window, or 0.
	::Window OpenMenu()
	{
		::Window menu = find_window(display, "menu");
		XWindowAttributes attributes;
		if (menu == 0 || !XGetWindowAttributes(display, menu, &attributes)
			|| attributes.map_state != IsViewable)
			return 0;
		return menu;
	}

	//! Clicks the icon and waits for the menu; its frame on the screen.
	BRect OpenTheMenu()
	{
		EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == 0; }));
		Click(IconCenter());
		::Window menu = 0;
		EXPECT_TRUE(WaitUntil([&] { return (menu = OpenMenu()) != 0; }));
		XWindowAttributes attributes = {};
		XGetWindowAttributes(display, menu, &attributes);
		return BRect(attributes.x, attributes.y,
			attributes.x + attributes.width - 1,
			attributes.y + attributes.height - 1);
	}

	/*! The menu the replicant shows for the people folder as it is now,
		laid out here: its height and its items' frames (in the menu). */
	struct MenuLayout {
		float				height;
		std::vector<BRect>	items;
	};

	MenuLayout Layout()
	{
		RDKDeskbarView view;
		view.ReloadPeople();
		std::unique_ptr<BPopUpMenu> menu(view.BuildPopUpList());
		MenuLayout layout;
		float width;
		menu->GetPreferredSize(&width, &layout.height);
		for (int32 i = 0; i < menu->CountItems(); i++)
			layout.items.push_back(menu->ItemAt(i)->Frame());
		return layout;
	}

	//! Clicks `item` of the open menu `menu`, with Shift if asked.
	void ClickItem(BRect menu, BRect item, bool shift = false)
	{
		// Shift goes down a moment before the click and up after it, as
		// a hand holds it.
		KeyCode shiftKey = XKeysymToKeycode(display, XK_Shift_L);
		if (shift) {
			XTestFakeKeyEvent(display, shiftKey, True, 0);
			XFlush(display);
			snooze(100000);
		}
		Click(BPoint(menu.left + 4, menu.top + (item.top + item.bottom) / 2));
		EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == 0; }));
		if (shift) {
			XTestFakeKeyEvent(display, shiftKey, False, 0);
			XFlush(display);
		}
	}

	//! Opens the menu and chooses `item` (a frame of Layout()).
	void Choose(BRect item, bool shift = false)
	{
		ClickItem(OpenTheMenu(), item, shift);
	}

	TempFolder					fFolder;
	std::unique_ptr<StandIn>	fPerson;
	std::unique_ptr<StandIn>	fMail;
};

} // namespace


TEST_F(RolodeckTray, StartingTwiceGivesOneItemThatOutlivesTheTray)
{
	MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	EXPECT_EQ(RunRolodeck(), 0);
	BDeskbar deskbar;
	EXPECT_TRUE(deskbar.HasItem("RDKDeskbarView"));
	EXPECT_EQ(deskbar.CountItems(), 1u);
	EXPECT_NE(WaitForWindow("Tray"), 0u);

	EXPECT_EQ(RunRolodeck(), 0);
	EXPECT_EQ(deskbar.CountItems(), 1u);

	// A tray started again shows what it showed before.
	EndTray();
	EXPECT_FALSE(deskbar.IsRunning());
	EXPECT_TRUE(deskbar.HasItem("RDKDeskbarView"));
	EXPECT_EQ(deskbar.CountItems(), 1u);
	EXPECT_EQ(RunRolodeck(), 0);
	EXPECT_EQ(deskbar.CountItems(), 1u);
}


TEST_F(RolodeckTray, AnArchivedReplicantComesFromTheAddOnBesideTheProgram)
{
	RDKDeskbarView replicant;
	BMessage archive;
	ASSERT_EQ(replicant.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.GetString("class", ""), "RDKDeskbarView");
	EXPECT_STREQ(archive.GetString("add_on", ""),
		"application/x-vnd.Bw-Rolodeck");

	// The tray knows the class only from Rolodeck's add-on, which it
	// finds by the signature.
	BDeskbar deskbar;
	ASSERT_EQ(deskbar.AddItem(&replicant), B_OK);
	EXPECT_TRUE(deskbar.HasItem("RDKDeskbarView"));
	EXPECT_EQ(RunRolodeck(), 0);
	EXPECT_EQ(deskbar.CountItems(), 1u);
}


TEST_F(RolodeckTray, TheMenuOpensOnePixelAboveThePointer)
{
	MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	ASSERT_EQ(RunRolodeck(), 0);
	ASSERT_NE(WaitForWindow("Tray"), 0u);
	BPoint pointer = IconCenter();
	BRect menu = OpenTheMenu();
	EXPECT_EQ(menu.top, pointer.y - 1);
	// At the pointer, or moved left just enough to stay on the screen.
	int screenRight = DisplayWidth(display, DefaultScreen(display)) - 1;
	if (menu.left != pointer.x) {
		EXPECT_LT(menu.left, pointer.x);
		EXPECT_EQ(menu.right, screenRight);
	}
	// Releasing the button over the icon left the menu open for a choice.
	snooze(300000);
	EXPECT_NE(OpenMenu(), 0u);
}


TEST_F(RolodeckTray, ChoicesOpenThePersonOrWriteAnEmail)
{
	std::string ann = MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	MakePerson("Bob", "Bob", nullptr, nullptr);
	ASSERT_EQ(RunRolodeck(), 0);
	ASSERT_NE(WaitForWindow("Tray"), 0u);
	MenuLayout layout = Layout();
	ASSERT_GE(layout.items.size(), 2u);

	// Persons come first: Ann, Bob.
	Choose(layout.items[0]);
	EXPECT_TRUE(fPerson->Logged("argv " + ann + "\n")) << fPerson->Log();

	Choose(layout.items[0], true);
	EXPECT_TRUE(fMail->Logged("argv mailto:ann@example.com\n"))
		<< fMail->Log();

	Choose(layout.items[1], true);
	EXPECT_NE(WaitForWindow("RDK Notify"), 0u);
	snooze(200000);
	EXPECT_EQ(fMail->Log(), "argv mailto:ann@example.com\n");
	EXPECT_EQ(fPerson->Log(), "argv " + ann + "\n");
}


TEST_F(RolodeckTray, ReloadPicksUpANewPersonAndQuitRemovesTheItem)
{
	MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	ASSERT_EQ(RunRolodeck(), 0);
	ASSERT_NE(WaitForWindow("Tray"), 0u);
	MenuLayout before = Layout();
	std::string cleo = MakePerson("Cleo", "Cleo", nullptr, nullptr);
	MenuLayout after = Layout();
	ASSERT_EQ(after.items.size(), before.items.size() + 1);
	ASSERT_GT(after.height, before.height);

	// The menu still shows what was read at the start; its third item
	// (after Ann and a separator) is "Reload the list".
	BRect menu = OpenTheMenu();
	EXPECT_EQ(menu.Height() + 1, ceilf(before.height));
	ClickItem(menu, before.items[2]);

	menu = OpenTheMenu();
	EXPECT_EQ(menu.Height() + 1, ceilf(after.height));
	ClickItem(menu, after.items[1]);
	EXPECT_TRUE(fPerson->Logged("argv " + cleo + "\n")) << fPerson->Log();

	// "Quit" is the last item.
	Choose(after.items.back());
	BDeskbar deskbar;
	EXPECT_TRUE(WaitUntil([&] { return !deskbar.HasItem("RDKDeskbarView"); }));
	EXPECT_EQ(deskbar.CountItems(), 0u);
	EXPECT_TRUE(WaitUntil([&] { return OpenMenu() == 0; }));
}

#endif // ORVANE_XVFB
