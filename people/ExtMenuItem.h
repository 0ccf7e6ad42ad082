/*
 * ExtMenuItem: a person's menu item. It notes which action the modifier
 * keys held at the choice ask for (the message then carries "action"), and
 * draws persons without an e-mail address in red.
 */
#ifndef _EXT_MENU_ITEM_H
#define _EXT_MENU_ITEM_H

#include <interface/MenuItem.h>
#include <support/Color.h>

class ExtMenuItem : public BMenuItem {
public:
	//! A person's item; `hasEmail` false draws the label in red.
							ExtMenuItem(const char* label, BMessage* message,
								bool hasEmail, char shortcut = 0,
								uint32 modifiers = 0);
	//! A group's item opening `submenu`.
							ExtMenuItem(BMenu* submenu, BMessage* message);

	/*! Sends a copy of the message with "action" (int16) added, as the
		modifier keys held at the choice ask for (see KeyHandlers.h). */
	virtual status_t		Invoke(BMessage* message = nullptr);

	bool					HasEmail() const;

	//! The colour of the label of a person without an e-mail address.
	static	rgb_color		NoEmailColor();

protected:
	virtual void			DrawContent();

private:
			uint32			_HeldModifiers() const;

	bool					fHasEmail;
};

#endif // _EXT_MENU_ITEM_H
