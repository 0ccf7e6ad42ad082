/*
 * Private to the interface kit and the tray program: the messages by which
 * BDeskbar talks to the tray that shows the desktop's replicants.
 *
 * Every request is answered with kDeskbarReply, carrying "status"
 * (int32) and, as the request asks, "exists" (bool), "count" (int32),
 * "id" (int32) or "frame" (rect, screen coordinates).
 */
#ifndef _DESKBAR_PROTOCOL_H
#define _DESKBAR_PROTOCOL_H

#include <support/SupportDefs.h>

namespace BPrivate {

//! The tray program's signature.
extern const char* const kTraySignature;

enum {
	//! "name" (string) or "id" (int32): is there such an item?
	kDeskbarHasItem		= 'DBhi',
	//! How many items the tray shows.
	kDeskbarCountItems	= 'DBci',
	/*! "addon" (entry_ref of an add-on exporting instantiate_deskbar_item)
		or "view" (the archive of a view): adds an item, answers its "id".
		An item whose name is taken already is refused (B_NAME_IN_USE). */
	kDeskbarAddItem		= 'DBai',
	//! "name" (string) or "id" (int32): removes that item.
	kDeskbarRemoveItem	= 'DBri',
	//! Where the tray's shelf lies on the screen.
	kDeskbarGetFrame	= 'DBfr',
	kDeskbarReply		= 'DBrp'
};

} // namespace BPrivate

#endif // _DESKBAR_PROTOCOL_H
