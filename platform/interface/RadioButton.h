/*
 * BRadioButton: one choice of several. Radio buttons that share a parent
 * view form a group: turning one on turns the others off.
 */
#ifndef _RADIO_BUTTON_H
#define _RADIO_BUTTON_H

#include <interface/MarkControl.h>

class BRadioButton : public BPrivate::MarkControl {
public:
							BRadioButton(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BRadioButton();

	//! Turning the button on turns its siblings off; any non-zero is on.
	virtual void			SetValue(int32 value);

	//! The circle's square (view coordinates).
	BRect					DotFrame() const;

protected:
	virtual void			DrawMark(BRect frame, bool pressed);
	//! Chooses this button and invokes.
	virtual void			Activate();
	//! Space and Enter choose the button.
	virtual bool			IsActivationKey(char byte) const;
};

#endif // _RADIO_BUTTON_H
