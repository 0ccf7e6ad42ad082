// The tab view's model: which tab is selected and focused as tabs come and
// go, what it sends, its keys, its tabs' pages and labels, and its stops
// in the debugger for programming errors.

#include "TabViewTestSupport.h"

#include "ControlsTestSupport.h"
#include "support/tests/ScopedEnvironment.h"

#include <toolkit/tabview/TabLayout.h>

#include <gtest/gtest.h>

#include <functional>

using namespace tabview_test;

namespace {

//! The index of the one selected tab, or -1; -2 when several are.
int32
marked_selected(BTabView* view)
{
	int32 found = -1;
	for (uint32 i = 0; i < view->CountTabs(); i++) {
		if (view->TabAt(i)->IsSelected())
			found = found == -1 ? (int32)i : -2;
	}
	return found;
}


int32
marked_focused(BTabView* view)
{
	int32 found = -1;
	for (uint32 i = 0; i < view->CountTabs(); i++) {
		if (view->TabAt(i)->IsFocused())
			found = found == -1 ? (int32)i : -2;
	}
	return found;
}


//! The tab view in a shown headless window, sending 'tich' to it.
class TabViewWindowTest : public ControlsTest {
protected:
	BTabView* Make(tab_orientation orientation,
		std::initializer_list<const char*> labels)
	{
		tabs = make_tab_view(panel->Bounds().InsetByCopy(10, 10), orientation,
			labels);
		panel->AddChild(tabs);
		Show();
		return tabs;
	}

	//! Runs `action` with the window locked.
	void Locked(const std::function<void()>& action)
	{
		window->Lock();
		action();
		window->Unlock();
	}

	//! Clicks the middle of tab `index`.
	void ClickTab(uint32 index)
	{
		BRect frame;
		Locked([&] {
			frame = header_of(tabs)->ConvertToParent(
				tabs->GetTabFrame(index));
			frame = tabs->ConvertToParent(frame);
		});
		ClickOn(panel, BPoint(floorf((frame.left + frame.right) / 2),
			floorf((frame.top + frame.bottom) / 2)));
	}

	uint32 Selected()
	{
		window->Lock();
		uint32 index = tabs->GetSelectedIndex();
		window->Unlock();
		return index;
	}

	uint32 Focused()
	{
		window->Lock();
		uint32 index = tabs->GetFocusedTab();
		window->Unlock();
		return index;
	}

	BTabView* tabs = nullptr;
};

} // namespace


TEST_F(TabViewWindowTest, FirstTabIsSelectedQuietlyAndSelectingSendsOnce)
{
	Make(toTop, { "Data", "Audio", "Copy" });
	Locked([&] {
		EXPECT_EQ(tabs->GetSelectedIndex(), 0u);
		EXPECT_EQ(marked_selected(tabs), 0);
		EXPECT_EQ(tabs->GetViewManager()->CurrentView(),
			tabs->TabAt(0)->GetTargetView());
		EXPECT_EQ(tabs->GetFocusedTab(), kNone);
	});
	Sync();
	EXPECT_EQ(Commands(), "");

	Locked([&] { tabs->SelectTab(2); });
	Sync();
	std::vector<Sent> sent = window->Take();
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, (uint32)'tich');
	EXPECT_EQ(sent[0].source, (const void*)static_cast<BControl*>(tabs));
	Locked([&] {
		EXPECT_EQ(tabs->GetSelectedIndex(), 2u);
		EXPECT_EQ(tabs->GetSelectedTab(), tabs->TabAt(2));
		EXPECT_EQ(marked_selected(tabs), 2);
		BView* page = tabs->TabAt(2)->GetTargetView();
		EXPECT_EQ(tabs->GetViewManager()->CurrentView(), page);
		EXPECT_FALSE(page->IsHidden());
		EXPECT_TRUE(tabs->TabAt(0)->GetTargetView()->IsHidden());
	});

	// A click on a tab selects it too, a disabled tab as well ...
	ClickTab(1);
	EXPECT_EQ(Commands(), "tich=0");
	EXPECT_EQ(Selected(), 1u);
	Locked([&] { tabs->TabAt(0)->SetEnabled(false); });
	ClickTab(0);
	EXPECT_EQ(Commands(), "tich=0");
	EXPECT_EQ(Selected(), 0u);
	// ... but not while the tab view is disabled.
	Locked([&] { tabs->SetEnabled(false); });
	ClickTab(2);
	EXPECT_EQ(Commands(), "");
	EXPECT_EQ(Selected(), 0u);
}


