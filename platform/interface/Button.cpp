/*
 * A push button that draws a rounded face inset by the default-button ring. It sends its message
 * on a mouse release inside its bounds, or on space or enter. While the mouse is down, the value
 * is ON whenever the pointer is inside and OFF otherwise. Being the default button is the window's
 * state; fWantsDefault keeps a request made before attachment, and AttachedToWindow applies it.
 */
#include <interface/Button.h>

#include <interface/ControlDrawing.h>
#include <interface/Window.h>

#include <algorithm>
#include <math.h>

using namespace BPrivate;

namespace {

// The default button's outer ring is this wide; every button keeps room
// for it so that making one the default does not move its face.
const float kDefaultRing = 3;
// Space on each side of the label in the preferred width.
const float kLabelMargin = 12;
const float kMinimumWidth = 75;

} // namespace


BButton::BButton(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags),
	fWantsDefault(false)
{
}


BButton::~BButton()
{
}


void
BButton::Draw(BRect /*updateRect*/)
{
	BRect bounds = Bounds();
	BRect face = _FaceFrame();
	rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
	// A disabled button's border is blended toward the low colour.
	if (!IsEnabled())
		border = mix_color(border, LowColor(), 0.6f);

	// The ring fills the whole bounds, and the face is drawn over its middle.
	if (IsDefault()) {
		SetHighColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
			B_DARKEN_2_TINT));
		FillRoundRect(bounds, 4, 4);
		SetHighColor(border);
		StrokeRoundRect(bounds, 4, 4);
	}

	// Value ON is the pressed state, set while tracking or during a key press.
	bool pressed = Value() == B_CONTROL_ON;
	rgb_color background = ui_color(B_CONTROL_BACKGROUND_COLOR);
	SetHighColor(pressed ? tint_color(background, B_DARKEN_2_TINT)
		: background);
	FillRoundRect(face, 3, 3);
	if (IsEnabled())
		draw_bevel(this, face.InsetByCopy(1, 1), pressed);
	SetHighColor(border);
	StrokeRoundRect(face, 3, 3);

	BString label(Label());
	TruncateString(&label, B_TRUNCATE_END, face.Width() - 6);
	float width = StringWidth(label.String());
	// Centres the label: with a face 69 pixels wide and a label 40 wide, x = floor(left + 14.5) =
	// left + 14.
	float x = floorf(face.left + (face.Width() + 1 - width) / 2);
	float baseline = centered_baseline(this, face);
	SetHighColor(LabelColor());
	// Low colour is matched to the face so that the text is drawn against the face's colour.
	SetLowColor(pressed ? tint_color(background, B_DARKEN_2_TINT)
		: background);
	DrawString(label.String(), BPoint(x, baseline));

	if (IsFocusShown()) {
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeLine(BPoint(x, baseline + 2), BPoint(x + width, baseline + 2));
	}
	// Puts back the view colour as the low colour after drawing over the face.
	SetLowColor(ViewColor());
}


void
BButton::MouseDown(BPoint /*where*/)
{
	if (!IsEnabled())
		return;
	SetTracking(true);
	SetValue(B_CONTROL_ON);
	// Keeps pointer events coming while the pointer is outside the button, until release.
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
}


void
BButton::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	if (!IsTracking())
		return;
	// The pressed look follows the pointer in and out of the bounds.
	SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}


void
BButton::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;
	SetTracking(false);
	// Releasing outside the bounds cancels without invoking.
	if (Bounds().Contains(where))
		Invoke();
	SetValue(B_CONTROL_OFF);
}


void
BButton::KeyDown(const char* bytes, int32 numBytes)
{
	// Only a single-byte space or enter presses the button; other keys go to BControl.
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled()) {
			// Value is set ON around Invoke() and then reset, with no tracking.
			SetValue(B_CONTROL_ON);
			Invoke();
			SetValue(B_CONTROL_OFF);
		}
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}


void
BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// Applies a default request made before the button had a window.
	if (fWantsDefault)
		Window()->SetDefaultButton(this);
}


void
BButton::DetachedFromWindow()
{
	// Clears the window's default so it does not keep pointing at a detached button.
	if (IsDefault())
		Window()->SetDefaultButton(nullptr);
	BControl::DetachedFromWindow();
}


void
BButton::MakeDefault(bool flag)
{
	// Remembered even without a window, for AttachedToWindow.
	fWantsDefault = flag;
	BWindow* window = Window();
	if (window == nullptr || flag == IsDefault())
		return;
	window->SetDefaultButton(flag ? this : nullptr);
	Invalidate();
}


bool
BButton::IsDefault() const
{
	return Window() != nullptr && Window()->DefaultButton() == this;
}


void
BButton::GetPreferredSize(float* width, float* height)
{
	float labelWidth = ceilf(StringWidth(Label()));
	float wanted = std::max(kMinimumWidth,
		labelWidth + 2 * (kLabelMargin + kDefaultRing));
	// Four pixels of padding plus the ring above and below the line.
	float tall = line_height(this) + 2 * (4 + kDefaultRing);
	if (width != nullptr)
		*width = wanted;
	if (height != nullptr)
		*height = tall;
}


status_t
BButton::Invoke(BMessage* message)
{
	return BControl::Invoke(message);
}


BRect
BButton::_FaceFrame() const
{
	// The face is inset by the ring on every side, whether or not the button is the default.
	return Bounds().InsetByCopy(kDefaultRing, kDefaultRing);
}
