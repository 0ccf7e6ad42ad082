/*
 * The wait of the X11 event threads: each sleeps until its connection has
 * something to read, it is asked to stop, or another thread wakes it
 * (events that another thread's round trip read off the connection sit in
 * Xlib's queue, where poll() cannot see them).
 */
#ifndef _X11_EVENT_WAIT_H
#define _X11_EVENT_WAIT_H

namespace BPrivate {

enum x11_wait_result {
	kX11WaitEvents,			//!< read the connection's queue again
	kX11WaitStop,			//!< the thread was asked to stop
	kX11WaitServerGone		//!< the X server closed the connection
};

/*! Waits on the X connection `xfd`, the stop descriptor `stopFD` and the
	wake-up eventfd `wakeFD` (whose count it takes). */
x11_wait_result wait_for_x11_events(int xfd, int stopFD, int wakeFD);

} // namespace BPrivate

#endif // _X11_EVENT_WAIT_H
