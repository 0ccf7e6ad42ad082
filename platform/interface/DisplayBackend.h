/*
 * Private to the interface kit: where windows are shown.
 *
 * A backend puts windows on a display: the X11 backend on an X server,
 * the headless backend nowhere (it keeps the pictures for tests). Each
 * window has a presenter, through which the window tells the display what
 * it looks like; the display reports input and changes back as messages
 * posted to the window (B_MOUSE_DOWN, B_WINDOW_RESIZED, ...).
 */
#ifndef _INTERFACE_DISPLAY_BACKEND_H
#define _INTERFACE_DISPLAY_BACKEND_H

#include <interface/Region.h>
#include <interface/Window.h>
#include <interface/WindowManagerHints.h>

typedef struct _cairo_surface cairo_surface_t;
class BCursor;

namespace BPrivate {

class WindowPresenter {
public:
	virtual					~WindowPresenter() {}

	virtual void			SetTitle(const char* title) = 0;
	//! The content area's new place and size on the screen.
	virtual void			SetFrame(BRect frame) = 0;
	virtual void			SetLook(window_look look, window_feel feel,
								uint32 flags) = 0;
	//! The window's size limits (none until set: 0 to unlimited).
	virtual void			SetSizeLimits(float minWidth, float maxWidth,
								float minHeight, float maxHeight) = 0;
	//! What the window is for (kPlainWindow until set).
	virtual void			SetKind(WindowKind kind) = 0;
	virtual void			SetCornerRadius(float radius) = 0;
	virtual void			Show() = 0;
	virtual void			Hide() = 0;
	virtual void			Activate() = 0;
	//! Copies `dirty` (window coordinates) of `buffer` to the display.
	virtual void			Present(cairo_surface_t* buffer,
								const BRegion& dirty) = 0;
	virtual void			SetCursor(const BCursor* cursor) = 0;
	//! The pointer's screen position and the buttons held now.
	virtual void			QueryPointer(BPoint* screenWhere,
								uint32* buttons) = 0;
};

class DisplayBackend {
public:
	virtual					~DisplayBackend() {}

	/*! The backend of this program: headless without DISPLAY or with
		ORVANE_DISPLAY=headless, X11 otherwise. */
	static DisplayBackend*	Default();

	virtual const char*		Name() const = 0;
	virtual WindowPresenter* CreatePresenter(BWindow* window) = 0;
	virtual BRect			ScreenFrame() = 0;
	//! The window under `screenPoint`, or null.
	virtual BWindow*		WindowAt(BPoint screenPoint) = 0;
	/*! Tells the presenter of `window` what the window is for; a window
		that is a menu, a tooltip or a dialog says so before it is first
		shown. */
	virtual void			SetWindowKind(BWindow* window,
								WindowKind kind) = 0;
};

} // namespace BPrivate

#endif // _INTERFACE_DISPLAY_BACKEND_H
