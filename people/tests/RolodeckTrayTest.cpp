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
#include <interface/GraphicsDefs.h>
#include <interface/InterfaceDefs.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <support/BootPath.h>

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#ifdef ORVANE_XVFB

using namespace people_test;

namespace {

const char* kTraySignature = "application/x-vnd.Orvane-Tray";
//! Where the tray's first item lies in its shelf (the shelf's margin).
const int kFirstItemOrigin = 2;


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


bool
SameFile(const std::string& a, const std::string& b)
{
	char resolvedA[PATH_MAX];
	char resolvedB[PATH_MAX];
	return realpath(a.c_str(), resolvedA) != nullptr
		&& realpath(b.c_str(), resolvedB) != nullptr
		&& strcmp(resolvedA, resolvedB) == 0;
}


/*! The tray and Rolodeck on the private server. Every test starts afresh,
	even when several run in one program: no people, no items the tray
	remembers, no tray running. */
class TrayTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		// Windows of the other programs come and go while this one looks
		// at them; a window gone meanwhile is no failure.
		XSetErrorHandler(IgnoreXErrors);
		EndTray();
		remove_tree(PeopleFolder());
		remove_tree(boot_path("/boot/home/config/settings/Tray").String());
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

	//! The viewable top-level window titled `title`, or 0.
	::Window Shown(const char* title)
	{
		::Window window = find_window(display, title);
		XWindowAttributes attributes;
		if (window == 0 || !XGetWindowAttributes(display, window, &attributes)
			|| attributes.map_state != IsViewable)
			return 0;
		return window;
	}

	bool ShowsColor(::Window window, int x, int y, rgb_color expected)
	{
		XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes,
			ZPixmap);
		if (image == nullptr)
			return false;
		unsigned long pixel = XGetPixel(image, 0, 0);
		XDestroyImage(image);
		// The server's 24-bit true-colour visual.
		return ((pixel >> 16) & 0xff) == expected.red
			&& ((pixel >> 8) & 0xff) == expected.green
			&& (pixel & 0xff) == expected.blue;
	}

	//! Whether the tray shows the replicant's card as its first item.
	bool IconDrawn()
	{
		::Window tray = Shown("Tray");
		if (tray == 0)
			return false;
		// A pale yellow, a blue and a grey pixel of the card.
		const struct {
			int		x;
			int		y;
			uint8	index;
		} kSamples[] = { { 2, 4, 0xfd }, { 4, 5, 0x30 }, { 8, 6, 0x14 } };
		for (const auto& sample : kSamples) {
			if (!ShowsColor(tray, kFirstItemOrigin + sample.x,
					kFirstItemOrigin + sample.y,
					system_colors()->color_list[sample.index]))
				return false;
		}
		return true;
	}

	bool WaitForIcon()
	{
		return WaitUntil([&] { return IconDrawn(); });
	}

	//! The middle of the replicant's icon on the screen.
	BPoint IconCenter()
	{
		BRect shelf = BDeskbar().Frame();
		EXPECT_TRUE(shelf.IsValid());
		return BPoint(shelf.left + kFirstItemOrigin + 8,
			shelf.top + kFirstItemOrigin + 8);
	}
};


class RolodeckTray : public TrayTest {
protected:
	void SetUp() override
	{
		TrayTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		Register(kTraySignature, TRAY_PROGRAM, "single-launch background");
		Register("application/x-vnd.Bw-Rolodeck", ROLODECK_PROGRAM,
			"background");
		fPerson.reset(new StandIn(fFolder, "person-handler",
			"application/x-vnd.Orvane-PersonStandIn", "application/x-person"));
		fMail.reset(new StandIn(fFolder, "mail-handler",
			"application/x-vnd.Orvane-MailStandIn", "text/x-email"));
	}

	//! Rolodeck's menu window when it is open and drawn, or 0.
	::Window OpenMenu()
	{
		::Window menu = Shown("menu");
		XWindowAttributes attributes;
		if (menu == 0 || !XGetWindowAttributes(display, menu, &attributes))
			return 0;
		// Its frame, and the free room right of its last item ("Quit").
		rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
		if (!ShowsColor(menu, 0, 0, tint_color(background, B_DARKEN_2_TINT))
			|| !ShowsColor(menu, attributes.width - 3, attributes.height - 3,
				background))
			return 0;
		return menu;
	}

