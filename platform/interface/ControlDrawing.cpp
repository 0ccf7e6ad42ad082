/*
 * Stateless helpers that standard controls call while drawing: font metrics for placing a label,
 * colour blending, the colour under a view, and a one-pixel bevel.
 */
#include <interface/ControlDrawing.h>

#include <math.h>

namespace BPrivate {

float
centered_baseline(const BView* view, BRect frame)
{
	font_height height;
	view->GetFontHeight(&height);
	float text = height.ascent + height.descent;
	// Centres the text's ascent plus descent and rounds to a pixel: a frame from 0 to 19 (Height
	// 19) with ascent 10 and descent 3 gives floor(0 + (20 - 13) / 2 + 10 + 0.5) = 14.
	return floorf(frame.top + (frame.Height() + 1 - text) / 2
		+ height.ascent + 0.5f);
}


float
line_height(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return ceilf(height.ascent + height.descent + height.leading);
}


rgb_color
mix_color(rgb_color color, rgb_color other, float part)
{
	auto mix = [part](uint8 a, uint8 b) {
		// The difference is taken in int, so mixing towards a darker channel works: 200 towards
		// 100 at 0.6 gives 200 - 60 + 0.5, stored as 140.
		return (uint8)(a + (b - a) * part + 0.5f);
	};
	return make_color(mix(color.red, other.red),
		mix(color.green, other.green), mix(color.blue, other.blue),
		color.alpha);
}


rgb_color
parent_background(const BView* view)
{
	BView* parent = view->Parent();
	if (parent == nullptr || parent->ViewColor() == B_TRANSPARENT_COLOR)
		return ui_color(B_PANEL_BACKGROUND_COLOR);
	return parent->ViewColor();
}


void
draw_bevel(BView* view, BRect frame, bool sunken)
{
	rgb_color shine = ui_color(B_SHINE_COLOR);
	rgb_color shadow = tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
		B_DARKEN_2_TINT);
	rgb_color topLeft = sunken ? shadow : shine;
	rgb_color bottomRight = sunken ? shine : shadow;
	view->BeginLineArray(4);
	view->AddLine(frame.LeftBottom(), frame.LeftTop(), topLeft);
	view->AddLine(frame.LeftTop(), frame.RightTop(), topLeft);
	view->AddLine(frame.RightTop(), frame.RightBottom(), bottomRight);
	view->AddLine(frame.RightBottom(), frame.LeftBottom(), bottomRight);
	view->EndLineArray();
}

} // namespace BPrivate
