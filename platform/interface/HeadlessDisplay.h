/*
 * The headless display: windows shown nowhere, for tests and machines
 * without a display.
 *
 * It keeps a picture of every shown window (what the window presented),
 * and takes input from the program itself: pointer moves, button presses,
 * wheel turns and keys, which reach windows as a real display's would —
 * the pointer's window gets mouse messages (the pressed one keeps them
 * until release), the active window gets the keys.
 */
#ifndef _HEADLESS_DISPLAY_H
#define _HEADLESS_DISPLAY_H

#include <interface/InterfaceDefs.h>

class BBitmap;
class BCursor;
class BWindow;

namespace BPrivate {

class HeadlessDisplay {
public:
	//! Whether this program's windows are on the headless display.
	static bool				IsActive();

	// Input
	//! Moves the pointer to `screenWhere`.
	static void				MovePointer(BPoint screenWhere);
	//! Presses (adds) mouse `buttons` where the pointer is.
	static void				PressButtons(uint32 buttons
								= B_PRIMARY_MOUSE_BUTTON);
	static void				ReleaseButtons(uint32 buttons
								= B_PRIMARY_MOUSE_BUTTON);
	//! Moves there, presses and releases.
	static void				Click(BPoint screenWhere, uint32 buttons
								= B_PRIMARY_MOUSE_BUTTON);
	//! Turns the wheel (positive y scrolls down).
	static void				TurnWheel(float dx, float dy);
	//! The modifier keys held from now on (see modifiers()).
	static void				SetModifiers(uint32 modifiers);
	/*! The time the input from now on happens at, which decides what
		counts as a double click (a test's own clock); 0 for the system
		clock again. */
	static void				SetInputTime(bigtime_t when);
	/*! Presses and releases a key producing `bytes` (UTF-8, or one of the
		B_ENTER, B_TAB... bytes) with the held modifiers. */
	static void				PressKey(const char* bytes, int32 key = 0);
	//! Presses a key for every character of `text`.
	static void				TypeText(const char* text);

	// Looking
	/*! Waits until `window` handled every message posted to it so far,
		its redrawing included. */
	static status_t			Sync(BWindow* window);
	/*! A B_RGBA32 copy of what `window` shows (null when it was never
		shown); the caller owns it. */
	static BBitmap*			Capture(BWindow* window);
	//! Writes what `window` shows to a PNG file.
	static status_t			WriteScreenshot(BWindow* window,
								const char* path);
	static BWindow*			ActiveWindow();
	static BPoint			PointerPosition();
	//! The cursor shown for the pointer's window (null: the default).
	static const BCursor*	CurrentCursor();
};

} // namespace BPrivate

#endif // _HEADLESS_DISPLAY_H