	/*! Clicks the icon and waits for the menu; false when it did not
		open. `frame` (when given) is where it opened on the screen. */
	bool OpenTheMenu(BRect* frame = nullptr)
	{
		if (!WaitUntil([&] { return Shown("menu") == 0; })) {
			ADD_FAILURE() << "a menu is still open";
			return false;
		}
		Click(IconCenter());
		::Window menu = 0;
		XWindowAttributes attributes = {};
		if (!WaitUntil([&] { return (menu = OpenMenu()) != 0; })
			|| !XGetWindowAttributes(display, menu, &attributes)) {
			ADD_FAILURE() << (Shown("menu") != 0 ? "the menu was not drawn"
				: "the menu did not open");
			return false;
		}
		if (frame != nullptr) {
			*frame = BRect(attributes.x, attributes.y,
				attributes.x + attributes.width - 1,
				attributes.y + attributes.height - 1);
		}
		return true;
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

	/*! Clicks `item` of the open menu `menu`, with Shift held if asked;
		false when the menu stayed open. */
	bool ClickItem(BRect menu, BRect item, bool shift = false)
	{
		// Shift goes down before the click and up after it, as a hand
		// holds it; the click carries it.
		KeyCode shiftKey = XKeysymToKeycode(display, XK_Shift_L);
		if (shift)
			XTestFakeKeyEvent(display, shiftKey, True, 0);
		Click(BPoint(menu.left + 4, menu.top + (item.top + item.bottom) / 2));
		bool closed = WaitUntil([&] { return Shown("menu") == 0; });
		EXPECT_TRUE(closed) << "the menu stayed open after the click";
		if (shift) {
			XTestFakeKeyEvent(display, shiftKey, False, 0);
			XFlush(display);
		}
		return closed;
	}

	//! Opens the menu and chooses `item` (a frame of Layout()).
	bool Choose(BRect item, bool shift = false)
	{
		BRect menu;
		return OpenTheMenu(&menu) && ClickItem(menu, item, shift);
	}

	TempFolder					fFolder;
	std::unique_ptr<StandIn>	fPerson;
	std::unique_ptr<StandIn>	fMail;
};


//! Nothing registered, as on a machine that only built the suite.
class TrayFinding : public TrayTest {
protected:
	void SetUp() override
	{
		TrayTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		// Running programs register themselves; earlier tests ran some.
		remove_tree(BPrivate::installed_app_registry_folder().String());
		remove_tree(BPrivate::user_app_registry_folder().String());
	}

	//! The executable of the tray that runs, or "".
	std::string RunningTray()
	{
		BPrivate::AppRecord record;
		if (BPrivate::find_running_app(kTraySignature, -1, &record) != B_OK)
			return std::string();
		return record.path.String();
	}

	TempFolder	fFolder;
};

} // namespace


TEST_F(TrayFinding, RolodeckFromTheBuildTreeStartsTheTrayBesideIt)
{
	MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	ASSERT_EQ(RunRolodeck(), 0);
	EXPECT_TRUE(WaitForIcon());
	EXPECT_TRUE(BDeskbar().HasItem("RDKDeskbarView"));
	EXPECT_TRUE(SameFile(RunningTray(), TRAY_PROGRAM)) << RunningTray();

	// Started again, the tray is found as the one that ran.
	EndTray();
	EXPECT_EQ(RunRolodeck(), 0);
	EXPECT_TRUE(WaitForIcon());
	EXPECT_EQ(BDeskbar().CountItems(), 1u);
}


TEST_F(TrayFinding, ARegisteredTrayComesBeforeTheOneBeside)
{
	// The installed tray: a script that notes its start and becomes the
	// tray.
	std::string started = fFolder / "started";
	std::string installed = fFolder / "InstalledTray";
	ASSERT_TRUE(write_test_file(installed, "#!/bin/sh\necho started >> '"
		+ started + "'\nexec '" + TRAY_PROGRAM + "'\n"));
	ASSERT_EQ(chmod(installed.c_str(), 0755), 0);
	Register(kTraySignature, installed.c_str(), "single-launch background");

	ASSERT_EQ(RunRolodeck(), 0);
	EXPECT_TRUE(WaitForIcon());
	EXPECT_EQ(read_test_file(started), "started\n");
}


TEST_F(RolodeckTray, StartingTwiceGivesOneItemThatOutlivesTheTray)
{
	MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	EXPECT_EQ(RunRolodeck(), 0);
	BDeskbar deskbar;
	EXPECT_TRUE(deskbar.HasItem("RDKDeskbarView"));
	EXPECT_EQ(deskbar.CountItems(), 1u);
	EXPECT_TRUE(WaitForIcon());

	EXPECT_EQ(RunRolodeck(), 0);
	EXPECT_EQ(deskbar.CountItems(), 1u);

	// A tray started again shows what it showed before.
	EndTray();
	EXPECT_FALSE(deskbar.IsRunning());
	EXPECT_TRUE(deskbar.HasItem("RDKDeskbarView"));
	EXPECT_EQ(deskbar.CountItems(), 1u);
	EXPECT_EQ(RunRolodeck(), 0);
	EXPECT_EQ(deskbar.CountItems(), 1u);
	EXPECT_TRUE(WaitForIcon());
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
	EXPECT_TRUE(WaitForIcon());
	EXPECT_EQ(RunRolodeck(), 0);
	EXPECT_EQ(deskbar.CountItems(), 1u);
}


