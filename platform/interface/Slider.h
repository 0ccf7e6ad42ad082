/*
 * BSlider: a horizontal bar with a thumb the user drags to choose a whole
 * number between a minimum and a maximum. Its label sits above the bar,
 * optional hash marks along it and limit labels under its two ends.
 *
 * While the thumb is dragged the slider sends its modification message at
 * each change; it invokes its message when the mouse is released and at
 * each key press that changes the value.
 */
#ifndef _SLIDER_H
#define _SLIDER_H

#include <interface/Control.h>

enum hash_mark_location {
	B_HASH_MARKS_NONE = 0,
	B_HASH_MARKS_TOP = 1,
	B_HASH_MARKS_LEFT = 1,
	B_HASH_MARKS_BOTTOM = 2,
	B_HASH_MARKS_RIGHT = 2,
	B_HASH_MARKS_BOTH = 3
};

enum thumb_style {
	B_BLOCK_THUMB,
	B_TRIANGLE_THUMB
};

class BSlider : public BControl {
public:
							BSlider(BRect frame, const char* name,
								const char* label, BMessage* message,
								int32 minValue, int32 maxValue,
								thumb_style thumbType = B_BLOCK_THUMB,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_NAVIGABLE | B_WILL_DRAW
									| B_FRAME_EVENTS);
	virtual					~BSlider();

	virtual void			Draw(BRect updateRect);
	//! Moves the thumb under the pointer and follows it until release.
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	//! Arrows step by the key increment; Home and End go to the limits.
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			GetPreferredSize(float* width, float* height);

	//! Sets the value, kept within the limits.
	virtual void			SetValue(int32 value);
	//! The value as a fraction of the way from minimum to maximum.
	float					Position() const;
	void					SetPosition(float position);
	void					GetLimits(int32* minimum, int32* maximum) const;
	void					SetLimits(int32 minimum, int32 maximum);

	//! Texts under the two ends of the bar (null for none).
	void					SetLimitLabels(const char* minLabel,
								const char* maxLabel);
	const char*				MinLimitLabel() const;
	const char*				MaxLimitLabel() const;

	void					SetHashMarks(hash_mark_location where);
	hash_mark_location		HashMarks() const;
	//! How many marks (both ends included; below 2 means none).
	void					SetHashMarkCount(int32 count);
	int32					HashMarkCount() const;

	//! Sent at every change while the thumb is dragged (taken over).
	void					SetModificationMessage(BMessage* message);
	BMessage*				ModificationMessage() const;

	void					SetKeyIncrementValue(int32 increment);
	int32					KeyIncrementValue() const;

	void					SetBarColor(rgb_color color);
	rgb_color				BarColor() const;
	//! Fills the bar left of the thumb with `color` (or stops to).
	void					UseFillColor(bool useFill,
								const rgb_color* color = nullptr);
	bool					FillColor(rgb_color* color) const;
	thumb_style				Style() const;

	//! The bar's rectangle and the thumb's (view coordinates).
	BRect					BarFrame() const;
	BRect					ThumbFrame() const;

private:
	int32					_ValueForPoint(BPoint where) const;
	void					_SetValueFromUser(int32 value, bool modifying);
	float					_LabelHeight() const;

	int32					fMin;
	int32					fMax;
	BString					fMinLabel;
	BString					fMaxLabel;
	hash_mark_location		fHashMarks;
	int32					fHashMarkCount;
	BMessage*				fModificationMessage;
	int32					fKeyIncrement;
	rgb_color				fBarColor;
	rgb_color				fFillColor;
	bool					fUseFill;
	thumb_style				fStyle;
	int32					fValueAtPress;
};

#endif // _SLIDER_H
