/*
 * BControl: a view the user sets to a value (a button, a check box, a
 * slider ...) that invokes its message when the user acts on it.
 *
 * A control has a label, an integer value and an enabled state. When it
 * is attached to a window without a target it sends to that window. A
 * disabled control ignores the mouse and the keys and cannot take the
 * focus.
 */
#ifndef _CONTROL_H
#define _CONTROL_H

#include <app/Invoker.h>
#include <interface/View.h>
#include <support/String.h>

//! The two values of two-state controls.
enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1
};

class BControl : public BView, public BInvoker {
public:
	/*! A control with `label` that sends `message` (taken over) when
		invoked; B_NAVIGABLE in `flags` lets Tab reach it. */
							BControl(BRect frame, const char* name,
								const char* label, BMessage* message,
								uint32 resizingMode, uint32 flags);
	/*! A control made from an archive of Archive(): the view's fields,
		then label, value, message and enabled state. */
							BControl(BMessage* archive);
	virtual					~BControl();

	/*! Adds label ("_label"), value ("_val"), message ("_msg", when there
		is one) and a disabled state ("_disable") to the view's fields. */
	virtual status_t		Archive(BMessage* into, bool deep = true) const;
	//! A BControl from `archive` when it is one, else null.
	static	BArchivable*	Instantiate(BMessage* archive);

	//! Takes the parent's colours and, without a target, the window.
	virtual void			AttachedToWindow();
	//! Shows or hides the focus mark.
	virtual void			MakeFocus(bool focus = true);
	virtual void			WindowActivated(bool active);
	//! Named colours changed: the control redraws with the new ones.
	virtual void			UISettingsChanged(const BMessage* changes,
								uint32 flags);

	virtual void			SetLabel(const char* label);
	const char*				Label() const;

	//! Sets the value and redraws when it changed.
	virtual void			SetValue(int32 value);
	int32					Value() const;

	/*! Enables or disables the control; a disabled one loses the focus
		and Tab passes it by. */
	virtual void			SetEnabled(bool enabled);
	bool					IsEnabled() const;

	/*! Sends the message with "when" (system time), "source" (this
		control) and "be:value" (the value) added. */
	virtual status_t		Invoke(BMessage* message = nullptr);

protected:
	//! Whether a mouse press on the control is being followed.
	bool					IsTracking() const;
	void					SetTracking(bool tracking);
	//! Changes the value without redrawing (for subclasses that redraw).
	void					SetValueNoUpdate(int32 value);
	//! Whether the focus mark should show now (focused, window active).
	bool					IsFocusShown() const;
	//! The label colour for the current enabled state.
	rgb_color				LabelColor() const;

private:
	BString					fLabel;
	int32					fValue;
	bool					fEnabled;
	bool					fTracking;
	bool					fWantsNavigation;
};

#endif // _CONTROL_H
