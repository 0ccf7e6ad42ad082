/*
 * List views and scroll bars: selection rules, the messages they send,
 * keys and clicks, scrolling, and how selected rows look.
 */
#include "ControlsTestSupport.h"

#include <interface/ListView.h>
#include <interface/OutlineListView.h>
#include <interface/ScrollView.h>
#include <interface/StringItem.h>

#include <string.h>

namespace {

//! A list of string items that takes them out of the list and deletes
//! them at the end (the list's window may still be drawing).
struct OwnedItems {
	explicit OwnedItems(BListView* list, int count)
		:
		list(list)
	{
		for (int i = 0; i < count; i++) {
			std::string text = "item " + std::to_string(i);
			items.push_back(new BStringItem(text.c_str()));
			list->AddItem(items.back());
		}
	}

	~OwnedItems()
	{
		BWindow* window = list->Window();
		if (window != nullptr)
			window->Lock();
		list->MakeEmpty();
		if (window != nullptr)
			window->Unlock();
		for (BListItem* item : items)
			delete item;
	}

	BListView* list;
	std::vector<BListItem*> items;
};

//! The selected indexes of `list`, joined by spaces.
std::string
selection(const BListView* list)
{
	std::string joined;
	for (int32 i = 0; list->CurrentSelection(i) >= 0; i++) {
		if (!joined.empty())
			joined += " ";
		joined += std::to_string(list->CurrentSelection(i));
	}
	return joined;
}

//! Each message as "what:index,index".
std::string
describe_sent(const std::vector<Sent>& sent)
{
	std::string joined;
	for (const Sent& one : sent) {
		if (!joined.empty())
			joined += " ";
		joined += std::string(1, (char)(one.what >> 24)) + ":";
		for (size_t i = 0; i < one.indexes.size(); i++)
			joined += (i > 0 ? "," : "") + std::to_string(one.indexes[i]);
	}
	return joined;
}

int
compare_text_descending(const void* a, const void* b)
{
	const BStringItem* first = *(const BStringItem* const*)a;
	const BStringItem* second = *(const BStringItem* const*)b;
	return strcmp(second->Text(), first->Text());
}

int
compare_text(const BListItem* a, const BListItem* b)
{
	return strcmp(((const BStringItem*)a)->Text(),
		((const BStringItem*)b)->Text());
}

//! The texts of the shown items (or, with `full`, of all), by spaces.
std::string
texts(const BOutlineListView* list, bool full = false)
{
	std::string joined;
	int32 count = full ? list->FullListCountItems() : list->CountItems();
	for (int32 i = 0; i < count; i++) {
		const BStringItem* item = (const BStringItem*)(full
			? list->FullListItemAt(i) : list->ItemAt(i));
		if (!joined.empty())
			joined += " ";
		joined += item->Text();
	}
	return joined;
}

/*! An outline of drives and their tracks:
	  Zeta
	    z2
	    z1
	  Alpha
	    a1
	      a1b
	      a1a
*/
struct Outline {
	explicit Outline(BOutlineListView* list)
	{
		for (const char* text : { "Zeta", "z2", "z1", "Alpha", "a1", "a1b",
				"a1a" }) {
			items.emplace_back(new BStringItem(text));
		}
		list->AddItem(items[0].get());
		list->AddUnder(items[1].get(), items[0].get());
		list->AddUnder(items[2].get(), items[0].get());
		list->AddItem(items[3].get());
		list->AddUnder(items[4].get(), items[3].get());
		list->AddUnder(items[5].get(), items[4].get());
		list->AddUnder(items[6].get(), items[4].get());
	}

	BListItem* operator[](int i) const { return items[i].get(); }

	std::vector<std::unique_ptr<BStringItem>> items;
};

} // namespace


