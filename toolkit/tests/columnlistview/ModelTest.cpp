/*
 * The column list view's model: where rows go, sorting, child rows,
 * selection and focus across changes, columns, fields, and the saved
 * layout.
 */
#include "ColumnListTestSupport.h"

#include "support/tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using namespace clv_test;

namespace {

//! A shown list with a number column (field 0) and a name column (1).
class ListModel : public ::testing::Test {
protected:
	void SetUp() override
	{
		numbers = new NamedColumn("Number");
		titles = new NamedColumn("Name", 80, true);
		win.list->AddColumn(numbers, 0);
		win.list->AddColumn(titles, 1);
		win.Show();
		win.Lock();
	}

	void TearDown() override
	{
		win.Unlock();
	}

	//! A row named `name` sorting by `number` in both columns.
	BRow* Row(const char* name, int32 number = 0)
	{
		return make_row({ { name, number }, { name, number } });
	}

	//! Sorts and waits for the sort thread, the window unlocked meanwhile.
	void SortBy(BColumn* column, bool add, bool ascending)
	{
		list()->SetSortColumn(column, add, ascending);
		win.Unlock();
		EXPECT_TRUE(win.WaitForSort());
		win.Lock();
	}

	CountingList* list() { return win.list; }

	ListWindow		win;
	NamedColumn*	numbers;
	NamedColumn*	titles;
};

} // namespace


