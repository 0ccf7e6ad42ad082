/*
 * Menus beyond one level on the headless display: submenus opening beside
 * their items on hover and with the keys, the keys walking the cascade
 * and a menu bar's titles, and a pop-up following a pressed button (the
 * click-to-open area).
 */
#include "ControlsTestSupport.h"

#include <interface/MenuBar.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>

#include <thread>


namespace {

const char kDown[] = { B_DOWN_ARROW, 0 };
const char kUp[] = { B_UP_ARROW, 0 };
const char kLeft[] = { B_LEFT_ARROW, 0 };
const char kRight[] = { B_RIGHT_ARROW, 0 };
const char kEnter[] = { B_ENTER, 0 };
const char kEscape[] = { B_ESCAPE, 0 };


//! Waits with the tests' patience for `condition`.
template<typename Condition>
bool
soon(Condition condition)
{
	return wait_until(condition);
}


//! Whether `menu` shows in a window of its own, drawn.
bool
is_open(BMenu* menu)
{
	BWindow* window = menu->Window();
	return window != nullptr && HeadlessDisplay::Sync(window) == B_OK
		&& menu->Window() == window;
}


//! The screen middle of item `index` of `menu`, open in its own window.
BPoint
item_point(BMenu* menu, int32 index)
{
	BRect frame = menu->ItemAt(index)->Frame();
	return menu->Window()->Frame().LeftTop() + BPoint(
		floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2));
}


const char*
selected_label(BMenu* menu)
{
	BMenuItem* item = menu->CurrentSelection();
	return item != nullptr ? item->Label() : "";
}


//! A pop-up with a submenu in its middle.
BPopUpMenu*
make_cascade(BMenu** submenu)
{
	BPopUpMenu* menu = new BPopUpMenu("cascade", false, false);
	menu->AddItem(new BMenuItem("First", new BMessage('frst')));
	BMenu* more = new BMenu("More");
	more->AddItem(new BMenuItem("Deep A", new BMessage('depa')));
	more->AddItem(new BMenuItem("Deep B", new BMessage('depb')));
	menu->AddItem(more);
	menu->AddItem(new BMenuItem("Last", new BMessage('last')));
	*submenu = more;
	return menu;
}

} // namespace


TEST_F(ControlsTest, SubmenusOpenBesideTheirItemsAndChooseThroughThem)
{
	Show();
	BMenu* more;
	std::unique_ptr<BPopUpMenu> menu(make_cascade(&more));
	menu->SetTargetForItems(window);
	BPoint where(200, 150);
	BMenuItem* chosen = nullptr;
	std::thread opener([&] { chosen = menu->Go(where, true); });
	ASSERT_TRUE(soon([&] { return is_open(menu.get()); }));

	// Resting on the item opens its submenu at the menu's right edge.
	HeadlessDisplay::MovePointer(item_point(menu.get(), 1));
	ASSERT_TRUE(soon([&] { return is_open(more); }));
	BRect outer = menu->Window()->Frame();
	BRect inner = more->Window()->Frame();
	EXPECT_EQ(inner.left, outer.right + 1);
	EXPECT_NEAR(inner.top, outer.top + menu->ItemAt(1)->Frame().top - 1, 1);
	// Moving on to another item closes it again.
	HeadlessDisplay::MovePointer(item_point(menu.get(), 2));
	ASSERT_TRUE(soon([&] { return more->Window() == nullptr; }));
	HeadlessDisplay::MovePointer(item_point(menu.get(), 1));
	ASSERT_TRUE(soon([&] { return is_open(more); }));

	// A choice in the submenu is the pop-up's choice; all of it closes.
	HeadlessDisplay::MovePointer(item_point(more, 1));
	HeadlessDisplay::Click(item_point(more, 1));
	opener.join();
	EXPECT_EQ(chosen, more->ItemAt(1));
	EXPECT_EQ(menu->Window(), nullptr);
	ASSERT_TRUE(soon([&] { return more->Window() == nullptr; }));
	Sync();
	EXPECT_EQ(Commands(), "depb=-1");
}


