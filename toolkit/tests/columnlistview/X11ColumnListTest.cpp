// The column list view in a real window on a private Xvfb server, driven
// with XTest as a user would: clicks select (Shift and Control extend),
// a double click invokes, a title dragged sideways moves its column, an
// edge dragged resizes, the column menu hides a column, a row dragged out
// is dropped on another view, and a filter on the rows sees the clicks.

#include "ColumnListTestSupport.h"

#include "ControlsTestSupport.h"
#include "X11TestSupport.h"

#include <app/MessageFilter.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>

#include <gtest/gtest.h>

using namespace clv_test;

#ifdef ORVANE_XVFB

namespace {

const uint32 kRowDrag = 'clvd';


//! Counts the mouse presses it sees on their way to its view.
class PressFilter : public BMessageFilter {
public:
	PressFilter() : BMessageFilter(B_MOUSE_DOWN) {}

	virtual filter_result Filter(BMessage*, BHandler**)
	{
		presses++;
		return B_DISPATCH_MESSAGE;
	}

	std::atomic<int32> presses { 0 };
};


class X11ColumnListTest : public X11WindowTest {
protected:
	void SetUp() override
	{
		X11WindowTest::SetUp();
		if (HasFatalFailure())
			return;
		window = new ControlWindow();
		window->MoveTo(80, 80);
		window->ResizeTo(479, 299);
		list = new CountingList(BRect(0, 0, 379, 299));
		window->AddChild(list);
		target = new RecordingView(BRect(380, 0, 479, 299), "target", &log);
		target->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		window->AddChild(target);

		columns[0] = new NamedColumn("Name", 120, true);
		columns[1] = new NamedColumn("Number", 80);
		columns[2] = new NamedColumn("Kind", 80, true);
		for (int32 i = 0; i < 3; i++)
			list->AddColumn(columns[i], i);
		for (int32 i = 0; i < 10; i++) {
			std::string name = "r" + std::to_string(i);
			list->AddRow(make_row({ { name.c_str(), i }, { name.c_str(), i },
				{ name.c_str(), i } }));
		}
		list->SetInvocationMessage(new BMessage('invk'));
	}

	void Show()
	{
		window->Show();
		xWindow = WaitForWindow(window);
		ASSERT_NE(xWindow, 0u);
		XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
		XSync(display, False);
		eventually([&] { return window->IsActive(); });
	}

	//! The screen point `x` pixels into row `index`, halfway down.
	BPoint RowPoint(int32 index, float x = 60)
	{
		window->Lock();
		BRect rect;
		list->GetRowRect(list->RowAt(index), &rect);
		BPoint point = list->ScrollView()->ConvertToScreen(
			BPoint(x, floorf((rect.top + rect.bottom) / 2)));
		window->Unlock();
		return point;
	}

	//! The screen point `x` pixels into the header, halfway down.
	BPoint HeaderPoint(float x)
	{
		window->Lock();
		BView* header = list->HeaderView();
		BPoint point = header->ConvertToScreen(BPoint(x,
			floorf(header->Bounds().Height() / 2)));
		window->Unlock();
		return point;
	}

	//! Where `column`'s title starts and ends in the header.
	void TitleSpan(BColumn* column, float* left, float* right)
	{
		window->Lock();
		float x = list->LatchWidth();
		for (int32 i = 0; i < list->CountColumns(); i++) {
			BColumn* other = list->ColumnAt(i);
			if (!other->IsVisible())
				continue;
			if (other == column) {
				*left = x;
				*right = x + other->Width();
			}
			x += other->Width() + 1;
		}
		window->Unlock();
	}

	std::string Selection()
	{
		window->Lock();
		std::string text = selection(list);
		window->Unlock();
		return text;
	}

	std::string Order()
	{
		window->Lock();
		std::string text;
		for (int32 i = 0; i < list->CountColumns(); i++) {
			if (!text.empty())
				text += " ";
			text += static_cast<NamedColumn*>(list->ColumnAt(i))->title;
		}
		window->Unlock();
		return text;
	}

	Private::title_state HeaderState()
	{
		window->Lock();
		Private::title_state state = header_of(list)->State();
		window->Unlock();
		return state;
	}

	Private::rows_state RowsState()
	{
		window->Lock();
		Private::rows_state state = rows_of(list)->State();
		window->Unlock();
		return state;
	}

