/*
 * The column list view's layout arithmetic and its two indexes: the
 * blocks of a row list and the index of shown rows.
 */
#include "ColumnListTestSupport.h"

#include <toolkit/columnlistview/ColumnListLayout.h>
#include <toolkit/columnlistview/DisplayedRows.h>
#include <toolkit/columnlistview/OutlineIterator.h>
#include <toolkit/columnlistview/RowContainer.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace clv_test;
using namespace Orv::Experimental::Interface::Private;

namespace {

/*! Hides `column` the only way there is: through a view it is in (it
	leaves the view again, hidden). */
void
hide(BColumn* column)
{
	BColumnListView list(BRect(0, 0, 99, 99), "l", B_FOLLOW_NONE, 0);
	list.AddColumn(column, 0);
	list.SetColumnVisible(column, false);
	list.RemoveColumn(column);
}


//! Columns 100, 50 (hidden when asked) and 80 wide.
class ThreeColumns {
public:
	ThreeColumns(bool middleHidden = false)
	{
		const float kWidths[] = { 100, 50, 80 };
		for (float width : kWidths)
			owned.emplace_back(new NamedColumn("c", width));
		for (auto& column : owned)
			columns.push_back(column.get());
		if (middleHidden)
			hide(columns[1]);
	}

	std::vector<std::unique_ptr<NamedColumn>>	owned;
	std::vector<BColumn*>						columns;
};

} // namespace


TEST(ColumnListLayout, ColumnsFollowTheLatchAndIndentTheFirst)
{
	struct Case {
		const char*	name;
		bool		middleHidden;
		int32		column;
		int32		depth;
		float		left;
		float		right;
	};
	// Latch strip 15 wide; each column one pixel after the one before.
	const Case kCases[] = {
		{ "first", false, 0, 0, 15, 115 },
		{ "second", false, 1, 0, 116, 166 },
		{ "third", false, 2, 0, 167, 247 },
		{ "first, one level down", false, 0, 1, 30, 115 },
		{ "first, three levels down", false, 0, 3, 60, 115 },
		{ "second is not indented", false, 1, 3, 116, 166 },
		// Deeper than the column is wide: nothing left of it.
		{ "first, seven levels down", false, 0, 7, 115, 115 },
		{ "third after a hidden one", true, 2, 0, 116, 196 },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		ThreeColumns three(test.middleHidden);
		float left = -1;
		float right = -1;
		ASSERT_TRUE(column_span(three.columns, 15, three.columns[test.column],
			test.depth, &left, &right));
		EXPECT_FLOAT_EQ(left, test.left);
		EXPECT_FLOAT_EQ(right, test.right);
		// Hit-testing finds the same column at both ends of its span.
		if (left < right) {
			EXPECT_EQ(column_at(three.columns, 15, left, test.depth),
				three.columns[test.column]);
			EXPECT_EQ(column_at(three.columns, 15, right, test.depth),
				three.columns[test.column]);
		}
	}

	ThreeColumns hidden(true);
	float left, right;
	EXPECT_FALSE(column_span(hidden.columns, 15, hidden.columns[1], 0, &left,
		&right));
	// No column over the latch strip, an indentation, or right of the end.
	EXPECT_EQ(column_at(hidden.columns, 15, 3, 0), nullptr);
	EXPECT_EQ(column_at(hidden.columns, 15, 20, 1), nullptr);
	EXPECT_EQ(column_at(hidden.columns, 15, 197, 0), nullptr);
	EXPECT_EQ(column_at(hidden.columns, 15, 150, 0), hidden.columns[2]);
}


