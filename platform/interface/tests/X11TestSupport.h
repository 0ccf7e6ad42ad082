/*
 * Shared by the tests that show real windows: a private Xvfb server, a
 * fixture that points this program's windows at it, and XTest input.
 */
#ifndef _X11_TEST_SUPPORT_H
#define _X11_TEST_SUPPORT_H

#include "InterfaceTestSupport.h"

#include <interface/DisplayBackend.h>
#include <kernel/OS.h>
#include <testing/WaitUntil.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

#ifdef ORVANE_XVFB

extern char** environ;

//! An Xvfb server on a free display number, for one test.
class Xvfb {
public:
	Xvfb()
		:
		fTeam(-1)
	{
		int fds[2];
		if (pipe(fds) != 0)
			return;
		int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
		// Xvfb picks a free display itself and tells us its number.
		const char* argv[] = { ORVANE_XVFB, "-displayfd", "1", "-nolisten",
			"tcp", "-screen", "0", "640x480x24", nullptr };
		fTeam = load_image_etc(8, argv, (const char* const*)environ, -1,
			fds[1], null);
		close(fds[1]);
		close(null);
		char number[32] = {};
		size_t length = 0;
		struct pollfd wait = { fds[0], POLLIN, 0 };
		while (length < sizeof(number) - 1 && poll(&wait, 1, 10000) > 0) {
			ssize_t got = read(fds[0], number + length, 1);
			if (got <= 0 || number[length] == '\n')
				break;
			length++;
		}
		close(fds[0]);
		if (length > 0)
			fName = std::string(":") + std::string(number, length);
	}

	~Xvfb()
	{
		if (fTeam >= 0) {
			kill_team(fTeam);
			status_t result;
			wait_for_thread(fTeam, &result);
		}
	}

	Xvfb(const Xvfb&) = delete;
	Xvfb& operator=(const Xvfb&) = delete;

	const std::string& Name() const { return fName; }

private:
	thread_id	fTeam;
	std::string	fName;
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


//! Waits up to five seconds for `condition`.
template<typename Condition>
bool
eventually(Condition condition)
{
	return wait_until(condition, 5000000);
}


/*! A fixture whose windows appear on a private Xvfb server; `display` is
	the test's own connection for looking and for XTest input. */
class X11WindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		if (fServer.Name().empty())
			GTEST_SKIP() << "Xvfb did not start";
		setenv("DISPLAY", fServer.Name().c_str(), 1);
		setenv("ORVANE_DISPLAY", "x11", 1);
		if (strcmp(BPrivate::DisplayBackend::Default()->Name(), "x11") != 0)
			GTEST_SKIP() << "this program already shows its windows elsewhere";
		display = XOpenDisplay(fServer.Name().c_str());
		ASSERT_NE(display, nullptr);
	}

	void TearDown() override
	{
		if (display != nullptr)
			XCloseDisplay(display);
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
	Xvfb		fServer;
};

#endif // ORVANE_XVFB

#endif // _X11_TEST_SUPPORT_H