	//! Clicks with `modifier` (an X keysym) held.
	void ClickWith(KeySym modifier, BPoint where)
	{
		KeyCode code = XKeysymToKeycode(display, modifier);
		XTestFakeKeyEvent(display, code, True, 0);
		Click(where);
		XTestFakeKeyEvent(display, code, False, 0);
		XFlush(display);
	}

	void MoveTo(BPoint where)
	{
		XTestFakeMotionEvent(display, -1, (int)where.x, (int)where.y, 0);
		XFlush(display);
	}

	void Button(int button, bool down)
	{
		XTestFakeButtonEvent(display, button, down ? True : False, 0);
		XFlush(display);
	}

	/*! Moves the pointer from `from` to `to` in `steps`, each step once
		the window has seen the one before (it reports where it is). */
	void Glide(BPoint from, BPoint to, int32 steps, BView* view)
	{
		for (int32 step = 1; step <= steps; step++) {
			BPoint point(from.x + (to.x - from.x) * step / steps,
				from.y + (to.y - from.y) * step / steps);
			MoveTo(point);
			eventually([&] {
				window->Lock();
				BPoint where;
				uint32 buttons;
				view->GetMouse(&where, &buttons, false);
				BPoint screen = view->ConvertToScreen(where);
				window->Unlock();
				return (int)screen.x == (int)point.x
					&& (int)screen.y == (int)point.y;
			});
		}
	}

	ControlWindow*	window = nullptr;
	CountingList*	list = nullptr;
	EventLog		log;
	RecordingView*	target = nullptr;
	NamedColumn*	columns[3] = {};
	::Window		xWindow = 0;
};

} // namespace


TEST_F(X11ColumnListTest, ClicksSelectAndShiftOrControlExtend)
{
	Show();
	Click(RowPoint(2));
	ASSERT_TRUE(eventually([&] { return Selection() == "r2"; }))
		<< Selection();

	// Control adds a row and makes it the anchor; Shift runs from there.
	ClickWith(XK_Control_L, RowPoint(4));
	ASSERT_TRUE(eventually([&] { return Selection() == "r4 r2"; }))
		<< Selection();
	ClickWith(XK_Shift_L, RowPoint(6));
	ASSERT_TRUE(eventually([&] { return Selection() == "r6 r5 r4 r2"; }))
		<< Selection();
	// Control on a selected row takes it out.
	ClickWith(XK_Control_L, RowPoint(4));
	ASSERT_TRUE(eventually([&] { return Selection() == "r6 r5 r2"; }))
		<< Selection();

	// A plain click on a row of the selection that does not drag leaves
	// that row alone selected once the button is up.
	int32 changes = list->selectionChanges;
	Click(RowPoint(5));
	ASSERT_TRUE(eventually([&] { return Selection() == "r5"; }))
		<< Selection();
	EXPECT_GT(list->selectionChanges, changes);
	window->Lock();
	EXPECT_EQ(name_of(list->FocusRow()), "r5");
	window->Unlock();
	EXPECT_EQ(list->drags, 0);

	// In single selection mode Shift selects only the row clicked.
	window->Lock();
	list->SetSelectionMode(B_SINGLE_SELECTION_LIST);
	window->Unlock();
	ClickWith(XK_Shift_L, RowPoint(8));
	ASSERT_TRUE(eventually([&] { return Selection() == "r8"; }))
		<< Selection();

	// A click below the rows drops the focus and the selection.
	window->Lock();
	BPoint below = list->ScrollView()->ConvertToScreen(BPoint(60, 250));
	window->Unlock();
	Click(below);
	ASSERT_TRUE(eventually([&] { return Selection().empty(); }));
	window->Lock();
	EXPECT_EQ(list->FocusRow(), nullptr);
	window->Unlock();
}


TEST_F(X11ColumnListTest, ADoubleClickOnARowInvokes)
{
	Show();
	Click(RowPoint(3), 2);
	ASSERT_TRUE(eventually([&] { return list->invoked == 1; }));
	ASSERT_TRUE(eventually([&] {
		for (const Sent& sent : window->Take()) {
			if (sent.what == 'invk')
				return true;
		}
		return false;
	}));
	EXPECT_EQ(Selection(), "r3");

	// Two single clicks on different rows are no double click.
	Click(RowPoint(5));
	Click(RowPoint(6));
	ASSERT_TRUE(eventually([&] { return Selection() == "r6"; }));
	EXPECT_EQ(list->invoked, 1);
}


