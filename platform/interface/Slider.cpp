/*
 * A horizontal slider whose int32 value is always clamped to [fMin, fMax]. The bar and thumb
 * rectangles are derived from Bounds(), the label row height and the pixel constants below. Mouse
 * and key input turn positions or keys into values and pass them through _SetValueFromUser. While
 * dragging, that sends the modification message at each change; a release invokes only if the
 * value differs from the one at the press. Key changes invoke at once.
 */
#include <interface/Slider.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <kernel/OS.h>

#include <algorithm>
#include <math.h>

using namespace BPrivate;

namespace {

const float kBarHeight = 6;
const float kThumbWidth = 11;
const float kThumbHeight = 16;
const float kHashLength = 4;

} // namespace


// Reversed limits are swapped. The value starts at the minimum without sending anything.
BSlider::BSlider(BRect frame, const char* name, const char* label,
	BMessage* message, int32 minValue, int32 maxValue, thumb_style thumbType,
	uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags),
	fMin(std::min(minValue, maxValue)),
	fMax(std::max(minValue, maxValue)),
	fHashMarks(B_HASH_MARKS_NONE),
	fHashMarkCount(0),
	fModificationMessage(nullptr),
	fKeyIncrement(1),
	fBarColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
		B_DARKEN_2_TINT)),
	fFillColor(ui_color(B_CONTROL_HIGHLIGHT_COLOR)),
	fUseFill(false),
	fStyle(thumbType),
	fValueAtPress(0)
{
	SetValueNoUpdate(fMin);
}


BSlider::~BSlider()
{
	delete fModificationMessage;
}


float
BSlider::_LabelHeight() const
{
	// Height of the label row, or 0 when the label is empty.
	return Label()[0] != '\0' ? line_height(this) + 2 : 0;
}


BRect
BSlider::BarFrame() const
{
	BRect bounds = Bounds();
	// Centres the bar vertically within the thumb's band below the label: (16 − 6) / 2 = 5.
	float top = bounds.top + _LabelHeight() + (kThumbHeight - kBarHeight) / 2;
	// The bar is inset by half a thumb plus one on each side, so the thumb, centred on either end,
	// stays inside the bounds. For example, bounds 0..200 give a bar from 6 to 194.
	float half = floorf(kThumbWidth / 2);
	return BRect(bounds.left + half + 1, top, bounds.right - half - 1,
		top + kBarHeight - 1);
}


BRect
BSlider::ThumbFrame() const
{
	BRect bar = BarFrame();
	// Thumb centre is bar.left + round(position × width). For example, position 0.5 on a bar from
	// 6 to 194 gives 6 + 94 = 100.
	float x = bar.left + roundf(Position() * bar.Width());
	float top = Bounds().top + _LabelHeight();
	return BRect(x - floorf(kThumbWidth / 2), top,
		x + floorf(kThumbWidth / 2), top + kThumbHeight - 1);
}


