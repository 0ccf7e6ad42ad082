/*
 * Pure size and position arithmetic for a tool bar and its tools, written in view units, where a
 * span of n units covers n + 1 pixels. Positions start inside the inset, past the collapse arrow,
 * and step along the bar by the far edge plus kToolGap. The cross size grows from the largest tool
 * by the padding on both sides and shrinks back by it for the tools. FirstOverflowing decides
 * which tools hide, and the remaining functions give tool sizes and drop-menu corners.
 */
#include <orvane/ToolBarLayout.h>

#include <math.h>

namespace Orv {
namespace Interface {
namespace ToolBarLayout {

namespace {

// The drop-menu corner of a tool: where a release opens the menu, and the
// smaller area its mark is drawn in.
const float kHotSpotSize = 12;
// A smaller corner than the hot spot, so the mark sits inside the area that reacts to a release.
const float kMarkWidth = 12;
const float kMarkHeight = 8;
// What a text tool adds around its label, and an icon tool around its icon.
const float kLabelPadding = 8;
const float kBitmapPadding = 6;
const float kBitmapLabelGap = 2;

} // namespace


float
Inset(bool border)
{
	// The border takes two lines (light and dark) beyond the usual one-pixel margin.
	return border ? 3 : 1;
}


float
CrossPadding(bool border)
{
	return border ? 6 : 2;
}


float
Extent(orientation direction, BRect frame)
{
	return direction == B_VERTICAL ? frame.Height() : frame.Width();
}


float
CrossExtent(orientation direction, BRect frame)
{
	return direction == B_VERTICAL ? frame.Width() : frame.Height();
}


BPoint
AlongAxis(orientation direction, float distance)
{
	return direction == B_VERTICAL ? BPoint(0, distance) : BPoint(distance, 0);
}


BPoint
FirstToolPosition(orientation direction, bool border, BRect arrowBounds)
{
	float inset = Inset(border);
	// With a border and a horizontal arrow 10 wide, this gives (3, 3) + (10, 0) = (13, 3).
	return BPoint(inset, inset)
		+ AlongAxis(direction, Extent(direction, arrowBounds));
}


BPoint
NextToolPosition(orientation direction, bool border, BRect previous)
{
	float inset = Inset(border);
	if (direction == B_VERTICAL)
		return BPoint(inset, previous.bottom + kToolGap);
	// For example, a previous tool whose right edge is 40 puts the next one at x = 44, and y stays
	// at the inset.
	return BPoint(previous.right + kToolGap, inset);
}


BPoint
CollapseArrowPosition(orientation direction, bool border)
{
	float inset = Inset(border);
	return direction == B_VERTICAL ? BPoint(inset, 1) : BPoint(1, inset);
}


float
BarCrossSize(bool border, float largestToolCross)
{
	return largestToolCross + CrossPadding(border);
}


float
ToolCrossSize(orientation direction, bool border, float barCross)
{
	// With a border and a bar 30 across, tools get 24 in a vertical bar and 25 in a horizontal
	// one.
	return barCross - CrossPadding(border) + (direction == B_HORIZONTAL ? 1 : 0);
}


int32
FirstOverflowing(const float* rightEdges, int32 count, float width,
	float arrowWidth)
{
	// Walks back from the last tool, so only a trailing run can overflow. For edges {30, 60, 90},
	// width 80 and arrow 10, 90 + 10 > 80 drops the third tool, 60 + 10 = 70 fits, and the result
	// is 2. With count 0 the result is 0.
	int32 first = count;
	while (first > 0 && rightEdges[first - 1] + arrowWidth > width)
		first--;
	return first;
}


BRect
DropMenuHotSpot(BRect bounds)
{
	// The + 1 makes the span 11 units, which is 12 pixels. For example, right = 40 gives left =
	// 29.
	return BRect(bounds.right - kHotSpotSize + 1,
		bounds.bottom - kHotSpotSize + 1, bounds.right, bounds.bottom);
}


BRect
DropMarkArea(BRect bounds)
{
	return BRect(bounds.right - kMarkWidth + 1, bounds.bottom - kMarkHeight + 1,
		bounds.right, bounds.bottom);
}


void
StringToolSize(float labelWidth, const font_height& font, float* width,
	float* height)
{
	// Whole pixels, so that tools placed one after another stay on them.
	*width = ceilf(labelWidth) + kLabelPadding;
	*height = ceilf(font.ascent + font.descent + font.leading) + kLabelPadding;
}


void
BitmapToolSize(float labelWidth, const font_height& font, BRect bitmapBounds,
	bool hasLabel, float* width, float* height)
{
	StringToolSize(labelWidth, font, width, height);
	// An invalid bitmap counts as zero height and adds no width, so the tool falls back to its
	// text size.
	float bitmapHeight = bitmapBounds.IsValid() ? bitmapBounds.Height() : 0;
	if (bitmapHeight + kBitmapPadding > *height)
		*height = bitmapHeight + kBitmapPadding;
	if (bitmapBounds.IsValid())
		*width += bitmapBounds.Width();
	if (hasLabel)
		*width += kBitmapLabelGap;
}

} // namespace ToolBarLayout
} // namespace Interface
} // namespace Orv