TEST_F(X11ColumnListTest, DraggingATitleMovesItsColumn)
{
	Show();
	float left, right;
	TitleSpan(columns[0], &left, &right);
	BPoint from = HeaderPoint(floorf((left + right) / 2));
	MoveTo(from);
	Button(1, true);
	ASSERT_TRUE(eventually([&] {
		return HeaderState() == Private::TITLE_PRESSED;
	}));
	// Past the middle of "Kind", the third title.
	float kindLeft, kindRight;
	TitleSpan(columns[2], &kindLeft, &kindRight);
	BPoint to = HeaderPoint(kindRight - 10);
	Glide(from, to, 12, list->HeaderView());
	ASSERT_TRUE(eventually([&] { return Order() == "Number Kind Name"; }))
		<< Order();
	EXPECT_EQ(HeaderState(), Private::TITLE_DRAG_INSIDE);
	Button(1, false);
	ASSERT_TRUE(eventually([&] {
		return HeaderState() == Private::TITLE_IDLE;
	}));
	EXPECT_EQ(Order(), "Number Kind Name");
	// A move is no sort.
	window->Lock();
	BMessage state;
	list->SaveState(&state);
	window->Unlock();
	EXPECT_FALSE(state.HasInt32("sortID"));

	// Dragged out of the header a title hides its column, and it stays
	// hidden when the button goes up out there.
	TitleSpan(columns[1], &left, &right);
	from = HeaderPoint(floorf((left + right) / 2));
	MoveTo(from);
	Button(1, true);
	ASSERT_TRUE(eventually([&] {
		return HeaderState() == Private::TITLE_PRESSED;
	}));
	Glide(from, from + BPoint(0, 60), 6, list->HeaderView());
	ASSERT_TRUE(eventually([&] {
		return HeaderState() == Private::TITLE_DRAG_OUTSIDE;
	}));
	window->Lock();
	EXPECT_FALSE(columns[1]->IsVisible());
	window->Unlock();
	Button(1, false);
	ASSERT_TRUE(eventually([&] {
		return HeaderState() == Private::TITLE_IDLE;
	}));
	window->Lock();
	EXPECT_FALSE(columns[1]->IsVisible());
	window->Unlock();
}


TEST_F(X11ColumnListTest, DraggingAnEdgeResizesAndPressingATitleSorts)
{
	window->Lock();
	list->SetSortingEnabled(true);
	window->Unlock();
	Show();
	float left, right;
	TitleSpan(columns[1], &left, &right);
	BPoint from = HeaderPoint(right);
	MoveTo(from);
	Button(1, true);
	ASSERT_TRUE(eventually([&] {
		return HeaderState() == Private::TITLE_RESIZING;
	}));
	Glide(from, from + BPoint(40, 0), 4, list->HeaderView());
	Button(1, false);
	ASSERT_TRUE(eventually([&] {
		return HeaderState() == Private::TITLE_IDLE;
	}));
	window->Lock();
	EXPECT_FLOAT_EQ(columns[1]->Width(), 80 + 40 - 1);
	window->Unlock();

	// Pressing "Number" sorts up, again down; Control adds "Name".
	TitleSpan(columns[1], &left, &right);
	Click(HeaderPoint(left + 20));
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		bool sorted = name_of(list->RowAt(0)) == "r0" && !rows_of(list)->IsSorting();
		window->Unlock();
		return sorted && HeaderState() == Private::TITLE_IDLE;
	}));
	Click(HeaderPoint(left + 20));
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		bool sorted = name_of(list->RowAt(0)) == "r9";
		window->Unlock();
		return sorted;
	}));
	TitleSpan(columns[0], &left, &right);
	ClickWith(XK_Control_L, HeaderPoint(left + 20));
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		BMessage state;
		list->SaveState(&state);
		window->Unlock();
		int32 second;
		return state.FindInt32("sortID", 1, &second) == B_OK && second == 0;
	}));
}