TEST(TabViewModel, RemovingKeepsOrMovesTheSelection)
{
	struct Case {
		uint32		selected;
		uint32		removed;
		const char*	left;
		const char*	selectedLabel;
	};
	const Case kCases[] = {
		// The selected tab goes: the one before it is selected.
		{ 2, 2, "a b d", "b" },
		{ 3, 3, "a b c", "c" },
		// The first goes while selected: the new first is selected.
		{ 0, 0, "b c d", "b" },
		// One after the selection goes: nothing changes.
		{ 1, 3, "a b c", "b" },
		// One before it goes: the same tab stays selected.
		{ 2, 0, "b c d", "c" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::to_string(test.selected) + " selected, "
			+ std::to_string(test.removed) + " removed");
		std::atomic<int32> deleted(0);
		BTabView* view = make_tab_view(BRect(0, 0, 299, 199), toTop, {});
		for (const char* label : { "a", "b", "c", "d" })
			view->AddTab(new BStringTab(label, new Page(label, &deleted)));
		view->SelectTab(test.selected);

		BTab* removed = view->RemoveTab(test.removed);
		ASSERT_NE(removed, nullptr);
		EXPECT_EQ(labels_of(view), test.left);
		BStringTab* selected = dynamic_cast<BStringTab*>(
			view->GetSelectedTab());
		ASSERT_NE(selected, nullptr);
		EXPECT_STREQ(selected->GetLabel().String(), test.selectedLabel);
		EXPECT_EQ(marked_selected(view), (int32)view->GetSelectedIndex());
		EXPECT_EQ(view->GetViewManager()->CurrentView(),
			selected->GetTargetView());
		EXPECT_EQ(view->GetViewManager()->CountViews(), 3);

		// The removed tab and its page are the caller's.
		EXPECT_FALSE(removed->IsSelected());
		EXPECT_EQ(removed->GetTargetView()->Parent(), nullptr);
		delete removed;
		EXPECT_EQ(deleted, 1);
		delete view;
		EXPECT_EQ(deleted, 4);
	}
}


TEST(TabViewModel, WithoutTabsNothingIsSelectedUntilOneIsAdded)
{
	BTabView* view = make_tab_view(BRect(0, 0, 299, 199), toLeft,
		{ "a", "b" });
	view->SetFocusedTab(1);
	delete view->RemoveTab(1);
	// The focus marker went with its tab.
	EXPECT_EQ(view->GetFocusedTab(), kNone);
	delete view->RemoveTab(0);
	EXPECT_EQ(view->CountTabs(), 0u);
	EXPECT_EQ(view->GetSelectedIndex(), kNone);
	EXPECT_EQ(view->GetSelectedTab(), nullptr);
	EXPECT_EQ(view->GetFocusedTab(), kNone);
	EXPECT_EQ(view->GetViewManager()->CountViews(), 0);

	// The next tab added is the first again.
	EXPECT_EQ(view->AddTab(new BStringTab("c", new Page("c"))), 0u);
	EXPECT_EQ(view->GetSelectedIndex(), 0u);
	EXPECT_TRUE(view->TabAt(0)->IsSelected());
	EXPECT_EQ(view->GetViewManager()->CurrentView(),
		view->TabAt(0)->GetTargetView());
	delete view;
}


TEST(TabViewModel, LabelChangesLayTheTabsOutOnlyWhenTheTextChanges)
{
	BTabView view(BRect(0, 0, 499, 299), "tabs", B_FOLLOW_ALL, B_WILL_DRAW,
		nullptr, toTop);
	CountingTab* tabs[3];
	const char* labels[] = { "Data", "Audio", "Copy" };
	for (int32 i = 0; i < 3; i++) {
		tabs[i] = new CountingTab(labels[i], new Page(labels[i]));
		view.AddTab(tabs[i]);
	}
	BRect before[3];
	for (int32 i = 0; i < 3; i++)
		before[i] = view.GetTabFrame(i);
	int32 measured = tabs[1]->measured;
	EXPECT_FALSE(tabs[1]->IsDirty());

	tabs[1]->SetLabel("Audio");
	EXPECT_EQ(tabs[1]->measured, measured);
	EXPECT_FALSE(tabs[1]->IsDirty());
	for (int32 i = 0; i < 3; i++)
		EXPECT_EQ(view.GetTabFrame(i), before[i]) << i;

	tabs[1]->SetLabel("Audio CD from MP3 files");
	EXPECT_STREQ(tabs[1]->GetLabel().String(), "Audio CD from MP3 files");
	EXPECT_EQ(tabs[1]->measured, measured + 1);
	float grown = view.GetTabFrame(1).Width() - before[1].Width();
	EXPECT_GT(grown, 50);
	EXPECT_EQ(view.GetTabFrame(0), before[0]);
	EXPECT_EQ(view.GetTabFrame(2), before[2].OffsetByCopy(grown, 0));
}


