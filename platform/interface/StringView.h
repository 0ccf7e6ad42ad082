/*
 * BStringView: one line of text that the user reads but cannot change.
 */
#ifndef _STRING_VIEW_H
#define _STRING_VIEW_H

#include <interface/View.h>
#include <support/String.h>

class BStringView : public BView {
public:
							BStringView(BRect frame, const char* name,
								const char* text,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW);
	virtual					~BStringView();

	//! Takes the parent's background colour.
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	//! The text's width and one line's height.
	virtual void			GetPreferredSize(float* width, float* height);

	//! Changes the text and redraws when it differs.
	void					SetText(const char* text);
	const char*				Text() const;
	void					SetAlignment(alignment flag);
	alignment				Alignment() const;

private:
	BString					fText;
	alignment				fAlignment;
};

#endif // _STRING_VIEW_H
