/*
 * TrayApp: the tray program. It answers BDeskbar's requests from every
 * program, makes the items' views (from add-ons or archives), hands them
 * to its shelf window and remembers them across runs.
 *
 * The application looper keeps the list of items and never waits for the
 * shelf: an item's view may ask the tray (through BDeskbar) from the
 * shelf's own thread, for example to take itself away. Other programs hear
 * back through the shelf, once it shows what the answer says: when
 * BDeskbar::AddItem() returns, the item's view is attached and drawn.
 */
#ifndef _TRAY_APP_H
#define _TRAY_APP_H

#include "TrayItemStore.h"

#include <app/Application.h>
#include <support/Rect.h>

#include <vector>

class BView;
class TrayShelf;

class TrayApp : public BApplication {
public:
							TrayApp();

	virtual void			ReadyToRun();
	virtual void			MessageReceived(BMessage* message);

private:
	struct Item {
		int32			id;
		BString			name;
		TrayItemRecord	record;
	};

			void			_HasItem(BMessage* request);
			void			_AddItem(BMessage* request);
			void			_RemoveItem(BMessage* request);
	/*! Answers the current message `request`; another program's answer
		goes out through the shelf. */
			void			_Reply(BMessage* request, status_t status,
								BMessage* reply = nullptr);

	/*! Makes the view of `record` and puts it on the shelf as a new item;
		B_NAME_IN_USE when an item of that name is there already. */
			status_t		_Show(const TrayItemRecord& record, int32* id);
	//! Shows the items of the last run again.
			void			_LoadItems();
	//! The index of the item with `request`'s "name" or "id", or -1.
			int32			_Find(BMessage* request) const;
			void			_Save();

	static	BView*			_MakeView(const TrayItemRecord& record);

	TrayShelf*				fShelf;
	std::vector<Item>		fItems;
	int32					fNextId;
	BRect					fShelfFrame;
	BString					fSettingsPath;
};

#endif // _TRAY_APP_H
