/*
 * Draws a one- or two-pixel bevelled frame around the view's bounds in three colours tinted from
 * the panel background, and after a resize redraws only near the edges that moved. The constructor
 * picks the colours for the bevel type and caches the bounds. Draw reads only that cache and the
 * colours. FrameResized refreshes the cache and invalidates the strips that GetResizeStrips
 * derives from the old and new bounds.
 */
#include "BevelView.h"

#include <algorithm>


namespace {

// The raised line's outer frame is a little lighter than its shadow colour.
const int kRaisedLineLift = 30;


// Brightens one channel, clamped at 255. The sum is done in int, so 240 gives 255 rather than
// wrapping round to 14.
uint8
lifted(uint8 value)
{
	return (uint8)std::min(255, value + kRaisedLineLift);
}

} // namespace


// B_FRAME_EVENTS is always added because FrameResized must run to keep fCachedBounds current. The
// cache starts invalid and is filled from Bounds() once the colours are set.
BevelView::BevelView(BRect frame, const char* name, BevelType type,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags | B_FRAME_EVENTS),
	fBevelType(type),
	fCachedBounds(0, 0, -1, -1),
	fEdgeThickness(EdgeThickness(type))
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(panel);
	SetLowColor(panel);
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));

	switch (type) {
		case BEVEL_RAISED:
			fFirstColor = tint_color(panel, B_LIGHTEN_MAX_TINT);
			fSecondColor = tint_color(panel, B_DARKEN_3_TINT);
			fThirdColor = tint_color(panel, B_DARKEN_2_TINT);
			break;
		case BEVEL_DEEP_RAISED:
			fFirstColor = tint_color(panel, B_LIGHTEN_1_TINT);
			fSecondColor = tint_color(panel, B_DARKEN_2_TINT);
			fThirdColor = tint_color(panel, B_DARKEN_3_TINT);
			break;
		case BEVEL_LOWERED:
		case BEVEL_DEEP_LOWERED:
		default:
			fFirstColor = tint_color(panel, B_DARKEN_2_TINT);
			fSecondColor = tint_color(panel, B_DARKEN_3_TINT);
			fThirdColor = tint_color(panel, B_LIGHTEN_MAX_TINT);
			break;
	}
	fCachedBounds = Bounds();
}


BevelView::~BevelView()
{
}


void
BevelView::Draw(BRect updateRect)
{
	// Draws from the cached bounds, not Bounds(), so a size change is seen only after FrameResized
	// has run. A value that is no bevel type draws nothing.
	BRect bounds = fCachedBounds;
	switch (fBevelType) {
		case BEVEL_LOWERED:
		case BEVEL_RAISED:
		{
			// The whole rectangle is stroked in the outer colour first, then top and left are
			// overdrawn in the first colour, so only bottom and right keep the outer colour.
			rgb_color outer = fThirdColor;
			if (fBevelType == BEVEL_RAISED) {
				outer.red = lifted(outer.red);
				outer.green = lifted(outer.green);
				outer.blue = lifted(outer.blue);
			}
			SetHighColor(outer);
			StrokeRect(bounds);
			SetHighColor(fFirstColor);
			StrokeLine(bounds.LeftTop(), bounds.RightTop());
			StrokeLine(bounds.LeftTop(), bounds.LeftBottom());
			break;
		}
		case BEVEL_DEEP_LOWERED:
		case BEVEL_DEEP_RAISED:
			SetHighColor(fSecondColor);
			StrokeRect(bounds.InsetByCopy(1, 1));
			BeginLineArray(4);
			AddLine(bounds.LeftTop(), bounds.RightTop(), fFirstColor);
			AddLine(bounds.LeftTop(), bounds.LeftBottom(), fFirstColor);
			AddLine(bounds.RightTop(), bounds.RightBottom(), fThirdColor);
			AddLine(bounds.RightBottom(), bounds.LeftBottom(), fThirdColor);
			EndLineArray();
			break;
		default:
			break;
	}
	BView::Draw(updateRect);
}


void
BevelView::FrameResized(float width, float height)
{
	BRect old = fCachedBounds;
	fCachedBounds = Bounds();
	BRect rightStrip;
	BRect bottomStrip;
	// Example: widening from right 99 to 149 invalidates x 98 to 149, which erases the old edge
	// and any inner deep line and paints the new ones. An edge that did not move leaves its strip
	// invalid, and it is skipped.
	GetResizeStrips(old, fCachedBounds, &rightStrip, &bottomStrip);
	if (rightStrip.IsValid())
		Invalidate(rightStrip);
	if (bottomStrip.IsValid())
		Invalidate(bottomStrip);
	BView::FrameResized(width, height);
}


float
BevelView::EdgeThickness() const
{
	return fEdgeThickness;
}


float
BevelView::EdgeThickness(BevelType type)
{
	switch (type) {
		case BEVEL_LOWERED:
		case BEVEL_RAISED:
			return 1;
		case BEVEL_DEEP_LOWERED:
		case BEVEL_DEEP_RAISED:
			return 2;
		default:
			return 0;
	}
}


BevelType
BevelView::Type() const
{
	return fBevelType;
}


rgb_color
BevelView::FirstColor() const
{
	return fFirstColor;
}


rgb_color
BevelView::SecondColor() const
{
	return fSecondColor;
}


rgb_color
BevelView::ThirdColor() const
{
	return fThirdColor;
}


void
BevelView::GetResizeStrips(BRect oldBounds, BRect newBounds,
	BRect* rightStrip, BRect* bottomStrip)
{
	*rightStrip = BRect();
	*bottomStrip = BRect();
	float largerRight = std::max(oldBounds.right, newBounds.right);
	float largerBottom = std::max(oldBounds.bottom, newBounds.bottom);
	// Each strip starts one pixel inside the nearer edge so that a deep bevel's inner line is
	// repainted too. It reaches the farther edge and the larger bottom, so both a shrink and a
	// grow are covered.
	if (oldBounds.right != newBounds.right) {
		*rightStrip = BRect(std::min(oldBounds.right, newBounds.right) - 1,
			newBounds.top, largerRight, largerBottom);
	}
	if (oldBounds.bottom != newBounds.bottom) {
		*bottomStrip = BRect(newBounds.left,
			std::min(oldBounds.bottom, newBounds.bottom) - 1, largerRight,
			largerBottom);
	}
}
