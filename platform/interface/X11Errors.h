/*
 * Private to the interface kit: what becomes of the X server's errors.
 */
#ifndef _X11_ERRORS_H
#define _X11_ERRORS_H

namespace BPrivate {

/*! From now on a request on a window that has gone away (BadWindow) is
	no error for this program; others go to the handler there was (Xlib's
	own ends the program). Neither is giving the focus to a window that
	stopped being viewable after the kit looked (BadMatch). Xlib has one
	handler for all connections, so this holds for the whole program. The
	kit writes to other programs' windows, pasting and dropping, and any of
	them may go at any moment. */
void tolerate_vanished_x11_windows();

} // namespace BPrivate

#endif // _X11_ERRORS_H
