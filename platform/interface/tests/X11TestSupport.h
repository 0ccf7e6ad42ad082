/*
 * Shared by the tests that show real windows: the test program's private
 * Xvfb server, a fixture that points this program's windows at it and
 * closes them again, and XTest input.
 */
#ifndef _X11_TEST_SUPPORT_H
#define _X11_TEST_SUPPORT_H

#include "InterfaceTestSupport.h"

#include <app/Messenger.h>
#include <interface/DisplayBackend.h>
#include <interface/MenuWindow.h>
#include <interface/ToolTipWindow.h>
#include <interface/WindowList.h>
#include <kernel/OS.h>
#include <testing/WaitUntil.h>
#include <testing/XvfbServer.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <string.h>

#ifdef ORVANE_XVFB

//! An Xvfb server for the tests of this program.
class Xvfb : public XvfbServer {
public:
	Xvfb() : XvfbServer(ORVANE_XVFB) {}

	/*! The program's one server, started by the first test that asks
		(on the main thread) and stopped as the program ends: the kit
		keeps talking to the display its first window was shown on. */
	static Xvfb& Shared()
	{
		static Xvfb sServer;
		return sServer;
	}
};


//! The top-level window titled `title` on `display`, or 0.
inline ::Window
find_window(Display* display, const char* title)
{
	::Window root, parent;
	::Window* children = nullptr;
	unsigned int count = 0;
	::Window found = 0;
	XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children,
		&count);
	for (unsigned int i = 0; i < count && found == 0; i++) {
		char* name = nullptr;
		if (XFetchName(display, children[i], &name) && name != nullptr) {
			if (strcmp(name, title) == 0)
				found = children[i];
			XFree(name);
		}
	}
	if (children != nullptr)
		XFree(children);
	return found;
}


//! Waits with the tests' patience for `condition`.
template<typename Condition>
bool
eventually(Condition condition)
{
	return wait_until(condition, kTestPatience);
}


/*! A fixture whose windows appear on the program's Xvfb server; `display`
	is the test's own connection for looking and for XTest input. */
class X11WindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		Xvfb& server = Xvfb::Shared();
		ASSERT_TRUE(server.Failure().empty())
			<< "the test's X server did not start: " << server.Failure();
		setenv("DISPLAY", server.Name().c_str(), 1);
		setenv("ORVANE_DISPLAY", "x11", 1);
		display = XOpenDisplay(server.Name().c_str());
		ASSERT_NE(display, nullptr) << "the test's X server "
			<< server.Name() << " takes no connection";
		const char* shown = BPrivate::DisplayBackend::Default()->Name();
		ASSERT_STREQ(shown, "x11") << "this program's windows go to the "
			<< shown << " display, not to " << server.Name() << ": the "
			<< "kit could not open it, or a test before this one in the "
			"same program chose the display";
	}

	void TearDown() override
	{
		CloseWindows();
		if (display != nullptr)
			XCloseDisplay(display);
	}

	/*! Closes the windows the test left and waits until every window of
		the program is gone, so that none talks to the server after it
		stopped. Newest first: a window waiting in Go() for an alert or a
		pop-up gets its lock back once that one is closed. */
	void CloseWindows()
	{
		std::vector<BMessenger> windows
			= BPrivate::registered_window_messengers();
		for (auto it = windows.rbegin(); it != windows.rend(); it++) {
			if (it->LockTargetWithTimeout(kTestPatience) != B_OK) {
				if (it->IsValid())
					ADD_FAILURE() << "a window of the test stays locked";
				continue;
			}
			BLooper* looper = nullptr;
			it->Target(&looper);
			if (dynamic_cast<BPrivate::ToolTipWindow*>(looper) != nullptr) {
				// Its owner closes it.
				looper->Unlock();
			} else if (dynamic_cast<BPrivate::MenuWindow*>(looper)
					!= nullptr) {
				// Closed as a choice-less menu: the menu (not the
				// window's) goes back to its owner.
				looper->Unlock();
				it->SendMessage(BPrivate::kCloseMenuWindow);
			} else
				looper->Quit();
		}
		EXPECT_TRUE(eventually([] {
			return BPrivate::count_live_windows() == 0;
		})) << BPrivate::count_live_windows() << " windows stay";
	}

	//! Waits until the window titled `title` is on the screen; 0 if never.
	::Window WaitForWindow(const char* title)
	{
		::Window window = 0;
		eventually([&] {
			window = find_window(display, title);
			XWindowAttributes attributes;
			return window != 0 && XGetWindowAttributes(display, window,
				&attributes) && attributes.map_state == IsViewable;
		});
		return window;
	}

	/*! Waits until `window` is on the screen where it thinks it is, with
		everything posted to it so far handled and drawn; its X window, or
		0 if that never happens. */
	::Window WaitForWindow(BWindow* window)
	{
		if (HeadlessDisplay::Sync(window) != B_OK)
			return 0;
		::Window found = 0;
		eventually([&] {
			if (!window->Lock())
				return false;
			std::string title = window->Title();
			BRect frame = window->Frame();
			window->Unlock();
			found = find_shown_window(title.c_str(), frame);
			return found != 0;
		});
		return found;
	}

	//! Moves the pointer to screen point `where` and clicks `count` times.
	void Click(BPoint where, int32 count = 1)
	{
		XTestFakeMotionEvent(display, -1, (int)where.x, (int)where.y, 0);
		for (int32 i = 0; i < count; i++) {
			XTestFakeButtonEvent(display, 1, True, 0);
			XTestFakeButtonEvent(display, 1, False, 0);
		}
		XFlush(display);
	}

	//! Presses and releases the key of `sym`.
	void Press(KeySym sym)
	{
		KeyCode code = XKeysymToKeycode(display, sym);
		XTestFakeKeyEvent(display, code, True, 0);
		XTestFakeKeyEvent(display, code, False, 0);
		XFlush(display);
	}

	//! Types plain ASCII letters, digits, blanks and dots.
	void Type(const char* text)
	{
		for (const char* c = text; *c != '\0'; c++) {
			char name[2] = { *c, 0 };
			KeySym sym = *c == ' ' ? XK_space
				: *c == '.' ? XK_period : XStringToKeysym(name);
			Press(sym);
		}
	}

	Display*	display = nullptr;

private:
	/*! The viewable top-level window titled `title` whose place and size
		on the screen are `frame`, or 0. */
	::Window find_shown_window(const char* title, BRect frame)
	{
		::Window root, parent;
		::Window* children = nullptr;
		unsigned int count = 0;
		::Window found = 0;
		XQueryTree(display, DefaultRootWindow(display), &root, &parent,
			&children, &count);
		for (unsigned int i = 0; i < count && found == 0; i++) {
			char* name = nullptr;
			bool titled = XFetchName(display, children[i], &name)
				&& name != nullptr && strcmp(name, title) == 0;
			if (name != nullptr)
				XFree(name);
			XWindowAttributes attributes;
			if (!titled || !XGetWindowAttributes(display, children[i],
					&attributes) || attributes.map_state != IsViewable)
				continue;
			if (BRect(attributes.x, attributes.y,
					attributes.x + attributes.width - 1,
					attributes.y + attributes.height - 1) == frame)
				found = children[i];
		}
		if (children != nullptr)
			XFree(children);
		return found;
	}
};

#endif // ORVANE_XVFB

#endif // _X11_TEST_SUPPORT_H
