/*
 * Private to the interface kit: the field inside a BTextControl.
 */
#ifndef _INTERFACE_TEXT_CONTROL_INPUT_H
#define _INTERFACE_TEXT_CONTROL_INPUT_H

#include <interface/TextView.h>

class BTextControl;

namespace BPrivate {

/*! A one-line text view that tells its control about every change, about
	Enter and about losing the focus. */
class TextControlInput : public BTextView {
public:
							TextControlInput(BTextControl* control,
								BRect frame);

	//! Enter invokes the control; Tab moves the focus; other keys edit.
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			MakeFocus(bool focus = true);

protected:
	virtual void			InsertText(const char* text, int32 length,
								int32 offset);
	virtual void			DeleteText(int32 fromOffset, int32 toOffset);

private:
	BTextControl*			fControl;
	bool					fFocused;
};

} // namespace BPrivate

#endif // _INTERFACE_TEXT_CONTROL_INPUT_H
