/*
 * Where things go in a column's title or cell: the room for text, the
 * pen for a text of a given width, the corner of a bitmap, the frame and
 * fill of a percentage bar. Plain arithmetic on rectangles, so that the
 * columns draw and the tests check the same numbers.
 */
#ifndef _TOOLKIT_CELL_LAYOUT_H
#define _TOOLKIT_CELL_LAYOUT_H

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <support/Point.h>
#include <support/Rect.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

//! Text keeps this far from either side of its cell.
const float kCellTextInset = 3;

//! The width left for text in `rect`: 3 pixels stay free on each side.
float cell_available_width(BRect rect);

/*! Whether a text fitted to `fittedWidth` of room still suits a cell with
	`availableWidth`. A fitted width of 0 is what a field starts with and
	means "not fitted yet", so a cell with no room at all fits anew. */
bool is_fitted(float fittedWidth, float availableWidth);

/*! Where a text `textWidth` pixels wide starts in `rect`: left + 3, right
	- 3 - width or centred between those for left, right and centre
	alignment; the baseline leaves the text's height centred in the rect
	and 2 pixels higher. False for any other alignment value: the pen is
	then to stay where it is. */
bool cell_text_origin(BRect rect, alignment align, float textWidth,
	const font_height& height, BPoint* origin);

/*! The top left corner of a bitmap with `bitmapBounds` in `rect`: centred
	vertically, 3 pixels from the left or right edge or centred. */
BPoint cell_bitmap_origin(BRect rect, alignment align, BRect bitmapBounds);

//! A percentage bar's value kept to 0…100.
int32 graph_percent(int32 value);

//! The outline of a percentage bar in cell `rect`.
BRect graph_frame(BRect rect);

/*! The filled part of the bar framed by `frame` at `percent` (0…100);
	not valid when nothing is filled. */
BRect graph_fill(BRect frame, int32 percent);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_CELL_LAYOUT_H