TEST(InterfaceOutlineListView, CollapsedItemsLeaveTheShownList)
{
	BOutlineListView list(BRect(0, 0, 199, 199), "outline");
	Outline outline(&list);
	EXPECT_EQ(texts(&list, true), "Zeta z2 z1 Alpha a1 a1b a1a");
	EXPECT_EQ(texts(&list), "Zeta z2 z1 Alpha a1 a1b a1a");
	EXPECT_EQ(outline[5]->OutlineLevel(), 2u);
	EXPECT_TRUE(outline[4]->HasSubitems());
	EXPECT_FALSE(outline[5]->HasSubitems());
	EXPECT_EQ(list.Superitem(outline[6]), outline[4]);
	EXPECT_EQ(list.Superitem(outline[3]), nullptr);
	EXPECT_EQ(list.CountItemsUnder(outline[3], false), 3);
	EXPECT_EQ(list.CountItemsUnder(outline[3], true), 1);
	EXPECT_EQ(list.CountItemsUnder(nullptr, true), 2);
	EXPECT_EQ(list.ItemUnderAt(outline[0], true, 1), outline[2]);

	// A collapsed item hides its subtree and drops their selection; the
	// expanded state below it is kept for when it opens again.
	list.Select(list.IndexOf(outline[5]));
	list.Collapse(outline[3]);
	EXPECT_EQ(texts(&list), "Zeta z2 z1 Alpha");
	EXPECT_EQ(list.CurrentSelection(), -1);
	EXPECT_FALSE(list.IsExpanded(3));
	list.Collapse(outline[4]);
	list.Expand(outline[3]);
	EXPECT_EQ(texts(&list), "Zeta z2 z1 Alpha a1");
	list.Expand(outline[4]);
	EXPECT_EQ(texts(&list), "Zeta z2 z1 Alpha a1 a1b a1a");

	// Sorting orders each level among its siblings, subtrees in tow.
	list.Select(list.IndexOf(outline[1]));
	list.FullListSortItems(compare_text);
	EXPECT_EQ(texts(&list, true), "Alpha a1 a1a a1b Zeta z1 z2");
	EXPECT_EQ(list.FullListCurrentSelection(), 6);

	// Removing a parent takes its subitems out with it.
	EXPECT_TRUE(list.RemoveItem(outline[4]));
	EXPECT_EQ(texts(&list, true), "Alpha Zeta z1 z2");
	EXPECT_FALSE(outline[3]->HasSubitems());
	EXPECT_FALSE(list.FullListHasItem(outline[6]));
	list.MakeEmpty();
	EXPECT_EQ(list.FullListCountItems(), 0);
}


TEST_F(ControlsTest, OutlineLatchesAndArrowKeysExpandAndCollapse)
{
	BOutlineListView* list = new BOutlineListView(BRect(10, 10, 209, 189),
		"outline");
	list->SetSelectionMessage(new BMessage('slct'));
	panel->AddChild(list);
	Outline outline(list);
	Show();

	window->Lock();
	BRect latch = list->LatchRect(list->IndexOf(outline[3]));
	window->Unlock();
	HeadlessDisplay::Click(shown->Screen(BPoint((latch.left + latch.right)
		/ 2 + 10, (latch.top + latch.bottom) / 2 + 10)));
	Sync();
	EXPECT_EQ(texts(list), "Zeta z2 z1 Alpha");
	// A latch click does not touch the selection.
	EXPECT_EQ(list->CurrentSelection(), -1);

	Focus(list);
	Key("");	// up: the last shown item
	Key("");	// right
	EXPECT_EQ(texts(list), "Zeta z2 z1 Alpha a1 a1b a1a");
	Key("");
	Key("");
	EXPECT_EQ(list->CurrentSelection(), list->IndexOf(outline[5]));
	Key("");	// left on a leaf: up to its parent
	EXPECT_EQ(list->CurrentSelection(), list->IndexOf(outline[4]));
	Key("");	// left on an open parent: collapse it
	EXPECT_EQ(texts(list), "Zeta z2 z1 Alpha a1");
	EXPECT_EQ(list->CurrentSelection(), 4);

	std::unique_ptr<BBitmap> picture = shown->Capture();
	window->Lock();
	BRect closed = list->LatchRect(4);
	window->Unlock();
	// The collapsed latch points right: ink near its left middle.
	EXPECT_TRUE(any_pixel_near(picture.get(), closed.OffsetByCopy(10, 10),
		ui_color(B_DOCUMENT_TEXT_COLOR), 80));
}