TEST_F(X11ColumnListTest, TheColumnMenuHidesAColumn)
{
	Show();
	MoveTo(HeaderPoint(40));
	Button(3, true);
	Button(3, false);
	BPopUpMenu* menu = nullptr;
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		menu = header_of(list)->ColumnMenu();
		window->Unlock();
		if (menu == nullptr)
			return false;
		BWindow* open = menu->Window();
		return open != nullptr && open != window && !open->IsHidden();
	}));
	ASSERT_NE(WaitForWindow(menu->Window()), 0u);
	BWindow* open = menu->Window();
	ASSERT_TRUE(open->Lock());
	ASSERT_EQ(menu->CountItems(), 3);
	EXPECT_STREQ(menu->ItemAt(2)->Label(), "Kind");
	EXPECT_TRUE(menu->ItemAt(2)->IsMarked());
	BRect frame = menu->ItemAt(2)->Frame();
	BPoint item = menu->ConvertToScreen(BPoint(
		floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2)));
	open->Unlock();
	Click(item);
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		bool hidden = !columns[2]->IsVisible();
		window->Unlock();
		return hidden;
	}));
	window->Lock();
	EXPECT_TRUE(columns[0]->IsVisible());
	EXPECT_EQ(list->CountColumns(), 3);
	window->Unlock();
}


TEST_F(X11ColumnListTest, ARowDraggedOutIsDroppedOnAnotherView)
{
	list->onDrag = [](CountingList* view, BPoint) {
		BMessage drag(kRowDrag);
		for (BRow* row = view->CurrentSelection(); row != nullptr;
				row = view->CurrentSelection(row)) {
			drag.AddInt32("value",
				static_cast<NamedField*>(row->GetField(1))->number);
		}
		BRect rect;
		view->GetRowRect(view->FocusRow(), &rect);
		view->ScrollView()->DragMessage(&drag, rect);
		return true;
	};
	Show();
	BPoint from = RowPoint(4);
	MoveTo(from);
	Button(1, true);
	ASSERT_TRUE(eventually([&] {
		return RowsState() == Private::ROWS_ROW_CLICKED;
	}));
	Glide(from, from + BPoint(0, 12), 3, list->ScrollView());
	ASSERT_TRUE(eventually([&] { return list->drags == 1; }));
	EXPECT_FALSE(list->dragWasSelected);
	EXPECT_EQ(RowsState(), Private::ROWS_DRAGGING);

	window->Lock();
	BPoint over = target->ConvertToScreen(BPoint(40, 100));
	window->Unlock();
	Glide(from + BPoint(0, 12), over, 6, target);
	Button(1, false);
	ASSERT_TRUE(eventually([&] { return log.Summary("drop") == "target:4"; }))
		<< log.Summary("drop");
	std::vector<ViewEvent> events = log.Take();
	for (const ViewEvent& event : events) {
		if (event.what == "drop") {
			EXPECT_NEAR(event.where.x, 40, 1);
			EXPECT_NEAR(event.where.y, 100, 1);
		}
	}
	EXPECT_TRUE(eventually([&] {
		return RowsState() == Private::ROWS_IDLE;
	}));

	// Dropped on the rows themselves, the list hears of it with the
	// point in the rows' coordinates.
	from = RowPoint(1);
	BPoint onto = RowPoint(7, 30);
	MoveTo(from);
	Button(1, true);
	ASSERT_TRUE(eventually([&] {
		return RowsState() == Private::ROWS_ROW_CLICKED;
	}));
	Glide(from, onto, 6, list->ScrollView());
	ASSERT_TRUE(eventually([&] { return list->drags == 2; }));
	Button(1, false);
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		bool dropped = list->dropped.size() == 1;
		window->Unlock();
		return dropped;
	}));
	window->Lock();
	EXPECT_EQ(list->dropped[0].what, kRowDrag);
	EXPECT_EQ(list->dropped[0].GetInt32("value", -1), 1);
	BRect seventh;
	list->GetRowRect(list->RowAt(7), &seventh);
	EXPECT_NEAR(list->dropPoints[0].x, 30, 1);
	EXPECT_TRUE(seventh.Contains(list->dropPoints[0]))
		<< list->dropPoints[0].x << "," << list->dropPoints[0].y;
	window->Unlock();
}


TEST_F(X11ColumnListTest, AFilterOnTheRowsSeesTheClicks)
{
	PressFilter* filter = new PressFilter;
	list->ScrollView()->AddFilter(filter);
	Show();
	Click(RowPoint(1));
	ASSERT_TRUE(eventually([&] { return Selection() == "r1"; }));
	EXPECT_EQ(filter->presses, 1)
		<< "the rows area's own filter did not see the press";
}

#endif // ORVANE_XVFB
