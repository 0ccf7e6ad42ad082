/*
 * Menus on the headless display: marking and radio mode, choosing items
 * with the mouse, the keys and shortcuts, the messages items send, and how
 * a menu looks.
 */
#include "ControlsTestSupport.h"

#include <interface/Menu.h>
#include <interface/MenuItem.h>
#include <interface/SeparatorItem.h>


namespace {

//! An item that counts its invocations instead of sending a message.
class CountingItem : public BMenuItem {
public:
	CountingItem(const char* label)
		:
		BMenuItem(label, nullptr)
	{
	}

	virtual status_t Invoke(BMessage* /*message*/)
	{
		invoked++;
		return B_OK;
	}

	int32 invoked = 0;
};


class MenuTest : public ControlsTest {
protected:
	BMenu* AddMenu()
	{
		BMenu* menu = new BMenu("Size");
		menu->AddItem(new BMenuItem("Small", new BMessage('smal')));
		menu->AddItem(new BMenuItem("Medium", new BMessage('medi'), 'M'));
		menu->AddSeparatorItem();
		BMenuItem* off = new BMenuItem("Off", new BMessage('off '));
		off->SetEnabled(false);
		menu->AddItem(off);
		menu->AddItem(new BMenuItem("Large", new BMessage('larg'), 'L',
			B_SHIFT_KEY));
		menu->MoveTo(10, 10);
		panel->AddChild(menu);
		window->Lock();
		menu->ResizeToPreferred();
		window->Unlock();
		return menu;
	}

	//! The middle of item `index` in window coordinates.
	BPoint ItemPoint(BMenu* menu, int32 index)
	{
		window->Lock();
		BRect frame = menu->ItemAt(index)->Frame();
		BPoint point = menu->ConvertToParent(BPoint(
			floorf((frame.left + frame.right) / 2),
			floorf((frame.top + frame.bottom) / 2)));
		window->Unlock();
		return point;
	}

	std::vector<int32> Indexes()
	{
		std::vector<int32> indexes;
		for (const Sent& sent : window->Take())
			indexes.insert(indexes.end(), sent.indexes.begin(),
				sent.indexes.end());
		return indexes;
	}
};

} // namespace


TEST_F(MenuTest, RadioModeKeepsOneMarkAndLabelsTheSuperitem)
{
	BMenu* top = new BMenu("top");
	BMenu* sizes = new BMenu("Size");
	BMenuItem* small = new BMenuItem("Small", nullptr);
	BMenuItem* large = new BMenuItem("Large", nullptr);
	small->SetMarked(true);
	large->SetMarked(true);
	sizes->AddItem(small);
	sizes->AddItem(large);
	// Before radio mode two marks may stand; radio mode keeps the first.
	EXPECT_EQ(sizes->FindMarked(), small);
	EXPECT_TRUE(large->IsMarked());
	sizes->SetRadioMode(true);
	EXPECT_FALSE(large->IsMarked());

	top->AddItem(sizes);
	BMenuItem* superitem = sizes->Superitem();
	ASSERT_NE(superitem, nullptr);
	EXPECT_EQ(top->ItemAt(0), superitem);
	EXPECT_EQ(sizes->Supermenu(), top);
	EXPECT_STREQ(superitem->Label(), "Size");
	sizes->SetLabelFromMarked(true);
	EXPECT_STREQ(superitem->Label(), "Small");
	large->SetMarked(true);
	EXPECT_FALSE(small->IsMarked());
	EXPECT_EQ(sizes->FindMarkedIndex(), 1);
	EXPECT_STREQ(superitem->Label(), "Large");

	// The superitem now bears the marked label and is found first.
	EXPECT_EQ(sizes->FindItem("Large"), large);
	EXPECT_EQ(top->FindItem("Large"), superitem);
	EXPECT_EQ(top->FindItem("Huge"), nullptr);
	// A removed item belongs to the caller and leaves no trace.
	EXPECT_TRUE(sizes->RemoveItem(small));
	EXPECT_EQ(small->Menu(), nullptr);
	EXPECT_EQ(sizes->CountItems(), 1);
	EXPECT_FALSE(sizes->AddItem(large));
	delete small;

	// A disabled menu disables its items and the item that opens it.
	sizes->SetEnabled(false);
	EXPECT_FALSE(large->IsEnabled());
	EXPECT_FALSE(superitem->IsEnabled());
	delete top;
}