TEST(InterfaceListView, SelectionFollowsTheListType)
{
	BListView list(BRect(0, 0, 99, 99), "list");
	OwnedItems owned(&list, 6);

	// Single selection: each choice replaces the last, a range keeps its
	// end only.
	list.Select(1);
	list.Select(3, true);
	EXPECT_EQ(selection(&list), "3");
	list.Select(2, 4);
	EXPECT_EQ(selection(&list), "4");
	list.Select(17);
	list.Select(-1);
	EXPECT_EQ(selection(&list), "4");

	list.SetListType(B_MULTIPLE_SELECTION_LIST);
	list.Select(1, 2, true);
	EXPECT_EQ(selection(&list), "1 2 4");
	EXPECT_EQ(list.CurrentSelection(2), 4);
	EXPECT_EQ(list.CurrentSelection(3), -1);
	list.DeselectExcept(2, 4);
	EXPECT_EQ(selection(&list), "2 4");

	// Removing items carries the selection with the items that stay.
	BListItem* removed = list.RemoveItem(0);
	EXPECT_EQ(removed, owned.items[0]);
	EXPECT_EQ(selection(&list), "1 3");
	EXPECT_TRUE(list.RemoveItems(1, 2));
	EXPECT_EQ(selection(&list), "1");
	EXPECT_EQ(list.CountItems(), 3);
	EXPECT_FALSE(list.RemoveItems(3, 1));
	list.AddItem(removed, 0);

	// Sorting keeps each item's own selection.
	list.SortItems(compare_text_descending);
	ASSERT_EQ(list.CountItems(), 4);
	EXPECT_STREQ(((BStringItem*)list.ItemAt(0))->Text(), "item 5");
	EXPECT_STREQ(((BStringItem*)list.ItemAt(3))->Text(), "item 0");
	EXPECT_EQ(selection(&list), "1");
	EXPECT_STREQ(((BStringItem*)list.ItemAt(1))->Text(), "item 4");

	// Back to single selection leaves only the first selected item.
	list.Select(3, true);
	list.SetListType(B_SINGLE_SELECTION_LIST);
	EXPECT_EQ(selection(&list), "1");
	list.DeselectAll();
	EXPECT_EQ(selection(&list), "");
	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
}


class ListViewTest : public ControlsTest {
protected:
	void SetUp() override
	{
		ControlsTest::SetUp();
		list = new BListView(BRect(10, 10, 149, 109), "list");
		list->SetSelectionMessage(new BMessage('slct'));
		list->SetInvocationMessage(new BMessage('invk'));
		scroller = new BScrollView("scroller", list, B_FOLLOW_LEFT
			| B_FOLLOW_TOP, 0, false, true);
		panel->AddChild(scroller);
	}

	//! Clicks item `index` with `modifiers` held, `clicks` times.
	void ClickItem(int32 index, uint32 mods = 0, int clicks = 1)
	{
		window->Lock();
		BRect frame = list->ItemFrame(index);
		BPoint where(20, (frame.top + frame.bottom) / 2);
		where = list->ConvertToParent(where);
		window->Unlock();
		BRect scrollerFrame = Frame(scroller);
		HeadlessDisplay::SetModifiers(mods);
		for (int i = 0; i < clicks; i++) {
			HeadlessDisplay::Click(shown->Screen(where
				+ scrollerFrame.LeftTop()));
		}
		HeadlessDisplay::SetModifiers(0);
		Sync();
	}

	BListView*		list;
	BScrollView*	scroller;
};


TEST_F(ListViewTest, ClicksSelectAndDoubleClicksInvoke)
{
	list->SetListType(B_MULTIPLE_SELECTION_LIST);
	OwnedItems owned(list, 4);
	Show();

	ClickItem(1);
	ClickItem(3, B_SHIFT_KEY);
	EXPECT_EQ(selection(list), "1 2 3");
	ClickItem(2, B_COMMAND_KEY);
	EXPECT_EQ(selection(list), "1 3");
	EXPECT_EQ(describe_sent(window->Take()), "s:1 s:1,2,3 s:1,3");

	// A second click on a selected item invokes with the whole selection.
	ClickItem(0);
	ClickItem(0);
	EXPECT_EQ(describe_sent(window->Take()), "s:0 i:0");
}