void
BSlider::Draw(BRect /*updateRect*/)
{
	BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	if (Label()[0] != '\0') {
		SetHighColor(LabelColor());
		DrawString(Label(), BPoint(bounds.left, bounds.top
			+ ceilf(height.ascent)));
	}

	BRect bar = BarFrame();
	SetHighColor(IsEnabled() ? fBarColor
		: mix_color(fBarColor, ViewColor(), 0.5f));
	FillRect(bar);
	BRect thumb = ThumbFrame();
	if (fUseFill) {
		// The fill stops at the thumb's centre.
		BRect filled(bar.left, bar.top, (thumb.left + thumb.right) / 2,
			bar.bottom);
		SetHighColor(IsEnabled() ? fFillColor
			: mix_color(fFillColor, ViewColor(), 0.5f));
		FillRect(filled);
	}
	draw_bevel(this, bar, true);

	// At least two marks are needed because the spacing divides by count − 1.
	if (fHashMarkCount >= 2 && fHashMarks != B_HASH_MARKS_NONE) {
		SetHighColor(mix_color(ui_color(B_CONTROL_BORDER_COLOR), ViewColor(),
			0.4f));
		for (int32 i = 0; i < fHashMarkCount; i++) {
			// For example, 5 marks on a bar from 6 to 194: mark 2 falls at 6 + 188 × 2 / 4 = 100.
			// The marks at 0 and 4 sit exactly on the bar's ends.
			float x = roundf(bar.left + bar.Width() * i
				/ (fHashMarkCount - 1));
			// Top and left share bit 1, bottom and right share bit 2, and both sets the two bits.
			if (fHashMarks & B_HASH_MARKS_TOP) {
				StrokeLine(BPoint(x, thumb.top),
					BPoint(x, thumb.top + kHashLength - 1));
			}
			if (fHashMarks & B_HASH_MARKS_BOTTOM) {
				StrokeLine(BPoint(x, thumb.bottom - kHashLength + 1),
					BPoint(x, thumb.bottom));
			}
		}
	}

	rgb_color face = ui_color(B_CONTROL_BACKGROUND_COLOR);
	rgb_color border = IsEnabled() ? ui_color(B_CONTROL_BORDER_COLOR)
		: mix_color(ui_color(B_CONTROL_BORDER_COLOR), ViewColor(), 0.6f);
	if (fStyle == B_TRIANGLE_THUMB) {
		// The triangle's tip sits at the bar's top centre and its base runs along the thumb's
		// bottom.
		BPoint tip((thumb.left + thumb.right) / 2, bar.top);
		SetHighColor(face);
		FillTriangle(tip, thumb.LeftBottom(), thumb.RightBottom());
		SetHighColor(border);
		StrokeTriangle(tip, thumb.LeftBottom(), thumb.RightBottom());
	} else {
		SetHighColor(face);
		FillRect(thumb);
		draw_bevel(this, thumb.InsetByCopy(1, 1), false);
		SetHighColor(border);
		StrokeRect(thumb);
	}
	if (IsFocusShown()) {
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		StrokeLine(BPoint(thumb.left + 2, thumb.bottom - 2),
			BPoint(thumb.right - 2, thumb.bottom - 2));
	}

	if (fMinLabel.Length() > 0 || fMaxLabel.Length() > 0) {
		// The limit labels sit one text line below the thumb, with the max label right-aligned.
		float baseline = thumb.bottom + 2 + ceilf(height.ascent);
		SetHighColor(LabelColor());
		DrawString(fMinLabel.String(), BPoint(bounds.left, baseline));
		DrawString(fMaxLabel.String(), BPoint(bounds.right + 1
			- StringWidth(fMaxLabel.String()), baseline));
	}
}


int32
BSlider::_ValueForPoint(BPoint where) const
{
	BRect bar = BarFrame();
	// A zero-width bar maps every point to the minimum instead of dividing by zero.
	if (bar.Width() <= 0)
		return fMin;
	// Points left or right of the bar are clamped. For example, with limits 0..100 and a bar from
	// 6 to 194, x = 100 gives 94 / 188 = 0.5, which is 50.
	double fraction = (where.x - bar.left) / bar.Width();
	fraction = std::max(0.0, std::min(1.0, fraction));
	// The range is computed in double, so fMax − fMin cannot overflow int32 even for the full
	// int32 span.
	return fMin + (int32)llround(fraction * ((double)fMax - fMin));
}


void
BSlider::_SetValueFromUser(int32 value, bool modifying)
{
	// The value is compared after SetValue because clamping can leave it unchanged, and then
	// nothing is sent.
	int32 old = Value();
	SetValue(value);
	if (Value() == old)
		return;
	// During a drag only the modification message is sent (if set). Otherwise the normal message
	// is invoked.
	if (modifying) {
		if (fModificationMessage != nullptr) {
			// A copy is made, so the stored template never collects the added fields.
			BMessage message(*fModificationMessage);
			message.AddInt64("when", system_time());
			message.AddPointer("source", this);
			message.AddInt32("be:value", Value());
			BInvoker::Invoke(&message);
		}
	} else
		Invoke();
}


void
BSlider::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	if (!IsFocus())
		MakeFocus(true);
	// The release compares against this value, so a drag that ends where it started invokes
	// nothing.
	fValueAtPress = Value();
	SetTracking(true);
	// Keeps pointer events coming to this view while the button is held, even outside it.
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	// A click moves the thumb to the pointer straight away.
	_SetValueFromUser(_ValueForPoint(where), true);
}


void
BSlider::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	if (IsTracking())
		_SetValueFromUser(_ValueForPoint(where), true);
}


void
BSlider::MouseUp(BPoint where)
{
	if (!IsTracking())
		return;
	// The last position is applied before tracking ends. For example, pressing at 30, dragging to
	// 70 and releasing back at 30 sends modification messages but no Invoke.
	_SetValueFromUser(_ValueForPoint(where), true);
	SetTracking(false);
	if (Value() != fValueAtPress)
		Invoke();
}


void
BSlider::KeyDown(const char* bytes, int32 numBytes)
{
	// Multi-byte keys and keys on a disabled slider go to the base class.
	if (numBytes != 1 || !IsEnabled()) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	// Step in 64 bits so that a step past the limits cannot wrap around.
	int64 value = Value();
	switch (bytes[0]) {
		case B_LEFT_ARROW:
		case B_DOWN_ARROW:
			value -= fKeyIncrement;
			break;
		case B_RIGHT_ARROW:
		case B_UP_ARROW:
			value += fKeyIncrement;
			break;
		case B_HOME:
			value = fMin;
			break;
		case B_END:
			value = fMax;
			break;
		default:
			BControl::KeyDown(bytes, numBytes);
			return;
	}
	value = std::max<int64>(fMin, std::min<int64>(fMax, value));
	// Clamping to the limits makes the int32 cast exact.
	_SetValueFromUser((int32)value, false);
}


