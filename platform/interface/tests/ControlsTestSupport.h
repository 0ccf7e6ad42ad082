/*
 * Shared by the controls' tests: a window that records what its controls
 * send, and a fixture that shows it and clicks and types into it.
 */
#ifndef _CONTROLS_TEST_SUPPORT_H
#define _CONTROLS_TEST_SUPPORT_H

#include "InterfaceTestSupport.h"

#include <interface/Alert.h>

#include <atomic>
#include <math.h>

//! What a control sent: its command, value, source and "index" fields.
struct Sent {
	uint32				what;
	int32				value;
	const void*			source;
	std::vector<int32>	indexes;
};


//! A window that records the messages its controls send it.
class ControlWindow : public BWindow {
public:
	ControlWindow()
		:
		BWindow(BRect(100, 100, 399, 299), "controls", B_TITLED_WINDOW, 0)
	{
	}

	virtual void MessageReceived(BMessage* message)
	{
		if (message->what < (uint32)'a' << 24
			|| message->what >= (uint32)('z' + 1) << 24) {
			BWindow::MessageReceived(message);
			return;
		}
		Sent sent { message->what, -1, nullptr, {} };
		message->FindInt32("be:value", &sent.value);
		int32 index;
		for (int32 i = 0; message->FindInt32("index", i, &index) == B_OK; i++)
			sent.indexes.push_back(index);
		message->FindPointer("source", const_cast<void**>(&sent.source));
		std::lock_guard<std::mutex> guard(fLock);
		fSent.push_back(sent);
	}

	std::vector<Sent> Take()
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::vector<Sent> sent;
		sent.swap(fSent);
		return sent;
	}

private:
	std::mutex			fLock;
	std::vector<Sent>	fSent;
};

//! A control window, shown, with helpers to click and type into it.
class ControlsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new ControlWindow();
		panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL,
			B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		window->AddChild(panel);
	}

	void Show() { shown.reset(new ShownWindow(window)); }

	//! Clicks the middle of `view` (or `where` in it).
	void ClickOn(BView* view, BPoint where = BPoint(-1, -1))
	{
		BRect frame = Frame(view);
		if (where.x < 0)
			where = BPoint(floorf((frame.left + frame.right) / 2),
				floorf((frame.top + frame.bottom) / 2));
		else
			where += frame.LeftTop();
		HeadlessDisplay::Click(shown->Screen(where));
		Sync();
	}

	//! The view's frame in window coordinates.
	BRect Frame(BView* view)
	{
		window->Lock();
		BRect frame = view->ConvertToParent(view->Bounds());
		for (BView* parent = view->Parent(); parent != nullptr;
				parent = parent->Parent()) {
			frame = parent->ConvertToParent(frame);
		}
		window->Unlock();
		return frame;
	}

	void Key(const char* bytes)
	{
		HeadlessDisplay::PressKey(bytes);
		Sync();
	}

	void Focus(BView* view)
	{
		window->Lock();
		view->MakeFocus(true);
		window->Unlock();
	}

	//! Twice: messages the first round of handling posts are handled too.
	void Sync()
	{
		shown->Sync();
		shown->Sync();
	}

	std::string Commands()
	{
		std::string commands;
		for (const Sent& sent : window->Take()) {
			if (!commands.empty())
				commands += " ";
			commands += std::string(1, (char)(sent.what >> 24))
				+ (char)(sent.what >> 16) + (char)(sent.what >> 8)
				+ (char)sent.what + "=" + std::to_string(sent.value);
		}
		return commands;
	}

	ControlWindow*					window;
	BView*							panel;
	std::unique_ptr<ShownWindow>	shown;
};

//! A view that counts how often it is drawn (to see a window repaint).
class DrawCountingView : public BView {
public:
	DrawCountingView()
		:
		BView(BRect(0, 0, 49, 49), "counting", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}

	virtual void Draw(BRect) { draws++; }

	std::atomic<int32> draws { 0 };
};


//! Waits for an alert to be the active window, and drawn.
inline BAlert*
wait_for_alert()
{
	BAlert* alert = nullptr;
	wait_until([&] {
		alert = dynamic_cast<BAlert*>(HeadlessDisplay::ActiveWindow());
		return alert != nullptr && HeadlessDisplay::Sync(alert) == B_OK;
	});
	return alert;
}


//! Whether some pixel of `rect` is near `color`.
inline bool
any_pixel_near(const BBitmap* bitmap, BRect rect, rgb_color color,
	int tolerance = 24)
{
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			if (near_color(bitmap->ColorAt(x, y), color, tolerance))
				return true;
		}
	}
	return false;
}


#endif // _CONTROLS_TEST_SUPPORT_H
