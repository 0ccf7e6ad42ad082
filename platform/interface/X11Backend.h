/*
 * Private to the interface kit: the X11 display backend.
 */
#ifndef _INTERFACE_X11_BACKEND_H
#define _INTERFACE_X11_BACKEND_H

#include <interface/DisplayBackend.h>

namespace BPrivate {

/*! The X11 backend on the display named by DISPLAY, made on first use;
	null when no X server answers. */
DisplayBackend* x11_backend();

} // namespace BPrivate

#endif // _INTERFACE_X11_BACKEND_H
