/*
 * The pictures of the column list view's header: the two sort arrows
 * (8 × 8, colour-mapped, index 0 black and 0xff transparent) and the four
 * cursors of resizing and moving columns (16 × 16, one bit, hot spot in
 * the middle).
 */
#ifndef _TOOLKIT_HEADER_ARTWORK_H
#define _TOOLKIT_HEADER_ARTWORK_H

#include <support/SupportDefs.h>

#include <array>

class BBitmap;

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

typedef std::array<uint8, 64> sort_arrow_data;
typedef std::array<uint8, 68> cursor_data;

//! An arrow pointing down: a descending sort key.
extern const sort_arrow_data kUpSortArrow8x8;
//! An arrow pointing up: an ascending sort key.
extern const sort_arrow_data kDownSortArrow8x8;

//! A bar with an arrowhead on each side: a column edge to drag.
extern const cursor_data kResizeCursorData;
//! The bar with only the right arrowhead: the column is at its minimum.
extern const cursor_data kMinResizeCursorData;
//! The bar with only the left arrowhead: the column is at its maximum.
extern const cursor_data kMaxResizeCursorData;
//! Arrowheads up, down, left and right around a dot: a title moving.
extern const cursor_data kColumnMoveCursorData;

//! A new 8 × 8 colour-mapped bitmap of `arrow`; the caller owns it.
BBitmap* make_sort_arrow(const sort_arrow_data& arrow);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_HEADER_ARTWORK_H
