/*
 * The column list view's layout arithmetic, kept apart from the views so
 * that it can be checked without a window: where columns lie across a
 * row and the header, where a latch goes, how wide a column becomes as
 * its edge is dragged, where a dragged title swaps places, and how far
 * the scroll bars reach.
 */
#ifndef _TOOLKIT_COLUMN_LIST_LAYOUT_H
#define _TOOLKIT_COLUMN_LIST_LAYOUT_H

#include <support/Rect.h>
#include <support/SupportDefs.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {

class BColumn;

namespace Private {

/*! Where `column` lies in a row at `depth` (the header is at depth 0):
	visible columns follow the latch strip in display order, each one
	pixel after the previous one's right edge; the first one starts
	`latchWidth` × `depth` further right (its right edge stays). False
	for a hidden column or one not in `columns`. */
bool column_span(const std::vector<BColumn*>& columns, float latchWidth,
	const BColumn* column, int32 depth, float* left, float* right);

/*! The visible column whose span at `depth` holds `x`, with that span;
	null when none does (the latch strip, right of the last column). */
BColumn* column_at(const std::vector<BColumn*>& columns, float latchWidth,
	float x, int32 depth, float* left = nullptr, float* right = nullptr);

//! The latch of a row at `depth` spanning `top`..`bottom`.
BRect latch_rect(float latchWidth, int32 depth, float top, float bottom);

/*! The square a latch is drawn in: centred in `rect`, as big as its
	smaller side, one pixel up, inset by 4 and made of an odd number of
	pixels across. */
BRect latch_square(BRect rect);

/*! The width of a column starting at `left` whose right edge is dragged
	to `x`, held between its limits. */
float resized_width(float left, float minWidth, float maxWidth, float x);

/*! How far the pointer must go left (`*leftBoundary`) or right
	(`*rightBoundary`) while `dragged` is dragged before it swaps places
	with its neighbour. */
void drag_boundaries(const std::vector<BColumn*>& columns, float latchWidth,
	const BColumn* dragged, float* leftBoundary, float* rightBoundary);

//! A scroll bar's reach over a content `total` long in a `visible` view.
struct scroll_range {
	//! Whether the content is longer than the view.
	bool	scrolls;
	float	proportion;
	float	maximum;
};

//! The rows' bar: a margin of 15 below the last row.
scroll_range vertical_scroll_range(float itemsHeight, float visibleHeight);
/*! The header's bar: the latch strip, the columns and a margin of 15,
	over the visible width. */
scroll_range horizontal_scroll_range(float latchWidth, float columnsWidth,
	float visibleWidth);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_COLUMN_LIST_LAYOUT_H
