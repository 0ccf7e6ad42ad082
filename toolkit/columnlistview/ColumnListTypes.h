/*
 * The column list view's enumerations: the entries of its colour table,
 * its two fonts, what the header lets the user do with columns, and the
 * states a latch is drawn in.
 */
#ifndef _TOOLKIT_COLUMN_LIST_TYPES_H
#define _TOOLKIT_COLUMN_LIST_TYPES_H

#include <support/SupportDefs.h>

namespace Orv {
namespace Experimental {
namespace Interface {

//! An entry of the view's colour table (see BColumnListView::Color()).
enum clv_color_which {
	CLV_BACKGROUND_COLOR = 0,
	CLV_TEXT_COLOR = 1,
	CLV_SELECTION_COLOR = 2,
	CLV_SELECTION_TEXT_COLOR = 3,
	CLV_BORDER_COLOR = 4,
	CLV_SELECTION_COLOR_2 = 5,
	CLV_SHADOW_COLOR = 6,
	CLV_HEADER_BACKGROUND_COLOR = 7,
	CLV_HEADER_TEXT_COLOR = 8,
	//! Derived from the background: slightly darker (or lighter on dark).
	CLV_EDIT_COLOR = 9,
	CLV_TEXT_COLOR_2 = 10
};

//! The number of entries of the colour table.
static const int32 kCLVColorCount = 11;

//! Which of the view's fonts: the rows' or the column titles'.
enum clv_font_which {
	CLV_FONT_ROWS = 0,
	CLV_FONT_TITLES = 1
};

//! What the header lets the user do; a bit set, all four by default.
enum column_flags {
	CLV_ALLOW_COLUMN_MOVE = 1,
	CLV_ALLOW_COLUMN_RESIZE = 2,
	//! The column menu on a secondary click.
	CLV_ALLOW_COLUMN_POPUP = 4,
	//! Dragging a title out of the header hides its column.
	CLV_ALLOW_COLUMN_REMOVE = 8
};

//! How a latch (the expander of a row with children) is drawn.
enum latch_state {
	//! Only the background of the latch square.
	CLV_NO_LATCH = 0,
	//! A minus: the children are shown.
	CLV_OPEN_LATCH = 1,
	//! A plus drawn inverted, while the mouse holds it.
	CLV_PRESSED_LATCH = 2,
	//! A plus: the children are hidden.
	CLV_CLOSED_LATCH = 3
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_COLUMN_LIST_TYPES_H
