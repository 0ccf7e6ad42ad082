/*
 * BBitmapMenuItem: a menu item that shows a small picture before its
 * label.
 */
#ifndef _ORV_BITMAP_MENU_ITEM_H
#define _ORV_BITMAP_MENU_ITEM_H

#include <interface/MenuItem.h>

class BBitmap;

namespace Orv {
namespace Interface {

class BBitmapMenuItem : public BMenuItem {
public:
	/*! An item showing `bitmap` (taken over; may be null) and `label`,
		sending `message` (taken over) like any menu item. */
							BBitmapMenuItem(const char* label,
								BBitmap* bitmap, BMessage* message,
								char shortcut = 0, uint32 modifiers = 0);
	virtual					~BBitmapMenuItem();

	//! The picture shown (the item's own; null when it has none).
	const BBitmap*			Bitmap() const;
	//! Replaces the picture with `bitmap` (taken over; null for none).
	void					SetBitmap(BBitmap* bitmap);

protected:
	//! Room for the picture, a gap and the label.
	virtual void			GetContentSize(float* width, float* height);
	virtual void			DrawContent();

private:
							BBitmapMenuItem(const BBitmapMenuItem&);
	BBitmapMenuItem&		operator=(const BBitmapMenuItem&);

	BBitmap*				fBitmap;
};

} // namespace Interface
} // namespace Orv

#endif // _ORV_BITMAP_MENU_ITEM_H