TEST_F(ControlsTest, KeysWalkTheCascadeAndTheMenuBar)
{
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 299, 19), "bar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("New", new BMessage('new ')));
	BMenu* recent = new BMenu("Recent");
	recent->AddItem(new BMenuItem("a.txt", new BMessage('opna')));
	recent->AddItem(new BMenuItem("b.txt", new BMessage('opnb')));
	file->AddItem(recent);
	file->AddItem(new BMenuItem("Quit", new BMessage('quit'), 'Q'));
	BMenu* edit = new BMenu("Edit");
	edit->AddItem(new BMenuItem("Undo", new BMessage('undo')));
	bar->AddItem(file);
	bar->AddItem(edit);
	panel->AddChild(bar);
	Show();
	window->Lock();
	BRect title = bar->ItemAt(0)->Frame();
	BPoint fileTitle = bar->ConvertToScreen(BPoint(title.left + 4,
		floorf((title.top + title.bottom) / 2)));
	window->Unlock();

	HeadlessDisplay::Click(fileTitle);
	ASSERT_TRUE(soon([&] {
		return is_open(file) && HeadlessDisplay::ActiveWindow()
			== file->Window();
	}));
	HeadlessDisplay::PressKey(kDown);
	HeadlessDisplay::PressKey(kDown);
	ASSERT_TRUE(soon([&] {
		return strcmp(selected_label(file), "Recent") == 0;
	}));
	// Right opens the submenu with its first item lit; keys go there.
	HeadlessDisplay::PressKey(kRight);
	ASSERT_TRUE(soon([&] { return is_open(recent); }));
	ASSERT_TRUE(soon([&] {
		return strcmp(selected_label(recent), "a.txt") == 0;
	}));
	HeadlessDisplay::PressKey(kDown);
	ASSERT_TRUE(soon([&] {
		return strcmp(selected_label(recent), "b.txt") == 0;
	}));
	// Left closes it and leaves its item lit.
	HeadlessDisplay::PressKey(kLeft);
	ASSERT_TRUE(soon([&] { return recent->Window() == nullptr; }));
	EXPECT_TRUE(is_open(file));
	EXPECT_STREQ(selected_label(file), "Recent");
	// So does Escape; a second one closes the menu itself.
	HeadlessDisplay::PressKey(kRight);
	ASSERT_TRUE(soon([&] { return is_open(recent); }));
	HeadlessDisplay::PressKey(kEscape);
	ASSERT_TRUE(soon([&] { return recent->Window() == nullptr; }));
	EXPECT_TRUE(is_open(file));

	// Right on an item without a submenu moves to the next title; Left
	// there comes back.
	HeadlessDisplay::PressKey(kDown);
	ASSERT_TRUE(soon([&] {
		return strcmp(selected_label(file), "Quit") == 0;
	}));
	HeadlessDisplay::PressKey(kRight);
	ASSERT_TRUE(soon([&] { return is_open(edit); }));
	EXPECT_TRUE(soon([&] { return file->Window() == nullptr; }));
	EXPECT_TRUE(soon([&] {
		return strcmp(selected_label(edit), "Undo") == 0
			&& HeadlessDisplay::ActiveWindow() == edit->Window();
	}));
	HeadlessDisplay::PressKey(kLeft);
	ASSERT_TRUE(soon([&] { return is_open(file); }));
	EXPECT_TRUE(soon([&] { return edit->Window() == nullptr; }));
	// The keys go to the newly opened menu once it is the active window.
	EXPECT_TRUE(soon([&] {
		return strcmp(selected_label(file), "New") == 0
			&& HeadlessDisplay::ActiveWindow() == file->Window();
	}));

	// Down to the submenu, into it, and Enter chooses there.
	HeadlessDisplay::PressKey(kDown);
	HeadlessDisplay::PressKey(kRight);
	ASSERT_TRUE(soon([&] { return is_open(recent); }));
	HeadlessDisplay::PressKey(kDown);
	ASSERT_TRUE(soon([&] {
		return strcmp(selected_label(recent), "b.txt") == 0;
	}));
	HeadlessDisplay::PressKey(kUp);
	HeadlessDisplay::PressKey(kDown);
	HeadlessDisplay::PressKey(kEnter);
	ASSERT_TRUE(soon([&] {
		return file->Window() == nullptr && recent->Window() == nullptr;
	}));
	Sync();
	EXPECT_EQ(Commands(), "opnb=-1");
	EXPECT_EQ(bar->CurrentSelection(), nullptr);
}


