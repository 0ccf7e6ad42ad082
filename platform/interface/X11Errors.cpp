// What becomes of the X server's errors.

#include <interface/X11Errors.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <mutex>

namespace BPrivate {

namespace {

XErrorHandler sPreviousHandler = nullptr;


int
handle_x11_error(Display* display, XErrorEvent* error)
{
	if (error->error_code == BadWindow)
		return 0;
	// The focus goes only to a viewable window, and a window may stop
	// being one (hidden, or between the window manager's frames) after
	// we looked: that focus is simply not taken.
	if (error->error_code == BadMatch
		&& error->request_code == X_SetInputFocus)
		return 0;
	if (sPreviousHandler != nullptr)
		return sPreviousHandler(display, error);
	return 0;
}

} // namespace


void
tolerate_vanished_x11_windows()
{
	static std::once_flag once;
	std::call_once(once, [] {
		sPreviousHandler = XSetErrorHandler(handle_x11_error);
	});
}

} // namespace BPrivate
