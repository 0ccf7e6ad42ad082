/*
 * Private to the interface kit: the X server's CLIPBOARD selection as the
 * desktop clipboard behind be_clipboard.
 */
#ifndef _INTERFACE_X11_CLIPBOARD_H
#define _INTERFACE_X11_CLIPBOARD_H

#include <app/DesktopClipboard.h>

namespace BPrivate {

/*! The clipboard of the X server named by DISPLAY, made on first use; null
	when no server answers. */
DesktopClipboard* x11_clipboard();

} // namespace BPrivate

#endif // _INTERFACE_X11_CLIPBOARD_H