TEST_F(ListModel, RowsGoWhereTheyAreAddedUnlessKeysSortThem)
{
	struct Insert {
		const char*	name;
		int32		number;
		int32		index;
	};
	struct Case {
		const char*			name;
		bool				sorting;
		bool				key;
		bool				ascending;
		std::vector<Insert>	inserts;
		const char*			order;
	};
	const Case kCases[] = {
		{ "appended without sorting", false, false, true,
			{ { "A", 4, -1 }, { "B", 3, -1 }, { "C", 2, -1 },
				{ "D", 1, -1 } }, "A B C D" },
		// Sorting on with no key to sort by: the order rows came in.
		{ "appended with sorting but no key", true, false, true,
			{ { "A", 4, -1 }, { "B", 3, -1 }, { "C", 2, -1 },
				{ "D", 1, -1 } }, "A B C D" },
		{ "at indexes with sorting but no key", true, false, true,
			{ { "A", 0, -1 }, { "B", 0, 0 }, { "C", 0, 1 },
				{ "D", 0, 99 }, { "E", 0, 4 } }, "B C A D E" },
		{ "at indexes without sorting", false, false, true,
			{ { "A", 0, 5 }, { "B", 0, 0 }, { "C", 0, -7 },
				{ "D", 0, 1 } }, "B D A C" },
		// With a key, a row goes after the rows that equal it.
		{ "by key, equal ones in the order they came", true, true, true,
			{ { "A", 3, -1 }, { "B", 1, -1 }, { "C", 2, 0 },
				{ "D", 1, 0 }, { "E", 3, 0 }, { "F", 2, -1 } },
			"B D C F A E" },
		{ "by a descending key", true, true, false,
			{ { "A", 1, -1 }, { "B", 3, -1 }, { "C", 1, -1 },
				{ "D", 3, -1 }, { "E", 2, -1 } }, "B D E A C" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		list()->Clear();
		list()->SetSortingEnabled(test.sorting);
		if (test.key)
			SortBy(numbers, false, test.ascending);
		for (const Insert& insert : test.inserts)
			list()->AddRow(Row(insert.name, insert.number), insert.index,
				nullptr);
		EXPECT_EQ(names(list()), test.order);
		EXPECT_EQ(shown(list()), test.order);
	}
}


TEST_F(ListModel, SortingKeepsEqualRowsInOrderAndSortsByEveryKey)
{
	list()->SetSortingEnabled(true);
	// Numbers and names, in an order no key gives.
	const std::pair<const char*, int32> kRows[] = {
		{ "e", 1 }, { "b", 0 }, { "d", 1 }, { "a", 0 }, { "c", 1 },
		{ "f", 0 }, { "a", 1 }, { "b", 1 },
	};
	for (const auto& row : kRows)
		list()->AddRow(make_row({ { row.first, row.second },
			{ row.first, row.second } }));

	struct Step {
		const char*	name;
		NamedColumn*	column;
		bool		add;
		bool		ascending;
		const char*	order;
	};
	NamedColumn* number = numbers;
	NamedColumn* name = titles;
	const Step kSteps[] = {
		// Equal numbers keep the order the rows were in.
		{ "number up", number, false, true, "b a f e d c a b" },
		{ "number down", number, false, false, "e d c a b b a f" },
		{ "then name up", name, true, true, "a b c d e a b f" },
		{ "then name down", name, true, false, "e d c b a f b a" },
		{ "name alone", name, false, true, "a a b b c d e f" },
		{ "name, then number down", number, true, false,
			"a a b b c d e f" },
	};
	for (const Step& step : kSteps) {
		SCOPED_TRACE(step.name);
		SortBy(step.column, step.add, step.ascending);
		EXPECT_EQ(names(list()), step.order);
	}
	// The last step: among the two "a"s the one numbered 1 comes first.
	BRow* first = list()->RowAt(0);
	EXPECT_EQ(static_cast<NamedField*>(first->GetField(0))->number, 1);

	// Clearing the keys leaves the order; a new row is then appended.
	list()->ClearSortColumns();
	list()->AddRow(Row("0"));
	EXPECT_EQ(names(list()), "a a b b c d e f 0");
}


TEST_F(ListModel, ChildRowsSortWithinTheirParentsOpenOrClosed)
{
	list()->SetSortingEnabled(true);
	BRow* p = Row("p", 2);
	BRow* q = Row("q", 1);
	list()->AddRow(p);
	list()->AddRow(q);
	const std::pair<const char*, int32> kChildren[] = {
		{ "p3", 3 }, { "p1", 1 }, { "p2", 2 },
	};
	for (const auto& child : kChildren)
		list()->AddRow(Row(child.first, child.second), p);
	BRow* q2 = Row("q2", 2);
	list()->AddRow(q2, q);
	list()->AddRow(Row("q1", 1), q);
	list()->AddRow(Row("q2b", 0), q2);
	list()->AddRow(Row("q2a", -1), q2);
	list()->ExpandOrCollapse(p, true);
	EXPECT_EQ(shown(list()), "p .p3 .p1 .p2 q");

	SortBy(numbers, false, true);
	EXPECT_EQ(names(list()), "q p");
	EXPECT_EQ(names(list(), p), "p1 p2 p3");
	// Closed branches are sorted too, down to the grandchildren.
	EXPECT_EQ(names(list(), q), "q1 q2");
	EXPECT_EQ(names(list(), q2), "q2a q2b");
	EXPECT_EQ(shown(list()), "q p .p1 .p2 .p3");

	// A child added under a sort key goes to its sorted place.
	list()->AddRow(Row("p0", 0), p);
	EXPECT_EQ(names(list(), p), "p0 p1 p2 p3");

	// A row whose key changed moves when it is updated.
	static_cast<NamedField*>(p->GetField(0))->number = 0;
	list()->UpdateRow(p);
	EXPECT_EQ(names(list()), "p q");
	EXPECT_EQ(shown(list()), "p .p0 .p1 .p2 .p3 q");
}


TEST_F(ListModel, ShownRowsAndHeightsFollowExpandingAndRemoving)
{
	BRow* a = Row("a");
	BRow* b = Row("b");
	BRow* c = Row("c");
	list()->AddRow(a);
	list()->AddRow(b);
	list()->AddRow(c, b);
	list()->AddRow(Row("d"), c);
	Private::OutlineView* rows = rows_of(list());
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), 2 * 17);
	EXPECT_TRUE(b->HasLatch());
	EXPECT_FALSE(a->HasLatch());

	// Opening a row inside a closed one changes its state only.
	list()->ExpandOrCollapse(c, true);
	EXPECT_TRUE(c->IsExpanded());
	EXPECT_EQ(shown(list()), "a b");
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), 2 * 17);

	list()->ExpandOrCollapse(b, true);
	EXPECT_EQ(shown(list()), "a b .c ..d");
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), 4 * 17);
	EXPECT_EQ(name_of(list()->RowAt(BPoint(5, 3 * 17 + 2))), "d");
	EXPECT_EQ(list()->RowAt(BPoint(5, 4 * 17 + 2)), nullptr);
	BRect rect;
	ASSERT_TRUE(list()->GetRowRect(c, &rect));
	EXPECT_FLOAT_EQ(rect.top, 2 * 17);
	EXPECT_FLOAT_EQ(rect.bottom, 2 * 17 + 16);

	// A row added under a closed branch that is itself open adds nothing.
	list()->ExpandOrCollapse(b, false);
	BRow* e = Row("e");
	list()->AddRow(e, c);
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), 2 * 17);
	EXPECT_FALSE(list()->GetRowRect(e, &rect));

	list()->ExpandOrCollapse(b, true);
	EXPECT_EQ(shown(list()), "a b .c ..d ..e");
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), 5 * 17);

	// Taking out a branch takes its shown rows' height with it; the last
	// child gone, its parent loses the latch.
	list()->RemoveRow(c);
	EXPECT_EQ(shown(list()), "a b");
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), 2 * 17);
	EXPECT_FALSE(b->HasLatch());
	EXPECT_EQ(c->ListView(), nullptr);
	EXPECT_EQ(names(list(), c), "d e");

	// It comes back whole, open as it left.
	list()->AddRow(c, a);
	list()->ExpandOrCollapse(a, true);
	EXPECT_EQ(shown(list()), "a .c ..d ..e b");
	EXPECT_FLOAT_EQ(rows->ItemsHeight(), 5 * 17);
	EXPECT_EQ(list()->IndexOf(b), 1);
	EXPECT_EQ(list()->IndexOf(nullptr), -1);
	BRow* parent = nullptr;
	bool visible = false;
	EXPECT_TRUE(list()->FindParent(list()->RowAt(0, c), &parent, &visible));
	EXPECT_EQ(parent, c);
	EXPECT_TRUE(visible);
	list()->ExpandOrCollapse(a, false);
	list()->FindParent(list()->RowAt(0, c), &parent, &visible);
	EXPECT_FALSE(visible);
}