TEST_F(ControlsTest, APressedButtonChoosesOnReleaseOutsideTheClickArea)
{
	Show();
	BMenu* more;
	std::unique_ptr<BPopUpMenu> menu(make_cascade(&more));
	BPoint where(200, 150);
	BRect area(where.x - 5, where.y - 5, where.x + 5, where.y + 5);
	BMenuItem* chosen = nullptr;

	// Released inside the area: the menu stays for a second click.
	HeadlessDisplay::MovePointer(where + BPoint(2, 2));
	HeadlessDisplay::PressButtons();
	std::thread first([&] {
		chosen = menu->Go(where, false, false, area);
	});
	ASSERT_TRUE(soon([&] { return is_open(menu.get()); }));
	// The menu follows the held button: its first item lights up.
	ASSERT_TRUE(soon([&] {
		return menu->CurrentSelection() == menu->ItemAt(0);
	}));
	HeadlessDisplay::ReleaseButtons();
	// It saw the release, as a click: nothing is lit, and it stays.
	ASSERT_TRUE(soon([&] { return menu->CurrentSelection() == nullptr; }));
	EXPECT_TRUE(is_open(menu.get()));
	HeadlessDisplay::Click(item_point(menu.get(), 2));
	first.join();
	EXPECT_EQ(chosen, menu->ItemAt(2));

	// Each round starts once the last menu is gone for good.
	auto settled = [&] {
		return soon([&] { return HeadlessDisplay::ActiveWindow() == window; });
	};

	// Dragged onto an item and released there: that item.
	ASSERT_TRUE(settled());
	HeadlessDisplay::MovePointer(where + BPoint(2, 2));
	HeadlessDisplay::PressButtons();
	std::thread second([&] {
		chosen = menu->Go(where, false, false, area);
	});
	ASSERT_TRUE(soon([&] { return is_open(menu.get()); }));
	HeadlessDisplay::MovePointer(item_point(menu.get(), 0));
	ASSERT_TRUE(soon([&] {
		return menu->CurrentSelection() == menu->ItemAt(0);
	}));
	HeadlessDisplay::ReleaseButtons();
	second.join();
	EXPECT_EQ(chosen, menu->ItemAt(0));

	// Dragged through the submenu's item into the submenu.
	ASSERT_TRUE(settled());
	HeadlessDisplay::MovePointer(where + BPoint(2, 2));
	HeadlessDisplay::PressButtons();
	std::thread third([&] {
		chosen = menu->Go(where, false, false, area);
	});
	ASSERT_TRUE(soon([&] { return is_open(menu.get()); }));
	HeadlessDisplay::MovePointer(item_point(menu.get(), 1));
	ASSERT_TRUE(soon([&] { return is_open(more); }));
	HeadlessDisplay::MovePointer(item_point(more, 0));
	ASSERT_TRUE(soon([&] {
		return more->CurrentSelection() == more->ItemAt(0);
	}));
	HeadlessDisplay::ReleaseButtons();
	third.join();
	EXPECT_EQ(chosen, more->ItemAt(0));
	ASSERT_TRUE(soon([&] { return more->Window() == nullptr; }));

	// Released off the menu and outside the area: nothing, and closed.
	ASSERT_TRUE(settled());
	HeadlessDisplay::MovePointer(where + BPoint(2, 2));
	HeadlessDisplay::PressButtons();
	std::thread fourth([&] {
		chosen = menu->Go(where, false, false, area);
	});
	ASSERT_TRUE(soon([&] { return is_open(menu.get()); }));
	ASSERT_TRUE(soon([&] {
		return menu->CurrentSelection() == menu->ItemAt(0);
	}));
	// Off the menu with the button held: it sees that before the release.
	HeadlessDisplay::MovePointer(where + BPoint(-40, -40));
	ASSERT_TRUE(soon([&] { return menu->CurrentSelection() == nullptr; }));
	HeadlessDisplay::ReleaseButtons();
	fourth.join();
	EXPECT_EQ(chosen, nullptr) << chosen->Label();
	EXPECT_EQ(menu->Window(), nullptr);
}
