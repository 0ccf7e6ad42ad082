/*
 * BButton: a push button that invokes its message when clicked, or when
 * Space or Enter is pressed while it has the focus. The window's default
 * button also takes Enter from other views and wears a heavier frame.
 */
#ifndef _BUTTON_H
#define _BUTTON_H

#include <interface/Control.h>

class BButton : public BControl {
public:
							BButton(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BButton();

	virtual void			Draw(BRect updateRect);
	//! Presses the button; it invokes when released over it.
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	//! Space and Enter invoke the button.
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	//! Becomes the default when MakeDefault(true) came before attaching.
	virtual void			AttachedToWindow();
	virtual void			DetachedFromWindow();

	/*! Makes the button its window's default (the one Enter presses), or
		stops it being the default. */
	virtual void			MakeDefault(bool flag);
	bool					IsDefault() const;

	//! Room for the label with margins, at least 75 pixels wide.
	virtual void			GetPreferredSize(float* width, float* height);
	//! Invokes (the value is on while the message is sent).
	virtual status_t		Invoke(BMessage* message = nullptr);

private:
	//! The face's frame: the default button's heavier frame sits around it.
	BRect					_FaceFrame() const;

	bool					fWantsDefault;
};

#endif // _BUTTON_H
