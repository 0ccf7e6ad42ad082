/*
 * Draws a control's background into a view from a set of colour and shape settings: a face that is
 * a gradient, a glossy gradient or flat; a one-pixel border whose sides and corners come from a
 * parts mask; an optional drop shadow; and a focus ring. The setters only store values, clamped or
 * ignored when out of range. Draw then trims the shadow off the frame and paints shadow, face,
 * border and focus in that order, so each layer covers the one before. Every colour goes through
 * _StateColor, so a disabled widget fades as a whole. ContentFrame repeats the same trimming to
 * give the area inside the border.
 */
#include <orvane/Widget.h>

#include <interface/ControlDrawing.h>
#include <interface/InterfaceDefs.h>
#include <interface/Region.h>
#include <interface/View.h>

#include <math.h>

using BPrivate::mix_color;

namespace Orv {
namespace Interface {

namespace {

// How far the default gradient colours lie from the face colour.
const float kStartTint = 0.75f;
// Below 1 tint_color lightens and above 1 it darkens, so the default gradient runs from lighter at
// the start to darker at the stop.
const float kStopTint = 1.12f;
// How much lighter the shine of a glossy face is.
const float kGlossShine = 0.45f;
// How far a disabled widget fades towards the panel colour.
const float kDisabledFade = 0.55f;
// Applied to each of the overlapping shadow copies, so the shadow darkens where more copies
// overlap.
const uint8 kShadowAlpha = 56;


float
clamp_fraction(float value)
{
	// Written as !(value >= 0) so that NaN also becomes 0, which a plain value < 0 test would let
	// through.
	if (!(value >= 0))
		return 0;
	return value > 1 ? 1 : value;
}

} // namespace


// Start and stop colours stay unused until SetGradientColors sets fCustomGradient, and until then
// they derive from the face colour.
Widget::Widget()
	:
	fFaceColor(ui_color(B_CONTROL_BACKGROUND_COLOR)),
	fBorderColor(ui_color(B_CONTROL_BORDER_COLOR)),
	fHighlightColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR)),
	fStartColor(),
	fStopColor(),
	fCustomGradient(false),
	fGradientStart(0),
	fGradientStop(1),
	fDirection(kGradientTopToBottom),
	fFaceType(kFaceGradient),
	fRadius(0),
	fParts(kWidgetAllParts),
	fShadow(false),
	fEnabled(true),
	fFocused(false)
{
}


Widget::~Widget()
{
}


void
Widget::SetFaceColor(rgb_color color)
{
	fFaceColor = color;
}


void
Widget::SetBorderColor(rgb_color color)
{
	fBorderColor = color;
}


void
Widget::SetHighlightColor(rgb_color color)
{
	fHighlightColor = color;
}


void
Widget::SetGradientColors(rgb_color start, rgb_color stop)
{
	fStartColor = start;
	fStopColor = stop;
	fCustomGradient = true;
}


void
Widget::ResetGradientColors()
{
	// The stored custom colours are kept, but the defaults derived from the face colour take over
	// again.
	fCustomGradient = false;
}


rgb_color
Widget::GradientStartColor() const
{
	return fCustomGradient ? fStartColor : tint_color(fFaceColor, kStartTint);
}


rgb_color
Widget::GradientStopColor() const
{
	return fCustomGradient ? fStopColor : tint_color(fFaceColor, kStopTint);
}


void
Widget::SetGradientStart(float start)
{
	fGradientStart = clamp_fraction(start);
}


void
Widget::SetGradientStop(float stop)
{
	fGradientStop = clamp_fraction(stop);
}


void
Widget::SetGradientDirection(int32 direction)
{
	// A direction outside the known range leaves the current one unchanged.
	if (direction >= kGradientTopToBottom && direction <= kGradientRightToLeft)
		fDirection = direction;
}


void
Widget::SetFaceType(int32 type)
{
	// An unknown face type is ignored in the same way.
	if (type >= kFaceGradient && type <= kFaceFlat)
		fFaceType = type;
}


void
Widget::SetCornerRadius(float radius)
{
	fRadius = radius > 0 ? radius : 0;
}


void
Widget::SetPartsMask(uint32 mask)
{
	// Bits outside kWidgetAllParts are dropped, so later tests see only known parts.
	fParts = mask & kWidgetAllParts;
}


void
Widget::SetShadow(bool shadow)
{
	fShadow = shadow;
}


void
Widget::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}


void
Widget::SetFocused(bool focused)
{
	fFocused = focused;
}


