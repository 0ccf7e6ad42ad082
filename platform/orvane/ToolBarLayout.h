/*
 * The arithmetic of a tool bar: where its tools go, how large the bar, its
 * tools and its arrows want to be, which tools no longer fit, and where a
 * tool keeps its drop-menu corner. Plain functions of sizes, so that the
 * bar and its tools share them and tests can check them without a window.
 *
 * Sizes and extents are in view units, as Bounds().Width() gives them: a
 * tool of width 30 covers 31 pixels.
 */
#ifndef _ORV_TOOL_BAR_LAYOUT_H
#define _ORV_TOOL_BAR_LAYOUT_H

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <support/Point.h>
#include <support/Rect.h>

namespace Orv {
namespace Interface {
namespace ToolBarLayout {

//! What a tool's far edge and the next tool's near edge have between them.
const float kToolGap = 4;
//! The width of both arrows along the bar (11 pixels).
const float kArrowLength = 10;
//! How thin a collapsed bar is across its axis (10 pixels).
const float kCollapsedThickness = 9;
//! How far across a collapsed bar the collapse arrow reaches (36 pixels).
const float kCollapsedArrowThickness = 35;

//! How far tools keep from the bar's edges: 3 with a border, else 1.
float Inset(bool border);
/*! What the bar adds to its tools' cross size: 6 with a border, else 2
	(the inset on both sides). */
float CrossPadding(bool border);

//! A frame's extent along the bar (its width, or its height if vertical).
float Extent(orientation direction, BRect frame);
//! A frame's extent across the bar.
float CrossExtent(orientation direction, BRect frame);
//! A step of `distance` along the bar.
BPoint AlongAxis(orientation direction, float distance);

/*! Where the first tool's left-top goes: inside the inset, past the
	collapse arrow whose bounds are `arrowBounds`. */
BPoint FirstToolPosition(orientation direction, bool border,
	BRect arrowBounds);
//! Where a tool goes that follows the tool with frame `previous`.
BPoint NextToolPosition(orientation direction, bool border, BRect previous);
/*! Where the collapse arrow sits while the bar is expanded: (inset, 1) in
	a vertical bar, (1, inset) in a horizontal one. */
BPoint CollapseArrowPosition(orientation direction, bool border);

/*! The bar's size across its axis for tools whose largest preferred cross
	size is `largestToolCross`. */
float BarCrossSize(bool border, float largestToolCross);
/*! The cross size tools and arrows take in a bar `barCross` across: the
	room inside the padding, one more in a horizontal bar. */
float ToolCrossSize(orientation direction, bool border, float barCross);

/*! The index of the first tool that does not fit a horizontal bar `width`
	wide whose extend arrow is `arrowWidth` wide, given the tools' right
	edges in bar order; `count` when all fit. Tools stand in order, so
	every tool from there on is too far right as well. */
int32 FirstOverflowing(const float* rightEdges, int32 count, float width,
	float arrowWidth);

//! The 12 × 12 corner of a tool's `bounds` where a release opens its menu.
BRect DropMenuHotSpot(BRect bounds);
//! The 12 × 8 corner where a tool with a drop menu shows its mark.
BRect DropMarkArea(BRect bounds);

//! A text tool's preferred size for a label `labelWidth` wide.
void StringToolSize(float labelWidth, const font_height& font, float* width,
	float* height);
/*! An icon tool's preferred size: a text tool's, tall enough for the icon
	(`bitmapBounds`) with 3 pixels above and below, widened by the icon and
	by a gap when there is a label. */
void BitmapToolSize(float labelWidth, const font_height& font,
	BRect bitmapBounds, bool hasLabel, float* width, float* height);

} // namespace ToolBarLayout
} // namespace Interface
} // namespace Orv

#endif // _ORV_TOOL_BAR_LAYOUT_H
