/*
 * The name-asking alert on the headless display: which button it enables
 * while the field is empty, what GetInput() hands back for each way of
 * answering, the caller's window repainting meanwhile, and its layout.
 */
#include <platform/interface/tests/ControlsTestSupport.h>

#include <toolkit/InputAlert.h>

#include <interface/Button.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>

#include <testing/WaitUntil.h>

#include <atomic>
#include <functional>
#include <thread>


namespace {

const char kEnter[] = { B_ENTER, 0 };
const char kEscape[] = { B_ESCAPE, 0 };
const char kBackspace[] = { B_BACKSPACE, 0 };


/*! Waits for the alert that `made` names to be the active window, drawn.
	Only pointers are compared: an alert of an earlier case may be gone. */
InputAlert*
wait_for_input_alert(const std::atomic<InputAlert*>& made)
{
	InputAlert* shown = nullptr;
	wait_until([&] {
		InputAlert* alert = made;
		if (alert != nullptr && HeadlessDisplay::ActiveWindow() == alert
			&& HeadlessDisplay::Sync(alert) == B_OK) {
			shown = alert;
		}
		return shown != nullptr;
	});
	return shown;
}


BPoint
middle_of(BView* view)
{
	BRect frame = view->ConvertToScreen(view->Bounds());
	return BPoint(floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2));
}


//! Waits until the alert handled the keys and the messages they caused.
void
settle(InputAlert* alert)
{
	HeadlessDisplay::Sync(alert);
	HeadlessDisplay::Sync(alert);
}


//! Whether the alert's button `index` is enabled now.
bool
button_enabled(InputAlert* alert, int32 index)
{
	settle(alert);
	alert->Lock();
	bool enabled = alert->ButtonAt(index)->IsEnabled();
	alert->Unlock();
	return enabled;
}


//! GetInput() of a "Cancel"/"Ok" name question, on a thread of its own.
class Question {
public:
	explicit Question(const char* initialText,
		std::function<void(InputAlert*)> prepare = nullptr)
	{
		fThread = std::thread([this, initialText, prepare] {
			InputAlert* alert = new InputAlert("Rename : disc.iso",
				"New Name:", initialText, false, "Cancel", "Ok", nullptr,
				B_WIDTH_AS_USUAL, B_INFO_ALERT);
			if (prepare)
				prepare(alert);
			fAlert = alert;
			fResult = alert->GetInput(nullptr);
			fAnswered = true;
		});
	}

	~Question()
	{
		if (fThread.joinable())
			fThread.join();
	}

	BMessage Result()
	{
		fThread.join();
		return fResult;
	}

	bool Answered() const { return fAnswered; }

	//! The alert once it is shown.
	InputAlert* WaitForAlert() { return wait_for_input_alert(fAlert); }

private:
	std::atomic<InputAlert*> fAlert { nullptr };
	std::thread			fThread;
	BMessage			fResult;
	std::atomic<bool>	fAnswered { false };
};


//! A window that asks for a name from its own thread.
class AskingWindow : public ControlWindow {
public:
	virtual void MessageReceived(BMessage* message)
	{
		if (message->what == 'ask ') {
			// Drawn only if the window repaints while GetInput() waits.
			view->Invalidate();
			InputAlert* alert = new InputAlert("Enter new folder name",
				"Name", nullptr, false, "Ok", nullptr, nullptr,
				B_WIDTH_AS_USUAL, B_INFO_ALERT);
			made = alert;
			BMessage result = alert->GetInput(this);
			answer = result.GetInt32("button_index", -2);
			return;
		}
		ControlWindow::MessageReceived(message);
	}

	DrawCountingView* view = nullptr;
	std::atomic<InputAlert*> made { nullptr };
	std::atomic<int32> answer { -2 };
};

} // namespace


