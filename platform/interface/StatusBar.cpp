/*
 * A progress bar view whose value is held in [0, fMax] by _SetValue. A text row appears above the
 * bar only when any of the four strings is non-empty, so BarFrame moves with the texts. Posted
 * update and reset messages are unpacked into calls to the virtual Update and Reset. Value and
 * colour changes redraw only the bar, while text changes redraw the whole view.
 */
#include <interface/StatusBar.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>

#include <algorithm>
#include <math.h>

using namespace BPrivate;

namespace {

const float kDefaultBarHeight = 16;
const float kDefaultMax = 100;

} // namespace


BStatusBar::BStatusBar(BRect frame, const char* name, const char* label,
	const char* trailingLabel)
	:
	BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS),
	fLabel(label != nullptr ? label : ""),
	fTrailingLabel(trailingLabel != nullptr ? trailingLabel : ""),
	fMax(kDefaultMax),
	fCurrent(0),
	fBarHeight(kDefaultBarHeight),
	fBarColor(ui_color(B_CONTROL_HIGHLIGHT_COLOR))
{
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
}


BStatusBar::~BStatusBar()
{
}


void
BStatusBar::AttachedToWindow()
{
	rgb_color background = parent_background(this);
	SetViewColor(background);
	SetLowColor(background);
	BView::AttachedToWindow();
}


float
BStatusBar::_TextHeight() const
{
	// With all four strings empty there is no text row and the bar starts at the top.
	if (fLabel.Length() == 0 && fTrailingLabel.Length() == 0
		&& fText.Length() == 0 && fTrailingText.Length() == 0) {
		return 0;
	}
	return line_height(this) + 2;
}


BRect
BStatusBar::BarFrame() const
{
	BRect bounds = Bounds();
	float top = bounds.top + _TextHeight();
	// The bar is clipped to the bounds, so a short view gets a thinner or invalid bar.
	return BRect(bounds.left, top, bounds.right,
		std::min(bounds.bottom, top + fBarHeight - 1));
}


void
BStatusBar::Draw(BRect /*updateRect*/)
{
	float textHeight = _TextHeight();
	if (textHeight > 0) {
		font_height height;
		GetFontHeight(&height);
		float baseline = Bounds().top + ceilf(height.ascent);
		// The label and text are joined by a space only when both are non-empty. The right side is
		// laid out the same way, with the trailing text first.
		BString left = fLabel;
		if (fLabel.Length() > 0 && fText.Length() > 0)
			left << " ";
		left << fText;
		BString right = fTrailingText;
		if (fTrailingText.Length() > 0 && fTrailingLabel.Length() > 0)
			right << " ";
		right << fTrailingLabel;
		SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
		DrawString(left.String(), BPoint(Bounds().left, baseline));
		float width = StringWidth(right.String());
		DrawString(right.String(),
			BPoint(Bounds().right + 1 - width, baseline));
	}

	BRect bar = BarFrame();
	// The bar is invalid when the text row leaves no room below it.
	if (!bar.IsValid())
		return;
	draw_bevel(this, bar, true);
	BRect inside = bar.InsetByCopy(1, 1);
	SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
	FillRect(inside);
	if (fMax > 0 && fCurrent > 0 && inside.IsValid()) {
		BRect filled = inside;
		// Rounds to whole pixels. For example, a 100-pixel interior at 25 of 100 gives floor(25.5)
		// − 1 = 24, filling 25 pixels. Below half a pixel, right ends left of left and the fill is
		// skipped.
		filled.right = inside.left
			+ floorf((inside.Width() + 1) * fCurrent / fMax + 0.5f) - 1;
		if (filled.IsValid()) {
			SetHighColor(fBarColor);
			FillRect(filled);
		}
	}
}


void
BStatusBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_UPDATE_STATUS_BAR:
		{
			float delta = 0;
			// Missing fields leave delta at 0 and the strings null. Update then keeps the texts,
			// while Reset clears the labels.
			message->FindFloat("delta", &delta);
			const char* text = nullptr;
			const char* trailing = nullptr;
			message->FindString("text", &text);
			message->FindString("trailing_text", &trailing);
			Update(delta, text, trailing);
			break;
		}
		case B_RESET_STATUS_BAR:
		{
			const char* label = nullptr;
			const char* trailing = nullptr;
			message->FindString("label", &label);
			message->FindString("trailing_label", &trailing);
			Reset(label, trailing);
			break;
		}
		default:
			BView::MessageReceived(message);
	}
}


void
BStatusBar::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = Bounds().Width();
	if (height != nullptr)
		*height = _TextHeight() + fBarHeight - 1;
}


void
BStatusBar::SetBarColor(rgb_color color)
{
	// An unchanged colour skips the redraw.
	if (color == fBarColor)
		return;
	fBarColor = color;
	Invalidate(BarFrame());
}


rgb_color
BStatusBar::BarColor() const
{
	return fBarColor;
}


void
BStatusBar::SetBarHeight(float height)
{
	// At least 3, so one row remains inside the 1-pixel inset Draw uses.
	height = std::max(height, 3.0f);
	if (height == fBarHeight)
		return;
	fBarHeight = height;
	Invalidate();
}


float
BStatusBar::BarHeight() const
{
	return fBarHeight;
}


void
BStatusBar::SetText(const char* text)
{
	fText = text != nullptr ? text : "";
	Invalidate();
}


const char*
BStatusBar::Text() const
{
	return fText.String();
}


void
BStatusBar::SetTrailingText(const char* text)
{
	fTrailingText = text != nullptr ? text : "";
	Invalidate();
}


const char*
BStatusBar::TrailingText() const
{
	return fTrailingText.String();
}


const char*
BStatusBar::Label() const
{
	return fLabel.String();
}


const char*
BStatusBar::TrailingLabel() const
{
	return fTrailingLabel.String();
}


void
BStatusBar::SetMaxValue(float max)
{
	// A negative maximum becomes 0. The current value is then clamped to the new maximum.
	fMax = std::max(max, 0.0f);
	_SetValue(fCurrent);
	Invalidate(BarFrame());
}


float
BStatusBar::MaxValue() const
{
	return fMax;
}


float
BStatusBar::CurrentValue() const
{
	return fCurrent;
}


void
BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	// The delta may overshoot; SetTo clamps the sum.
	SetTo(fCurrent + delta, text, trailingText);
}


void
BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	fLabel = label != nullptr ? label : "";
	fTrailingLabel = trailingLabel != nullptr ? trailingLabel : "";
	fText = "";
	fTrailingText = "";
	// Sets the fields directly rather than through _SetValue, and redraws everything because the
	// text row may appear or vanish.
	fMax = kDefaultMax;
	fCurrent = 0;
	Invalidate();
}


void
BStatusBar::SetTo(float value, const char* text, const char* trailingText)
{
	// Null keeps the existing text, unlike Reset, where null clears the label.
	if (text != nullptr)
		SetText(text);
	if (trailingText != nullptr)
		SetTrailingText(trailingText);
	_SetValue(value);
}


void
BStatusBar::_SetValue(float value)
{
	// NaN would slip past both bounds; treat it as no progress.
	if (!(value >= 0))
		value = 0;
	value = std::min(value, fMax);
	// An unchanged value skips the redraw.
	if (value == fCurrent)
		return;
	fCurrent = value;
	Invalidate(BarFrame());
}
