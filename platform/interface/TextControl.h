/*
 * BTextControl: a labelled one-line text field.
 *
 * The label sits left of the divider and the field right of it. The
 * control sends its modification message after every change of the text
 * and invokes its own message when the user presses Enter in the field or
 * leaves it after changing the text. Limits on the field (disallowed
 * characters, maximum bytes, hidden typing) are set on TextView().
 */
#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

#include <interface/Control.h>

class BTextView;

namespace BPrivate {
	class TextControlInput;
}

class BTextControl : public BControl {
public:
	/*! A field labelled `label` showing `initialText`, invoking `message`
		(taken over). */
							BTextControl(BRect frame, const char* name,
								const char* label, const char* initialText,
								BMessage* message,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual					~BTextControl();

	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	virtual void			MouseDown(BPoint where);
	//! Focusing the control focuses its field (and selects its text).
	virtual void			MakeFocus(bool focus = true);
	virtual void			FrameResized(float width, float height);
	virtual void			GetPreferredSize(float* width, float* height);
	virtual void			SetEnabled(bool enabled);
	virtual void			SetLabel(const char* label);

	//! Replaces the field's text (a modification message follows).
	virtual void			SetText(const char* text);
	const char*				Text() const;
	//! The field itself, for limits and selection.
	BTextView*				TextView() const;

	/*! The message sent after every change of the text (taken over; null
		for none). */
	virtual void			SetModificationMessage(BMessage* message);
	BMessage*				ModificationMessage() const;

	//! Where the label ends and the field begins (x in the bounds).
	virtual void			SetDivider(float position);
	float					Divider() const;

private:
	friend class BPrivate::TextControlInput;

			void			_TextChanged();
			void			_FieldEntered();
			void			_FieldLeft();
			BRect			_FieldFrame() const;
			void			_PlaceField();

	BPrivate::TextControlInput* fInput;
	BMessage*				fModificationMessage;
	float					fDivider;
	BString					fTextAtFocus;
};

#endif // _TEXT_CONTROL_H
