/*
 * A modal window with an icon, wrapped text and up to three buttons, laid out once by _Init, which
 * also sizes the window. Each button sends B_ALERT_BUTTON_PRESSED with its index, and shortcut
 * keys press buttons in DispatchMessage. MessageReceived passes the index to _Finish, which
 * reports it once: through fResult for the blocking Go(), or through the invoker for
 * Go(BInvoker*). Closing without a button reports -1 to an invoker from QuitRequested, and the
 * blocking Go() returns -1 because its result starts there. The destructor releases the semaphore
 * the blocking Go() waits on.
 */
#include <interface/Alert.h>

#include <app/Invoker.h>
#include <app/Message.h>
#include <interface/AlertIconView.h>
#include <interface/Button.h>
#include <interface/DisplayBackend.h>
#include <interface/ModalWait.h>
#include <interface/TextView.h>

#include <algorithm>
#include <math.h>
#include <string.h>

using namespace BPrivate;

namespace {

const float kWidth = 340;
const float kMargin = 12;
const float kIconSize = 32;
const float kButtonGap = 8;
const float kUsualButtonWidth = 75;

const char* const kButtonNames[3] = { "_b0_", "_b1_", "_b2_" };

} // namespace


// Delegates with even spacing.
BAlert::BAlert(const char* title, const char* text, const char* button0,
	const char* button1, const char* button2, button_width width,
	alert_type type)
	:
	BAlert(title, text, button0, button1, button2, width, B_EVEN_SPACING,
		type)
{
}


// The window starts 340 wide with a height that is only a placeholder; _Init resizes it. fDone of
// -1 means no blocking caller is waiting.
BAlert::BAlert(const char* title, const char* text, const char* button0,
	const char* button1, const char* button2, button_width width,
	button_spacing spacing, alert_type type)
	:
	BWindow(BRect(0, 0, kWidth - 1, 99), title, B_MODAL_WINDOW,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	fButtons{ nullptr, nullptr, nullptr },
	fKeys{ 0, 0, 0 },
	fTextView(nullptr),
	fType(type),
	fInvoker(nullptr),
	fDone(-1),
	fResult(nullptr),
	fFinished(false)
{
	DisplayBackend::Default()->SetWindowKind(this, kDialogWindow);
	_Init(text, button0, button1, button2, width, spacing);
}


BAlert::~BAlert()
{
	// The alert owns the invoker given to Go(BInvoker*) and deletes it here.
	delete fInvoker;
	// Go() returns once the alert is gone.
	if (fDone >= 0)
		release_sem(fDone);
}


int32
BAlert::Go()
{
	// Stays -1 unless _Finish writes a button index through fResult before the window goes away.
	int32 result = -1;
	sem_id done = create_sem(0, "alert done");
	if (done < 0) {
		// Without a semaphore the alert is quit without being shown; Quit() needs the window
		// locked.
		Lock();
		Quit();
		return -1;
	}
	fDone = done;
	fResult = &result;
	Show();
	// Returns when the destructor releases the semaphore. By then _Finish has written into
	// `result` on this stack, since _Finish sets fResult before calling Quit().
	wait_repainting(done);
	delete_sem(done);
	return result;
}


status_t
BAlert::Go(BInvoker* invoker)
{
	// No semaphore is made; a later button press or close reports through the invoker.
	fInvoker = invoker;
	Show();
	return B_OK;
}


void
BAlert::SetShortcut(int32 index, char key)
{
	// Indices outside 0..2 are ignored. A key of 0 never matches, because DispatchMessage looks
	// only at non-empty key strings.
	if (index >= 0 && index < 3)
		fKeys[index] = key;
}


char
BAlert::Shortcut(int32 index) const
{
	return index >= 0 && index < 3 ? fKeys[index] : 0;
}


BButton*
BAlert::ButtonAt(int32 index) const
{
	return index >= 0 && index < 3 ? fButtons[index] : nullptr;
}


BTextView*
BAlert::TextView() const
{
	return fTextView;
}


alert_type
BAlert::Type() const
{
	return fType;
}


void
BAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Only key strings of exactly one byte are checked, so a multi-byte character never presses a
	// button. The first enabled button in index order whose key matches is invoked, and the key
	// goes no further. Anything else gets normal dispatch.
	if (message->what == B_KEY_DOWN) {
		const char* bytes = nullptr;
		if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr
			&& bytes[0] != '\0' && bytes[1] == '\0') {
			for (int32 i = 0; i < 3; i++) {
				if (fButtons[i] != nullptr && fKeys[i] == bytes[0]
					&& fButtons[i]->IsEnabled()) {
					fButtons[i]->Invoke();
					return;
				}
			}
		}
	}
	BWindow::DispatchMessage(message, handler);
}


void
BAlert::MessageReceived(BMessage* message)
{
	if (message->what == B_ALERT_BUTTON_PRESSED) {
		int32 which;
		// A message whose "which" is missing, out of range or names an absent button is dropped
		// without reaching BWindow.
		if (message->FindInt32("which", &which) == B_OK && which >= 0
			&& which < 3 && fButtons[which] != nullptr) {
			_Finish(which);
		}
		return;
	}
	BWindow::MessageReceived(message);
}


bool
BAlert::QuitRequested()
{
	// Closed without a button: an asynchronous caller hears -1.
	if (!fFinished && fInvoker != nullptr) {
		fFinished = true;
		BMessage copy(fInvoker->Message() != nullptr
			? *fInvoker->Message() : BMessage());
		copy.AddInt32("which", -1);
		fInvoker->Invoke(&copy);
	}
	return true;
}


void
BAlert::FrameResized(float width, float height)
{
	BWindow::FrameResized(width, height);
}


