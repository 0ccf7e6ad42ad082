/*
 * Menu bars and menu fields on the headless display: a click on a title
 * opens its menu in a window of its own, a click there chooses, a field
 * shows the label of the item marked last, and a window closed from its
 * own menu goes with its menus.
 */
#include "ControlsTestSupport.h"

#include <app/Messenger.h>
#include <interface/MenuBar.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/WindowList.h>


namespace {

class MenuBarTest : public ControlsTest {
protected:
	//! Waits until `menu` is open and returns the screen middle of its
	//! item `index`.
	bool OpenedItemPoint(BMenu* menu, int32 index, BPoint* point)
	{
		BWindow* open = nullptr;
		// Shown and taking the keys, not just made.
		if (!wait_until([&] {
				open = menu->Window();
				return open != nullptr && open != window
					&& HeadlessDisplay::ActiveWindow() == open;
			})) {
			return false;
		}
		HeadlessDisplay::Sync(open);
		BRect frame = menu->ItemAt(index)->Frame();
		*point = open->Frame().LeftTop() + BPoint(
			floorf((frame.left + frame.right) / 2),
			floorf((frame.top + frame.bottom) / 2));
		return true;
	}

	//! Waits until `menu` is out of every window again.
	bool WaitClosed(BMenu* menu)
	{
		wait_until([&] { return menu->Window() == nullptr; });
		Sync();
		return menu->Window() == nullptr;
	}

	BPoint TitlePoint(BMenu* bar, int32 index)
	{
		window->Lock();
		BRect frame = bar->ItemAt(index)->Frame();
		BPoint point = bar->ConvertToScreen(BPoint(frame.left + 4,
			floorf((frame.top + frame.bottom) / 2)));
		window->Unlock();
		return point;
	}
};

} // namespace


TEST_F(MenuBarTest, ChoosingFromAMenuBarSendsToTheWindow)
{
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 299, 19), "bar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("New", new BMessage('new ')));
	file->AddItem(new BMenuItem("Open…",
		new BMessage('open'), 'O'));
	BMenu* edit = new BMenu("Edit");
	edit->AddItem(new BMenuItem("Undo", new BMessage('undo')));
	bar->AddItem(file);
	bar->AddItem(edit);
	panel->AddChild(bar);
	Show();
	window->Lock();
	float height = bar->Bounds().Height();
	window->Unlock();
	EXPECT_GT(height, 10);

	HeadlessDisplay::Click(TitlePoint(bar, 0));
	BPoint open;
	ASSERT_TRUE(OpenedItemPoint(file, 1, &open));
	// The menu opens below its title.
	EXPECT_GT(open.y, TitlePoint(bar, 0).y);
	HeadlessDisplay::Click(open);
	ASSERT_TRUE(WaitClosed(file));
	std::vector<Sent> sent = window->Take();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, (uint32)'open');
	EXPECT_EQ(sent[0].indexes, std::vector<int32>{1});
	EXPECT_EQ(bar->CurrentSelection(), nullptr);

	// The shortcut of a closed menu reaches the window too.
	HeadlessDisplay::SetModifiers(B_COMMAND_KEY);
	HeadlessDisplay::PressKey("o");
	HeadlessDisplay::SetModifiers(0);
	Sync();
	EXPECT_EQ(Commands(), "open=-1");

	// Escape closes an open menu without a choice.
	HeadlessDisplay::Click(TitlePoint(bar, 1));
	ASSERT_TRUE(OpenedItemPoint(edit, 0, &open));
	const char escape[] = { B_ESCAPE, 0 };
	HeadlessDisplay::PressKey(escape);
	ASSERT_TRUE(WaitClosed(edit));
	EXPECT_EQ(Commands(), "");
}


TEST_F(MenuBarTest, MenuFieldShowsTheMarkedLabel)
{
	BPopUpMenu* menu = new BPopUpMenu("Choose");
	menu->AddItem(new BMenuItem("CD", new BMessage('cd  ')));
	menu->AddItem(new BMenuItem("DVD", new BMessage('dvd ')));
	menu->ItemAt(0)->SetMarked(true);
	BMenuField* field = new BMenuField(BRect(10, 10, 209, 35), "media",
		"Media:", menu);
	panel->AddChild(field);
	Show();
	EXPECT_STREQ(field->MenuItem()->Label(), "CD");
	window->Lock();
	EXPECT_GE(field->MenuBar()->Frame().left, field->StringWidth("Media:"));
	BPoint title = field->MenuBar()->ConvertToScreen(BPoint(4,
		field->MenuBar()->Bounds().Height() / 2));
	window->Unlock();

	HeadlessDisplay::Click(title);
	BPoint dvd;
	ASSERT_TRUE(OpenedItemPoint(menu, 1, &dvd));
	HeadlessDisplay::Click(dvd);
	ASSERT_TRUE(WaitClosed(menu));
	EXPECT_STREQ(field->MenuItem()->Label(), "DVD");
	EXPECT_EQ(menu->FindMarkedIndex(), 1);
	EXPECT_EQ(Commands(), "dvd =-1");

	// A disabled field does not open.
	window->Lock();
	field->SetEnabled(false);
	window->Unlock();
	HeadlessDisplay::Click(title);
	Sync();
	snooze(20000);
	EXPECT_EQ(menu->Window(), nullptr);
}


TEST(InterfaceMenuBar, AWindowClosedAsItsMenuClosesGoesWithItsMenus)
{
	// The menu is out of its window, and its owner may go with the window
	// at once, while the menu's window still finishes closing.
	const char escape[] = { B_ESCAPE, 0 };
	for (int32 round = 0; round < 20; round++) {
		BWindow* window = new BWindow(BRect(100, 100, 299, 199), "closing",
			B_TITLED_WINDOW, 0);
		BMenuBar* bar = new BMenuBar(BRect(0, 0, 199, 19), "bar");
		BMenu* file = new BMenu("File");
		file->AddItem(new BMenuItem("New", new BMessage('new ')));
		bar->AddItem(file);
		window->AddChild(bar);
		window->Show();
		ASSERT_EQ(HeadlessDisplay::Sync(window), B_OK);

		ASSERT_TRUE(window->Lock());
		BRect title = bar->ItemAt(0)->Frame();
		BPoint titlePoint = bar->ConvertToScreen(BPoint(title.left + 6,
			floorf((title.top + title.bottom) / 2)));
		window->Unlock();
		HeadlessDisplay::Click(titlePoint);
		ASSERT_TRUE(wait_until([&] {
			BWindow* open = file->Window();
			return open != nullptr && open != window
				&& HeadlessDisplay::ActiveWindow() == open;
		}));
		HeadlessDisplay::PressKey(escape);
		ASSERT_TRUE(wait_until([&] { return file->Window() == nullptr; }));
		ASSERT_TRUE(window->Lock());
		window->Quit();
		EXPECT_TRUE(wait_until([] {
			return BPrivate::count_live_windows() == 0;
		})) << "round " << round;
	}
}