TEST_F(ListModel, SelectionAndFocusLeaveRowsThatLeave)
{
	BRow* a = Row("a");
	BRow* b = Row("b");
	BRow* c = Row("c");
	BRow* b1 = Row("b1");
	BRow* b2 = Row("b2");
	list()->AddRow(a);
	list()->AddRow(b);
	list()->AddRow(c);
	list()->AddRow(b1, b);
	list()->AddRow(b2, b1);

	// Newest first.
	list()->AddToSelection(a);
	list()->AddToSelection(b2);
	list()->AddToSelection(c);
	list()->AddToSelection(b1);
	EXPECT_EQ(selection(list()), "b1 c b2 a");
	EXPECT_TRUE(b2->IsSelected());

	// Removing a branch takes all its rows out of the selection (the
	// closed ones too) and moves the focus inside it to its parent.
	list()->SetFocusRow(b2);
	int32 changes = list()->selectionChanges;
	list()->RemoveRow(b1);
	EXPECT_EQ(selection(list()), "c a");
	EXPECT_FALSE(b1->IsSelected());
	EXPECT_FALSE(b2->IsSelected());
	EXPECT_EQ(list()->FocusRow(), b);
	EXPECT_EQ(list()->selectionChanges, changes + 1);
	delete b1;

	// At the top level the focus goes to none.
	list()->SetFocusRow(c);
	list()->RemoveRow(c);
	EXPECT_EQ(list()->FocusRow(), nullptr);
	EXPECT_EQ(selection(list()), "a");
	delete c;

	// A range runs through closed branches too.
	BRow* d = Row("d");
	list()->AddRow(d);
	list()->AddRow(Row("b1"), b);
	list()->DeselectAll();
	rows_of(list())->SelectRange(d, a);
	EXPECT_EQ(selection(list()), "d b1 b a");

	// One row at a time in single selection mode; switching deselects.
	list()->SetSelectionMode(B_SINGLE_SELECTION_LIST);
	EXPECT_EQ(selection(list()), "");
	list()->AddToSelection(a);
	list()->AddToSelection(d);
	EXPECT_EQ(selection(list()), "d");
	list()->Deselect(d);
	EXPECT_EQ(selection(list()), "");

	// Clearing forgets every row.
	list()->SetFocusRow(d, true);
	list()->Clear();
	EXPECT_EQ(list()->FocusRow(), nullptr);
	EXPECT_EQ(list()->CurrentSelection(), nullptr);
	EXPECT_EQ(list()->CountRows(), 0);
	EXPECT_FLOAT_EQ(rows_of(list())->ItemsHeight(), 0);
}


