/*
 * Runs a borderless floating window, pinned to the screen's top-right corner, that owns the item
 * views by id. It places them left to right and resizes itself around them. Each layout posts the
 * new frame to the looper given at construction. Forwarded replies are sent only after pending
 * drawing is flushed, so the asker's item is already drawn.
 */
#include "TrayShelf.h"

#include <app/Message.h>
#include <interface/Screen.h>

namespace {

//! Room around and between the items.
const float kMargin = 2;
//! The shelf's width when it holds nothing.
const float kEmptyWidth = 16;
const float kItemHeight = 16;

} // namespace


TrayShelf::TrayShelf(BLooper* frameTarget)
	:
	BWindow(FrameFor(kEmptyWidth), "Tray", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL, B_NOT_MOVABLE | B_NOT_RESIZABLE
			| B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE
			| B_WILL_ACCEPT_FIRST_CLICK, B_ALL_WORKSPACES),
	fFrameTarget(frameTarget)
{
	BView* background = new BView(Bounds(), "shelf", B_FOLLOW_ALL,
		B_WILL_DRAW);
	background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	AddChild(background);
}


BRect
TrayShelf::FrameFor(float itemsWidth)
{
	BRect screen = BScreen().Frame();
	float width = itemsWidth + 2 * kMargin;
	float height = kItemHeight + 2 * kMargin;
	// The right edge is inclusive, hence the +1 and -1; an empty shelf with itemsWidth 16 gives a
	// 20 by 20 frame ending at screen.right.
	return BRect(screen.right - width + 1, screen.top, screen.right,
		screen.top + height - 1);
}


void
TrayShelf::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kShelfAddView:
		{
			void* pointer = nullptr;
			int32 id = -1;
			if (message->FindPointer("view", &pointer) == B_OK
				&& message->FindInt32("id", &id) == B_OK)
				_Add(static_cast<BView*>(pointer), id);
			break;
		}
		case kShelfRemoveView:
		{
			int32 id = -1;
			if (message->FindInt32("id", &id) == B_OK)
				_Remove(id);
			break;
		}
		case kShelfReply:
			_Answer(message);
			break;
		default:
			BWindow::MessageReceived(message);
	}
}


bool
TrayShelf::QuitRequested()
{
	return true;
}


void
TrayShelf::_Add(BView* view, int32 id)
{
	if (view == nullptr)
		return;
	auto existing = fViews.find(id);
	// Every view passed in is owned by the shelf: a duplicate id deletes the incoming view instead
	// of leaking it.
	if (existing != fViews.end()) {
		delete view;
		return;
	}
	fViews[id] = view;
	// ChildAt(0) is the background view made in the constructor, so items are its children.
	ChildAt(0)->AddChild(view);
	_Layout();
}


void
TrayShelf::_Remove(int32 id)
{
	auto found = fViews.find(id);
	if (found == fViews.end())
		return;
	BView* view = found->second;
	fViews.erase(found);
	view->RemoveSelf();
	delete view;
	_Layout();
}


void
TrayShelf::_Answer(BMessage* message)
{
	void* pointer = nullptr;
	if (message->FindPointer("request", &pointer) != B_OK || pointer == nullptr)
		return;
	BMessage* request = static_cast<BMessage*>(pointer);
	BMessage reply;
	message->FindMessage("reply", &reply);
	// The items the answer speaks of are on the screen when it arrives.
	UpdateIfNeeded();
	request->SendReply(&reply);
	// The request handed over as a pointer is deleted here after its single reply.
	delete request;
}


void
TrayShelf::_Layout()
{
	// Items stand in the order they came (ids grow).
	float x = kMargin;
	for (auto& entry : fViews) {
		BView* view = entry.second;
		view->MoveTo(x, kMargin);
		// BRect::Width() is one less than the pixel count, hence the +1; a 16-pixel view starting
		// at 2 moves x to 20.
		x += view->Frame().Width() + 1 + kMargin;
	}
	// x ends one margin past the last item, so both margins are taken off and FrameFor adds them
	// back; one 16-pixel view gives itemsWidth 16.
	float itemsWidth = fViews.empty() ? kEmptyWidth : x - 2 * kMargin;
	BRect frame = FrameFor(itemsWidth);
	MoveTo(frame.LeftTop());
	ResizeTo(frame.Width(), frame.Height());

	if (fFrameTarget != nullptr) {
		BMessage moved(kShelfMoved);
		moved.AddRect("frame", frame);
		fFrameTarget->PostMessage(&moved);
	}
}
