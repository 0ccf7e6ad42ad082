/*
 * BPopUpMenu: a menu that opens where the program asks (under the pointer,
 * or for a menu field under the field) and closes after one choice.
 */
#ifndef _POP_UP_MENU_H
#define _POP_UP_MENU_H

#include <app/Messenger.h>
#include <interface/Menu.h>
#include <kernel/OS.h>

namespace BPrivate {
	class MenuWindow;
}

class BPopUpMenu : public BMenu {
public:
	//! A pop-up menu, by default in radio mode showing the marked label.
							BPopUpMenu(const char* name,
								bool radioMode = true,
								bool labelFromMarked = true,
								menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual					~BPopUpMenu();

	/*! Opens the menu with its left-top at `where` (screen) and waits for
		the user's choice, which it returns (null when the menu closed
		without one). The calling window keeps repainting meanwhile. With
		`deliversMessage` the chosen item also sends its message. When
		`asynchronous`, returns null at once; the item then sends its
		message if `deliversMessage`. `openAnyway` is accepted for
		compatibility: the menu always opens. */
	BMenuItem*				Go(BPoint where, bool deliversMessage = false,
								bool openAnyway = false,
								bool asynchronous = false);
	/*! Like Go(). While the button that opened the menu is down, the
		item under the pointer lights up and releasing chooses it; a
		release inside `clickToOpen` (screen) leaves the menu open for a
		second click, one elsewhere off the menu closes it. */
	BMenuItem*				Go(BPoint where, bool deliversMessage,
								bool openAnyway, BRect clickToOpen,
								bool asynchronous = false);

	//! Deletes an asynchronously opened menu once it closes.
	void					SetAsyncAutoDestruct(bool on);
	bool					AsyncAutoDestruct() const;

protected:
	virtual void			ItemChosen(BMenuItem* item);

private:
	friend class BPrivate::MenuWindow;
	friend class BMenuItem;

			//! The menu window gave the menu back.
			void			_Closed();

	BMenuItem*				fChosen;
	//! Where items without a target send: the window that opened it.
	BMessenger				fHome;
	sem_id					fClosed;
	bool					fAsynchronous;
	bool					fAutoDestruct;
};

#endif // _POP_UP_MENU_H
