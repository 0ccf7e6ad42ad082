/*
 * Private to the interface kit: what a desktop's window manager is told
 * about our windows, worked out apart from any window system.
 *
 * A window manager groups a program's windows by their class, keeps a
 * window within the sizes it allows, treats menus, tooltips and dialogs
 * each in their own way, and keeps a dialog above the window it belongs
 * to. The display backends turn these answers into the properties of
 * their windows.
 */
#ifndef _INTERFACE_WINDOW_MANAGER_HINTS_H
#define _INTERFACE_WINDOW_MANAGER_HINTS_H

#include <interface/Window.h>
#include <support/String.h>

#include <vector>

namespace BPrivate {

//! What a window is for, where its look and feel do not say it.
enum WindowKind {
	kPlainWindow,			//!< whatever its look and feel make it
	kDialogWindow,			//!< an alert or a file panel
	kPopUpMenuWindow,		//!< a pop-up menu, or a submenu
	kDropDownMenuWindow,	//!< a menu opened from a menu bar
	kToolTipWindow
};

//! The role the window manager gives a window.
enum DesktopWindowType {
	kDesktopNormalWindow,
	kDesktopDialog,
	kDesktopUtility,		//!< a window floating over others
	kDesktopPopUpMenu,
	kDesktopDropDownMenu,
	kDesktopToolTip
};

//! The class the window manager knows a program's windows by.
struct WindowClass {
	BString		instance;	//!< the program file's name in lower case
	BString		name;		//!< the same with a capital first letter
};

//! The sizes a window may take, in pixels (not BRect widths).
struct WindowSizeHints {
	int32		minWidth;
	int32		maxWidth;
	int32		minHeight;
	int32		maxHeight;
};

//! The largest size a window manager is asked to allow.
const int32 kLargestWindowSize = 32767;

/*! The class of the windows of the program in `programPath`:
	"/usr/bin/Kilnrite" gives "kilnrite" and "Kilnrite". Empty when the
	path names no file. */
WindowClass window_class_for(const char* programPath);

/*! The class of this program's windows, from its own file (or from its
	first argument when the file cannot be read). */
const WindowClass& program_window_class();

/*! The sizes a window of `frame` with `flags` and the size limits of
	BWindow::SetSizeLimits() may take: a window the user may not resize
	(in one direction or both) keeps its present size there. Limits
	beyond what a screen can hold, negative or not numbers are brought
	into range; the largest size is never below the smallest. */
WindowSizeHints window_size_hints(BRect frame, uint32 flags,
	float minWidth, float maxWidth, float minHeight, float maxHeight);

//! The role of a window of `kind` with `look` and `feel`.
DesktopWindowType desktop_window_type(WindowKind kind, window_look look,
	window_feel feel);

/*! Whether the window manager leaves the window alone (no frame, no
	placement, no focus of its own): menus, tooltips, and borderless
	windows that float over every other. */
bool is_unmanaged_window(WindowKind kind, window_look look,
	window_feel feel);

bool is_modal_feel(window_feel feel);

/*! Whether the window belongs to another of the program's windows, which
	it blocks or floats over, or which opened it: modal windows, windows
	floating over the program's (or a subset of its) windows, and dialogs.
	Windows floating over every program's windows belong to none. */
bool wants_transient_parent(WindowKind kind, window_look look,
	window_feel feel);

/*! Whether the window stays above all others: it floats over, or blocks,
	every program's windows. */
bool stays_above_all(WindowKind kind, window_look look, window_feel feel);

/*! The window a new dialog or floating window belongs to, out of
	`candidates` (the program's shown windows it may belong to, front to
	back): the window whose thread showed it (that one waits on it), else
	the active window, else the frontmost. Null when there is none. */
BWindow* choose_transient_parent(const BWindow* caller, const BWindow* active,
	const std::vector<BWindow*>& candidates);

} // namespace BPrivate

#endif // _INTERFACE_WINDOW_MANAGER_HINTS_H
