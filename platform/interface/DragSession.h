/*
 * Private to the interface kit: the message being dragged, if any. One
 * drag at a time per program; any window the pointer crosses may look.
 */
#ifndef _INTERFACE_DRAG_SESSION_H
#define _INTERFACE_DRAG_SESSION_H

#include <app/Message.h>
#include <app/Messenger.h>

class BBitmap;

namespace BPrivate {

//! Starts dragging a copy of `message`; takes `bitmap` over.
void start_drag(const BMessage& message, BBitmap* bitmap, BPoint offset,
	const BMessenger& replyTo);
bool is_dragging();
//! Copies the dragged message into `message`; false when none.
bool get_drag_message(BMessage* message);
/*! Ends the drag; with `message` non-null, gets the dragged message and
	the offset for dropping it. */
bool end_drag(BMessage* message, BPoint* offset, BMessenger* replyTo);
//! The drag bitmap's size, or an invalid rect when there is none.
BRect drag_bitmap_bounds();

} // namespace BPrivate

#endif // _INTERFACE_DRAG_SESSION_H