TEST_F(ListModel, FieldsKeepTheirNumbers)
{
	BRow row;
	EXPECT_EQ(row.CountFields(), 0);
	EXPECT_EQ(row.GetField(0), nullptr);
	EXPECT_EQ(row.GetField(-1), nullptr);

	// A row without field 0 may get field 2 and then field 1; neither
	// moves the other.
	NamedField* two = new NamedField("two");
	row.SetField(two, 2);
	EXPECT_EQ(row.CountFields(), 3);
	EXPECT_EQ(row.GetField(0), nullptr);
	EXPECT_EQ(row.GetField(1), nullptr);
	NamedField* one = new NamedField("one");
	row.SetField(one, 1);
	EXPECT_EQ(row.GetField(1), one);
	EXPECT_EQ(row.GetField(2), two);
	EXPECT_EQ(row.CountFields(), 3);
	// Replacing one deletes the old one in its place.
	NamedField* other = new NamedField("other");
	row.SetField(other, 1);
	EXPECT_EQ(row.GetField(1), other);
	EXPECT_EQ(row.GetField(2), two);

	row.SetHeight(-3);
	EXPECT_FLOAT_EQ(row.Height(), 16);
	row.SetHeight(20);
	EXPECT_FLOAT_EQ(row.Height(), 20);
}


TEST_F(ListModel, ColumnsAreClampedReplacedAndDroppedFromTheKeys)
{
	NamedColumn* wide = new NamedColumn("Wide", 500);
	list()->AddColumn(wide, 2);
	EXPECT_FLOAT_EQ(wide->Width(), 300);
	wide->SetWidth(700);
	EXPECT_FLOAT_EQ(wide->Width(), 700);
	EXPECT_EQ(wide->LogicalFieldNum(), 2);
	EXPECT_EQ(wide->ListView(), list());

	// A column for a field that has one replaces it, at the end.
	list()->SetSortingEnabled(true);
	list()->SetSortColumn(numbers, false, true);
	list()->SetSortColumn(titles, true, true);
	NamedColumn* renumbered = new NamedColumn("Renumbered");
	list()->AddColumn(renumbered, 0);
	EXPECT_EQ(list()->CountColumns(), 3);
	EXPECT_EQ(list()->ColumnAt(0), titles);
	EXPECT_EQ(list()->ColumnAt(2), renumbered);
	EXPECT_EQ(numbers->ListView(), nullptr);
	// The replaced column sorts no more: rows compare by names only.
	list()->AddRow(make_row({ { "x", 1 }, { "b", 0 } }));
	list()->AddRow(make_row({ { "y", 0 }, { "a", 0 } }));
	EXPECT_EQ(names(list()), "y x");
	delete numbers;

	// Nor does a removed one.
	list()->RemoveColumn(titles);
	EXPECT_EQ(list()->CountColumns(), 2);
	EXPECT_EQ(titles->ListView(), nullptr);
	list()->AddRow(make_row({ { "w", 1 }, { "a", 0 } }));
	EXPECT_EQ(names(list()), "y x w");
	delete titles;

	list()->MoveColumn(renumbered, 0);
	EXPECT_EQ(list()->ColumnAt(0), renumbered);
	list()->MoveColumn(renumbered, -1);
	EXPECT_EQ(list()->ColumnAt(1), renumbered);
	list()->SetColumnVisible(0, false);
	EXPECT_FALSE(list()->IsColumnVisible(0));
	EXPECT_FALSE(list()->IsColumnVisible(5));
	wide->SetVisible(true);
	EXPECT_TRUE(wide->IsVisible());

	// A column not in a view keeps its own state.
	NamedColumn loose("Loose");
	loose.SetVisible(false);
	EXPECT_TRUE(loose.IsVisible());
}


