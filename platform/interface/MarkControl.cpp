/*
 * Draws a small mark followed by a label and turns a press released over it, or an activation key,
 * into a call to Activate. Subclasses paint the mark in DrawMark and decide what activation means.
 * fPressedInside links mouse tracking to drawing: the mark looks pressed only while a press is
 * tracked and the pointer is still inside the bounds.
 */
#include <interface/MarkControl.h>

#include <interface/ControlDrawing.h>

#include <algorithm>
#include <math.h>

namespace BPrivate {

namespace {

const float kMarkSize = 12;
const float kLabelGap = 6;

} // namespace


MarkControl::MarkControl(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags),
	fPressedInside(false)
{
}


BRect
MarkControl::MarkFrame() const
{
	BRect bounds = Bounds();
	// Centres the mark vertically. For example, with bounds 0..19 there are 20 rows, so (20 - 12)
	// / 2 = 4 and the mark covers rows 4..15.
	float top = floorf(bounds.top + (bounds.Height() + 1 - kMarkSize) / 2);
	return BRect(bounds.left + 1, top, bounds.left + kMarkSize,
		top + kMarkSize - 1);
}


rgb_color
MarkControl::MarkBorderColor() const
{
	rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
	// A disabled control's colour is blended toward the low colour, so it fades into the
	// background.
	return IsEnabled() ? border : mix_color(border, LowColor(), 0.6f);
}


rgb_color
MarkControl::MarkColor() const
{
	rgb_color mark = ui_color(B_CONTROL_HIGHLIGHT_COLOR);
	return IsEnabled() ? mark : mix_color(mark, LowColor(), 0.6f);
}


void
MarkControl::Draw(BRect /*updateRect*/)
{
	BRect mark = MarkFrame();
	// The mark looks pressed only during tracking and only while the pointer is over the control.
	DrawMark(mark, IsTracking() && fPressedInside);
	float x = mark.right + kLabelGap;
	float baseline = centered_baseline(this, Bounds());
	SetHighColor(LabelColor());
	DrawString(Label(), BPoint(x, baseline));
	// Focus is shown as an underline two pixels below the baseline, as wide as the label.
	if (IsFocusShown()) {
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeLine(BPoint(x, baseline + 2),
			BPoint(x + StringWidth(Label()), baseline + 2));
	}
}


void
MarkControl::MouseDown(BPoint /*where*/)
{
	if (!IsEnabled())
		return;
	SetTracking(true);
	fPressedInside = true;
	Invalidate();
	// The event mask keeps pointer events coming after the pointer leaves the view, so MouseMoved
	// and MouseUp still arrive.
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}


void
MarkControl::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	if (!IsTracking())
		return;
	bool inside = Bounds().Contains(where);
	// The control is redrawn only when the pointer crosses the bounds, not on every move.
	if (inside != fPressedInside) {
		fPressedInside = inside;
		Invalidate();
	}
}


void
MarkControl::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;
	SetTracking(false);
	fPressedInside = false;
	// Releasing outside the bounds cancels the press without activating.
	if (Bounds().Contains(where))
		Activate();
	Invalidate();
}


void
MarkControl::KeyDown(const char* bytes, int32 numBytes)
{
	// A disabled control still takes its activation key and does not pass it to BControl.
	if (numBytes == 1 && IsActivationKey(bytes[0])) {
		if (IsEnabled())
			Activate();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}


bool
MarkControl::IsActivationKey(char byte) const
{
	return byte == B_SPACE;
}


void
MarkControl::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = ceilf(kMarkSize + kLabelGap + StringWidth(Label()) + 2);
	if (height != nullptr)
		*height = ceilf(std::max(kMarkSize, line_height(this)) + 2);
}

} // namespace BPrivate
