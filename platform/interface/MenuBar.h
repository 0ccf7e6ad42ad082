/*
 * BMenuBar: a row of menu titles along a window's top; a click on a title
 * opens its menu below it in a window of its own.
 */
#ifndef _MENU_BAR_H
#define _MENU_BAR_H

#include <interface/Menu.h>

class BMenuBar : public BMenu {
public:
	//! A bar in `frame`; its height follows its font when attached.
							BMenuBar(BRect frame, const char* name,
								uint32 resizingMode = B_FOLLOW_LEFT_RIGHT
									| B_FOLLOW_TOP,
								menu_layout layout = B_ITEMS_IN_ROW,
								bool resizeToFit = true);
	virtual					~BMenuBar();

	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	/*! A press on a title opens its menu (or, on the open one, closes
		it); other items act as in a menu. */
	virtual void			MouseDown(BPoint where);
	//! While a menu is open, resting on another title opens that one.
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	//! Down (or Enter) on a highlighted title opens its menu.
	virtual void			KeyDown(const char* bytes, int32 numBytes);

	/*! Opens the menu of `item` (one of the bar's, with a submenu) below
		it; false when it has none or it is open already. */
	bool					OpenItem(BMenuItem* item);

private:
	bool					fResizeToFit;
};

#endif // _MENU_BAR_H