TEST_F(MenuTest, ClicksKeysAndShortcutsChooseEnabledItems)
{
	BMenu* menu = AddMenu();
	window->Lock();
	menu->SetRadioMode(true);
	window->Unlock();
	Show();

	// A click on an item sends its message with its index and marks it.
	HeadlessDisplay::Click(shown->Screen(ItemPoint(menu, 1)));
	Sync();
	EXPECT_EQ(Indexes(), std::vector<int32>{1});
	EXPECT_EQ(menu->FindMarkedIndex(), 1);
	// Clicks on the separator and on the disabled item send nothing.
	HeadlessDisplay::Click(shown->Screen(ItemPoint(menu, 2)));
	HeadlessDisplay::Click(shown->Screen(ItemPoint(menu, 3)));
	Sync();
	EXPECT_EQ(Commands(), "");

	// Down skips the separator and the disabled item; Enter chooses.
	Focus(menu);
	const char down[] = { B_DOWN_ARROW, 0 };
	const char up[] = { B_UP_ARROW, 0 };
	const char enter[] = { B_ENTER, 0 };
	Key(down);
	EXPECT_EQ(menu->CurrentSelection(), menu->ItemAt(0));
	Key(down);
	Key(down);
	EXPECT_EQ(menu->CurrentSelection(), menu->ItemAt(4));
	Key(down);
	Key(up);
	EXPECT_EQ(menu->CurrentSelection(), menu->ItemAt(4));
	Key(enter);
	EXPECT_EQ(Indexes(), std::vector<int32>{4});
	EXPECT_EQ(menu->FindMarkedIndex(), 4);

	// Shortcuts reach the window: Alt+M, and Alt+Shift+L.
	HeadlessDisplay::SetModifiers(B_COMMAND_KEY);
	HeadlessDisplay::PressKey("m");
	HeadlessDisplay::SetModifiers(B_COMMAND_KEY | B_SHIFT_KEY);
	HeadlessDisplay::PressKey("l");
	HeadlessDisplay::SetModifiers(B_COMMAND_KEY);
	HeadlessDisplay::PressKey("l");
	HeadlessDisplay::SetModifiers(0);
	Sync();
	EXPECT_EQ(Commands(), "medi=-1 larg=-1");
}


TEST_F(MenuTest, ItemSubclassesChooseTheirOwnWay)
{
	BMenu* menu = new BMenu("menu");
	CountingItem* item = new CountingItem("Count");
	menu->AddItem(item);
	menu->MoveTo(10, 10);
	panel->AddChild(menu);
	window->Lock();
	menu->ResizeToPreferred();
	window->Unlock();
	Show();
	HeadlessDisplay::Click(shown->Screen(ItemPoint(menu, 0)));
	Sync();
	EXPECT_EQ(item->invoked, 1);
	EXPECT_EQ(Commands(), "");
}


TEST_F(MenuTest, DrawsMarksHighlightsAndShortcuts)
{
	BMenu* menu = AddMenu();
	window->Lock();
	menu->ItemAt(0)->SetMarked(true);
	BRect marked = menu->ItemAt(0)->Frame();
	BRect medium = menu->ItemAt(1)->Frame();
	BRect large = menu->ItemAt(4)->Frame();
	BRect separator = menu->ItemAt(2)->Frame();
	float labelRight = menu->ItemAt(1)->Frame().left + 18
		+ menu->StringWidth("Medium");
	window->Unlock();
	Show();

	// Press on "Medium" and hold: it shows highlighted.
	HeadlessDisplay::MovePointer(shown->Screen(ItemPoint(menu, 1)));
	HeadlessDisplay::PressButtons();
	Sync();
	std::unique_ptr<BBitmap> picture = shown->Capture();
	HeadlessDisplay::MovePointer(shown->Screen(BPoint(280, 180)));
	Sync();
	HeadlessDisplay::ReleaseButtons();
	Sync();
	EXPECT_EQ(Commands(), "");
	ASSERT_NE(picture, nullptr);

	rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
	rgb_color selection = ui_color(B_MENU_SELECTION_BACKGROUND_COLOR);
	rgb_color text = ui_color(B_MENU_ITEM_TEXT_COLOR);
	BPoint offset(10, 10);
	EXPECT_PIXEL(picture, (int32)(medium.left + 2 + offset.x),
		(int32)(medium.top + 1 + offset.y), selection);
	EXPECT_PIXEL(picture, (int32)(large.left + 2 + offset.x),
		(int32)(large.top + 1 + offset.y), background);
	// The check mark stands left of the marked item's label.
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(marked.left + 4,
		marked.top, marked.left + 14, marked.bottom).OffsetByCopy(offset.x, offset.y),
		text, 40));
	EXPECT_FALSE(any_pixel_near(picture.get(), BRect(large.left + 4,
		large.top, large.left + 14, large.bottom).OffsetByCopy(offset.x, offset.y),
		text, 40));
	// The shortcut is drawn right of the label, with room between.
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(labelRight + 12,
		large.top + 2, large.right - 4, large.bottom - 2)
		.OffsetByCopy(offset.x, offset.y), text, 40));
	// The separator is a line, not a label.
	float middle = floorf((separator.top + separator.bottom) / 2);
	EXPECT_PIXEL(picture, (int32)(separator.left + 20 + offset.x),
		(int32)(middle + offset.y),
		tint_color(background, B_DARKEN_2_TINT));
}
