/*
 * Asks for one line of text in an alert and hands the answer to a caller blocked in GetInput().
 * _Build() swaps the alert's prompt view for its own, adds the field under it and gives each
 * button its own message code, so a click reaches _ButtonPressed() and not BAlert's handling.
 * _ButtonPressed() and Quit() both pass the result through _HandOver(), which fills the caller's
 * Answer once and releases its semaphore. The caller then builds the 'inpt' message from that
 * copy, not from the alert, which deletes itself when it quits.
 */
#include "InputAlert.h"

#include <interface/Button.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>

#include <algorithm>
#include <string.h>


namespace {

const uint32 kButtonPressed[3] = { '_b0_', '_b1_', '_b2_' };
const uint32 kInputModified = '_ip_';
const char* const kButtonNames[3] = { "_b0_", "_b1_", "_b2_" };

// Room beside the prompt, and the field's right edge without buttons.
const float kPromptMargin = 120;
const float kFieldRightWithoutButtons = 200;
// How often a waiting caller's window repaints.
const bigtime_t kRepaintInterval = 20000;

} // namespace


InputAlert::InputAlert(const char* prompt, const char* label,
	const char* initialText, bool hideTyping, const char* button0,
	const char* button1, const char* button2, button_width width,
	alert_type type)
	:
	InputAlert(prompt, label, initialText, hideTyping, button0, button1,
		button2, width, B_EVEN_SPACING, type)
{
}


InputAlert::InputAlert(const char* prompt, const char* label,
	const char* initialText, bool hideTyping, const char* button0,
	const char* button1, const char* button2, button_width width,
	button_spacing spacing, alert_type type)
	:
	BAlert(prompt, "\n\n", button0, button1, button2, width, spacing, type),
	fTextControl(nullptr),
	fPromptView(nullptr),
	fLastButton(nullptr),
	fDone(false),
	fButtonIndex(-1),
	fAnswer(nullptr)
{
	_Build(prompt, label, initialText, hideTyping);
}


InputAlert::~InputAlert()
{
}


BMessage
InputAlert::GetInput(BWindow* parent)
{
	// The Answer lives on this stack frame; buttonIndex starts at -1, so a failed semaphore still
	// returns index -1.
	Answer answer { create_sem(0, "input alert answer"), -1, BString() };
	if (answer.done >= 0) {
		fDone = false;
		fAnswer = &answer;
		Show();
		status_t status;
		// Waits in 20 ms slices (bigtime_t counts microseconds) so that a caller blocking its own
		// window's thread still lets that window repaint; an interrupted wait is simply retried.
		while ((status = acquire_sem_etc(answer.done, 1, B_RELATIVE_TIMEOUT,
				kRepaintInterval)) == B_TIMED_OUT || status == B_INTERRUPTED) {
			if (parent != nullptr)
				parent->UpdateIfNeeded();
		}
		delete_sem(answer.done);
	} else if (Lock()) {
		// Without a semaphore nobody could wait for the alert.
		Quit();
	}

	BMessage result(kInputAlertResult);
	result.AddInt32("button_index", answer.buttonIndex);
	result.AddString("input_field", answer.text);
	return result;
}


BTextControl*
InputAlert::TextControl() const
{
	return fTextControl;
}


BTextView*
InputAlert::TextView() const
{
	return fPromptView;
}


void
InputAlert::MessageReceived(BMessage* message)
{
	// Only the codes set by _Build() match here; each one takes the text and ends the alert.
	for (int32 i = 0; i < 3; i++) {
		if (message->what == kButtonPressed[i]) {
			_ButtonPressed(i);
			return;
		}
	}
	switch (message->what) {
		case kInputModified:
			// Keeps the highest-numbered button disabled while the field is empty, as _Build()
			// first set it.
			if (fLastButton != nullptr)
				fLastButton->SetEnabled(fTextControl->Text()[0] != '\0');
			break;
		case B_ALERT_BUTTON_PRESSED:
		{
			// The alert closes itself; the text is not taken on this path.
			int32 which;
			if (message->FindInt32("which", &which) == B_OK)
				fButtonIndex = which;
			BAlert::MessageReceived(message);
			break;
		}
		default:
			BAlert::MessageReceived(message);
			break;
	}
}


void
InputAlert::Quit()
{
	// A close without a button hands over the current fButtonIndex and fResultText; after
	// _ButtonPressed() fAnswer is already null, so nothing is handed over twice.
	fDone = true;
	_HandOver();
	BAlert::Quit();
}


void
InputAlert::FrameResized(float /*width*/, float /*height*/)
{
}