TEST_F(ListViewTest, KeysMoveTheSelectionAndScrollItIntoView)
{
	OwnedItems owned(list, 30);
	Show();
	Focus(list);
	BScrollBar* bar = scroller->ScrollBar(B_VERTICAL);
	ASSERT_NE(bar, nullptr);
	float min, max;
	bar->GetRange(&min, &max);
	float itemHeight = owned.items[0]->Height();
	EXPECT_EQ(max, 30 * itemHeight - 100);
	EXPECT_NEAR(bar->Proportion(), 100 / (30 * itemHeight), 0.001);

	Key("\x1f");	// down: the first item when none is selected
	Key("\x1f");
	EXPECT_EQ(selection(list), "1");
	Key("\x04");	// end
	EXPECT_EQ(selection(list), "29");
	// The last item is in view, and the bar went with the list.
	EXPECT_EQ(list->Bounds().bottom, 30 * itemHeight - 1);
	EXPECT_EQ(bar->Value(), max);
	Key("\x01");	// home
	EXPECT_EQ(list->Bounds().top, 0);
	Key("\n");
	EXPECT_EQ(describe_sent(window->Take()), "s:0 s:1 s:29 s:0 i:0");

	// The bar scrolls the list back.
	window->Lock();
	bar->SetValue(3 * itemHeight);
	window->Unlock();
	EXPECT_EQ(list->Bounds().top, 3 * itemHeight);
	window->Lock();
	bar->SetValue(max + 500);
	window->Unlock();
	EXPECT_EQ(bar->Value(), max);
}


TEST_F(ListViewTest, ScrollBarArrowsTrackAndWheelScroll)
{
	OwnedItems owned(list, 40);
	Show();
	BScrollBar* bar = scroller->ScrollBar(B_VERTICAL);
	float small, large;
	bar->GetSteps(&small, &large);
	BRect barFrame = Frame(bar);

	// The down arrow sits at the bar's bottom.
	HeadlessDisplay::Click(shown->Screen(BPoint(barFrame.left + 7,
		barFrame.bottom - 3)));
	Sync();
	EXPECT_EQ(bar->Value(), small);
	// The track under the thumb pages down.
	HeadlessDisplay::Click(shown->Screen(BPoint(barFrame.left + 7,
		barFrame.bottom - 20)));
	Sync();
	EXPECT_EQ(bar->Value(), small + large);
	EXPECT_EQ(list->Bounds().top, small + large);
	HeadlessDisplay::Click(shown->Screen(BPoint(barFrame.left + 7,
		barFrame.top + 3)));
	Sync();
	EXPECT_EQ(bar->Value(), large);

	// A wheel turn over the list scrolls it through the bar.
	BRect listFrame = Frame(list);
	HeadlessDisplay::MovePointer(shown->Screen(listFrame.LeftTop()
		+ BPoint(20, 20)));
	HeadlessDisplay::TurnWheel(0, 1);
	Sync();
	EXPECT_EQ(bar->Value(), large + 3 * small);
	EXPECT_EQ(list->Bounds().top, bar->Value());
}


TEST_F(ListViewTest, SelectedRowsUseTheSelectionColours)
{
	OwnedItems owned(list, 5);
	list->Select(2);
	Show();
	std::unique_ptr<BBitmap> picture = shown->Capture();
	BRect listFrame = Frame(list);
	float height = owned.items[0]->Height();
	// Near the right end of the rows, clear of the text.
	int32 x = (int32)listFrame.right - 3;
	EXPECT_PIXEL(picture, x, (int32)(listFrame.top + 2.5 * height),
		ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
	EXPECT_PIXEL(picture, x, (int32)(listFrame.top + 1.5 * height),
		ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	// Text is drawn in the row.
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(listFrame.left,
		listFrame.top, listFrame.left + 40, listFrame.top + height - 1),
		ui_color(B_DOCUMENT_TEXT_COLOR), 80));
}