void
BAlert::_Init(const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, button_spacing spacing)
{
	// The background view fills the window and carries the panel colour behind every child.
	BView* background = new BView(Bounds(), "_bg_", B_FOLLOW_ALL,
		B_WILL_DRAW);
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	background->SetViewColor(panel);
	AddChild(background);

	float textLeft = kMargin;
	float contentBottom = kMargin;
	// B_EMPTY_ALERT gets no icon and its text starts at the margin; otherwise the text starts at
	// 12 + 32 + 12 = 56.
	if (fType != B_EMPTY_ALERT) {
		BRect iconFrame(kMargin, kMargin, kMargin + kIconSize - 1,
			kMargin + kIconSize - 1);
		background->AddChild(new AlertIconView(iconFrame, fType));
		textLeft = iconFrame.right + 1 + kMargin;
		contentBottom = iconFrame.bottom + 1;
	}

	// Buttons, from the labels given; a null label means no such button.
	const char* labels[3] = { button0, button1, button2 };
	float widths[3] = { 0, 0, 0 };
	float buttonHeight = 0;
	float widest = 0;
	for (int32 i = 0; i < 3; i++) {
		if (labels[i] == nullptr)
			continue;
		// Each button's message carries its own index, which MessageReceived later reads.
		BMessage* message = new BMessage(B_ALERT_BUTTON_PRESSED);
		message->AddInt32("which", i);
		fButtons[i] = new BButton(BRect(0, 0, 9, 9), kButtonNames[i],
			labels[i], message, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM,
			B_WILL_DRAW | B_NAVIGABLE);
		// buttonHeight ends up as the preferred height of the last button created; all buttons
		// share it.
		fButtons[i]->GetPreferredSize(&widths[i], &buttonHeight);
		// The usual width is at least 75; B_WIDTH_FROM_WIDEST then gives every button the widest
		// width, and B_WIDTH_FROM_LABEL keeps each preferred width.
		if (width == B_WIDTH_AS_USUAL)
			widths[i] = std::max(widths[i], kUsualButtonWidth);
		widest = std::max(widest, widths[i]);
	}
	if (width == B_WIDTH_FROM_WIDEST) {
		for (int32 i = 0; i < 3; i++) {
			if (fButtons[i] != nullptr)
				widths[i] = widest;
		}
	}
	// One gap is counted per button. Two 75-wide buttons give 2 × 83 = 166, plus 24 of margins is
	// 190, so the window stays 340 wide; offset spacing adds 16 more.
	float buttonsWidth = 0;
	for (int32 i = 0; i < 3; i++) {
		if (fButtons[i] != nullptr)
			buttonsWidth += widths[i] + kButtonGap;
	}
	float windowWidth = std::max(kWidth, buttonsWidth + 2 * kMargin
		+ (spacing == B_OFFSET_SPACING ? 2 * kButtonGap : 0));

	// Starts 10 high; the text view is resized to its lines below.
	BRect textFrame(textLeft, kMargin, windowWidth - kMargin - 1,
		kMargin + 9);
	fTextView = new BTextView(textFrame, "_tv_",
		textFrame.OffsetToCopy(0, 0), B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_WILL_DRAW);
	fTextView->SetViewColor(panel);
	fTextView->SetLowColor(panel);
	fTextView->SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	fTextView->SetWordWrap(true);
	fTextView->SetText(text);
	// For example, 3 wrapped lines of height 15 give 45.
	float textHeight = fTextView->CountLines() * fTextView->LineHeight();
	fTextView->ResizeTo(textFrame.Width(), textHeight - 1);
	fTextView->SetTextRect(BRect(0, 0, textFrame.Width(), textHeight - 1));
	background->AddChild(fTextView);
	// The content ends at the lower of the icon's bottom and the text's bottom.
	contentBottom = std::max(contentBottom, kMargin + textHeight);

	float buttonTop = contentBottom + kMargin;
	float windowHeight = buttonTop + buttonHeight + kMargin;
	// The new size is one less than the width and height, as BRect sizes are.
	ResizeTo(windowWidth - 1, windowHeight - 1);

	// Right to left from the right edge; with offset spacing the leftmost
	// button stands alone at the left.
	float right = windowWidth - kMargin;
	BButton* last = nullptr;
	// Buttons are placed from index 2 down, each one gap left of the previous. `first` is true for
	// the leftmost button. With offset spacing that button moves to the left margin, unless it is
	// the only button.
	for (int32 i = 2; i >= 0; i--) {
		if (fButtons[i] == nullptr)
			continue;
		float left = right - widths[i];
		bool first = true;
		for (int32 j = 0; j < i; j++)
			first = first && fButtons[j] == nullptr;
		if (spacing == B_OFFSET_SPACING && first && last != nullptr)
			left = kMargin;
		fButtons[i]->MoveTo(left, buttonTop);
		fButtons[i]->ResizeTo(widths[i] - 1, buttonHeight - 1);
		background->AddChild(fButtons[i]);
		// The first button placed, the rightmost, becomes the default.
		if (last == nullptr)
			fButtons[i]->MakeDefault(true);
		last = fButtons[i];
		right = left - kButtonGap;
	}
	// Centred only after the final size is known.
	CenterOnScreen();
}


void
BAlert::_Finish(int32 which)
{
	// A second press, for example by a repeated key, is ignored once a result has been reported.
	if (fFinished)
		return;
	fFinished = true;
	if (fResult != nullptr)
		*fResult = which;
	if (fInvoker != nullptr) {
		BMessage copy(fInvoker->Message() != nullptr
			? *fInvoker->Message() : BMessage());
		copy.AddInt32("which", which);
		fInvoker->Invoke(&copy);
	}
	// Quitting destroys the window, and its destructor wakes a blocking Go().
	Quit();
}
