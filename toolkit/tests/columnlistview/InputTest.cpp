/*
 * The column list view's keyboard and the mouse hooks of rows and
 * columns, on the headless display: the arrows move the focus and the
 * selection, Space and '+' act on the focus row, Left and Right only
 * scroll; a press where no column is hands the row no column and no field;
 * latches open on a click; edit mode leaves only the hooks working.
 */
#include "ColumnListTestSupport.h"

#include <app/Message.h>
#include <interface/ScrollBar.h>

#include <gtest/gtest.h>

using namespace clv_test;

namespace {

//! A row that records the column and field of every mouse hook.
class ListeningRow : public BRow {
public:
	ListeningRow(const char* name)
	{
		SetField(new NamedField(name), 0);
		SetWantsEvents(true);
	}

	virtual void MouseDown(BColumnListView*, BColumn* column, BField* field,
		BRect, BPoint, uint32)
	{
		heard.push_back(Describe("down", column, field));
	}

	virtual void MouseUp(BColumnListView*, BColumn* column, BField* field,
		BRect, BPoint, uint32)
	{
		heard.push_back(Describe("up", column, field));
	}

	std::string Describe(const char* what, BColumn* column, BField* field)
	{
		NamedColumn* named = static_cast<NamedColumn*>(column);
		NamedField* cell = static_cast<NamedField*>(field);
		return std::string(what) + ":"
			+ (named != nullptr ? named->title : "-") + "/"
			+ (cell != nullptr ? cell->name : "-");
	}

	std::vector<std::string> heard;
};


//! A column that records the rows and fields its hooks get.
class ListeningColumn : public NamedColumn {
public:
	ListeningColumn(const char* title) : NamedColumn(title, 60)
	{
		SetWantsEvents(true);
	}

	virtual void MouseDown(BColumnListView*, BRow* row, BField* field, BRect,
		BPoint, uint32)
	{
		heard.push_back("down:" + name_of(row) + "/"
			+ (field != nullptr ? static_cast<NamedField*>(field)->name
				: "-"));
	}

	virtual void MouseUp(BColumnListView*, BRow* row, BField*)
	{
		heard.push_back("up:" + name_of(row));
	}

	std::vector<std::string> heard;
};


class ListInput : public ::testing::Test {
protected:
	void SetUp() override
	{
		column = new NamedColumn("Name", 100);
		win.list->AddColumn(column, 0);
		for (int32 i = 0; i < 30; i++)
			win.list->AddRow(make_row(("r" + std::to_string(i)).c_str(), i));
		win.Show();
		win.Lock();
		win.list->MakeFocus(true);
		win.Unlock();
	}

	void TearDown() override
	{
		HeadlessDisplay::SetModifiers(0);
	}

	void Key(const char* bytes, uint32 modifierKeys = 0)
	{
		HeadlessDisplay::SetModifiers(modifierKeys);
		HeadlessDisplay::PressKey(bytes);
		HeadlessDisplay::SetModifiers(0);
		win.shown->Sync();
		win.shown->Sync();
	}

	//! Clicks at `where` in the rows area.
	void ClickRows(BPoint where, int32 clicks = 1)
	{
		win.Lock();
		BPoint screen = win.list->ScrollView()->ConvertToScreen(where);
		win.Unlock();
		for (int32 i = 0; i < clicks; i++)
			HeadlessDisplay::Click(screen);
		win.shown->Sync();
		win.shown->Sync();
	}

	std::string Focus()
	{
		win.Lock();
		std::string text = name_of(win.list->FocusRow());
		win.Unlock();
		return text;
	}

	std::string Selected()
	{
		win.Lock();
		std::string text = selection(win.list);
		win.Unlock();
		return text;
	}

	float Scroll(orientation direction)
	{
		win.Lock();
		BScrollBar* bar = dynamic_cast<BScrollBar*>(win.list->FindView(
			direction == B_VERTICAL ? "vertical_scroll_bar"
				: "horizontal_scroll_bar"));
		float value = bar != nullptr ? bar->Value() : -1;
		win.Unlock();
		return value;
	}

	ListWindow		win;
	NamedColumn*	column;
};

const char kUp[] = { B_UP_ARROW, 0 };
const char kDown[] = { B_DOWN_ARROW, 0 };
const char kLeft[] = { B_LEFT_ARROW, 0 };
const char kRight[] = { B_RIGHT_ARROW, 0 };
const char kSpace[] = { B_SPACE, 0 };
const char kEnter[] = { B_ENTER, 0 };
const char kPageDown[] = { B_PAGE_DOWN, 0 };

} // namespace


TEST_F(ListInput, ArrowsMoveTheFocusAndTheSelection)
{
	struct Step {
		const char*	name;
		const char*	key;
		uint32		modifiers;
		const char*	focus;
		const char*	selection;
	};
	const Step kSteps[] = {
		{ "down with no focus", kDown, 0, "r0", "r0" },
		{ "down", kDown, 0, "r1", "r1" },
		{ "shift down extends", kDown, B_SHIFT_KEY, "r2", "r2 r1" },
		{ "control down moves only the focus", kDown, B_CONTROL_KEY, "r3",
			"r2 r1" },
		{ "space adds the focus row", kSpace, 0, "r3", "r3 r2 r1" },
		{ "space again takes it out", kSpace, 0, "r3", "r2 r1" },
		{ "up", kUp, 0, "r2", "r2" },
		{ "left only scrolls", kLeft, 0, "r2", "r2" },
		{ "right only scrolls", kRight, 0, "r2", "r2" },
	};
	for (const Step& step : kSteps) {
		SCOPED_TRACE(step.name);
		Key(step.key, step.modifiers);
		EXPECT_EQ(Focus(), step.focus);
		EXPECT_EQ(Selected(), step.selection);
	}

	// Going down past the visible rows scrolls them along.
	for (int32 i = 0; i < 20; i++)
		Key(kDown);
	EXPECT_EQ(Focus(), "r22");
	EXPECT_GT(Scroll(B_VERTICAL), 0);

	// Enter invokes.
	int32 invokes = win.list->invokes;
	Key(kEnter);
	EXPECT_EQ(win.list->invokes, invokes + 1);
}


