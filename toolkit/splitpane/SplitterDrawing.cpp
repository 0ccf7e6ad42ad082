#include "SplitterDrawing.h"

#include <orvane/Widget.h>

#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

// The bar's edge lines: dark towards the panes, light just inside.
const float kEdgeTint = 1.22f;
const float kInnerShadowTint = 1.08f;
const uint8 kInnerShine = 150;
// The bar's face runs from a little lighter to a little darker than the
// colour it sits on, across the bar.
const float kFaceStartTint = 0.82f;
const float kFaceStopTint = 1.04f;
// Grip dots: three, this far apart along the bar.
const float kDotSpacing = 3;
const float kMarkerRadius = 3;
// How far the arrow reaches from the marker's centre.
const int32 kArrowDepth = 4;


//! A line the bar's whole length, `across` pixels in from its left or top.
void
add_bar_line(BView* view, BRect frame, bool upright, float across,
	rgb_color color)
{
	if (upright) {
		view->AddLine(BPoint(frame.left + across, frame.top),
			BPoint(frame.left + across, frame.bottom), color);
	} else {
		view->AddLine(BPoint(frame.left, frame.top + across),
			BPoint(frame.right, frame.top + across), color);
	}
}


void
set_pixel(BView* view, float x, float y, rgb_color color)
{
	view->SetHighColor(color);
	view->FillRect(BRect(x, y, x, y));
}


rgb_color
highlight()
{
	return ui_color(B_CONTROL_HIGHLIGHT_COLOR);
}


rgb_color
marker_border(collapse_marker_state state)
{
	switch (state) {
		case B_MARKER_HOVERED:
			return highlight();
		case B_MARKER_PRESSED:
		case B_MARKER_COLLAPSED:
			return tint_color(highlight(), B_DARKEN_2_TINT);
		case B_MARKER_NORMAL:
		default:
			return tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
				B_DARKEN_3_TINT);
	}
}

} // namespace


void
draw_splitter_background(BView* view, BRect frame, orientation o,
	rgb_color base)
{
	if (view == nullptr || !frame.IsValid())
		return;
	bool upright = o == B_VERTICAL;
	float thickness = upright ? frame.Width() : frame.Height();

	Orv::Interface::Widget face;
	face.SetFaceColor(base);
	face.SetGradientColors(tint_color(base, kFaceStartTint),
		tint_color(base, kFaceStopTint));
	face.SetGradientDirection(upright ? Orv::Interface::kGradientLeftToRight
		: Orv::Interface::kGradientTopToBottom);
	face.SetPartsMask(Orv::Interface::kWidgetFace);
	face.Draw(view, frame);

	view->BeginLineArray(4);
	rgb_color edge = tint_color(base, kEdgeTint);
	add_bar_line(view, frame, upright, 0, edge);
	add_bar_line(view, frame, upright, thickness, edge);
	if (thickness >= 4) {
		add_bar_line(view, frame, upright, 1,
			mix_color(base, ui_color(B_SHINE_COLOR), kInnerShine));
		add_bar_line(view, frame, upright, thickness - 1,
			tint_color(base, kInnerShadowTint));
	}
	view->EndLineArray();
}


void
draw_splitter_dots(BView* view, BRect frame, orientation o, rgb_color base,
	bool focused)
{
	if (view == nullptr || !frame.IsValid())
		return;
	bool upright = o == B_VERTICAL;
	rgb_color dark = focused ? ui_color(B_KEYBOARD_NAVIGATION_COLOR)
		: tint_color(base, B_DARKEN_3_TINT);
	rgb_color light = ui_color(B_SHINE_COLOR);
	float acrossCentre = upright ? floorf((frame.left + frame.right) / 2)
		: floorf((frame.top + frame.bottom) / 2);
	float alongCentre = upright ? floorf((frame.top + frame.bottom) / 2)
		: floorf((frame.left + frame.right) / 2);

	// Each dot is a dark pixel with a light one below and to its right,
	// so that it looks pressed into the bar.
	view->PushState();
	for (int32 i = -1; i <= 1; i++) {
		float along = alongCentre + i * kDotSpacing;
		float x = upright ? acrossCentre - 1 : along;
		float y = upright ? along : acrossCentre - 1;
		set_pixel(view, x, y, dark);
		set_pixel(view, x + 1, y + 1, light);
	}
	view->PopState();
}


rgb_color
collapse_marker_face(collapse_marker_state state)
{
	rgb_color control = ui_color(B_CONTROL_BACKGROUND_COLOR);
	switch (state) {
		case B_MARKER_HOVERED:
			return mix_color(control, highlight(), 64);
		case B_MARKER_PRESSED:
			return mix_color(control, highlight(), 176);
		case B_MARKER_COLLAPSED:
			return mix_color(control, highlight(), 104);
		case B_MARKER_NORMAL:
		default:
			return control;
	}
}


rgb_color
collapse_marker_arrow(collapse_marker_state state, bool focused)
{
	switch (state) {
		case B_MARKER_HOVERED:
			return tint_color(highlight(), B_DARKEN_3_TINT);
		case B_MARKER_PRESSED:
			return ui_color(B_SHINE_COLOR);
		case B_MARKER_COLLAPSED:
			return tint_color(highlight(), B_DARKEN_4_TINT);
		case B_MARKER_NORMAL:
		default:
			return focused ? ui_color(B_KEYBOARD_NAVIGATION_COLOR)
				: tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
					B_DARKEN_4_TINT);
	}
}


void
draw_collapse_marker(BView* view, BRect frame, orientation o,
	pane_which which, collapse_marker_state state, bool collapsed,
	bool focused)
{
	if (view == nullptr || !frame.IsValid())
		return;
	bool upright = o == B_VERTICAL;
	// The button stands one pixel clear of the bar's dark edges.
	BRect button = upright ? frame.InsetByCopy(1, 0)
		: frame.InsetByCopy(0, 1);
	if (!button.IsValid())
		return;

	Orv::Interface::Widget face;
	face.SetFaceColor(collapse_marker_face(state));
	face.SetBorderColor(marker_border(state));
	face.SetCornerRadius(kMarkerRadius);
	// Light falls across the bar; a pressed button turns it around.
	int32 direction = upright ? Orv::Interface::kGradientLeftToRight
		: Orv::Interface::kGradientTopToBottom;
	if (state == B_MARKER_PRESSED) {
		direction = upright ? Orv::Interface::kGradientRightToLeft
			: Orv::Interface::kGradientBottomToTop;
	}
	face.SetGradientDirection(direction);
	face.Draw(view, button);

	// A solid arrow towards the pane a click collapses; once collapsed,
	// the way the splitter goes to bring it back.
	bool towardsFirst = (which == B_FIRST_PANE) != collapsed;
	float cx = floorf((frame.left + frame.right) / 2);
	float cy = floorf((frame.top + frame.bottom) / 2);
	view->PushState();
	view->SetHighColor(collapse_marker_arrow(state, focused));
	for (int32 step = 0; step < kArrowDepth; step++) {
		// The tip is one pixel; each step back is two pixels wider.
		float offset = towardsFirst ? -2 + step : 2 - step;
		float x = cx + (upright ? offset : 0);
		float y = cy + (upright ? 0 : offset);
		if (upright)
			view->FillRect(BRect(x, y - step, x, y + step));
		else
			view->FillRect(BRect(x - step, y, x + step, y));
	}
	view->PopState();
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