void
BSlider::GetPreferredSize(float* width, float* height)
{
	float labels = fMinLabel.Length() > 0 || fMaxLabel.Length() > 0
		? line_height(this) + 2 : 0;
	// The width never shrinks below the current one. Otherwise it is the wider of the label and
	// both limit labels plus a 10-pixel gap.
	if (width != nullptr) {
		*width = std::max(Bounds().Width(), ceilf(std::max(
			StringWidth(Label()), StringWidth(fMinLabel.String())
				+ StringWidth(fMaxLabel.String()) + 10)));
	}
	if (height != nullptr)
		*height = _LabelHeight() + kThumbHeight + labels;
}


void
BSlider::SetValue(int32 value)
{
	// Every value path goes through this clamp, including SetPosition and SetLimits.
	BControl::SetValue(std::max(fMin, std::min(fMax, value)));
}


float
BSlider::Position() const
{
	// Equal limits report 0 to avoid dividing by zero.
	if (fMax == fMin)
		return 0;
	return (float)(((double)Value() - fMin) / ((double)fMax - fMin));
}


void
BSlider::SetPosition(float position)
{
	// NaN and negative positions both fail this test and become 0.
	if (!(position >= 0))
		position = 0;
	position = std::min(position, 1.0f);
	// For example, limits 0..100 and position 0.333 give llround(33.3) = 33.
	SetValue(fMin + (int32)llround(position * ((double)fMax - fMin)));
}


void
BSlider::GetLimits(int32* minimum, int32* maximum) const
{
	if (minimum != nullptr)
		*minimum = fMin;
	if (maximum != nullptr)
		*maximum = fMax;
}


void
BSlider::SetLimits(int32 minimum, int32 maximum)
{
	fMin = std::min(minimum, maximum);
	fMax = std::max(minimum, maximum);
	// Re-applies the current value so it is clamped into the new limits.
	SetValue(Value());
	Invalidate();
}


void
BSlider::SetLimitLabels(const char* minLabel, const char* maxLabel)
{
	// Null is stored as empty, and the getters report empty as null, so "" reads back as null.
	fMinLabel = minLabel != nullptr ? minLabel : "";
	fMaxLabel = maxLabel != nullptr ? maxLabel : "";
	Invalidate();
}


const char*
BSlider::MinLimitLabel() const
{
	return fMinLabel.Length() > 0 ? fMinLabel.String() : nullptr;
}


const char*
BSlider::MaxLimitLabel() const
{
	return fMaxLabel.Length() > 0 ? fMaxLabel.String() : nullptr;
}


void
BSlider::SetHashMarks(hash_mark_location where)
{
	fHashMarks = where;
	Invalidate();
}


hash_mark_location
BSlider::HashMarks() const
{
	return fHashMarks;
}


void
BSlider::SetHashMarkCount(int32 count)
{
	// Negative counts become 0; Draw ignores any count below 2.
	fHashMarkCount = std::max<int32>(0, count);
	Invalidate();
}


int32
BSlider::HashMarkCount() const
{
	return fHashMarkCount;
}


void
BSlider::SetModificationMessage(BMessage* message)
{
	// Passing the current pointer again must not delete it. Otherwise the slider owns the new
	// message and deletes the old one.
	if (message == fModificationMessage)
		return;
	delete fModificationMessage;
	fModificationMessage = message;
}


BMessage*
BSlider::ModificationMessage() const
{
	return fModificationMessage;
}


void
BSlider::SetKeyIncrementValue(int32 increment)
{
	// The increment is kept at least 1, so arrow keys always move the value.
	fKeyIncrement = std::max<int32>(1, increment);
}


int32
BSlider::KeyIncrementValue() const
{
	return fKeyIncrement;
}


void
BSlider::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}


rgb_color
BSlider::BarColor() const
{
	return fBarColor;
}


void
BSlider::UseFillColor(bool useFill, const rgb_color* color)
{
	fUseFill = useFill;
	// A null colour keeps the previous fill colour.
	if (color != nullptr)
		fFillColor = *color;
	Invalidate();
}


bool
BSlider::FillColor(rgb_color* color) const
{
	// The colour is written only while filling is on.
	if (color != nullptr && fUseFill)
		*color = fFillColor;
	return fUseFill;
}


thumb_style
BSlider::Style() const
{
	return fStyle;
}