TEST(ColumnListLayout, LatchesSitCentredInOddSquares)
{
	struct Case {
		BRect	rect;
		BRect	square;
	};
	const Case kCases[] = {
		// A 15-wide latch in a 16-high row.
		{ BRect(0, 0, 15, 16), BRect(4, 3, 12, 11) },
		{ BRect(15, 17, 30, 33), BRect(19, 20, 27, 28) },
		// A tall row: the square follows the narrow side.
		{ BRect(0, 0, 15, 40), BRect(4, 15, 12, 23) },
		{ BRect(0, 0, 20, 20), BRect(4, 3, 16, 15) },
	};
	for (const Case& test : kCases) {
		BRect square = latch_square(test.rect);
		EXPECT_EQ(square, test.square) << "for " << test.rect.left << ","
			<< test.rect.top << "," << test.rect.right << ","
			<< test.rect.bottom;
		EXPECT_EQ((int32)square.Width() % 2, 0);
		EXPECT_TRUE(test.rect.Contains(square));
	}
	EXPECT_EQ(latch_rect(15, 2, 34, 50), BRect(30, 34, 45, 50));
}


TEST(ColumnListLayout, ResizingHoldsTheLimits)
{
	struct Case {
		float	x;
		float	width;
	};
	// A column from 100, between 20 and 200 wide: the edge lands one
	// pixel left of the pointer.
	const Case kCases[] = {
		{ 181, 80 }, { 121, 20 }, { 119, 20 }, { 50, 20 }, { 300, 199 },
		{ 301, 200 }, { 299, 198 }, { 150.5f, 49.5f },
	};
	for (const Case& test : kCases)
		EXPECT_FLOAT_EQ(resized_width(100, 20, 200, test.x), test.width)
			<< "at " << test.x;
}


TEST(ColumnListLayout, DraggedTitlesSwapPastTheirNeighbours)
{
	ThreeColumns three;
	struct Case {
		int32	column;
		float	left;
		float	right;
	};
	const Case kCases[] = {
		// The first has no left neighbour; the right boundary is its
		// left plus the larger of its width and the next one's.
		{ 0, 15, 115 },
		// The second: the first's left plus its own width, or its left.
		{ 1, 65, 196 },
		// The last has no right neighbour.
		{ 2, 167, 1000000 },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.column);
		float left, right;
		drag_boundaries(three.columns, 15, three.columns[test.column], &left,
			&right);
		EXPECT_FLOAT_EQ(left, test.left);
		EXPECT_FLOAT_EQ(right, test.right);
	}
}


TEST(ColumnListLayout, ScrollBarsReachPastTheContentByAMargin)
{
	struct Case {
		const char*		name;
		scroll_range	range;
		bool			scrolls;
		float			proportion;
		float			maximum;
	};
	const Case kCases[] = {
		{ "rows that fit", vertical_scroll_range(100, 100), false, 1, 0 },
		{ "rows that do not", vertical_scroll_range(185, 100), true, 0.5f,
			100 },
		{ "no rows", vertical_scroll_range(0, 100), false, 1, 0 },
		{ "columns that fit", horizontal_scroll_range(15, 200, 230), false,
			1, 0 },
		{ "columns that do not", horizontal_scroll_range(15, 370, 100),
			true, 0.25f, 300 },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.name);
		EXPECT_EQ(test.range.scrolls, test.scrolls);
		if (test.scrolls) {
			EXPECT_FLOAT_EQ(test.range.proportion, test.proportion);
			EXPECT_FLOAT_EQ(test.range.maximum, test.maximum);
		}
	}
}


