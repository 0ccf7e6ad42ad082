/*
 * BCheckBox: a box with a label that the user turns on and off. Each
 * click, or Space while it has the focus, flips the value and invokes.
 */
#ifndef _CHECK_BOX_H
#define _CHECK_BOX_H

#include <interface/MarkControl.h>

class BCheckBox : public BPrivate::MarkControl {
public:
							BCheckBox(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BCheckBox();

	//! The square the mark is drawn in (view coordinates).
	BRect					BoxFrame() const;

protected:
	virtual void			DrawMark(BRect frame, bool pressed);
	//! Flips the value and invokes.
	virtual void			Activate();
};

#endif // _CHECK_BOX_H
