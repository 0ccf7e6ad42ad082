/*
 * BMenu: a list of menu items laid out in a column (or a row, for a menu
 * bar) that the user chooses from with the mouse or the keys.
 *
 * The menu owns its items. Choosing an enabled item without a submenu
 * marks it (in radio mode, as the only marked item) and invokes it; in
 * label-from-marked mode the menu's superitem shows the marked item's
 * label. Items' shortcuts reach the window the menu is in.
 *
 * An item holding a submenu opens it beside itself (below, in a menu bar)
 * when the pointer rests on it or the Right key (Enter, Down in a bar)
 * asks; Left or Escape closes it again. Keys always go to the deepest open
 * menu; Left and Right at the top of a bar's menu open its neighbours.
 */
#ifndef _MENU_H
#define _MENU_H

#include <interface/View.h>

#include <app/Messenger.h>

#include <vector>

class BMenuItem;
namespace BPrivate {
	class MenuWindow;
}

//! How a menu places its items.
enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN
};

class BMenu : public BView {
public:
	//! An empty menu called `name` (its label in a menu bar or field).
							BMenu(const char* name,
								menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual					~BMenu();

	//! Adds the items' shortcuts to the window.
	virtual void			AttachedToWindow();
	virtual void			DetachedFromWindow();
	virtual void			Draw(BRect updateRect);
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	/*! Up and Down (Left and Right in a row) move, Enter and Space choose,
		Right and Left open and close submenus, Escape closes. */
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			GetPreferredSize(float* width, float* height);
	virtual void			MessageReceived(BMessage* message);

	// Items
	//! Adds `item` (taken over) at the end or at `index`.
	bool					AddItem(BMenuItem* item);
	bool					AddItem(BMenuItem* item, int32 index);
	//! Adds `submenu` (taken over) in an item of its own.
	bool					AddItem(BMenu* submenu);
	bool					AddSeparatorItem();
	//! Takes `item` out; the caller owns it again.
	bool					RemoveItem(BMenuItem* item);
	BMenuItem*				RemoveItem(int32 index);
	int32					CountItems() const;
	BMenuItem*				ItemAt(int32 index) const;
	int32					IndexOf(const BMenuItem* item) const;
	//! The item labelled `label` here or in a submenu.
	BMenuItem*				FindItem(const char* label) const;
	//! The item whose message has `command` here or in a submenu.
	BMenuItem*				FindItem(uint32 command) const;
	BMenuItem*				FindMarked() const;
	int32					FindMarkedIndex() const;

	// Behaviour
	//! Sets the target of every item (and of the submenus' items).
	status_t				SetTargetForItems(BHandler* target);
	//! Keeps at most one item marked; choosing one marks it.
	virtual void			SetRadioMode(bool on);
	bool					IsRadioMode() const;
	//! Lets the superitem show the marked item's label (radio mode).
	virtual void			SetLabelFromMarked(bool on);
	bool					IsLabelFromMarked() const;
	virtual void			SetEnabled(bool enabled);
	bool					IsEnabled() const;
	menu_layout				Layout() const;

	//! The item that opens this menu (null for a top menu).
	BMenuItem*				Superitem() const;
	BMenu*					Supermenu() const;
	//! The item highlighted now (null when none).
	BMenuItem*				CurrentSelection() const;

protected:
	/*! `item` (in this menu or a submenu) was chosen; after marking and
		invoking it, the default closes the menu and tells the supermenu.
		Pop-up menus and menu bars close here. */
	virtual void			ItemChosen(BMenuItem* item);
	//! The marked item changed (for the label-from-marked mode).
	virtual void			MarkedItemChanged(BMenuItem* item);
	//! Lays the items out again and redraws.
	void					InvalidateLayout();
	//! Highlights `item` (null for none).
	void					SelectItem(BMenuItem* item);
	//! Chooses `item`: marks and invokes it, then calls ItemChosen().
	void					ChooseItem(BMenuItem* item);
	//! Whether chosen items send their messages (true by default).
	void					SetDeliversMessages(bool deliver);

private:
	friend class BMenuItem;
	friend class BMenuBar;
	friend class BPrivate::MenuWindow;

			void			_Layout();
			BMenuItem*		_ItemAt(BPoint where) const;
			//! The enabled item at `where`, or null.
			BMenuItem*		_ChoosableAt(BPoint where) const;
			void			_ItemMarked(BMenuItem* item);
			void			_AddShortcuts(bool add);
			void			_AddShortcutsTo(BWindow* window, BMenu* target,
								bool add);
			bool			_Holds(const BMenuItem* item) const;

			// Cascading
			/*! Opens the submenu of `item` beside it (below it in a row),
				closing any other; `selectFirst` lights its first item. */
			void			_OpenSubmenu(BMenuItem* item, bool selectFirst);
			//! Closes the open submenu (and its own) and waits for it.
			void			_CloseSubmenu();
			//! The pointer rests at `where` (also outside the menu).
			void			_Hover(BPoint where);
			//! The button that opened the menu came up at `where`.
			void			_Release(BPoint where);
			void			_HandleKey(char key);
			//! Selects the next enabled item `step` places away.
			void			_Step(int32 step);
			//! The menu at the top of this one's cascade.
			BMenu*			_Top();
			void			_StepMenuBar(int32 step);

	std::vector<BMenuItem*>	fItems;
	BMenuItem*				fSuperitem;
	BMenuItem*				fSelected;
	menu_layout				fLayout;
	bool					fRadioMode;
	bool					fLabelFromMarked;
	bool					fEnabled;
	bool					fTracking;
	bool					fLaidOut;
	bool					fDeliversMessages;
	float					fWidth;
	float					fHeight;
	//! The item whose submenu is open in a window of its own, and it.
	BMenuItem*				fOpenItem;
	BMessenger				fSubmenuWindow;
};

#endif // _MENU_H