void
InputAlert::_Build(const char* prompt, const char* label,
	const char* initialText, bool hideTyping)
{
	if (prompt == nullptr)
		prompt = "";
	if (label == nullptr)
		label = "";

	// Measure the prompt as the alert's own text view lays it out.
	BTextView* alertText = BAlert::TextView();
	BView* background = alertText->Parent();
	alertText->SetText(prompt);
	int32 lines = alertText->CountLines();
	// The height of the laid-out lines plus a small margin: two lines of 14 give 34.
	float promptHeight = lines * alertText->LineHeight() + 6;
	float widestLine = 0;
	for (int32 line = 0; line < lines; line++) {
		int32 start = alertText->OffsetAtLine(line);
		int32 end = alertText->OffsetAtLine(line + 1);
		while (end > start && alertText->Text()[end - 1] == '\n')
			end--;
		widestLine = std::max(widestLine,
			alertText->StringWidth(alertText->Text() + start, end - start));
	}
	float wholeWidth = alertText->StringWidth(prompt);
	float promptWidth = std::max(widestLine, wholeWidth);
	// When the prompt measured as one string is wider than its widest laid-out line, the alert's
	// text view is widened to that width plus the margin before the whole alert is resized.
	if (wholeWidth > widestLine) {
		alertText->ResizeBy(promptWidth + kPromptMargin
			- alertText->Bounds().Width(), 0);
	}
	ResizeTo(promptWidth + kPromptMargin, Bounds().Height());

	// The prompt gets a plain view of its own in place of the alert's.
	BRect oldFrame = alertText->Frame();
	// The old view is measured first and only then deleted; its frame places the new view.
	background->RemoveChild(alertText);
	delete alertText;

	fPromptView = new BTextView(BRect(oldFrame.left, oldFrame.top,
			oldFrame.right, oldFrame.top + promptHeight), "_txtview_",
		BRect(0, 0, oldFrame.right, oldFrame.top + promptHeight),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	fPromptView->MakeEditable(false);
	fPromptView->SetViewColor(background->ViewColor());
	fPromptView->SetLowColor(background->ViewColor());
	fPromptView->SetText(prompt);
	background->AddChild(fPromptView);
	fPromptView->ResizeTo(promptWidth + kPromptMargin + 2, promptHeight);

	// The buttons report themselves by their own codes.
	float fieldRight = kFieldRightWithoutButtons;
	for (int32 i = 0; i < 3; i++) {
		BButton* button = dynamic_cast<BButton*>(
			background->FindView(kButtonNames[i]));
		if (button == nullptr)
			continue;
		button->SetMessage(new BMessage(kButtonPressed[i]));
		// After the loop this is the highest-numbered button present, and its right edge bounds
		// the field.
		fLastButton = button;
	}
	if (fLastButton != nullptr)
		fieldRight = fLastButton->Frame().right;
	fButtonIndex = -1;

	BRect promptFrame = fPromptView->Frame();
	// Starts with zero height; the control's preferred height sets the height below.
	BRect fieldFrame(promptFrame.left, promptFrame.bottom + 5, fieldRight,
		promptFrame.bottom + 5);
	fTextControl = new BTextControl(fieldFrame, "_textInput_", label,
		nullptr, nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	float preferredWidth;
	float preferredHeight;
	fTextControl->GetPreferredSize(&preferredWidth, &preferredHeight);
	fTextControl->ResizeTo(fieldFrame.Width(), preferredHeight);
	// Leaves room for the label plus 10 before the editable part begins.
	fTextControl->SetDivider(fTextControl->StringWidth(label) + 10);
	fTextControl->SetModificationMessage(new BMessage(kInputModified));
	fTextControl->TextView()->HideTyping(hideTyping);
	if (initialText != nullptr)
		fTextControl->SetText(initialText);
	background->AddChild(fTextControl);

	if ((initialText == nullptr || initialText[0] == '\0')
		&& fLastButton != nullptr) {
		fLastButton->SetEnabled(false);
	}

	float buttonHeight = fLastButton != nullptr
		? fLastButton->Bounds().Height() : 0;
	// Grows the alert by the field's height and one button's height so both fit below the prompt.
	ResizeBy(0, fTextControl->Bounds().Height() + buttonHeight);

	fTextControl->MakeFocus(true);
}


void
InputAlert::_ButtonPressed(int32 index)
{
	// The text is copied now, while the control still exists; the quit request later deletes the
	// alert.
	fButtonIndex = index;
	fResultText = fTextControl->Text();
	fDone = true;
	_HandOver();
	PostMessage(B_QUIT_REQUESTED);
}


void
InputAlert::_HandOver()
{
	if (fAnswer == nullptr)
		return;
	fAnswer->buttonIndex = fButtonIndex;
	fAnswer->text = fResultText;
	// The waiting caller owns the answer: it is not touched after this.
	sem_id done = fAnswer->done;
	fAnswer = nullptr;
	release_sem(done);
}
