/*
 * Alerts on the headless display: the index Go() returns for clicks,
 * Enter and shortcut keys, the message Go(invoker) sends, the caller's
 * window repainting while it waits, and the alert's layout.
 */
#include "ControlsTestSupport.h"

#include <app/Invoker.h>
#include <interface/Alert.h>
#include <interface/Button.h>
#include <interface/TextView.h>

#include <atomic>
#include <thread>


namespace {

//! The screen middle of `alert`'s button `index`.
BPoint
button_point(BAlert* alert, int32 index)
{
	alert->Lock();
	BButton* button = alert->ButtonAt(index);
	BRect frame = button->ConvertToScreen(button->Bounds());
	alert->Unlock();
	return BPoint(floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2));
}


//! Runs Go() of a new three-button alert on its own thread.
class AlertRun {
public:
	AlertRun(char cancelKey = 0)
	{
		// A window belongs to the thread that made it until it is shown.
		fThread = std::thread([this, cancelKey] {
			BAlert* alert = new BAlert("Question", "Replace the file?",
				"Cancel", "Keep both", "Replace");
			if (cancelKey != 0)
				alert->SetShortcut(0, cancelKey);
			fResult = alert->Go();
		});
	}

	int32 Result()
	{
		fThread.join();
		return fResult;
	}

private:
	std::thread			fThread;
	std::atomic<int32>	fResult { -2 };
};


class CountingView : public BView {
public:
	CountingView()
		:
		BView(BRect(0, 0, 49, 49), "counting", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	virtual void Draw(BRect) { draws++; }

	std::atomic<int32> draws { 0 };
};


//! A window that asks an alert from its own thread.
class AskingWindow : public ControlWindow {
public:
	virtual void MessageReceived(BMessage* message)
	{
		if (message->what == 'ask ') {
			// Drawn only if the window repaints while Go() waits.
			view->Invalidate();
			answer = (new BAlert("Ask", "Go on?", "No", "Yes"))->Go();
			return;
		}
		ControlWindow::MessageReceived(message);
	}

	CountingView* view = nullptr;
	std::atomic<int32> answer { -2 };
};

} // namespace


TEST(InterfaceAlert, GoReturnsTheIndexOfThePressedButton)
{
	const char enter[] = { B_ENTER, 0 };
	const char escape[] = { B_ESCAPE, 0 };
	struct Case {
		const char*	name;
		char		cancelKey;
		int32		expected;
	};
	// Clicked buttons count from 0 at the left; Enter presses the
	// rightmost (the default); a shortcut presses its own button.
	for (const Case& test : {
			Case { "click", 0, 1 },
			Case { "enter", 0, 2 },
			Case { "escape", B_ESCAPE, 0 },
			Case { "unbound escape", 0, -1 } }) {
		SCOPED_TRACE(test.name);
		AlertRun run(test.cancelKey);
		BAlert* alert = wait_for_alert();
		ASSERT_NE(alert, nullptr);
		if (strcmp(test.name, "click") == 0)
			HeadlessDisplay::Click(button_point(alert, 1));
		else if (strcmp(test.name, "enter") == 0)
			HeadlessDisplay::PressKey(enter);
		else if (strcmp(test.name, "escape") == 0)
			HeadlessDisplay::PressKey(escape);
		else {
			// Escape without a shortcut does nothing; closing the alert
			// answers -1.
			HeadlessDisplay::PressKey(escape);
			HeadlessDisplay::Sync(alert);
			alert->PostMessage(B_QUIT_REQUESTED);
		}
		EXPECT_EQ(run.Result(), test.expected);
	}
}


TEST(InterfaceAlert, GoWithAnInvokerSendsWhich)
{
	ControlWindow* window = new ControlWindow();
	ShownWindow shown(window);
	BAlert* alert = new BAlert("Info", "Done.", "Show", "OK", nullptr,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	EXPECT_EQ(alert->Go(new BInvoker(new BMessage('alrt'), window)), B_OK);
	ASSERT_EQ(wait_for_alert(), alert);
	HeadlessDisplay::Click(button_point(alert, 0));
	std::vector<Sent> sent;
	wait_until([&] {
		shown.Sync();
		sent = window->Take();
		return !sent.empty();
	});
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].what, (uint32)'alrt');
}


TEST(InterfaceAlert, CallerWindowRepaintsWhileWaiting)
{
	AskingWindow* window = new AskingWindow();
	window->view = new CountingView();
	window->AddChild(window->view);
	ShownWindow shown(window);
	int32 before = window->view->draws;
	window->PostMessage('ask ');
	BAlert* alert = wait_for_alert();
	ASSERT_NE(alert, nullptr);
	EXPECT_TRUE(wait_until([&] { return window->view->draws > before; }));
	EXPECT_EQ(window->answer, -2);
	HeadlessDisplay::Click(button_point(alert, 1));
	EXPECT_TRUE(wait_until([&] { return window->answer != -2; }));
	EXPECT_EQ(window->answer, 1);
}


TEST(InterfaceAlert, LaysOutNamedButtonsTextAndIcon)
{
	BAlert* alert = new BAlert("Stop", "The disc could not be written. "
		"Check the drive and try again with a slower speed.", "Cancel",
		"Try again", nullptr, B_WIDTH_FROM_WIDEST, B_OFFSET_SPACING,
		B_STOP_ALERT);
	ShownWindow shown(alert);
	alert->Lock();
	BButton* cancel = dynamic_cast<BButton*>(alert->FindView("_b0_"));
	BButton* retry = dynamic_cast<BButton*>(alert->FindView("_b1_"));
	ASSERT_NE(cancel, nullptr);
	ASSERT_NE(retry, nullptr);
	EXPECT_EQ(alert->FindView("_b2_"), nullptr);
	EXPECT_EQ(alert->ButtonAt(2), nullptr);
	EXPECT_EQ(alert->DefaultButton(), retry);
	BRect cancelFrame = cancel->ConvertToScreen(cancel->Bounds());
	BRect retryFrame = retry->ConvertToScreen(retry->Bounds());
	BTextView* text = alert->TextView();
	EXPECT_FALSE(text->IsEditable());
	EXPECT_GT(text->CountLines(), 1);
	BRect textFrame = text->ConvertToScreen(text->Bounds());
	BRect window = alert->Frame();
	alert->Unlock();

	// Widths from the widest; offset spacing puts "Cancel" at the left.
	EXPECT_EQ(cancelFrame.Width(), retryFrame.Width());
	EXPECT_LT(cancelFrame.right + 20, retryFrame.left);
	EXPECT_LE(retryFrame.right, window.right);
	EXPECT_GT(cancelFrame.top, textFrame.bottom);
	EXPECT_LE(textFrame.bottom, window.bottom);

	std::unique_ptr<BBitmap> picture = shown.Capture();
	ASSERT_NE(picture, nullptr);
	// The stop badge's edge is the failure colour.
	EXPECT_TRUE(any_pixel_near(picture.get(), BRect(14, 24, 20, 34),
		ui_color(B_FAILURE_COLOR), 8));
}
