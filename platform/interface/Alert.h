/*
 * BAlert: a modal window that shows a message with one to three buttons
 * and reports which one the user pressed (0 for the leftmost).
 *
 * The buttons are named "_b0_" to "_b2_" and send 'ALTB' with int32
 * "which". The rightmost button is the default (Enter presses it); any
 * button may get a key of its own (Escape for a cancel button, say).
 */
#ifndef _ALERT_H
#define _ALERT_H

#include <interface/Window.h>
#include <kernel/OS.h>

class BButton;
class BInvoker;
class BTextView;

//! The picture an alert shows beside its text.
enum alert_type {
	B_EMPTY_ALERT = 0,
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT
};

//! How wide the buttons are.
enum button_width {
	B_WIDTH_AS_USUAL,
	B_WIDTH_FROM_WIDEST,
	B_WIDTH_FROM_LABEL
};

//! How the buttons are spread.
enum button_spacing {
	B_EVEN_SPACING,
	//! The leftmost button stands apart from the others.
	B_OFFSET_SPACING
};

//! The command of the alert's buttons.
const uint32 B_ALERT_BUTTON_PRESSED = 'ALTB';

class BAlert : public BWindow {
public:
	/*! An alert titled `title` saying `text` with buttons labelled
		`button0`..`button2` (null for fewer), left to right. */
							BAlert(const char* title, const char* text,
								const char* button0,
								const char* button1 = nullptr,
								const char* button2 = nullptr,
								button_width width = B_WIDTH_AS_USUAL,
								alert_type type = B_INFO_ALERT);
							BAlert(const char* title, const char* text,
								const char* button0, const char* button1,
								const char* button2, button_width width,
								button_spacing spacing, alert_type type);
	virtual					~BAlert();

	/*! Shows the alert, waits for a button and returns its index (-1 when
		the alert closed without one). The alert is gone afterwards. A
		calling window keeps repainting while it waits. */
	int32					Go();
	/*! Shows the alert and returns at once; the pressed button's index
		goes to `invoker` (its message with int32 "which" added), which
		the alert then deletes. Null just shows the alert. */
	status_t				Go(BInvoker* invoker);

	//! Lets `key` press button `index` (B_ESCAPE for a cancel button).
	void					SetShortcut(int32 index, char key);
	char					Shortcut(int32 index) const;
	BButton*				ButtonAt(int32 index) const;
	//! The text view showing the message.
	BTextView*				TextView() const;
	alert_type				Type() const;

	//! Presses the button whose shortcut came with a key press.
	virtual void			DispatchMessage(BMessage* message,
								BHandler* handler);
	virtual void			MessageReceived(BMessage* message);
	virtual bool			QuitRequested();
	virtual void			FrameResized(float width, float height);

private:
			void			_Init(const char* text, const char* button0,
								const char* button1, const char* button2,
								button_width width, button_spacing spacing);
			void			_Finish(int32 which);

	BButton*				fButtons[3];
	char					fKeys[3];
	BTextView*				fTextView;
	alert_type				fType;
	BInvoker*				fInvoker;
	sem_id					fDone;
	int32*					fResult;
	bool					fFinished;
};

#endif // _ALERT_H
