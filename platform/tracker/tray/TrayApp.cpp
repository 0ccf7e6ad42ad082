#include "TrayApp.h"

#include "TrayShelf.h"

#include <app/Message.h>
#include <interface/DeskbarProtocol.h>
#include <interface/View.h>
#include <support/Archivable.h>
#include <support/Errors.h>

#include <stdio.h>

using namespace BPrivate;

namespace {

typedef BView* (*deskbar_item_func)();

} // namespace


TrayApp::TrayApp()
	:
	BApplication(kTraySignature),
	fShelf(nullptr),
	fNextId(1),
	fShelfFrame(TrayShelf::FrameFor(16)),
	fSettingsPath(TrayItemStore::DefaultPath())
{
	if (InitCheck() != B_OK)
		return;
	// Other programs may ask as soon as the tray can be reached, before
	// ReadyToRun(): the items are there from the start.
	fShelf = new TrayShelf(this);
	_LoadItems();
}


void
TrayApp::ReadyToRun()
{
	if (fShelf != nullptr)
		fShelf->Show();
}


void
TrayApp::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kDeskbarHasItem:
			_HasItem(message);
			break;
		case kDeskbarCountItems:
		{
			BMessage reply(kDeskbarReply);
			reply.AddInt32("count", (int32)fItems.size());
			_Reply(message, B_OK, &reply);
			break;
		}
		case kDeskbarAddItem:
			_AddItem(message);
			break;
		case kDeskbarRemoveItem:
			_RemoveItem(message);
			break;
		case kDeskbarGetFrame:
		{
			BMessage reply(kDeskbarReply);
			reply.AddRect("frame", fShelfFrame);
			_Reply(message, B_OK, &reply);
			break;
		}
		case kShelfMoved:
			message->FindRect("frame", &fShelfFrame);
			break;
		default:
			BApplication::MessageReceived(message);
	}
}


void
TrayApp::_HasItem(BMessage* request)
{
	BMessage reply(kDeskbarReply);
	reply.AddBool("exists", _Find(request) >= 0);
	_Reply(request, B_OK, &reply);
}


void
TrayApp::_AddItem(BMessage* request)
{
	TrayItemRecord record;
	entry_ref ref;
	if (request->FindRef("addon", &ref) == B_OK && ref.path() != nullptr)
		record.addOnPath = ref.path();
	else if (request->FindMessage("view", &record.archive) != B_OK) {
		_Reply(request, B_BAD_VALUE);
		return;
	}
	int32 id = -1;
	status_t status = _Show(record, &id);
	if (status == B_OK)
		_Save();
	BMessage reply(kDeskbarReply);
	reply.AddInt32("id", id);
	_Reply(request, status, &reply);
}


void
TrayApp::_RemoveItem(BMessage* request)
{
	int32 index = _Find(request);
	if (index < 0) {
		_Reply(request, B_NAME_NOT_FOUND);
		return;
	}
	int32 id = fItems[index].id;
	fItems.erase(fItems.begin() + index);
	_Save();
	// The view goes after the message that asked for it, on the shelf's
	// thread, which may be the asker.
	BMessage remove(kShelfRemoveView);
	remove.AddInt32("id", id);
	fShelf->PostMessage(&remove);
	_Reply(request, B_OK);
}


void
TrayApp::_Reply(BMessage* request, status_t status, BMessage* reply)
{
	BMessage plain(kDeskbarReply);
	if (reply == nullptr)
		reply = &plain;
	reply->AddInt32("status", status);
	// The shelf handles its messages in order: by the time it passes the
	// answer on, the views posted to it before are attached, placed and
	// drawn. A view of the tray itself is answered at once, as it may be
	// asking from the shelf's own thread.
	if (request->IsSourceRemote() && request == CurrentMessage()) {
		DetachCurrentMessage();
		BMessage forward(kShelfReply);
		forward.AddPointer("request", request);
		forward.AddMessage("reply", reply);
		if (fShelf->PostMessage(&forward) == B_OK)
			return;
		request->SendReply(reply);
		delete request;
		return;
	}
	request->SendReply(reply);
}


status_t
TrayApp::_Show(const TrayItemRecord& record, int32* id)
{
	BView* view = _MakeView(record);
	if (view == nullptr)
		return B_ERROR;
	if (view->Name() == nullptr || view->Name()[0] == '\0') {
		delete view;
		return B_BAD_VALUE;
	}
	for (const Item& item : fItems) {
		if (item.name == view->Name()) {
			delete view;
			return B_NAME_IN_USE;
		}
	}
	Item item;
	item.id = fNextId++;
	item.name = view->Name();
	item.record = record;
	fItems.push_back(item);

	BMessage add(kShelfAddView);
	add.AddPointer("view", view);
	add.AddInt32("id", item.id);
	fShelf->PostMessage(&add);
	*id = item.id;
	return B_OK;
}


void
TrayApp::_LoadItems()
{
	std::vector<TrayItemRecord> saved;
	if (TrayItemStore::Load(fSettingsPath.String(), &saved) != B_OK)
		fprintf(stderr, "Tray: cannot read %s\n", fSettingsPath.String());
	for (const TrayItemRecord& record : saved) {
		int32 id;
		if (_Show(record, &id) != B_OK) {
			fprintf(stderr, "Tray: an item could not be made again (%s)\n",
				record.addOnPath.IsEmpty() ? "an archived view"
					: record.addOnPath.String());
		}
	}
	// Items that could not be made again are forgotten.
	if (fItems.size() != saved.size())
		_Save();
}


int32
TrayApp::_Find(BMessage* request) const
{
	const char* name = nullptr;
	int32 id;
	bool byName = request->FindString("name", &name) == B_OK;
	bool byId = !byName && request->FindInt32("id", &id) == B_OK;
	for (size_t i = 0; i < fItems.size(); i++) {
		if ((byName && fItems[i].name == name) || (byId && fItems[i].id == id))
			return (int32)i;
	}
	return -1;
}


void
TrayApp::_Save()
{
	std::vector<TrayItemRecord> records;
	for (const Item& item : fItems)
		records.push_back(item.record);
	status_t status = TrayItemStore::Save(fSettingsPath.String(), records);
	if (status != B_OK) {
		fprintf(stderr, "Tray: cannot save %s: %s\n", fSettingsPath.String(),
			status_text(status));
	}
}


BView*
TrayApp::_MakeView(const TrayItemRecord& record)
{
	if (!record.addOnPath.IsEmpty()) {
		// Add-ons stay loaded: their views and the messages they sent may
		// outlive the item.
		image_id image = load_add_on(record.addOnPath.String());
		void* symbol = nullptr;
		if (image < 0 || get_image_symbol(image, "instantiate_deskbar_item",
				&symbol) != B_OK)
			return nullptr;
		return ((deskbar_item_func)symbol)();
	}
	BMessage archive(record.archive);
	BArchivable* object = instantiate_object(&archive);
	BView* view = dynamic_cast<BView*>(object);
	if (view == nullptr)
		delete object;
	return view;
}