TEST(TabViewModel, HeaderSizeDecidesWhetherThePagesMove)
{
	// Tabs on the left: a wider label widens the header and moves the
	// pages; a resize that keeps the header's size moves no child.
	BTabView* view = make_tab_view(BRect(0, 0, 399, 299), toLeft,
		{ "a", "b" });
	Private::BTabHeader* header = header_of(view);
	BView* stack = view->GetViewManager();
	BRect stackFrame = stack->Frame();
	BRect headerFrame = header->Frame();

	view->ResizeBy(60, 40);
	EXPECT_EQ(header->Frame().LeftTop(), headerFrame.LeftTop());
	EXPECT_EQ(header->Frame().Width(), headerFrame.Width());
	EXPECT_EQ(stack->Frame().LeftTop(), stackFrame.LeftTop());
	EXPECT_EQ(stack->Frame().RightBottom(),
		stackFrame.RightBottom() + BPoint(60, 40));
	EXPECT_EQ(view->TabAt(0)->GetTargetView()->Frame().LeftTop(),
		BPoint(0, 0));

	view->AddTab(new BStringTab("A much wider label", new Page("wide")));
	EXPECT_GT(view->HeaderSize(), headerFrame.Width() + 50);
	EXPECT_EQ(stack->Frame().left, view->HeaderSize() + 5);
	for (uint32 i = 0; i < view->CountTabs(); i++) {
		EXPECT_EQ(view->TabAt(i)->GetTargetView()->Frame(),
			view->GetContentArea()) << i;
	}

	// A longer label on the left widens the header too.
	float thickness = view->HeaderSize();
	dynamic_cast<BStringTab*>(view->TabAt(0))->SetLabel(
		"An even much wider label than that one");
	EXPECT_GT(view->HeaderSize(), thickness);
	EXPECT_EQ(stack->Frame().left, view->HeaderSize() + 5);
	delete view;
}


TEST(TabViewModel, OrientationMovesTheHeaderToItsEdge)
{
	BTabView* view = make_tab_view(BRect(0, 0, 399, 299), toTop,
		{ "Data", "Audio" });
	Private::BTabHeader* header = header_of(view);
	float thickness = view->HeaderSize();

	// Top and bottom headers are equally thick: it moves all the same.
	view->SetTabOrientation(toBottom);
	EXPECT_EQ(view->TabOrientation(), toBottom);
	EXPECT_EQ(header->Frame(), BRect(0, 299 - thickness, 399, 299));
	EXPECT_EQ(header->ResizingMode(),
		(uint32)(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM));
	EXPECT_EQ(view->GetTabFrame(0).top, 0);
	EXPECT_EQ(view->GetViewManager()->Frame().top, 4);

	view->SetTabOrientation(toLeft);
	EXPECT_EQ(header->Frame().LeftTop(), BPoint(0, 0));
	EXPECT_EQ(header->Frame().bottom, 299);
	EXPECT_EQ(header->Frame().Width(), view->CalcHeaderSize());
	EXPECT_EQ(header->ResizingMode(),
		(uint32)(B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM));
	EXPECT_EQ(view->GetTabFrame(1).left, 4);
	EXPECT_GT(view->GetTabFrame(1).top, view->GetTabFrame(0).bottom);

	view->SetTabOrientation(toTop);
	EXPECT_EQ(header->Frame(), BRect(0, 0, 399, thickness));
	EXPECT_EQ(header->ResizingMode(),
		(uint32)(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP));
	delete view;
}


