/*
 * A view that maps a value between fMin and fMax onto a thumb in the track between two arrow
 * buttons, and scrolls its target to that value. Clicks, thumb drags and wheel messages all go
 * through SetValue, which clamps, rounds and calls ValueChanged to move the target. ThumbFrame and
 * _ValueFor convert between value and thumb position over the same free track length.
 */
#include <interface/ScrollBar.h>

#include <app/Message.h>
#include <app/AppDefs.h>
#include <interface/ControlDrawing.h>

#include <algorithm>
#include <math.h>

using namespace BPrivate;

namespace {

// Thumbs are never drawn shorter than this many pixels unless the track itself is shorter.
const float kMinimumThumb = 12;

} // namespace


// Vertical bars stretch with the parent's height and stick to its right edge; horizontal bars
// stretch in width and stick to the bottom. The value starts at the smaller bound.
BScrollBar::BScrollBar(BRect frame, const char* name, BView* target,
	float min, float max, orientation direction)
	:
	BView(frame, name, direction == B_VERTICAL
		? B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT
		: B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fTarget(target),
	fOrientation(direction),
	fMin(std::min(min, max)),
	fMax(std::max(min, max)),
	fValue(std::min(min, max)),
	fProportion(0),
	fSmallStep(1),
	fLargeStep(10),
	fDraggingThumb(false),
	fGrabOffset(0)
{
	SetViewColor(tint_color(ui_color(B_PANEL_BACKGROUND_COLOR),
		B_DARKEN_1_TINT));
}


BScrollBar::~BScrollBar()
{
}


float
BScrollBar::_Along(BPoint point) const
{
	return fOrientation == B_VERTICAL ? point.y : point.x;
}


BRect
BScrollBar::_ArrowFrame(bool decrement) const
{
	BRect bounds = Bounds();
	if (fOrientation == B_VERTICAL) {
		// Arrows are square and as thick as the bar, but at most half its length so the two never
		// overlap. A 14 by 100 vertical bar gets arrows at 0..13 and 86..99.
		float size = std::min(bounds.Width() + 1, (bounds.Height() + 1) / 2);
		return decrement ? BRect(bounds.left, bounds.top, bounds.right,
				bounds.top + size - 1)
			: BRect(bounds.left, bounds.bottom - size + 1, bounds.right,
				bounds.bottom);
	}
	float size = std::min(bounds.Height() + 1, (bounds.Width() + 1) / 2);
	return decrement ? BRect(bounds.left, bounds.top, bounds.left + size - 1,
			bounds.bottom)
		: BRect(bounds.right - size + 1, bounds.top, bounds.right,
			bounds.bottom);
}


BRect
BScrollBar::_TrackFrame() const
{
	BRect track = Bounds();
	if (fOrientation == B_VERTICAL) {
		track.top = _ArrowFrame(true).bottom + 1;
		track.bottom = _ArrowFrame(false).top - 1;
	} else {
		track.left = _ArrowFrame(true).right + 1;
		track.right = _ArrowFrame(false).left - 1;
	}
	return track;
}


BRect
BScrollBar::ThumbFrame() const
{
	BRect track = _TrackFrame();
	// Example: a track of 14..85 has length 72. Proportion 0.25 makes the thumb 18 long. With
	// range 0..100 and value 50, the thumb starts (72 - 18) * 50 / 100 = 27 pixels in, at 41..58.
	float length = fOrientation == B_VERTICAL ? track.Height() + 1
		: track.Width() + 1;
	float range = fMax - fMin;
	// Without a proportion the thumb is half the track, or the whole track when the range is
	// empty.
	float thumb = fProportion > 0 ? length * fProportion
		: range > 0 ? length / 2 : length;
	thumb = std::min(length, std::max(kMinimumThumb, floorf(thumb)));
	float start = range > 0 ? (length - thumb) * (fValue - fMin) / range : 0;
	start = floorf(start);
	BRect frame = track;
	if (fOrientation == B_VERTICAL) {
		frame.top = track.top + start;
		frame.bottom = frame.top + thumb - 1;
	} else {
		frame.left = track.left + start;
		frame.right = frame.left + thumb - 1;
	}
	return frame;
}


float
BScrollBar::_ValueFor(float thumbStart) const
{
	BRect track = _TrackFrame();
	BRect thumb = ThumbFrame();
	// Height() is one less than the pixel count for both, so this equals length minus thumb
	// length, 54 in the example above. A thumb start of 41 maps back to (41 - 14) * 100 / 54 = 50.
	float free = fOrientation == B_VERTICAL
		? track.Height() - thumb.Height() : track.Width() - thumb.Width();
	float origin = fOrientation == B_VERTICAL ? track.top : track.left;
	if (free <= 0)
		return fMin;
	return fMin + (thumbStart - origin) * (fMax - fMin) / free;
}


void
BScrollBar::Draw(BRect /*updateRect*/)
{
	rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
	// An empty range disables the bar: _DrawArrow greys the arrows and no thumb is drawn.
	bool enabled = fMax > fMin;
	_DrawArrow(_ArrowFrame(true), true);
	_DrawArrow(_ArrowFrame(false), false);
	if (!enabled)
		return;
	BRect thumb = ThumbFrame();
	SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
	FillRect(thumb);
	draw_bevel(this, thumb.InsetByCopy(1, 1), false);
	SetHighColor(mix_color(border, ViewColor(), 0.4f));
	StrokeRect(thumb);
}


void
BScrollBar::_DrawArrow(BRect frame, bool decrement)
{
	bool enabled = fMax > fMin;
	SetHighColor(ui_color(B_CONTROL_BACKGROUND_COLOR));
	FillRect(frame);
	draw_bevel(this, frame.InsetByCopy(1, 1), false);
	rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);
	SetHighColor(mix_color(border, ViewColor(), 0.4f));
	StrokeRect(frame);
	SetHighColor(enabled ? border : mix_color(border, ViewColor(), 0.6f));
	BRect inner = frame.InsetByCopy(4, 4);
	BPoint middle((inner.left + inner.right) / 2,
		(inner.top + inner.bottom) / 2);
	if (fOrientation == B_VERTICAL) {
		float tip = decrement ? inner.top : inner.bottom;
		float base = decrement ? inner.bottom : inner.top;
		FillTriangle(BPoint(middle.x, tip), BPoint(inner.left, base),
			BPoint(inner.right, base));
	} else {
		float tip = decrement ? inner.left : inner.right;
		float base = decrement ? inner.right : inner.left;
		FillTriangle(BPoint(tip, middle.y), BPoint(base, inner.top),
			BPoint(base, inner.bottom));
	}
}


