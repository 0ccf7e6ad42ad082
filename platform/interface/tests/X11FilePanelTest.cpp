// File panels and alerts as real windows on a private Xvfb server, driven
// with XTest.

#include "FilePanelTestSupport.h"
#include "X11TestSupport.h"

#include <interface/Alert.h>
#include <interface/Button.h>
#include <interface/FilePanelItem.h>
#include <interface/FilePanelWindow.h>
#include <interface/ListView.h>
#include <storage/Entry.h>
#include <testing/TempFolder.h>

#include <atomic>

#ifdef ORVANE_XVFB

namespace {

//! The screen middle of `view`, which is in a window this thread may lock.
BPoint
screen_middle(BView* view)
{
	// Converts the whole bounds to screen coordinates under the window's lock and takes the
	// floored midpoint; for example, bounds 0,0,99,19 shown at screen 140,60 give a frame of
	// 140,60 to 239,79 and a middle of 189,69.
	view->Window()->Lock();
	BRect frame = view->ConvertToScreen(view->Bounds());
	view->Window()->Unlock();
	return BPoint(floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2));
}


//! A window that asks its question from its own thread.
class AskingWindow : public BWindow {
public:
	// The view is added before the window is shown, so its draw count starts with the window's
	// first drawing.
	AskingWindow()
		:
		BWindow(BRect(40, 40, 239, 139), "asking", B_TITLED_WINDOW, 0),
		view(new DrawCountingView())
	{
		AddChild(view);
	}

	virtual void MessageReceived(BMessage* message)
	{
		// This runs on the window's own thread, so Go() below blocks that thread; the test uses
		// this to check that the window still draws while it waits.
		if (message->what == 'ask ') {
			// Drawn only if the window repaints while Go() waits.
			view->Invalidate();
			// Made on the window's thread and stored in the atomic before Go(), so the test thread
			// can find the alert while Go() has not returned.
			BAlert* question = new BAlert("Ask", "Erase the disc?", "No",
				"Erase");
			alert = question;
			answer = question->Go();
			return;
		}
		BWindow::MessageReceived(message);
	}

	DrawCountingView* view;
	std::atomic<BAlert*> alert { nullptr };
	// -2 means no answer yet; the test waits for this value to change once Go() returns.
	std::atomic<int32> answer { -2 };
};

} // namespace


TEST_F(X11WindowTest, FilePanelOfATemporaryFolderHandsOverThePickedFile)
{
	TempFolder folder;
	// Two files, so the test has to find the row it clicks by its name.
	ASSERT_TRUE(write_test_file(folder / "first disc.iso", "x"));
	ASSERT_TRUE(write_test_file(folder / "track.wav", "y"));

	TargetWindow* target = new TargetWindow();
	target->Show();
	entry_ref directory;
	ASSERT_EQ(get_ref_for_path(folder.Path().c_str(), &directory), B_OK);
	BMessenger messenger(target);
	// Single selection only (the last argument is false), so the target expects exactly one ref.
	BFilePanel* panel = new BFilePanel(B_OPEN_PANEL, &messenger, &directory,
		B_FILE_NODE, false);
	panel->Window()->SetTitle("Pick a file");
	panel->Show();
	// The cast is checked because List() and DefaultButton() are used through the private window
	// class.
	auto* window = dynamic_cast<BPrivate::FilePanelWindow*>(panel->Window());
	ASSERT_NE(window, nullptr);
	ASSERT_NE(WaitForWindow(window), 0u);
	window->Lock();
	BListView* list = window->List();
	int32 row = -1;
	// Searches every row for "track.wav" instead of assuming its position.
	for (int32 i = 0; i < list->CountItems(); i++) {
		auto* item = dynamic_cast<BPrivate::FilePanelItem*>(list->ItemAt(i));
		if (item->Entry().name == "track.wav")
			row = i;
	}
	ASSERT_GE(row, 0);
	BRect rowFrame = list->ConvertToScreen(list->ItemFrame(row));
	window->Unlock();

	// One click picks the row, the button hands it over.
	Click(BPoint(rowFrame.left + 40, floorf((rowFrame.top + rowFrame.bottom)
		/ 2)));
	ASSERT_TRUE(eventually([&] {
		window->Lock();
		int32 selected = list->CurrentSelection();
		window->Unlock();
		return selected == row;
	}));
	Click(screen_middle(window->DefaultButton()));
	std::vector<BMessage> received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].what, (uint32)B_REFS_RECEIVED);
	EXPECT_EQ(ref_names(received[0]), "track.wav");
	EXPECT_TRUE(eventually([&] { return !panel->IsShowing(); }));

	// A double click does both at once.
	panel->Show();
	ASSERT_NE(WaitForWindow(window), 0u);
	window->Lock();
	// Row 0 is expected to be "first disc.iso", so this file has to be listed ahead of
	// "track.wav".
	rowFrame = list->ConvertToScreen(list->ItemFrame(0));
	window->Unlock();
	Click(BPoint(rowFrame.left + 40, floorf((rowFrame.top + rowFrame.bottom)
		/ 2)), 2);
	received = target->Take();
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(ref_names(received[0]), "first disc.iso");

	delete panel;
}


TEST_F(X11WindowTest, AlertIsAnsweredWhileItsCallerKeepsRepainting)
{
	AskingWindow* window = new AskingWindow();
	window->Show();
	ASSERT_NE(WaitForWindow(window), 0u);
	// The first draw is awaited so that `before` only counts drawing done after the window is up.
	ASSERT_TRUE(eventually([&] { return window->view->draws > 0; }));
	int32 before = window->view->draws;
	window->PostMessage('ask ');
	ASSERT_TRUE(eventually([&] { return window->alert != nullptr; }));
	ASSERT_NE(WaitForWindow(window->alert), 0u);
	// The view was invalidated just before Go(), so a higher count shows the blocked thread's
	// window still draws.
	EXPECT_TRUE(eventually([&] { return window->view->draws > before; }));
	EXPECT_EQ(window->answer, -2);

	BAlert* alert = window->alert;
	alert->Lock();
	// Button 1 is "Erase", the second button, so Go() is expected to return 1.
	BButton* erase = alert->ButtonAt(1);
	BRect frame = erase->ConvertToScreen(erase->Bounds());
	alert->Unlock();
	Click(BPoint(floorf((frame.left + frame.right) / 2),
		floorf((frame.top + frame.bottom) / 2)));
	EXPECT_TRUE(eventually([&] { return window->answer != -2; }));
	EXPECT_EQ(window->answer, 1);
}

#endif // ORVANE_XVFB