TEST(TabViewModel, TabsOwnTheirPagesOnlyOutsideAView)
{
	std::atomic<int32> deleted(0);
	delete new BStringTab("alone", new Page("alone", &deleted));
	EXPECT_EQ(deleted, 1);

	// An empty label takes the page's name.
	BStringTab named(new Page("Burn", &deleted), "");
	EXPECT_STREQ(named.GetLabel().String(), "Burn");
	BStringTab labelled(new Page("page", &deleted), "Erase");
	EXPECT_STREQ(labelled.GetLabel().String(), "Erase");

	BTabView* view = make_tab_view(BRect(0, 0, 299, 199), toTop, {});
	BStringTab* first = new BStringTab("first", new Page("first", &deleted));
	BStringTab* second = new BStringTab("second",
		new Page("second", &deleted));
	view->AddTab(first);
	view->AddTab(second);
	BView* stack = view->GetViewManager();

	// A page replaced in the view takes the old one's place and turn.
	Page* replacement = new Page("replacement", &deleted);
	BView* old = first->ReplaceTargetView(replacement);
	ASSERT_NE(old, nullptr);
	EXPECT_STREQ(old->Name(), "first");
	EXPECT_EQ(old->Parent(), nullptr);
	EXPECT_FALSE(old->IsHidden());
	EXPECT_EQ(replacement->Parent(), stack);
	EXPECT_EQ(dynamic_cast<Orv::Interface::BStackedViewManager*>(stack)
		->CurrentView(), replacement);
	EXPECT_EQ(replacement->Frame(), view->GetContentArea());
	EXPECT_EQ(stack->CountChildren(), 2);
	delete old;
	EXPECT_EQ(deleted, 2);

	// SetTargetView deletes the page it replaces.
	second->SetTargetView(new Page("third", &deleted));
	EXPECT_EQ(deleted, 3);
	EXPECT_STREQ(stack->ChildAt(1)->Name(), "third");
	view->SelectTab(1);
	EXPECT_FALSE(stack->ChildAt(1)->IsHidden());
	EXPECT_TRUE(replacement->IsHidden());
	// The same page again changes nothing.
	second->SetTargetView(second->GetTargetView());
	EXPECT_EQ(deleted, 3);

	delete view;
	EXPECT_EQ(deleted, 5);
}


TEST(TabViewModel, BitmapTabsKeepTheirOwnBitmaps)
{
	const rgb_color kRed = make_color(200, 0, 0);
	BitmapTab tab(square_bitmap(8, kRed), "Icon", nullptr);
	BitmapTab copy(tab);
	EXPECT_STREQ(copy.GetLabel().String(), "Icon");
	ASSERT_NE(copy.GetBitmap(), nullptr);
	EXPECT_NE(copy.GetBitmap(), tab.GetBitmap());
	EXPECT_EQ(copy.GetBitmap()->Bounds(), tab.GetBitmap()->Bounds());
	EXPECT_TRUE(near_color(copy.GetBitmap()->ColorAt(3, 3), kRed));
	EXPECT_FALSE(copy.HasTargetView());

	BBitmap* blue = square_bitmap(4, make_color(0, 0, 200));
	BBitmap* previous = tab.SwapBitmap(blue);
	EXPECT_EQ(tab.GetBitmap(), blue);
	ASSERT_NE(previous, nullptr);
	EXPECT_EQ(previous->Bounds(), BRect(0, 0, 7, 7));
	delete previous;
	// SetBitmap deletes the one it replaces (the sanitizer's leak check
	// would see it stay).
	tab.SetBitmap(square_bitmap(2, kRed));
	tab.SetBitmap(nullptr);
	EXPECT_EQ(tab.GetBitmap(), nullptr);
	EXPECT_EQ(BitmapTab(tab).GetBitmap(), nullptr);
}


