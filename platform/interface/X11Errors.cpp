// What becomes of the X server's errors.

#include <interface/X11Errors.h>

#include <X11/Xlib.h>

#include <mutex>

namespace BPrivate {

namespace {

XErrorHandler sPreviousHandler = nullptr;


int
handle_x11_error(Display* display, XErrorEvent* error)
{
	if (error->error_code == BadWindow)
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