TEST(ToolkitInputAlert, LastButtonIsEnabledOnlyWithText)
{
	struct Case {
		const char*	initialText;
		bool		enabledAtStart;
	};
	for (const Case& test : {
			Case { nullptr, false },
			Case { "", false },
			Case { "disc.iso", true } }) {
		SCOPED_TRACE(test.initialText == nullptr ? "null" : test.initialText);
		Question question(test.initialText);
		InputAlert* alert = question.WaitForAlert();
		ASSERT_NE(alert, nullptr);
		EXPECT_TRUE(button_enabled(alert, 0));
		EXPECT_EQ(button_enabled(alert, 1), test.enabledAtStart);

		// The field has the focus: typing goes there. An emptied field
		// disables the button again, and Enter cannot press it then.
		if (!test.enabledAtStart) {
			HeadlessDisplay::PressKey(kEnter);
			HeadlessDisplay::Sync(alert);
			EXPECT_FALSE(question.Answered()) << "Enter pressed a dead button";
		}
		HeadlessDisplay::TypeText("x");
		EXPECT_TRUE(button_enabled(alert, 1));
		alert->Lock();
		alert->TextControl()->TextView()->SelectAll();
		alert->Unlock();
		HeadlessDisplay::PressKey(kBackspace);
		EXPECT_FALSE(button_enabled(alert, 1));
		alert->PostMessage(B_QUIT_REQUESTED);
		EXPECT_EQ(question.Result().GetInt32("button_index", -2), -1);
	}
}


TEST(ToolkitInputAlert, GetInputHandsBackTheButtonAndTheText)
{
	enum Way { kByOk, kByCancel, kByEnter, kByEscape, kByClosing };
	struct Case {
		const char*	name;
		Way			way;
		int32		index;
		const char*	text;
	};
	// Closing the alert any other way than by a button answers -1 and no
	// text, so callers take it as a cancel.
	for (const Case& test : {
			Case { "click Ok", kByOk, 1, "Track 01" },
			Case { "click Cancel", kByCancel, 0, "Track 01" },
			Case { "Enter", kByEnter, 1, "Track 01" },
			Case { "Escape", kByEscape, 0, "Track 01" },
			Case { "closed", kByClosing, -1, "" } }) {
		SCOPED_TRACE(test.name);
		Question question(nullptr, [](InputAlert* alert) {
			alert->SetShortcut(0, B_ESCAPE);
		});
		InputAlert* alert = question.WaitForAlert();
		ASSERT_NE(alert, nullptr);
		HeadlessDisplay::TypeText("Track 01");
		settle(alert);
		switch (test.way) {
			case kByOk:
			case kByCancel:
			{
				alert->Lock();
				BPoint where = middle_of(alert->ButtonAt(
					test.way == kByOk ? 1 : 0));
				alert->Unlock();
				HeadlessDisplay::Click(where);
				break;
			}
			case kByEnter:
				HeadlessDisplay::PressKey(kEnter);
				break;
			case kByEscape:
				HeadlessDisplay::PressKey(kEscape);
				break;
			case kByClosing:
				alert->PostMessage(B_QUIT_REQUESTED);
				break;
		}
		BMessage result = question.Result();
		EXPECT_EQ(result.what, kInputAlertResult);
		EXPECT_EQ(result.GetInt32("button_index", -2), test.index);
		EXPECT_STREQ(result.GetString("input_field", "(none)"), test.text);
	}
}


TEST(ToolkitInputAlert, PlatformButtonMessageTakesNoText)
{
	Question question("kept");
	InputAlert* alert = question.WaitForAlert();
	ASSERT_NE(alert, nullptr);
	BMessage pressed(B_ALERT_BUTTON_PRESSED);
	pressed.AddInt32("which", 1);
	alert->PostMessage(&pressed);
	BMessage result = question.Result();
	EXPECT_EQ(result.GetInt32("button_index", -2), 1);
	EXPECT_STREQ(result.GetString("input_field", "(none)"), "");
}


