/*
 * Shared by the interface kit's tests: windows on the headless display,
 * views that record what happens to them, and pixel probes.
 */
#ifndef _INTERFACE_TEST_SUPPORT_H
#define _INTERFACE_TEST_SUPPORT_H

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/HeadlessDisplay.h>
#include <interface/View.h>
#include <interface/Window.h>
#include <kernel/OS.h>
#include <testing/WaitUntil.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <memory>
#include <mutex>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

using BPrivate::HeadlessDisplay;

// These tests run on the headless display, whatever DISPLAY says; the
// X11 test chooses its own before it makes a window.
inline const bool kTestsAreHeadless
	= (setenv("ORVANE_DISPLAY", "headless", 0), true);

/*! A clock of the test's own for the headless display's input while it
	exists: presses are as far apart as the test says, however long the
	steps between them take. */
class InputClock {
public:
	InputClock() : fNow(system_time()) { HeadlessDisplay::SetInputTime(fNow); }
	~InputClock() { HeadlessDisplay::SetInputTime(0); }

	InputClock(const InputClock&) = delete;
	InputClock& operator=(const InputClock&) = delete;

	void Advance(bigtime_t by)
	{
		fNow += by;
		HeadlessDisplay::SetInputTime(fNow);
	}

private:
	bigtime_t fNow;
};

//! One thing that happened to a recording view.
struct ViewEvent {
	std::string	view;
	std::string	what;		// "down", "up", "moved", "key", "draw", ...
	BPoint		where;
	int32		detail;		// transit, clicks, key byte ...
	BRect		rect;
};

//! A thread-safe list of events, shared by all views of a test.
class EventLog {
public:
	void Add(const ViewEvent& event)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fEvents.push_back(event);
	}

	std::vector<ViewEvent> Take()
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::vector<ViewEvent> events;
		events.swap(fEvents);
		return events;
	}

	//! Events of kind `what`, joined as "view:detail view:detail".
	std::string Summary(const std::string& what)
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::string summary;
		for (const ViewEvent& event : fEvents) {
			if (event.what != what)
				continue;
			if (!summary.empty())
				summary += " ";
			summary += event.view + ":" + std::to_string(event.detail);
		}
		return summary;
	}

private:
	std::mutex				fLock;
	std::vector<ViewEvent>	fEvents;
};

//! A view that records its hooks into a log and fills itself with a colour.
class RecordingView : public BView {
public:
	RecordingView(BRect frame, const char* name, EventLog* log,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS)
		:
		BView(frame, name, resizingMode, flags),
		fLog(log)
	{
	}

	virtual void Draw(BRect updateRect)
	{
		_Log("draw", BPoint(), 0, updateRect);
	}

	virtual void MouseDown(BPoint where)
	{
		int32 clicks = 0;
		Window()->CurrentMessage()->FindInt32("clicks", &clicks);
		_Log("down", where, clicks);
	}

	virtual void MouseUp(BPoint where) { _Log("up", where, 0); }

	virtual void MouseMoved(BPoint where, uint32 transit,
		const BMessage* drag)
	{
		_Log(drag != nullptr ? "dragmoved" : "moved", where, (int32)transit);
	}

	virtual void KeyDown(const char* bytes, int32 numBytes)
	{
		_Log("key", BPoint(), numBytes > 0 ? (uint8)bytes[0] : 0);
		BView::KeyDown(bytes, numBytes);
	}

	virtual void MakeFocus(bool focus = true)
	{
		BView::MakeFocus(focus);
		_Log("focus", BPoint(), focus ? 1 : 0);
	}

	virtual void FrameResized(float width, float height)
	{
		_Log("resized", BPoint(width, height), 0);
	}

	virtual void MessageReceived(BMessage* message)
	{
		if (message->WasDropped()) {
			int32 value = 0;
			message->FindInt32("value", &value);
			_Log("drop", ConvertFromScreen(message->DropPoint()), value);
			return;
		}
		if (message->what == B_MOUSE_WHEEL_CHANGED) {
			float dy = 0;
			message->FindFloat("be:wheel_delta_y", &dy);
			_Log("wheel", BPoint(), (int32)dy);
			return;
		}
		BView::MessageReceived(message);
	}

protected:
	void _Log(const char* what, BPoint where, int32 detail,
		BRect rect = BRect())
	{
		if (fLog != nullptr)
			fLog->Add(ViewEvent { Name(), what, where, detail, rect });
	}

	EventLog* fLog;
};

//! Shows `window`, waits until it is drawn, and quits it at the end.
class ShownWindow {
public:
	explicit ShownWindow(BWindow* window)
		:
		fWindow(window)
	{
		fWindow->Show();
		HeadlessDisplay::Sync(fWindow);
	}

	~ShownWindow()
	{
		// A window left waiting in Go() stays locked: say so, not hang.
		if (fWindow->LockWithTimeout(kTestPatience) == B_OK)
			fWindow->Quit();
		else
			ADD_FAILURE() << "window \"" << fWindow->Title()
				<< "\" stays locked";
	}

	BWindow* operator->() const { return fWindow; }
	BWindow* Get() const { return fWindow; }

	//! Waits for the window, then captures what it shows.
	std::unique_ptr<BBitmap> Capture() const
	{
		HeadlessDisplay::Sync(fWindow);
		return std::unique_ptr<BBitmap>(HeadlessDisplay::Capture(fWindow));
	}

	void Sync() const { HeadlessDisplay::Sync(fWindow); }

	//! Screen coordinates of window point `where`.
	BPoint Screen(BPoint where) const
	{
		return where + fWindow->Frame().LeftTop();
	}

private:
	BWindow* fWindow;
};

//! Whether two colours are within `tolerance` in every channel.
inline bool
near_color(rgb_color a, rgb_color b, int tolerance = 2)
{
	return abs(a.red - b.red) <= tolerance
		&& abs(a.green - b.green) <= tolerance
		&& abs(a.blue - b.blue) <= tolerance;
}

inline std::string
describe(rgb_color c)
{
	return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + ","
		+ std::to_string(c.blue) + "," + std::to_string(c.alpha) + ")";
}

//! How many pixels of `rect` are within `tolerance` of `color`.
inline int32
count_near(const BBitmap* bitmap, BRect rect, rgb_color color,
	int tolerance = 8)
{
	int32 count = 0;
	for (int32 y = (int32)rect.top; y <= (int32)rect.bottom; y++) {
		for (int32 x = (int32)rect.left; x <= (int32)rect.right; x++) {
			if (near_color(bitmap->ColorAt(x, y), color, tolerance))
				count++;
		}
	}
	return count;
}

//! The folder of the running test program, where tests leave pictures.
inline std::string
program_folder()
{
	char path[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return ".";
	path[length] = '\0';
	std::string folder(path);
	return folder.substr(0, folder.rfind('/'));
}

#define EXPECT_PIXEL(bitmap, x, y, color) \
	EXPECT_TRUE(near_color((bitmap)->ColorAt(x, y), color)) \
		<< "pixel " << (x) << "," << (y) << " is " \
		<< describe((bitmap)->ColorAt(x, y)) << ", wanted " \
		<< describe(color)

#endif // _INTERFACE_TEST_SUPPORT_H
