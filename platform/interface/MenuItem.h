/*
 * BMenuItem: one entry of a menu: a label, an optional keyboard shortcut,
 * a check mark, and either a message to send or a submenu to open.
 */
#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <app/Invoker.h>
#include <support/String.h>
#include <support/Rect.h>

class BMenu;
class BView;

class BMenuItem : public BInvoker {
public:
	/*! An item labelled `label` that sends `message` (taken over); with a
		`shortcut`, Command+`shortcut` (plus `modifiers`) chooses it from
		the window the menu is in. */
							BMenuItem(const char* label, BMessage* message,
								char shortcut = 0, uint32 modifiers = 0);
	//! An item that opens `submenu` (taken over), labelled with its name.
							BMenuItem(BMenu* submenu,
								BMessage* message = nullptr);
	virtual					~BMenuItem();

	virtual void			SetLabel(const char* label);
	const char*				Label() const;
	//! Whether the user may choose the item (false also in a disabled menu).
	virtual void			SetEnabled(bool enabled);
	bool					IsEnabled() const;
	/*! Shows or hides the check mark; in a radio-mode menu marking one
		item unmarks the others. */
	virtual void			SetMarked(bool marked);
	bool					IsMarked() const;
	virtual void			SetShortcut(char shortcut, uint32 modifiers);
	char					Shortcut(uint32* modifiers = nullptr) const;

	BMenu*					Submenu() const;
	//! The menu the item is in (null when in none).
	BMenu*					Menu() const;
	//! The item's rectangle in its menu's coordinates.
	BRect					Frame() const;
	//! Whether the item is highlighted as the one under the pointer.
	bool					IsSelected() const;

	/*! Sends the message with "when", "source" (this item) and "index"
		(its place in the menu) added, to the item's target or else the
		menu's window. */
	virtual status_t		Invoke(BMessage* message = nullptr);

protected:
	//! The room the label (and whatever an item draws) needs.
	virtual void			GetContentSize(float* width, float* height);
	/*! Draws the content with the menu's pen at its left-top and its
		colours set for the item's state. */
	virtual void			DrawContent();
	//! Draws the whole item: background, mark, content, shortcut, arrow.
	virtual void			Draw();
	//! Sets the item's highlight (the menu calls it).
	virtual void			Highlight(bool highlight);

private:
	friend class BMenu;

			BString			_ShortcutLabel() const;
			//! Room a column item needs beside its content.
			float			_ExtraWidth() const;
	static	float			_VerticalPad();

	BString					fLabel;
	BMenu*					fSubmenu;
	BMenu*					fSuper;
	BRect					fFrame;
	uint32					fModifiers;
	char					fShortcut;
	bool					fEnabled;
	bool					fMarked;
	bool					fSelected;
};

#endif // _MENU_ITEM_H