rgb_color
Widget::FaceColorAt(float fraction) const
{
	fraction = clamp_fraction(fraction);
	if (fFaceType == kFaceFlat)
		return _StateColor(fFaceColor);

	rgb_color start = GradientStartColor();
	rgb_color stop = GradientStopColor();
	rgb_color color;
	// Outside the start..stop band the end colours hold. The mix branch runs only when start <
	// fraction < stop, so its divisor is always positive. For example, start 0.2, stop 0.8 and
	// fraction 0.5 mix halfway.
	if (fraction <= fGradientStart)
		color = start;
	else if (fraction >= fGradientStop)
		color = stop;
	else {
		color = mix_color(start, stop, (fraction - fGradientStart)
			/ (fGradientStop - fGradientStart));
	}
	// The gloss lightens only the first half of the gradient, giving a hard shine edge at 0.5.
	if (fFaceType == kFaceGlossy && fraction < 0.5f)
		color = mix_color(color, make_color(255, 255, 255), kGlossShine);
	return _StateColor(color);
}


BRect
Widget::ContentFrame(BRect frame) const
{
	// Must match the trimming in Draw, so that content placed here lines up with the drawn border.
	BRect face = frame;
	if (fShadow) {
		face.right -= ShadowSize();
		face.bottom -= ShadowSize();
	}
	if (fParts & kWidgetLeft)
		face.left++;
	if (fParts & kWidgetTop)
		face.top++;
	if (fParts & kWidgetRight)
		face.right--;
	if (fParts & kWidgetBottom)
		face.bottom--;
	return face;
}


void
Widget::Draw(BView* view, BRect frame) const
{
	if (view == nullptr || !frame.IsValid())
		return;
	BRect face = frame;
	if (fShadow) {
		face.right -= ShadowSize();
		face.bottom -= ShadowSize();
		// A frame no larger than the shadow leaves no face, so nothing is drawn.
		if (!face.IsValid())
			return;
	}

	// PushState and PopState keep the pen, colours and drawing mode set here from leaking into the
	// caller's view.
	view->PushState();
	if (fShadow)
		_DrawShadow(view, face);
	if (fParts & kWidgetFace)
		_DrawFace(view, face);
	// The border is drawn even when the face part is masked out. Each side is still tested against
	// its own part bit.
	_DrawBorder(view, face);
	if (fFocused && fEnabled)
		_DrawFocus(view, face);
	view->PopState();
}


void
Widget::_DrawShadow(BView* view, BRect face) const
{
	view->SetDrawingMode(B_OP_ALPHA);
	view->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
	rgb_color shadow = ui_color(B_SHADOW_COLOR);
	shadow.alpha = kShadowAlpha;
	view->SetHighColor(shadow);
	// Stacks copies offset by 1 up to ShadowSize() down and right, so the area nearest the face is
	// covered least.
	for (float offset = 1; offset <= ShadowSize(); offset++) {
		BRect rect = face.OffsetByCopy(offset, offset);
		if (fRadius > 0)
			view->FillRoundRect(rect, fRadius, fRadius);
		else
			view->FillRect(rect);
	}
	view->SetDrawingMode(B_OP_COPY);
}


float
Widget::_CornerInset(float offset, float length) const
{
	float radius = fRadius;
	// The radius is capped at half the length so that opposite corners cannot overlap.
	if (radius > length / 2)
		radius = floorf(length / 2);
	if (radius <= 0 || offset >= radius)
		return 0;
	// Measures at the pixel's centre and rounds. For radius 4, offsets 0 through 3 give insets 2,
	// 1, 0 and 0.
	float distance = radius - offset - 0.5f;
	return floorf(radius - sqrtf(radius * radius - distance * distance)
		+ 0.5f);
}


