/*
 * Speaks for the program to the tray over messages: each public call builds one request, and _Ask
 * delivers it and turns the reply into a status. When the tray cannot be reached, _Ask starts it,
 * through the roster or, when its signature is unknown, by registering the tray found next to the
 * running program, then polls until it answers. Queries fold any failure into a neutral answer (an
 * invalid frame, false, zero), while the calls that change the shelf return the status.
 */
#include <interface/Deskbar.h>

#include <app/AppRecord.h>
#include <app/Application.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <app/Roster.h>
#include <interface/DeskbarProtocol.h>
#include <interface/View.h>
#include <kernel/OS.h>
#include <support/Errors.h>

#include <unistd.h>

using namespace BPrivate;

const char* const BPrivate::kTraySignature = "application/x-vnd.Orvane-Tray";

namespace {

//! How long a starting tray may take to answer (it loads its items first).
const bigtime_t kStartPatience = 20000000;
// Serves both as the send timeout and as the reply timeout of each request.
const bigtime_t kReplyPatience = 20000000;


//! The tray's file name, in the suite's folder of programs.
const char kTrayProgramName[] = "Tray";


BMessenger
TrayMessenger()
{
	return BMessenger(kTraySignature);
}


//! The tray beside the running application's program, when it is there.
BString
TrayBesideProgram()
{
	app_info info;
	// Needs the application's own path; any missing piece yields an empty string, which LaunchTray
	// takes as no fallback.
	if (be_app == nullptr || be_app->GetAppInfo(&info) != B_OK
		|| info.ref.path() == nullptr)
		return BString();
	BString tray(info.ref.path());
	int32 slash = tray.FindLast('/');
	if (slash < 0)
		return BString();
	// Keeps the folder with its trailing slash, so "/build/bin/App" becomes "/build/bin/Tray".
	tray.Truncate(slash + 1);
	tray << kTrayProgramName;
	if (access(tray.String(), X_OK) != 0)
		return BString();
	return tray;
}


/*! Starts the registered tray. In the build tree, before any installation,
	there is none (or the registered one is gone): the tray beside the
	program is registered as the installation does it, single launch and
	in the background, and started. */
status_t
LaunchTray()
{
	status_t status = be_roster->Launch(kTraySignature);
	// Any outcome except a missing signature, success included, is returned as is; only that one
	// case tries the tray beside the program.
	if (status != B_LAUNCH_FAILED_APP_NOT_FOUND)
		return status;
	AppRecord record;
	record.path = TrayBesideProgram();
	if (record.path.IsEmpty())
		return status;
	record.signature = kTraySignature;
	record.name = kTrayProgramName;
	record.flags = B_SINGLE_LAUNCH | B_BACKGROUND_APP;
	status = register_app(record);
	if (status != B_OK)
		return status;
	return be_roster->Launch(kTraySignature);
}

} // namespace


BDeskbar::BDeskbar()
{
}


BDeskbar::~BDeskbar()
{
}


bool
BDeskbar::IsRunning() const
{
	return TrayMessenger().IsValid();
}


BRect
BDeskbar::Frame() const
{
	BMessage request(kDeskbarGetFrame);
	BMessage reply;
	BRect frame;
	if (_Ask(&request, &reply) != B_OK || reply.FindRect("frame", &frame)
			!= B_OK)
		return BRect();
	return frame;
}


bool
BDeskbar::HasItem(const char* name) const
{
	if (name == nullptr)
		return false;
	BMessage request(kDeskbarHasItem);
	request.AddString("name", name);
	BMessage reply;
	return _Ask(&request, &reply) == B_OK && reply.GetBool("exists", false);
}


bool
BDeskbar::HasItem(int32 id) const
{
	BMessage request(kDeskbarHasItem);
	request.AddInt32("id", id);
	BMessage reply;
	return _Ask(&request, &reply) == B_OK && reply.GetBool("exists", false);
}


uint32
BDeskbar::CountItems() const
{
	BMessage request(kDeskbarCountItems);
	BMessage reply;
	int32 count;
	if (_Ask(&request, &reply) != B_OK || reply.FindInt32("count", &count)
			!= B_OK || count < 0)
		return 0;
	return (uint32)count;
}


status_t
BDeskbar::AddItem(BView* archivableView, int32* id)
{
	if (archivableView == nullptr)
		return B_BAD_VALUE;
	BMessage archive;
	status_t status = archivableView->Archive(&archive, true);
	if (status != B_OK)
		return status;
	BMessage request(kDeskbarAddItem);
	request.AddMessage("view", &archive);
	BMessage reply;
	status = _Ask(&request, &reply);
	// The id is read only on success and is left as it was when the reply carries none.
	if (status == B_OK && id != nullptr)
		reply.FindInt32("id", id);
	return status;
}


status_t
BDeskbar::AddItem(entry_ref* addon, int32* id)
{
	if (addon == nullptr || addon->path() == nullptr)
		return B_BAD_VALUE;
	BMessage request(kDeskbarAddItem);
	request.AddRef("addon", addon);
	BMessage reply;
	status_t status = _Ask(&request, &reply);
	if (status == B_OK && id != nullptr)
		reply.FindInt32("id", id);
	return status;
}


status_t
BDeskbar::RemoveItem(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	BMessage request(kDeskbarRemoveItem);
	request.AddString("name", name);
	BMessage reply;
	return _Ask(&request, &reply);
}


status_t
BDeskbar::RemoveItem(int32 id)
{
	BMessage request(kDeskbarRemoveItem);
	request.AddInt32("id", id);
	BMessage reply;
	return _Ask(&request, &reply);
}


status_t
BDeskbar::_Ask(BMessage* request, BMessage* reply) const
{
	BMessenger tray = TrayMessenger();
	if (!tray.IsValid()) {
		status_t status = LaunchTray();
		// B_ALREADY_RUNNING counts as started; in both cases the loop below waits for the tray's
		// messenger.
		if (status != B_OK && status != B_ALREADY_RUNNING)
			return status;
		bigtime_t deadline = system_time() + kStartPatience;
		// Launching returns before the tray takes messages, so the messenger is rebuilt in a
		// polling loop until it is valid or kStartPatience has passed.
		while (!(tray = TrayMessenger()).IsValid()) {
			if (system_time() > deadline)
				return B_TIMED_OUT;
			snooze(20000);
		}
	}
	status_t status = tray.SendMessage(request, reply, kReplyPatience,
		kReplyPatience);
	if (status != B_OK)
		return status;
	// A reply of another kind or without "status" is B_BAD_REPLY; otherwise the tray's own status
	// is returned, so a refused name comes back as B_NAME_IN_USE.
	if (reply->what != kDeskbarReply)
		return B_BAD_REPLY;
	int32 result;
	if (reply->FindInt32("status", &result) != B_OK)
		return B_BAD_REPLY;
	return result;
}
