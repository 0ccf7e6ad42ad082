/*
 * BIconMenu: the item of a menu bar that opens a menu and shows an icon
 * in place of a label - by default the running program's own icon, as
 * the application menu at the left end of a menu bar.
 */
#ifndef _ORV_ICON_MENU_H
#define _ORV_ICON_MENU_H

#include <interface/MenuItem.h>

class BBitmap;

namespace Orv {
namespace Interface {

class BIconMenu : public BMenuItem {
public:
	/*! An item that opens `menu` (taken over) and shows `icon` (taken
		over); with a null icon, the program's own mini icon, and the
		menu's name when the program has none. */
							BIconMenu(BMenu* menu, BBitmap* icon = nullptr);
	virtual					~BIconMenu();

	//! The icon shown (null when the item shows its label).
	const BBitmap*			Icon() const;

	/*! The mini icon of the running program's file, or null; the caller
		owns it. */
	static BBitmap*			ApplicationIcon();

protected:
	virtual void			GetContentSize(float* width, float* height);
	virtual void			DrawContent();

private:
							BIconMenu(const BIconMenu&);
	BIconMenu&				operator=(const BIconMenu&);

	BBitmap*				fIcon;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_ICON_MENU_H
