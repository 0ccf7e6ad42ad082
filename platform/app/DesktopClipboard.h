/*
 * Private to the platform: the desktop's clipboard behind be_clipboard.
 *
 * The display backend that shows the program's windows on a desktop
 * offers one; without one the system clipboard stays inside the program.
 */
#ifndef _APP_DESKTOP_CLIPBOARD_H
#define _APP_DESKTOP_CLIPBOARD_H

#include <support/SupportDefs.h>

#include <string>

namespace BPrivate {

class DesktopClipboard {
public:
	virtual					~DesktopClipboard() {}

	//! Offers `text` (UTF-8) to the desktop as the clipboard's content.
	virtual status_t		Publish(const std::string& text) = 0;
	//! Whether what the desktop offers now is what this program published.
	virtual bool			OwnsContent() = 0;
	/*! The text another program offers: B_OK with it, B_NAME_NOT_FOUND
		when nobody offers any (or no text), B_TIMED_OUT when the owner
		does not answer. */
	virtual status_t		Fetch(std::string* text) = 0;
};

//! Makes the desktop clipboard when first asked (null when there is none).
typedef DesktopClipboard* (*desktop_clipboard_source)();

//! The display backend's kit installs its source at load time.
void set_desktop_clipboard_source(desktop_clipboard_source source);
//! The desktop clipboard, or null.
DesktopClipboard* desktop_clipboard();

} // namespace BPrivate

#endif // _APP_DESKTOP_CLIPBOARD_H
