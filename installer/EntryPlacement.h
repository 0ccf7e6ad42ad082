/*
 * Moving what was unpacked into the target folder. Folders that already
 * exist there are merged and other entries replaced, each by one rename
 * on the target's own file system. A link already in the target is
 * followed only to a folder inside the target; nothing is ever written
 * through a link that leads out of it (or through a link of the package,
 * which is moved as a link).
 */
#ifndef _ENTRY_PLACEMENT_H
#define _ENTRY_PLACEMENT_H

#include <support/SupportDefs.h>
#include <support/String.h>

/*! Moves everything in the folder `from` into the folder `target` (open
	descriptors on one file system). Every place is checked before the
	first entry moves. B_OK, or an error with the user's text in
	`*error`. */
status_t place_unpacked_entries(int from, int target, BString* error);

#endif // _ENTRY_PLACEMENT_H
