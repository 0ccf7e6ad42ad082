/*
 * Private to the interface kit: the borderless window an open menu lives
 * in while the user chooses from it.
 */
#ifndef _INTERFACE_MENU_WINDOW_H
#define _INTERFACE_MENU_WINDOW_H

#include <app/Messenger.h>
#include <interface/Window.h>

class BMenu;

namespace BPrivate {

//! Posted to a menu's window to close it (sent by the menu itself).
const uint32 kCloseMenuWindow = '_MCW';
//! Asks a menu in another window to lay its items out again.
const uint32 kMenuLayoutChanged = '_MLC';
//! Sent to the opener when the menu window has closed.
const uint32 kMenuWindowClosed = '_MWC';

/*! Shows a menu at a screen point until an item is chosen, Escape is
	pressed or the user goes to another window; then it gives the menu
	back (out of any window) and tells the opener. */
class MenuWindow : public BWindow {
public:
	/*! Opens `menu` (not owned) with its left-top at `where` (screen);
		`opener` hears kMenuWindowClosed when it closes. */
							MenuWindow(BMenu* menu, BPoint where,
								BMessenger opener);

	virtual void			MessageReceived(BMessage* message);
	virtual void			WindowActivated(bool active);

	//! Whether `menu` is open in a menu window now.
	static bool				IsOpen(const BMenu* menu);

private:
			void			_Close();

	BMenu*					fMenu;
	BMessenger				fOpener;
	bool					fWasActive;
};

} // namespace BPrivate

#endif // _INTERFACE_MENU_WINDOW_H
