/*
 * BScrollBar: a bar with two arrows and a thumb that scrolls a target
 * view. The value runs from the range's minimum to its maximum; the
 * default ValueChanged() scrolls the target so that its bounds start at
 * the value.
 */
#ifndef _SCROLL_BAR_H
#define _SCROLL_BAR_H

#include <interface/View.h>

#define B_V_SCROLL_BAR_WIDTH	14.0f
#define B_H_SCROLL_BAR_HEIGHT	14.0f

class BScrollBar : public BView {
public:
	//! A bar scrolling `target` (may be null) over `min`..`max`.
							BScrollBar(BRect frame, const char* name,
								BView* target, float min, float max,
								orientation direction);
	virtual					~BScrollBar();

	virtual void			Draw(BRect updateRect);
	//! Arrows step, the track pages, the thumb drags.
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	virtual void			MessageReceived(BMessage* message);

	//! Sets the value (kept within the range); ValueChanged() follows.
	void					SetValue(float value);
	float					Value() const;
	/*! Called when the value changed; the default scrolls the target
		(which must not be locked by another window's thread). */
	virtual void			ValueChanged(float newValue);

	//! How much of the whole the target shows (0..1), for the thumb size.
	void					SetProportion(float proportion);
	float					Proportion() const;
	void					SetRange(float min, float max);
	void					GetRange(float* min, float* max) const;
	//! The arrows move by `smallStep`, the track by `largeStep`.
	void					SetSteps(float smallStep, float largeStep);
	void					GetSteps(float* smallStep,
								float* largeStep) const;

	void					SetTarget(BView* target);
	BView*					Target() const;
	orientation				Orientation() const;

	//! The thumb's rectangle (view coordinates).
	BRect					ThumbFrame() const;

private:
	BRect					_TrackFrame() const;
	BRect					_ArrowFrame(bool decrement) const;
	float					_ValueFor(float thumbStart) const;
	float					_Along(BPoint point) const;
	void					_DrawArrow(BRect frame, bool decrement);

	BView*					fTarget;
	orientation				fOrientation;
	float					fMin;
	float					fMax;
	float					fValue;
	float					fProportion;
	float					fSmallStep;
	float					fLargeStep;
	bool					fDraggingThumb;
	float					fGrabOffset;
};

namespace BPrivate {

/*! The scroll bar of `direction` that scrolls `target`, looked for among
	the target's siblings (as a BScrollView places it); null if none. */
BScrollBar* scroll_bar_of(const BView* target, orientation direction);

/*! Moves the scroll bars of `target` to its scroll position; views that
	scroll themselves call it from ScrollTo(). */
void sync_scroll_bars(const BView* target);

} // namespace BPrivate

#endif // _SCROLL_BAR_H
