/*
 * InputAlert: a modal alert with a one-line text field, asked from a
 * window's thread. It hands back the pressed button and the typed text in
 * one 'inpt' message: int32 "button_index" (0, 1 or 2; -1 when the alert
 * closed without a button) and string "input_field".
 *
 * The highest-numbered button is disabled while the field is empty. Like
 * every window the alert deletes itself when it quits: after GetInput()
 * has returned the caller never touches it again.
 */
#ifndef _INPUT_ALERT_H
#define _INPUT_ALERT_H

#include <app/Message.h>
#include <interface/Alert.h>
#include <kernel/OS.h>
#include <support/String.h>

class BButton;
class BTextControl;
class BTextView;

//! The result message of GetInput().
const uint32 kInputAlertResult = 'inpt';

class InputAlert : public BAlert {
public:
	/*! An alert titled `prompt` that shows `prompt` above a field labelled
		`label` holding `initialText` (may be null), typed out of sight
		when `hideTyping` is set, with buttons `button0`..`button2` (null
		for fewer). */
							InputAlert(const char* prompt, const char* label,
								const char* initialText, bool hideTyping,
								const char* button0, const char* button1,
								const char* button2, button_width width,
								alert_type type);
							InputAlert(const char* prompt, const char* label,
								const char* initialText, bool hideTyping,
								const char* button0, const char* button1,
								const char* button2, button_width width,
								button_spacing spacing, alert_type type);
	virtual					~InputAlert();

	/*! Shows the alert and returns its 'inpt' result once a button was
		pressed or the alert closed. `parent` (may be null) keeps
		repainting meanwhile when it is the calling thread's window. */
	BMessage				GetInput(BWindow* parent);

	//! The field, for limits, selection and shortcuts before GetInput().
	BTextControl*			TextControl() const;
	//! The view showing the prompt ("_txtview_").
	BTextView*				TextView() const;

	virtual void			MessageReceived(BMessage* message);
	//! Ends a waiting GetInput() (without a button: index -1) and quits.
	virtual void			Quit();
	//! The layout is fixed: nothing moves when the alert is resized.
	virtual void			FrameResized(float width, float height);

private:
	//! Where GetInput() waits for the answer; owned by the waiting caller.
	struct Answer {
		sem_id				done;
		int32				buttonIndex;
		BString				text;
	};

			void			_Build(const char* prompt, const char* label,
								const char* initialText, bool hideTyping);
			void			_ButtonPressed(int32 index);
			void			_HandOver();

	BTextControl*			fTextControl;
	BTextView*				fPromptView;
	BButton*				fLastButton;
	BString					fResultText;
	bool					fDone;
	int32					fButtonIndex;
	Answer*					fAnswer;
};

#endif // _INPUT_ALERT_H
