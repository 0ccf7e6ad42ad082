/*
 * Private to the interface kit: the borderless window an open menu lives
 * in while the user chooses from it.
 */
#ifndef _INTERFACE_MENU_WINDOW_H
#define _INTERFACE_MENU_WINDOW_H

#include <app/Messenger.h>
#include <interface/Window.h>

class BMenu;
class BMessageRunner;

namespace BPrivate {

//! Posted to a menu's window to close it (sent by the menu itself).
const uint32 kCloseMenuWindow = '_MCW';
//! Asks a menu in another window to lay its items out again.
const uint32 kMenuLayoutChanged = '_MLC';
//! Sent to the opener when the menu window has closed ("menu": the menu).
const uint32 kMenuWindowClosed = '_MWC';
//! A key for the deepest open menu ("byte"), passed down the cascade.
const uint32 kMenuKey = '_MKY';
//! Asks a menu that just opened to highlight its first item.
const uint32 kMenuSelectFirst = '_MSF';
//! Asks a menu bar to open its next ("step" 1) or previous (-1) menu.
const uint32 kMenuBarStep = '_MBS';
//! Asks a menu to close its open submenu (sent by the submenu).
const uint32 kMenuCloseSubmenu = '_MCS';
//! Asks the menu at the top of a cascade to close all of it.
const uint32 kMenuCloseAll = '_MCA';

/*! Shows a menu at a screen point until an item is chosen, Escape is
	pressed or the user goes to another window; then it gives the menu
	back (out of any window) and tells the opener.

	While the button that opened the menu stays down, the window follows
	the pointer itself (the pressed window keeps the mouse messages): the
	item under it lights up, and releasing chooses it. A release inside
	the click-to-open area keeps the menu open for a second click; a
	release anywhere else but over an open menu closes it. */
class MenuWindow : public BWindow {
public:
	/*! Opens `menu` (not owned) with its left-top at `where` (screen,
		moved onto the screen when it would stick out); `opener` hears
		kMenuWindowClosed when it closes. A submenu's window leaves the
		keys with the top menu's (`takesFocus` false). */
							MenuWindow(BMenu* menu, BPoint where,
								BMessenger opener, bool takesFocus = true,
								BRect clickToOpen = BRect());
	virtual					~MenuWindow();

	virtual void			MessageReceived(BMessage* message);
	virtual void			WindowActivated(bool active);

	//! Whether `menu` is open in a menu window now.
	static bool				IsOpen(const BMenu* menu);
	//! The frame a menu opened at `where` gets (kept on the screen).
	static BRect			FrameFor(BMenu* menu, BPoint where);

private:
			void			_Close();
			void			_TrackPointer();

	BMenu*					fMenu;
	BMessenger				fOpener;
	BRect					fClickToOpen;
	BMessageRunner*			fTracker;
	bool					fTakesFocus;
	bool					fWasActive;
	bool					fButtonSeen;
};

} // namespace BPrivate

#endif // _INTERFACE_MENU_WINDOW_H