TEST_F(ListModel, SavedLayoutsComeBackWithWhatStillExists)
{
	NamedColumn* sizes = new NamedColumn("Size");
	list()->AddColumn(sizes, 2);
	list()->SetSortingEnabled(true);
	list()->MoveColumn(sizes, 0);
	sizes->SetWidth(120);
	list()->SetColumnVisible(titles, false);
	SortBy(titles, false, false);
	list()->SetSortColumn(numbers, true, true);

	BMessage saved('junk');
	saved.AddString("junk", "gone");
	list()->SaveState(&saved);
	EXPECT_FALSE(saved.HasString("junk"));
	int32 id;
	std::string ids;
	for (int32 i = 0; saved.FindInt32("ID", i, &id) == B_OK; i++)
		ids += std::to_string(id);
	EXPECT_EQ(ids, "201");
	EXPECT_EQ(saved.GetBool("sortingenabled", false), true);
	EXPECT_EQ(saved.GetInt32("sortID", 0, -1), 1);
	EXPECT_EQ(saved.GetInt32("sortID", 1, -1), 0);

	auto layout = [this] {
		std::string text;
		for (int32 i = 0; i < list()->CountColumns(); i++) {
			NamedColumn* column
				= static_cast<NamedColumn*>(list()->ColumnAt(i));
			if (!text.empty())
				text += " ";
			text += column->title + (column->IsVisible() ? "" : "-") + ":"
				+ std::to_string((int)column->Width());
		}
		return text;
	};
	EXPECT_EQ(layout(), "Size:120 Number:80 Name-:80");

	struct Case {
		const char*							name;
		std::function<void(BMessage&)>	edit;
		const char*							layout;
		const char*							keys;
	};
	const Case kCases[] = {
		{ "as saved", [](BMessage&) {}, "Size:120 Number:80 Name-:80",
			"Name- Number+" },
		// A layout from a list with a fifth column (field 7), named first
		// and at the end; its width beyond the limit is held to it.
		{ "with more columns than exist", [](BMessage& state) {
				BMessage more;
				more.AddInt32("ID", 7);
				more.AddFloat("width", 10);
				more.AddBool("visible", true);
				const int32 kOrder[] = { 1, 0, 2 };
				const float kWidths[] = { 90, 1000, 50 };
				for (int32 i = 0; i < 3; i++) {
					more.AddInt32("ID", kOrder[i]);
					more.AddFloat("width", kWidths[i]);
					more.AddBool("visible", true);
				}
				more.AddInt32("ID", 9);
				more.AddBool("sortingenabled", true);
				more.AddInt32("sortID", 9);
				more.AddBool("sortascending", true);
				more.AddInt32("sortID", 2);
				more.AddBool("sortascending", false);
				state = more;
			}, "Name:90 Number:300 Size:50", "Size-" },
		// An older layout that knew only field 1: the rest stay behind.
		{ "with fewer columns", [](BMessage& state) {
				BMessage fewer;
				fewer.AddInt32("ID", 1);
				fewer.AddFloat("width", 60);
				fewer.AddBool("visible", false);
				fewer.AddBool("sortingenabled", false);
				state = fewer;
			}, "Name-:60 Size:120 Number:80", "" },
		// Without "sortingenabled" the keys stay as they are.
		{ "columns only", [](BMessage& state) {
				BMessage columns;
				columns.AddInt32("ID", 0);
				state = columns;
			}, "Number:80 Size:120 Name-:80", "Name- Number+" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		// Back to the saved state first, then to the case's.
		list()->LoadState(&saved);
		win.Unlock();
		win.WaitForSort();
		win.Lock();
		BMessage state(saved);
		test.edit(state);
		list()->LoadState(&state);
		win.Unlock();
		win.WaitForSort();
		win.Lock();
		EXPECT_EQ(layout(), test.layout);
		std::string keys;
		BMessage now;
		list()->SaveState(&now);
		int32 key;
		for (int32 i = 0; now.FindInt32("sortID", i, &key) == B_OK; i++) {
			if (!keys.empty())
				keys += " ";
			const char* title = key == 0 ? "Number" : key == 1 ? "Name"
				: "Size";
			bool ascending = true;
			now.FindBool("sortascending", i, &ascending);
			keys += std::string(title) + (ascending ? "+" : "-");
		}
		EXPECT_EQ(keys, test.keys);
	}
}


TEST_F(ListModel, ProgrammingErrorsStopInTheDebugger)
{
	ScopedEnvironment goOn("ORVANE_DEBUGGER_CONTINUE", "1");
	BRow* attached = Row("attached");
	list()->AddRow(attached);
	BRow loose;
	BFont font;

	struct Case {
		const char*				name;
		std::function<void()>	action;
		std::string				printed;
	};
	const Case kCases[] = {
		{ "null column", [&] { list()->AddColumn(nullptr, 3); },
			stop("\n\n\tColumn must not be NULL\n\n") },
		{ "moving a null column", [&] { list()->MoveColumn(nullptr, 0); },
			stop("\n\n\tColumn must not be NULL\n\n") },
		{ "null row", [&] { list()->AddRow(nullptr); },
			stop("BColumnListView::AddRow() : You may not pass NULL as "
				"first parameter!") },
		{ "updating null", [&] { list()->UpdateRow(nullptr); },
			stop("\n\n\tBRow must not be NULL\n\n") },
		{ "updating a loose row", [&] { list()->UpdateRow(&loose); },
			stop("\n\n\tBRow must be attached before it can be updated\n\n") },
		{ "a row added twice", [&] { list()->AddRow(attached); },
			stop("\n\n\tBRow is already in a BColumnListView\n\n") },
		{ "a parent from elsewhere", [&] {
				BRow* child = Row("child");
				list()->AddRow(child, &loose);
				delete child;
			}, stop("\n\n\tThe parent BRow must be in this BColumnListView"
				"\n\n") },
		{ "font of no kind", [&] {
				list()->SetFont((clv_font_which)2, &font);
				list()->GetFont((clv_font_which)7, &font);
			}, stop("\n\n\tInvlaid clv_font_which value\n\n")
				+ stop("\n\n\tInvlaid clv_font_which value\n\n") },
		{ "a field its column refuses", [&] {
				attached->SetField(new ForeignField, 1);
			}, stop("\n\n\tThe BColumn of type clv_test::NamedColumn\n\tat "
				"logical field index 1\n\tdoes not support the field type "
				"clv_test::ForeignField.\n\n") },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		testing::internal::CaptureStderr();
		test.action();
		EXPECT_EQ(testing::internal::GetCapturedStderr(), test.printed);
		EXPECT_EQ(names(list()), "attached");
	}
}


TEST_F(ListModel, FieldsWithoutAColumnAreReportedAndKept)
{
	list()->RemoveColumn(titles);
	testing::internal::CaptureStdout();
	list()->AddRow(Row("a"));
	EXPECT_EQ(testing::internal::GetCapturedStdout(),
		"\n\n\tThe parent BColumnListView does not have \n\ta BColumn at "
		"the logical field index 1.\n\n");
	EXPECT_EQ(names(list()), "a");
	delete titles;
}