TEST_F(TabViewWindowTest, ArrowsMoveTheFocusAlongTheHeaderAndEnterSelects)
{
	struct Step {
		const char*	key;
		uint32		focused;
		uint32		selected;
		const char*	sent;
	};
	const char kUp[] = { B_UP_ARROW, 0 };
	const char kDown[] = { B_DOWN_ARROW, 0 };
	const char kLeft[] = { B_LEFT_ARROW, 0 };
	const char kRight[] = { B_RIGHT_ARROW, 0 };
	const char kEnter[] = { B_ENTER, 0 };
	const char kSpace[] = { B_SPACE, 0 };
	const Step kLeftTabs[] = {
		// Up on the first tab goes round to the last; Enter selects it.
		{ kUp, 2, 0, "" },
		{ kEnter, 2, 2, "tich=0" },
		// Enter on the selected tab does nothing.
		{ kEnter, 2, 2, "" },
		{ kDown, 0, 2, "" },
		// Across the header the arrows do nothing.
		{ kLeft, 0, 2, "" },
		{ kRight, 0, 2, "" },
		{ kDown, 1, 2, "" },
		{ kSpace, 1, 1, "tich=0" },
	};
	Make(toLeft, { "Data", "Audio", "Copy" });
	Focus(tabs);
	EXPECT_EQ(Focused(), 0u);
	Locked([&] { EXPECT_EQ(marked_focused(tabs), 0); });
	for (const Step& step : kLeftTabs) {
		SCOPED_TRACE(std::string("key ") + std::to_string((int)step.key[0]));
		Key(step.key);
		EXPECT_EQ(Focused(), step.focused);
		EXPECT_EQ(Selected(), step.selected);
		EXPECT_EQ(Commands(), step.sent);
		Locked([&] { EXPECT_EQ(marked_focused(tabs), (int32)step.focused); });
	}

	// With the tabs on the top, Left and Right move the focus.
	Locked([&] { tabs->SetTabOrientation(toTop); });
	const Step kTopTabs[] = {
		{ kLeft, 0, 1, "" },
		{ kLeft, 2, 1, "" },
		{ kUp, 2, 1, "" },
		{ kRight, 0, 1, "" },
		{ kSpace, 0, 0, "tich=0" },
	};
	for (const Step& step : kTopTabs) {
		SCOPED_TRACE(std::string("top, key ")
			+ std::to_string((int)step.key[0]));
		Key(step.key);
		EXPECT_EQ(Focused(), step.focused);
		EXPECT_EQ(Selected(), step.selected);
		EXPECT_EQ(Commands(), step.sent);
	}

	// Losing the focus takes every marker away; the focused index stays.
	Locked([&] {
		tabs->MakeFocus(false);
		EXPECT_EQ(marked_focused(tabs), -1);
	});
}


TEST_F(TabViewWindowTest, FocusFollowsTabsThatGo)
{
	const char kRight[] = { B_RIGHT_ARROW, 0 };
	Make(toTop, { "a", "b", "c", "d" });
	Focus(tabs);
	Key(kRight);
	Key(kRight);
	EXPECT_EQ(Focused(), 2u);
	Locked([&] {
		// One before it goes: the same tab keeps the marker.
		delete tabs->RemoveTab(1);
		EXPECT_EQ(tabs->GetFocusedTab(), 1u);
		EXPECT_EQ(marked_focused(tabs), 1);
		// The focused one goes: the marker moves to the selection.
		delete tabs->RemoveTab(1);
		EXPECT_EQ(tabs->GetFocusedTab(), 0u);
		EXPECT_EQ(marked_focused(tabs), 0);
		EXPECT_EQ(labels_of(tabs), "a d");
	});
	Sync();
	EXPECT_EQ(Commands(), "");
}


TEST_F(TabViewWindowTest, KeysDoNothingOnceTheTabsAreGone)
{
	Make(toLeft, { "a", "b" });
	Focus(tabs);
	Locked([&] {
		delete tabs->RemoveTab(1);
		delete tabs->RemoveTab(0u);
	});
	Sync();
	Commands();
	const char kKeys[] = { B_UP_ARROW, B_DOWN_ARROW, B_LEFT_ARROW,
		B_RIGHT_ARROW, B_ENTER, B_SPACE };
	for (char key : kKeys) {
		const char bytes[] = { key, 0 };
		Key(bytes);
	}
	EXPECT_EQ(Commands(), "");
	EXPECT_EQ(Selected(), kNone);
	EXPECT_EQ(Focused(), kNone);

	// A tab added now is selected, and the keys reach it again.
	Locked([&] {
		tabs->AddTab(new BStringTab("c", new Page("c")));
		tabs->AddTab(new BStringTab("d", new Page("d")));
		tabs->MakeFocus(true);
	});
	const char kDown[] = { B_DOWN_ARROW, 0 };
	const char kEnter[] = { B_ENTER, 0 };
	Key(kDown);
	Key(kEnter);
	EXPECT_EQ(Selected(), 1u);
	EXPECT_EQ(Commands(), "tich=0");
}