TEST(RowContainer, KeepsOrderAndIndexesThroughInsertsAndRemovals)
{
	// Random inserts and removals beside a plain vector, across many
	// block splits and block removals.
	std::mt19937 random(7);
	BRowContainer container;
	std::vector<BRow*> expected;
	std::vector<std::unique_ptr<BRow>> rows;
	for (int32 step = 0; step < 6000; step++) {
		bool insert = expected.size() < 50 || random() % 3 != 0;
		if (insert) {
			rows.emplace_back(new BRow);
			BRow* row = rows.back().get();
			int32 count = (int32)expected.size();
			int32 index = random() % 4 == 0 ? count
				: (int32)(random() % (count + 1));
			if (random() % 10 == 0)
				index = -5;
			container.AddItem(row, index);
			expected.insert(index < 0 || index > count ? expected.end()
				: expected.begin() + index, row);
		} else {
			int32 index = (int32)(random() % expected.size());
			if (random() % 2 == 0)
				EXPECT_EQ(container.RemoveItemAt(index), expected[index]);
			else
				EXPECT_TRUE(container.RemoveItem(expected[index]));
			expected.erase(expected.begin() + index);
		}
		if (step % 500 == 0 || step == 5999) {
			ASSERT_EQ(container.CountItems(), (int32)expected.size());
			for (int32 i = 0; i < (int32)expected.size(); i++) {
				ASSERT_EQ(container.ItemAt(i), expected[i]) << "at " << i;
				ASSERT_EQ(container.IndexOf(expected[i]), i);
			}
		}
	}
	EXPECT_GT(container.CountItems(), BRowContainer::kBlockSize * 4);

	// Rows of another list, or of none, are not found here.
	BRow stranger;
	BRowContainer other;
	other.AddItem(&stranger);
	EXPECT_EQ(container.IndexOf(&stranger), -1);
	EXPECT_FALSE(container.RemoveItem(&stranger));
	EXPECT_EQ(container.IndexOf(nullptr), -1);
	EXPECT_EQ(container.ItemAt(-1), nullptr);
	EXPECT_EQ(container.ItemAt(container.CountItems()), nullptr);
	EXPECT_EQ(container.RemoveItemAt(container.CountItems()), nullptr);

	// Reordered as a whole, as sorting does.
	std::vector<BRow*> reversed(expected.rbegin(), expected.rend());
	container.SetRows(reversed);
	for (int32 i = 0; i < (int32)reversed.size(); i++)
		ASSERT_EQ(container.IndexOf(reversed[i]), i);
	container.MakeEmpty();
	EXPECT_EQ(container.IndexOf(reversed[0]), -1);
	EXPECT_TRUE(container.IsEmpty());
}


TEST(DisplayedRows, FindsRowsByTheirLines)
{
	// a (16 high), b (closed, with b1), c (30 high, open, with c1 and c2).
	BColumnListView view(BRect(0, 0, 99, 99), "l", B_FOLLOW_NONE, 0);
	BRow* a = new BRow(16);
	BRow* b = new BRow(16);
	BRow* c = new BRow(30);
	BRow* b1 = new BRow(16);
	BRow* c1 = new BRow(10);
	BRow* c2 = new BRow(10);
	view.AddRow(a);
	view.AddRow(b);
	view.AddRow(c);
	view.AddRow(b1, b);
	view.AddRow(c1, c);
	view.AddRow(c2, c);
	view.ExpandOrCollapse(c, true);

	DisplayedRows& rows = rows_of(&view)->Displayed();
	ASSERT_EQ(rows.Count(), 5);
	struct Case {
		float	y;
		BRow*	row;
	};
	const Case kCases[] = {
		{ -1, nullptr }, { 0, a }, { 16, a }, { 16.5f, a }, { 17, b },
		{ 33, b }, { 34, c }, { 64, c }, { 65, c1 }, { 75, c1 }, { 76, c2 },
		{ 86, c2 }, { 87, nullptr }, { 1000, nullptr },
	};
	for (const Case& test : kCases) {
		int32 index = rows.IndexAt(test.y);
		EXPECT_EQ(rows.RowAt(index), test.row) << "at " << test.y;
	}
	EXPECT_FLOAT_EQ(rows.TotalHeight(), 87);
	EXPECT_EQ(rows.IndexOf(b1), -1);
	EXPECT_EQ(rows.IndexOf(c2), 4);
	EXPECT_EQ(rows.DepthAt(4), 1);
	EXPECT_FLOAT_EQ(rows.TopAt(4), 76);
	// The first row reaching an update rectangle that starts at y.
	EXPECT_EQ(rows.FirstAtOrBelow(0), 0);
	EXPECT_EQ(rows.FirstAtOrBelow(16.5f), 1);
	EXPECT_EQ(rows.FirstAtOrBelow(40), 2);
	EXPECT_EQ(rows.FirstAtOrBelow(200), 5);

	// The walk over every row, closed branches included.
	std::string depths;
	for (RecursiveOutlineIterator iterator(rows_of(&view)->RowList(), false);
			iterator.CurrentRow() != nullptr; iterator.GoToNext())
		depths += std::to_string(iterator.CurrentLevel());
	EXPECT_EQ(depths, "001011");
}