void
Widget::_DrawFace(BView* view, BRect face) const
{
	bool vertical = fDirection == kGradientTopToBottom
		|| fDirection == kGradientBottomToTop;
	bool reversed = fDirection == kGradientBottomToTop
		|| fDirection == kGradientRightToLeft;
	float width = face.IntegerWidth() + 1;
	float height = face.IntegerHeight() + 1;
	float length = vertical ? height : width;

	// One line of pixels a step across the gradient. A rounded corner
	// cuts its lines short; corners the mask leaves out stay square.
	view->BeginLineArray((int32)length);
	for (int32 step = 0; step < (int32)length; step++) {
		// A single-pixel face avoids dividing by zero. For a height of 5, steps 0 to 4 get
		// fractions 0, 0.25, 0.5, 0.75 and 1.
		float fraction = length > 1 ? step / (length - 1) : 0;
		// Reversed directions read the gradient from its stop end.
		rgb_color color = FaceColorAt(reversed ? 1 - fraction : fraction);
		if (vertical) {
			float y = face.top + step;
			float fromTop = step;
			float fromBottom = height - 1 - step;
			float left = face.left;
			float right = face.right;
			if (fParts & kWidgetTopLeft)
				left = fmaxf(left, face.left + _CornerInset(fromTop, height));
			if (fParts & kWidgetBottomLeft) {
				left = fmaxf(left, face.left
					+ _CornerInset(fromBottom, height));
			}
			if (fParts & kWidgetTopRight)
				right = fminf(right, face.right - _CornerInset(fromTop, height));
			if (fParts & kWidgetBottomRight) {
				right = fminf(right, face.right
					- _CornerInset(fromBottom, height));
			}
			view->AddLine(BPoint(left, y), BPoint(right, y), color);
		} else {
			float x = face.left + step;
			float fromLeft = step;
			float fromRight = width - 1 - step;
			float top = face.top;
			float bottom = face.bottom;
			if (fParts & kWidgetTopLeft)
				top = fmaxf(top, face.top + _CornerInset(fromLeft, width));
			if (fParts & kWidgetTopRight)
				top = fmaxf(top, face.top + _CornerInset(fromRight, width));
			if (fParts & kWidgetBottomLeft) {
				bottom = fminf(bottom, face.bottom
					- _CornerInset(fromLeft, width));
			}
			if (fParts & kWidgetBottomRight) {
				bottom = fminf(bottom, face.bottom
					- _CornerInset(fromRight, width));
			}
			view->AddLine(BPoint(x, top), BPoint(x, bottom), color);
		}
	}
	view->EndLineArray();
}


void
Widget::_DrawBorder(BView* view, BRect face) const
{
	rgb_color border = _StateColor(fBorderColor);
	view->SetHighColor(border);
	view->SetPenSize(1);
	// Clamped to half the smaller side, so the arcs' 2r boxes fit inside the face.
	float radius = fminf(fRadius, floorf(fminf(face.IntegerWidth() + 1,
		face.IntegerHeight() + 1) / 2));
	bool round = radius > 0;
	bool topLeft = round && (fParts & kWidgetTopLeft);
	bool topRight = round && (fParts & kWidgetTopRight);
	bool bottomLeft = round && (fParts & kWidgetBottomLeft);
	bool bottomRight = round && (fParts & kWidgetBottomRight);

	if (fParts & kWidgetLeft) {
		// Each straight side stops a radius short at a rounded corner, and the arcs below fill
		// that gap.
		view->StrokeLine(BPoint(face.left, face.top + (topLeft ? radius : 0)),
			BPoint(face.left, face.bottom - (bottomLeft ? radius : 0)));
	}
	if (fParts & kWidgetTop) {
		view->StrokeLine(BPoint(face.left + (topLeft ? radius : 0), face.top),
			BPoint(face.right - (topRight ? radius : 0), face.top));
	}
	if (fParts & kWidgetRight) {
		view->StrokeLine(
			BPoint(face.right, face.top + (topRight ? radius : 0)),
			BPoint(face.right, face.bottom - (bottomRight ? radius : 0)));
	}
	if (fParts & kWidgetBottom) {
		view->StrokeLine(
			BPoint(face.left + (bottomLeft ? radius : 0), face.bottom),
			BPoint(face.right - (bottomRight ? radius : 0), face.bottom));
	}

	// StrokeArc angles run counterclockwise from the right: 90 to 180 is the top-left quarter, and
	// so on around.
	float diameter = radius * 2;
	if (topLeft) {
		view->StrokeArc(BRect(face.left, face.top, face.left + diameter,
			face.top + diameter), 90, 90);
	}
	if (topRight) {
		view->StrokeArc(BRect(face.right - diameter, face.top, face.right,
			face.top + diameter), 0, 90);
	}
	if (bottomLeft) {
		view->StrokeArc(BRect(face.left, face.bottom - diameter,
			face.left + diameter, face.bottom), 180, 90);
	}
	if (bottomRight) {
		view->StrokeArc(BRect(face.right - diameter, face.bottom - diameter,
			face.right, face.bottom), 270, 90);
	}
}


void
Widget::_DrawFocus(BView* view, BRect face) const
{
	// The ring sits 2 pixels inside the border, and its radius shrinks by the same 2 so that it
	// follows the outline.
	BRect ring = face.InsetByCopy(2, 2);
	if (!ring.IsValid())
		return;
	view->SetHighColor(fHighlightColor);
	float radius = fRadius > 2 ? fRadius - 2 : 0;
	if (radius > 0)
		view->StrokeRoundRect(ring, radius, radius);
	else
		view->StrokeRect(ring);
}


rgb_color
Widget::_StateColor(rgb_color color) const
{
	if (fEnabled)
		return color;
	// Disabled colours are mixed with the panel colour by kDisabledFade, which covers face,
	// gradient and border alike.
	return mix_color(color, ui_color(B_PANEL_BACKGROUND_COLOR), kDisabledFade);
}

} // namespace Interface
} // namespace Orv
