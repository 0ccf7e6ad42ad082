/*
 * Keeps the program's one current drag in a heap record behind a mutex, so windows on different
 * threads can start, inspect and end it. Starting replaces any earlier drag, freeing it and its
 * bitmap; reading copies the message out and leaves the drag in place; ending copies out what the
 * caller asks for and frees the record.
 */
#include <interface/DragSession.h>

#include <interface/Bitmap.h>

#include <memory>
#include <mutex>

namespace {

struct Drag {
	BMessage				message;
	std::unique_ptr<BBitmap> bitmap;
	BPoint					offset;
	BMessenger				replyTo;
};

std::mutex sDragLock;
Drag* sDrag = nullptr;

} // namespace


void
BPrivate::start_drag(const BMessage& message, BBitmap* bitmap, BPoint offset,
	const BMessenger& replyTo)
{
	std::lock_guard<std::mutex> guard(sDragLock);
	delete sDrag;
	sDrag = new Drag;
	sDrag->message = message;
	// The unique_ptr now owns the bitmap, which is deleted together with the record.
	sDrag->bitmap.reset(bitmap);
	sDrag->offset = offset;
	sDrag->replyTo = replyTo;
}


bool
BPrivate::is_dragging()
{
	std::lock_guard<std::mutex> guard(sDragLock);
	return sDrag != nullptr;
}


bool
BPrivate::get_drag_message(BMessage* message)
{
	std::lock_guard<std::mutex> guard(sDragLock);
	if (sDrag == nullptr)
		return false;
	*message = sDrag->message;
	return true;
}


bool
BPrivate::end_drag(BMessage* message, BPoint* offset, BMessenger* replyTo)
{
	std::lock_guard<std::mutex> guard(sDragLock);
	if (sDrag == nullptr)
		return false;
	if (message != nullptr)
		*message = sDrag->message;
	if (offset != nullptr)
		*offset = sDrag->offset;
	if (replyTo != nullptr)
		*replyTo = sDrag->replyTo;
	delete sDrag;
	sDrag = nullptr;
	return true;
}


BRect
BPrivate::drag_bitmap_bounds()
{
	std::lock_guard<std::mutex> guard(sDragLock);
	if (sDrag == nullptr || sDrag->bitmap == nullptr)
		return BRect();
	return sDrag->bitmap->Bounds();
}