void
BScrollBar::MouseDown(BPoint where)
{
	if (fMax <= fMin)
		return;
	if (_ArrowFrame(true).Contains(where)) {
		SetValue(fValue - fSmallStep);
		return;
	}
	if (_ArrowFrame(false).Contains(where)) {
		SetValue(fValue + fSmallStep);
		return;
	}
	BRect thumb = ThumbFrame();
	if (thumb.Contains(where)) {
		fDraggingThumb = true;
		// Remembering where on the thumb the pointer grabbed keeps the thumb from jumping to the
		// pointer. The event mask keeps pointer events coming while the pointer is outside the
		// bar.
		fGrabOffset = _Along(where) - _Along(thumb.LeftTop());
		SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
		return;
	}
	// The track on either side of the thumb pages towards the pointer.
	SetValue(_Along(where) < _Along(thumb.LeftTop())
		? fValue - fLargeStep : fValue + fLargeStep);
}


void
BScrollBar::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	if (fDraggingThumb)
		SetValue(_ValueFor(_Along(where) - fGrabOffset));
}


void
BScrollBar::MouseUp(BPoint /*where*/)
{
	fDraggingThumb = false;
}


void
BScrollBar::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		float delta = 0;
		message->FindFloat(fOrientation == B_VERTICAL ? "be:wheel_delta_y"
			: "be:wheel_delta_x", &delta);
		// A horizontal bar falls back to the vertical wheel delta, so a plain wheel scrolls it
		// too. A delta of 1 moves three small steps.
		if (delta == 0 && fOrientation == B_HORIZONTAL)
			message->FindFloat("be:wheel_delta_y", &delta);
		SetValue(fValue + delta * fSmallStep * 3);
		return;
	}
	BView::MessageReceived(message);
}


