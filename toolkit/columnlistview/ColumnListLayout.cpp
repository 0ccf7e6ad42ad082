/*
 * Geometry for the column list view, with no view involved. Columns are laid left to right after a
 * latch strip latchWidth wide, each visible one a pixel after the previous one's right edge, and
 * hidden columns take no space. column_span goes from a column to its span, and column_at goes
 * from an x to its column; both walk this same layout. The latch, resize, drag and scroll helpers
 * take sizes and positions and return new ones.
 */
#include <toolkit/columnlistview/ColumnListLayout.h>

#include <toolkit/columnlistview/Column.h>

#include <algorithm>
#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {


bool
column_span(const std::vector<BColumn*>& columns, float latchWidth,
	const BColumn* column, int32 depth, float* left, float* right)
{
	// Example: latch 16, depth 2, first column 100 wide: its right edge is 116 and its left edge
	// min(116, 16 + 32) = 48; a second column 50 wide spans 117 to 167.
	float x = latchWidth;
	bool first = true;
	for (const BColumn* candidate : columns) {
		if (!candidate->IsVisible())
			continue;
		float columnLeft = x;
		float columnRight = x + candidate->Width();
		if (first)
			columnLeft = std::min(columnRight, x + latchWidth * depth);
		if (candidate == column) {
			*left = columnLeft;
			*right = columnRight;
			return true;
		}
		first = false;
		x = columnRight + 1;
	}
	return false;
}


BColumn*
column_at(const std::vector<BColumn*>& columns, float latchWidth, float x,
	int32 depth, float* left, float* right)
{
	float columnLeft = latchWidth;
	bool first = true;
	for (BColumn* column : columns) {
		if (!column->IsVisible())
			continue;
		float columnRight = columnLeft + column->Width();
		float start = first
			? std::min(columnRight, columnLeft + latchWidth * depth)
			: columnLeft;
		first = false;
		if (x >= start && x <= columnRight) {
			if (left != nullptr)
				*left = start;
			if (right != nullptr)
				*right = columnRight;
			return column;
		}
		// Columns are walked left to right, so an x before this span lies in the latch strip or
		// the indent, and no later column can hold it.
		if (x < start)
			return nullptr;
		columnLeft = columnRight + 1;
	}
	return nullptr;
}


BRect
latch_rect(float latchWidth, int32 depth, float top, float bottom)
{
	float left = latchWidth * depth;
	return BRect(left, top, left + latchWidth, bottom);
}


BRect
latch_square(BRect rect)
{
	// Example: a rect 20 by 15 gives a size of 15 and left + 2; after the inset the square is 7
	// wide, which is odd, so it grows to 8 (nine pixels across).
	int32 width = (int32)ceilf(rect.Width());
	int32 height = (int32)ceilf(rect.Height());
	int32 size = std::min(width, height);
	float left = rect.left + (width - size) / 2;
	float top = rect.top + (height - size) / 2;
	BRect square(left, top, left + size, top + size);
	square.OffsetBy(0, -1);
	square.InsetBy(4, 4);
	// An odd number of pixels across, so that the plus and minus sit in
	// the middle.
	if ((int32)square.Width() % 2 != 0) {
		square.right += 1;
		square.bottom += 1;
	}
	return square;
}


float
resized_width(float left, float minWidth, float maxWidth, float x)
{
	// Example: left 100, limits 20 and 200: x 150 gives 49, x 350 gives 200, and x 110 gives 20.
	if (x > left + maxWidth)
		return maxWidth;
	if (x < left + minWidth)
		return minWidth;
	return x - left - 1;
}


void
drag_boundaries(const std::vector<BColumn*>& columns, float latchWidth,
	const BColumn* dragged, float* leftBoundary, float* rightBoundary)
{
	float x = latchWidth;
	const BColumn* previous = nullptr;
	float previousLeft = 0;
	float draggedLeft = -1;
	const BColumn* next = nullptr;
	for (const BColumn* column : columns) {
		if (!column->IsVisible())
			continue;
		// Once the dragged column has been passed, this column is its right neighbour; previous
		// keeps the last visible column before it.
		if (draggedLeft >= 0) {
			next = column;
			break;
		}
		if (column == dragged)
			draggedLeft = x;
		else {
			previous = column;
			previousLeft = x;
		}
		x += column->Width() + 1;
	}
	// A dragged column that is not among the visible ones counts as starting right after the latch
	// strip.
	if (draggedLeft < 0)
		draggedLeft = latchWidth;
	// Example: previous at 16, dragged at 117 and 50 wide, next 80 wide: left boundary min(117,
	// 66) = 66, right boundary max(197, 167) = 197. Without a next column, 1000000 keeps any swap
	// to the right from happening.
	float width = dragged != nullptr ? dragged->Width() : 0;

	*leftBoundary = previous != nullptr
		? std::min(draggedLeft, previousLeft + width) : draggedLeft;
	*rightBoundary = next != nullptr
		? std::max(draggedLeft + next->Width(), draggedLeft + width)
		: 1000000;
}


scroll_range
vertical_scroll_range(float itemsHeight, float visibleHeight)
{
	// Content that fits needs no scrolling: full proportion, maximum 0.
	if (itemsHeight <= visibleHeight)
		return scroll_range{false, 1, 0};
	// Example: rows 400 high in a view 100 high give proportion 100 / 415 and maximum 315.
	return scroll_range{true, visibleHeight / (itemsHeight + 15),
		itemsHeight + 15 - visibleHeight};
}


scroll_range
horizontal_scroll_range(float latchWidth, float columnsWidth,
	float visibleWidth)
{
	// The margin counts toward fitting: latch 16 plus columns 300 needs a width of at least 331.
	float total = latchWidth + columnsWidth + 15;
	if (visibleWidth >= total)
		return scroll_range{false, 1, 0};
	return scroll_range{true, visibleWidth / total, total - visibleWidth};
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
