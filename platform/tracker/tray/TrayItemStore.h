/*
 * TrayItemStore: the tray's items as it remembers them between runs.
 *
 * Each item is either the path of an add-on or the archive of a view; the
 * list is one flattened message in the user's settings folder
 * ("/boot/home/config/settings/Tray/items"), saved atomically after every
 * change.
 */
#ifndef _TRAY_ITEM_STORE_H
#define _TRAY_ITEM_STORE_H

#include <app/Message.h>
#include <support/String.h>

#include <vector>

//! One remembered item: an add-on path, or else a view's archive.
struct TrayItemRecord {
	BString		addOnPath;
	BMessage	archive;
};

class TrayItemStore {
public:
	//! The settings file the tray uses.
	static	BString			DefaultPath();

	/*! Reads the items from `path`; a missing file is an empty list,
		a damaged one gives B_BAD_DATA and an empty list. */
	static	status_t		Load(const char* path,
								std::vector<TrayItemRecord>* items);
	//! Writes the items to `path` atomically (making its folder).
	static	status_t		Save(const char* path,
								const std::vector<TrayItemRecord>& items);
};

#endif // _TRAY_ITEM_STORE_H