TEST_F(RolodeckTray, TheTrayAnswersOnceTheItemIsInPlace)
{
	// Enough persons that reading them, as each item comes into the tray,
	// takes the tray a while.
	for (int i = 0; i < 500; i++) {
		std::string name = "Person " + std::to_string(i);
		MakePerson(name, name.c_str(), "someone@example.com", nullptr);
	}
	ASSERT_EQ(RunRolodeck(), 0);
	BDeskbar deskbar;
	for (int i = 1; i <= 4; i++) {
		float width = deskbar.Frame().Width();
		RDKDeskbarView another;
		another.SetName(("Another " + std::to_string(i)).c_str());
		ASSERT_EQ(deskbar.AddItem(&another), B_OK);
		// The shelf has made room for it.
		EXPECT_GT(deskbar.Frame().Width(), width) << "item " << i;
	}
	EXPECT_EQ(deskbar.CountItems(), 5u);
}


TEST_F(RolodeckTray, TheMenuOpensOnePixelAboveThePointer)
{
	MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	ASSERT_EQ(RunRolodeck(), 0);
	ASSERT_TRUE(WaitForIcon());
	MenuLayout layout = Layout();
	BPoint pointer = IconCenter();
	BRect menu;
	ASSERT_TRUE(OpenTheMenu(&menu));
	EXPECT_EQ(menu.top, pointer.y - 1);
	// At the pointer, or moved left just enough to stay on the screen.
	int screenRight = DisplayWidth(display, DefaultScreen(display)) - 1;
	if (menu.left != pointer.x) {
		EXPECT_LT(menu.left, pointer.x);
		EXPECT_EQ(menu.right, screenRight);
	}
	// Releasing the button over the icon (and over Ann) chose nothing and
	// left the menu open: a second click chooses.
	EXPECT_TRUE(ClickItem(menu, layout.items[0], true));
	EXPECT_TRUE(fMail->Logged("argv mailto:ann@example.com\n"))
		<< fMail->Log();
	EXPECT_EQ(fPerson->Log(), "");
}


TEST_F(RolodeckTray, ChoicesOpenThePersonOrWriteAnEmail)
{
	std::string ann = MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	MakePerson("Bob", "Bob", nullptr, nullptr);
	ASSERT_EQ(RunRolodeck(), 0);
	ASSERT_TRUE(WaitForIcon());
	MenuLayout layout = Layout();
	ASSERT_GE(layout.items.size(), 2u);

	// Persons come first: Ann, Bob.
	ASSERT_TRUE(Choose(layout.items[0]));
	EXPECT_TRUE(fPerson->Logged("argv " + ann + "\n")) << fPerson->Log();

	ASSERT_TRUE(Choose(layout.items[0], true));
	EXPECT_TRUE(fMail->Logged("argv mailto:ann@example.com\n"))
		<< fMail->Log();

	// Bob has no address: an alert, and nothing more is started.
	ASSERT_TRUE(Choose(layout.items[1], true));
	EXPECT_TRUE(WaitUntil([&] { return Shown("RDK Notify") != 0; }));
	EXPECT_EQ(fMail->Log(), "argv mailto:ann@example.com\n");
	EXPECT_EQ(fPerson->Log(), "argv " + ann + "\n");
}


TEST_F(RolodeckTray, ReloadPicksUpANewPersonAndQuitRemovesTheItem)
{
	MakePerson("Ann", "Ann", "ann@example.com", nullptr);
	ASSERT_EQ(RunRolodeck(), 0);
	ASSERT_TRUE(WaitForIcon());
	MenuLayout before = Layout();
	std::string cleo = MakePerson("Cleo", "Cleo", nullptr, nullptr);
	MenuLayout after = Layout();
	ASSERT_EQ(after.items.size(), before.items.size() + 1);
	ASSERT_GT(after.height, before.height);

	// The menu still shows what was read when the item came into the
	// tray; its third item (after Ann and a separator) is "Reload the
	// list".
	BRect menu;
	ASSERT_TRUE(OpenTheMenu(&menu));
	EXPECT_EQ(menu.Height() + 1, ceilf(before.height));
	ASSERT_TRUE(ClickItem(menu, before.items[2]));

	ASSERT_TRUE(OpenTheMenu(&menu));
	EXPECT_EQ(menu.Height() + 1, ceilf(after.height));
	ASSERT_TRUE(ClickItem(menu, after.items[1]));
	EXPECT_TRUE(fPerson->Logged("argv " + cleo + "\n")) << fPerson->Log();

	// "Quit" is the last item.
	ASSERT_TRUE(Choose(after.items.back()));
	BDeskbar deskbar;
	EXPECT_TRUE(WaitUntil([&] { return !deskbar.HasItem("RDKDeskbarView"); }));
	EXPECT_EQ(deskbar.CountItems(), 0u);
}

#endif // ORVANE_XVFB
