/*
 * Plain rectangle arithmetic shared by the column types. From a cell rect and the inset constants
 * it derives the room for text, the text pen, the bitmap corner and the percentage-bar frame and
 * fill.
 */
#include "CellLayout.h"

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

// The bar keeps clear of the row's separating lines and the column edges.
const float kGraphInsetX = 5;
const float kGraphInsetY = 3;

} // namespace


float
cell_available_width(BRect rect)
{
	return rect.Width() - 2 * kCellTextInset;
}


bool
is_fitted(float fittedWidth, float availableWidth)
{
	return fittedWidth == availableWidth && availableWidth != 0;
}


bool
cell_text_origin(BRect rect, alignment align, float textWidth,
	const font_height& height, BPoint* origin)
{
	float x;
	switch (align) {
		case B_ALIGN_LEFT:
			x = rect.left + kCellTextInset;
			break;
		case B_ALIGN_RIGHT:
			x = rect.right - kCellTextInset - textWidth;
			break;
		case B_ALIGN_CENTER:
			// Example: a rect from 10 to 110 gives 94 pixels of room, so a 40-pixel text starts at
			// 10 + 3 + (94 - 40) / 2 = 40.
			x = rect.left + kCellTextInset
				+ (cell_available_width(rect) - textWidth) / 2;
			break;
		default:
			return false;
	}
	float textHeight = height.ascent + height.descent + height.leading;
	float y = rect.top + (rect.Height() - textHeight) / 2 + height.ascent
		+ height.descent - 2;
	if (origin != nullptr)
		*origin = BPoint(x, y);
	return true;
}


BPoint
cell_bitmap_origin(BRect rect, alignment align, BRect bitmapBounds)
{
	float width = bitmapBounds.Width();
	float height = bitmapBounds.Height();
	float y = rect.top + (rect.Height() - height) / 2;
	switch (align) {
		case B_ALIGN_RIGHT:
			return BPoint(rect.right - kCellTextInset - width, y);
		case B_ALIGN_CENTER:
			// Centring here uses the whole rect width and ignores the text inset. Example: bounds
			// 0..15 (Width 15) in a rect from 10 to 110 give x = 10 + (100 - 15) / 2 = 52.5.
			return BPoint(rect.left + (rect.Width() - width) / 2, y);
		case B_ALIGN_LEFT:
		default:
			return BPoint(rect.left + kCellTextInset, y);
	}
}


int32
graph_percent(int32 value)
{
	if (value < 0)
		return 0;
	if (value > 100)
		return 100;
	return value;
}


BRect
graph_frame(BRect rect)
{
	return rect.InsetByCopy(kGraphInsetX, kGraphInsetY);
}


BRect
graph_fill(BRect frame, int32 percent)
{
	percent = graph_percent(percent);
	if (percent <= 0)
		return BRect();
	BRect fill = frame.InsetByCopy(1, 1);
	// The fill grows linearly inside the 1-pixel inset. A frame from 0 to 100 has an inner span of
	// 1 to 99, so 50% ends at 1 + 98 * 50 / 100 = 50.
	fill.right = fill.left + fill.Width() * percent / 100;
	return fill;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