void
BScrollBar::SetValue(float value)
{
	// Written as a negated test so that NaN also becomes fMin.
	if (!(value >= fMin))
		value = fMin;
	// Values are rounded to whole numbers, so 12.6 becomes 13. An unchanged result neither redraws
	// nor scrolls the target.
	value = roundf(std::min(value, fMax));
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
	ValueChanged(value);
}


float
BScrollBar::Value() const
{
	return fValue;
}


void
BScrollBar::ValueChanged(float newValue)
{
	if (fTarget == nullptr)
		return;
	// Only the bar's own axis changes; the target keeps its scroll offset on the other axis.
	BPoint scroll = fTarget->Bounds().LeftTop();
	if (fOrientation == B_VERTICAL)
		scroll.y = newValue;
	else
		scroll.x = newValue;
	fTarget->ScrollTo(scroll);
}


void
BScrollBar::SetProportion(float proportion)
{
	if (!(proportion >= 0))
		proportion = 0;
	proportion = std::min(proportion, 1.0f);
	if (proportion == fProportion)
		return;
	fProportion = proportion;
	Invalidate();
}


float
BScrollBar::Proportion() const
{
	return fProportion;
}


void
BScrollBar::SetRange(float min, float max)
{
	// Unlike the constructor, which orders its bounds, a max below min collapses the range to min:
	// SetRange(10, 5) gives 10..10.
	if (!(min <= max))
		max = min;
	if (min == fMin && max == fMax)
		return;
	fMin = min;
	fMax = max;
	Invalidate();
	// The current value is clamped into the new range, and the target is scrolled only if the
	// value moved. Unlike SetValue, this does not round.
	float value = std::max(fMin, std::min(fValue, fMax));
	if (value != fValue) {
		fValue = value;
		ValueChanged(value);
	}
}


void
BScrollBar::GetRange(float* min, float* max) const
{
	if (min != nullptr)
		*min = fMin;
	if (max != nullptr)
		*max = fMax;
}


void
BScrollBar::SetSteps(float smallStep, float largeStep)
{
	fSmallStep = std::max(smallStep, 0.0f);
	fLargeStep = std::max(largeStep, 0.0f);
}


void
BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != nullptr)
		*smallStep = fSmallStep;
	if (largeStep != nullptr)
		*largeStep = fLargeStep;
}


void
BScrollBar::SetTarget(BView* target)
{
	fTarget = target;
}


BView*
BScrollBar::Target() const
{
	return fTarget;
}


orientation
BScrollBar::Orientation() const
{
	return fOrientation;
}


namespace BPrivate {

BScrollBar*
scroll_bar_of(const BView* target, orientation direction)
{
	// Bars are looked for among the target's siblings: the first child of its parent that is a
	// BScrollBar aimed at target with this orientation.
	if (target == nullptr || target->Parent() == nullptr)
		return nullptr;
	BView* parent = target->Parent();
	for (int32 i = 0; i < parent->CountChildren(); i++) {
		BScrollBar* bar = dynamic_cast<BScrollBar*>(parent->ChildAt(i));
		if (bar != nullptr && bar->Target() == target
			&& bar->Orientation() == direction) {
			return bar;
		}
	}
	return nullptr;
}


void
sync_scroll_bars(const BView* target)
{
	// Pushes the target's current scroll offset into its bars. SetValue rounds it and, when a
	// bar's value changes, scrolls the target to that value.
	BPoint scroll = target->Bounds().LeftTop();
	if (BScrollBar* bar = scroll_bar_of(target, B_VERTICAL))
		bar->SetValue(scroll.y);
	if (BScrollBar* bar = scroll_bar_of(target, B_HORIZONTAL))
		bar->SetValue(scroll.x);
}

} // namespace BPrivate