TEST(TabViewModel, ProgrammingErrorsStopInTheDebugger)
{
	ScopedEnvironment goOn("ORVANE_DEBUGGER_CONTINUE", "1");
	BTabView* view = make_tab_view(BRect(0, 0, 299, 199), toTop,
		{ "a", "b", "c" });
	view->SelectTab(1);
	BStringTab foreign("foreign", new Page("foreign"));
	BStringTab pageless("pageless", nullptr);

	struct Case {
		const char*				name;
		std::function<void()>	action;
		std::string				printed;
	};
	const Case kCases[] = {
		{ "null tab", [&] { EXPECT_EQ(view->AddTab(nullptr), kNone); },
			stop("\n\n\tYou may not add NULL tabs.\n\n") },
		{ "tab without page",
			[&] { EXPECT_EQ(view->AddTab(&pageless), kNone); },
			stop("\n\n\tYour tab must have a Target View.\n\n") },
		{ "tab added twice",
			[&] { EXPECT_EQ(view->AddTab(view->TabAt(2)), 2u); },
			stop("\n\n\tThis tab is already in this TabView.\n\n") },
		{ "TabAt", [&] { EXPECT_EQ(view->TabAt(3), nullptr); },
			index_stop(3) },
		{ "SelectTab", [&] { view->SelectTab(7); }, index_stop(7) },
		{ "RemoveTab", [&] { EXPECT_EQ(view->RemoveTab(9), nullptr); },
			index_stop(9) },
		{ "SetFocusedTab", [&] { view->SetFocusedTab(kNone); },
			index_stop(kNone) },
		{ "foreign tab", [&] {
				EXPECT_EQ(view->TabIndex(foreign), kNone);
				EXPECT_EQ(view->RemoveTab(foreign), nullptr);
			}, stop("\n\n\t_tab does not belong to this TabView\n\n")
			+ stop("\n\n\t_tab does not belong to this TabView\n\n") },
		{ "GetTabFrame",
			[&] { EXPECT_FALSE(view->GetTabFrame(3).IsValid()); },
			stop("\n\n\tTab _index out of bounds\n\n") },
		{ "toRight", [&] { view->SetTabOrientation(toRight); },
			stop("\n\n\tUnsupported tab_rientation: toRight.\n\n") },
		{ "GetTargetView",
			[&] { EXPECT_EQ(pageless.GetTargetView(), nullptr); },
			stop("\n\n\tAlways check HasTargetView(), or be *sure* you "
				"have one.\n\n") },
		{ "ReplaceTargetView",
			[&] { EXPECT_EQ(foreign.ReplaceTargetView(nullptr), nullptr); },
			stop("\n\n\tReplacement View may not be NULL.\n\n") },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		testing::internal::CaptureStderr();
		test.action();
		EXPECT_EQ(testing::internal::GetCapturedStderr(), test.printed);
		// Nothing changed.
		EXPECT_EQ(labels_of(view), "a b c");
		EXPECT_EQ(view->GetSelectedIndex(), 1u);
		EXPECT_EQ(view->TabOrientation(), toTop);
	}
	EXPECT_TRUE(foreign.HasTargetView());

	// Tabs never reach a view whose orientation is not supported.
	testing::internal::CaptureStderr();
	BTabView right(BRect(0, 0, 99, 99), "right", B_FOLLOW_ALL, B_WILL_DRAW,
		nullptr, toRight);
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
		stop("\n\n\tUnsupported tab_rientation: toRight.\n\n"));
	EXPECT_EQ(right.TabOrientation(), toLeft);

	delete view;
}


TEST(TabViewModel, NoSelectionIsAnAnswerNotAnError)
{
	// Without the debugger's continue switch a stop would end the test.
	ScopedEnvironment strict("ORVANE_DEBUGGER_CONTINUE", nullptr);
	BTabView view(BRect(0, 0, 99, 99), "tabs", B_FOLLOW_ALL, B_WILL_DRAW,
		nullptr, toTop);
	EXPECT_EQ(view.GetSelectedIndex(), kNone);
	EXPECT_EQ(view.GetFocusedTab(), kNone);
	EXPECT_EQ(view.GetSelectedTab(), nullptr);
	EXPECT_EQ(view.CountTabs(), 0u);
	uint32 index = 5;
	BStringTab tab("t", nullptr);
	EXPECT_EQ(view.IndexOf(tab, index), -1);
	EXPECT_EQ(index, 5u);
}
