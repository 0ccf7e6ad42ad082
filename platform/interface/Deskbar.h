/*
 * BDeskbar: the desktop's shelf of replicants, seen from any program.
 *
 * The shelf is shown by the tray program of the suite; BDeskbar asks it by
 * messages and starts it through the roster when it does not run: the
 * registered tray, else (in the build tree) the "Tray" beside the running
 * program. Answers come once the shelf shows what they say. An item
 * is a view, made in the tray either from an add-on (a shared object that
 * exports `BView* instantiate_deskbar_item()`) or from a view's archive.
 * Items are known by their view's name and by the id the tray gives them;
 * the tray remembers them when it starts again.
 */
#ifndef _DESKBAR_H
#define _DESKBAR_H

#include <support/EntryRef.h>
#include <support/Rect.h>
#include <support/SupportDefs.h>

class BMessage;
class BView;

class BDeskbar {
public:
							BDeskbar();
							~BDeskbar();

	//! Whether the tray runs now (asking never starts it).
	bool					IsRunning() const;
	//! The shelf's frame on the screen (invalid when it cannot be asked).
	BRect					Frame() const;

	//! Whether an item whose view is named `name` is on the shelf.
	bool					HasItem(const char* name) const;
	bool					HasItem(int32 id) const;
	uint32					CountItems() const;

	/*! Adds the view archived from `archivableView` (the caller keeps the
		view); `*id` (when given) is the new item's id. */
	status_t				AddItem(BView* archivableView,
								int32* id = nullptr);
	/*! Adds the view the add-on at `addon` makes with its
		instantiate_deskbar_item(). */
	status_t				AddItem(entry_ref* addon, int32* id = nullptr);

	//! Takes the item named `name` (or with `id`) off the shelf.
	status_t				RemoveItem(const char* name);
	status_t				RemoveItem(int32 id);

private:
	/*! Sends `request` to the tray (started when needed) and waits for
		the answer; the answer's "status" when it came. */
	status_t				_Ask(BMessage* request, BMessage* reply) const;
};

#endif // _DESKBAR_H
