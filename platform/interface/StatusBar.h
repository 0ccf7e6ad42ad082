/*
 * BStatusBar: a bar that fills as work goes on, with a label and a text
 * on the left and a trailing text and label on the right above it.
 *
 * The value runs from 0 to the maximum (100 by default) and never leaves
 * that range. Other threads may post B_UPDATE_STATUS_BAR ("delta",
 * "text", "trailing_text") and B_RESET_STATUS_BAR ("label",
 * "trailing_label") to it.
 */
#ifndef _STATUS_BAR_H
#define _STATUS_BAR_H

#include <app/AppDefs.h>
#include <interface/View.h>
#include <support/String.h>

class BStatusBar : public BView {
public:
							BStatusBar(BRect frame, const char* name,
								const char* label = nullptr,
								const char* trailingLabel = nullptr);
	virtual					~BStatusBar();

	//! Takes the parent's background colour.
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	virtual void			MessageReceived(BMessage* message);
	//! The window's width as it is, and the height of text and bar.
	virtual void			GetPreferredSize(float* width, float* height);

	void					SetBarColor(rgb_color color);
	rgb_color				BarColor() const;
	void					SetBarHeight(float height);
	float					BarHeight() const;

	//! The texts shown after the label and before the trailing label.
	void					SetText(const char* text);
	const char*				Text() const;
	void					SetTrailingText(const char* text);
	const char*				TrailingText() const;
	const char*				Label() const;
	const char*				TrailingLabel() const;

	//! A new maximum; the value is kept within it.
	void					SetMaxValue(float max);
	float					MaxValue() const;
	float					CurrentValue() const;

	/*! Moves the value by `delta` (clamped to 0..maximum) and, when not
		null, sets the texts. */
	virtual void			Update(float delta, const char* text = nullptr,
								const char* trailingText = nullptr);
	/*! Back to 0 with empty texts and a maximum of 100; the labels are
		replaced (null clears them). */
	virtual void			Reset(const char* label = nullptr,
								const char* trailingLabel = nullptr);
	//! Sets the value directly (clamped) and the texts when not null.
	void					SetTo(float value, const char* text = nullptr,
								const char* trailingText = nullptr);

	//! Where the bar is drawn (view coordinates).
	BRect					BarFrame() const;

private:
	float					_TextHeight() const;
	void					_SetValue(float value);

	BString					fLabel;
	BString					fTrailingLabel;
	BString					fText;
	BString					fTrailingText;
	float					fMax;
	float					fCurrent;
	float					fBarHeight;
	rgb_color				fBarColor;
};

#endif // _STATUS_BAR_H