TEST(ToolkitInputAlert, HiddenTypingAndFieldLimitsApply)
{
	Question question(nullptr, [](InputAlert* alert) {
		BTextView* field = alert->TextControl()->TextView();
		EXPECT_FALSE(field->IsTypingHidden());
		for (char c : { '/', '*', '?', '\\' })
			field->DisallowChar(c);
		field->SetMaxBytes(8);
	});
	InputAlert* alert = question.WaitForAlert();
	ASSERT_NE(alert, nullptr);
	HeadlessDisplay::TypeText("a/b*c?d\\efghijk");
	// The button is enabled by the field's message, which follows the keys.
	settle(alert);
	HeadlessDisplay::PressKey(kEnter);
	EXPECT_STREQ(question.Result().GetString("input_field", ""), "abcdefgh");

	InputAlert* secret = new InputAlert("Password", "Password:", nullptr,
		true, "Cancel", "Ok", nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	EXPECT_TRUE(secret->TextControl()->TextView()->IsTypingHidden());
	secret->Lock();
	secret->Quit();
}


TEST(ToolkitInputAlert, CallerWindowRepaintsWhileWaiting)
{
	AskingWindow* window = new AskingWindow();
	window->view = new DrawCountingView();
	window->AddChild(window->view);
	ShownWindow shown(window);
	int32 before = window->view->draws;
	window->PostMessage('ask ');
	InputAlert* alert = wait_for_input_alert(window->made);
	ASSERT_NE(alert, nullptr);
	EXPECT_TRUE(wait_until([&] { return window->view->draws > before; }));
	EXPECT_EQ(window->answer, -2);
	HeadlessDisplay::TypeText("new");
	settle(alert);
	HeadlessDisplay::PressKey(kEnter);
	EXPECT_TRUE(wait_until([&] { return window->answer != -2; }));
	EXPECT_EQ(window->answer, 0);
}


TEST(ToolkitInputAlert, PromptFieldAndButtonsStackDownwards)
{
	InputAlert* alert = new InputAlert("First line\nSecond line\nThird",
		"File Name:", "main.cpp", false, "Cancel", "OK", nullptr,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	ShownWindow shown(alert);
	alert->Lock();
	BTextView* prompt = dynamic_cast<BTextView*>(alert->FindView("_txtview_"));
	BTextControl* field = dynamic_cast<BTextControl*>(
		alert->FindView("_textInput_"));
	ASSERT_NE(prompt, nullptr);
	ASSERT_NE(field, nullptr);
	EXPECT_EQ(alert->TextView(), prompt);
	EXPECT_EQ(alert->TextControl(), field);
	// The alert's own text view is gone.
	EXPECT_EQ(alert->FindView("_tv_"), nullptr);
	EXPECT_FALSE(prompt->IsEditable());
	EXPECT_STREQ(prompt->Text(), "First line\nSecond line\nThird");
	EXPECT_FLOAT_EQ(prompt->Bounds().Height(), 3 * prompt->LineHeight() + 6);
	EXPECT_FLOAT_EQ(field->Divider(), field->StringWidth("File Name:") + 10);
	EXPECT_TRUE(field->TextView()->IsFocus());
	BRect promptFrame = prompt->Frame();
	BRect fieldFrame = field->Frame();
	BRect okFrame = alert->ButtonAt(1)->Frame();
	BRect bounds = alert->Bounds();
	alert->Unlock();

	EXPECT_FLOAT_EQ(fieldFrame.top, promptFrame.bottom + 5);
	EXPECT_FLOAT_EQ(fieldFrame.right, okFrame.right);
	EXPECT_GT(okFrame.top, fieldFrame.bottom);
	EXPECT_LE(okFrame.bottom, bounds.bottom);

	// The field shows its text on the document colour.
	std::unique_ptr<BBitmap> picture = shown.Capture();
	ASSERT_NE(picture, nullptr);
	BRect inside(fieldFrame.right - 12, fieldFrame.top + 5,
		fieldFrame.right - 6, fieldFrame.bottom - 5);
	EXPECT_TRUE(any_pixel_near(picture.get(), inside,
		ui_color(B_DOCUMENT_BACKGROUND_COLOR), 4));
}