TEST_F(ListInput, PagesAndSidewaysScrollingLeaveTheFocus)
{
	win.Lock();
	column->SetWidth(900);
	win.list->Refresh();
	// A width set directly needs the header to count again.
	header_of(win.list)->RecountColumnsWidth();
	header_of(win.list)->FixScrollBar(true);
	win.Unlock();
	Key(kDown);
	Key(kRight);
	EXPECT_GT(Scroll(B_HORIZONTAL), 0);
	Key(kLeft);
	EXPECT_EQ(Scroll(B_HORIZONTAL), 0);
	Key(kPageDown);
	EXPECT_GT(Scroll(B_VERTICAL), 100);
	EXPECT_EQ(Focus(), "r0");
	// With Option the focus comes to the rows now in view.
	Key(kPageDown, B_OPTION_KEY);
	EXPECT_NE(Focus(), "r0");
	EXPECT_EQ(Selected(), Focus());
}


TEST_F(ListInput, PlusAndClicksOpenLatches)
{
	win.Lock();
	BRow* parent = win.list->RowAt(0);
	win.list->AddRow(make_row("child"), parent);
	win.Unlock();
	Key(kDown);
	Key("+");
	win.Lock();
	EXPECT_TRUE(parent->IsExpanded());
	EXPECT_EQ(shown(win.list).substr(0, 12), "r0 .child r1");
	win.Unlock();

	// A click on the latch closes it without touching the selection.
	ClickRows(BPoint(7, 8));
	win.Lock();
	EXPECT_FALSE(parent->IsExpanded());
	win.Unlock();
	EXPECT_EQ(Selected(), "r0");

	// A press that leaves the latch before the release does nothing.
	win.Lock();
	BPoint latch = win.list->ScrollView()->ConvertToScreen(BPoint(7, 8));
	win.Unlock();
	HeadlessDisplay::MovePointer(latch);
	HeadlessDisplay::PressButtons(B_PRIMARY_MOUSE_BUTTON);
	HeadlessDisplay::MovePointer(latch + BPoint(60, 40));
	HeadlessDisplay::ReleaseButtons(B_PRIMARY_MOUSE_BUTTON);
	win.shown->Sync();
	win.shown->Sync();
	win.Lock();
	EXPECT_FALSE(parent->IsExpanded());
	win.Unlock();
}


TEST_F(ListInput, RowsHearOfPressesWithTheColumnUnderThePointerOrNone)
{
	ListeningColumn* listening = new ListeningColumn("Listening");
	win.Lock();
	win.list->AddColumn(listening, 1);
	ListeningRow* row = new ListeningRow("hearing");
	row->SetField(new NamedField("second"), 1);
	win.list->AddRow(row, 0, nullptr);
	win.Unlock();

	struct Case {
		const char*	name;
		float		x;
		const char*	row;
		const char*	column;
	};
	// Latch strip 0-15, Name 15-115, Listening 116-176, then nothing.
	const Case kCases[] = {
		{ "on the latch strip", 5, "down:-/- up:-/-", "" },
		{ "in the first column", 40, "down:Name/hearing up:Name/hearing",
			"" },
		{ "in a column that listens", 150,
			"down:Listening/second up:Listening/second",
			"down:hearing/second up:hearing" },
		{ "right of the last column", 250, "down:-/- up:-/-", "" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		win.Lock();
		row->heard.clear();
		listening->heard.clear();
		win.Unlock();
		ClickRows(BPoint(test.x, 8));
		win.Lock();
		std::string heard;
		for (const std::string& text : row->heard)
			heard += (heard.empty() ? "" : " ") + text;
		std::string columnHeard;
		for (const std::string& text : listening->heard)
			columnHeard += (columnHeard.empty() ? "" : " ") + text;
		win.Unlock();
		EXPECT_EQ(heard, test.row);
		EXPECT_EQ(columnHeard, test.column);
	}

	// In edit mode the hooks still hear, but nothing is selected.
	win.Lock();
	win.list->DeselectAll();
	win.list->SetEditMode(true);
	row->heard.clear();
	win.Unlock();
	ClickRows(BPoint(40, 8));
	ClickRows(BPoint(40, 8 + 17));
	win.Lock();
	EXPECT_EQ(row->heard.size(), 2u);
	win.Unlock();
	EXPECT_EQ(Selected(), "");
}


TEST_F(ListInput, TheWheelScrollsTheRows)
{
	win.Lock();
	BPoint screen = win.list->ScrollView()->ConvertToScreen(BPoint(40, 40));
	win.Unlock();
	HeadlessDisplay::MovePointer(screen);
	HeadlessDisplay::TurnWheel(0, 2);
	win.shown->Sync();
	win.shown->Sync();
	EXPECT_GT(Scroll(B_VERTICAL), 0);
	win.Lock();
	BRect bounds = win.list->ScrollView()->Bounds();
	win.Unlock();
	EXPECT_FLOAT_EQ(bounds.top, Scroll(B_VERTICAL));
}
