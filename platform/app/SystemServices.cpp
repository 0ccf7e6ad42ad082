/*
 * Stands in, inside each program, for the roster and the Tracker: each one is a looper of this
 * team, made on the first get_service_messenger call under sServicesLock and kept afterwards. The
 * Tracker looper opens each file path of a refs message with the desktop. The roster looper's
 * token is recorded so that check_service_message can refuse a restart request aimed at it.
 */
#include <app/SystemServices.h>

#include <app/AppDefs.h>
#include <app/DesktopLauncher.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <kernel/OS.h>
#include <support/Errors.h>

#include <stdio.h>
#include <strings.h>

#include <atomic>
#include <mutex>

namespace BPrivate {

const char* const kRosterSignature = "application/x-vnd.Be-ROST";
const char* const kTrackerSignature = "application/x-vnd.Be-TRAK";

namespace {

class TrackerLooper : public BLooper {
public:
	TrackerLooper() : BLooper("tracker") {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_REFS_RECEIVED) {
			BLooper::MessageReceived(message);
			return;
		}
		entry_ref ref;
		// FindRef fails past the last "refs" entry, which ends the loop; entries with no path are
		// skipped and a failed open is only reported, so the other files are still opened.
		for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
			if (ref.path() == nullptr)
				continue;
			status_t status = open_with_desktop(ref.path(), nullptr);
			if (status != B_OK) {
				fprintf(stderr, "Tracker: cannot open \"%s\": %s\n",
					ref.path(), status_text(status));
			}
		}
	}
};


class RosterLooper : public BLooper {
public:
	RosterLooper() : BLooper("roster") {}
};


std::mutex sServicesLock;
BLooper* sRoster = nullptr;
BLooper* sTracker = nullptr;
std::atomic<int32> sRosterToken{B_NULL_TOKEN};


BLooper*
StartedService(BLooper** service, bool tracker)
{
	// The caller holds sServicesLock, so requests made at the same time share one looper; if Run()
	// fails the looper is quit and the slot stays null, so the next request tries again.
	if (*service == nullptr) {
		BLooper* looper = tracker ? (BLooper*)new TrackerLooper
			: (BLooper*)new RosterLooper;
		if (looper->Run() < 0) {
			looper->Quit();
			return nullptr;
		}
		*service = looper;
	}
	return *service;
}

} // namespace


bool
is_service_signature(const char* signature)
{
	return signature != nullptr && (strcasecmp(signature, kRosterSignature) == 0
		|| strcasecmp(signature, kTrackerSignature) == 0);
}


status_t
get_service_messenger(const char* signature, team_id team,
	BMessenger* messenger)
{
	if (!is_service_signature(signature))
		return B_BAD_VALUE;
	if (team >= 0 && team != current_team())
		return B_NAME_NOT_FOUND;

	bool tracker = strcasecmp(signature, kTrackerSignature) == 0;
	std::lock_guard<std::mutex> guard(sServicesLock);
	BLooper* looper = StartedService(tracker ? &sTracker : &sRoster, tracker);
	if (looper == nullptr)
		return B_NO_MORE_THREADS;
	*messenger = BMessenger(looper);
	if (!tracker) {
		team_id ignored;
		int32 looperToken;
		int32 handlerToken;
		MessageDelivery::GetMessengerData(*messenger, &ignored, &looperToken,
			&handlerToken);
		sRosterToken.store(looperToken);
	}
	return B_OK;
}


status_t
check_service_message(const BMessenger& target, const BMessage& message)
{
	// Until a roster messenger has been handed out, the token is B_NULL_TOKEN and every message
	// passes.
	if (message.what != kRestartSystemMessage
		|| sRosterToken.load() == B_NULL_TOKEN)
		return B_OK;
	team_id team;
	int32 looperToken;
	int32 handlerToken;
	MessageDelivery::GetMessengerData(target, &team, &looperToken,
		&handlerToken);
	if (team != current_team() || looperToken != sRosterToken.load())
		return B_OK;
	fprintf(stderr, "roster: refused to restart the system (message 302);"
		" that is up to the desktop session\n");
	return B_NOT_ALLOWED;
}

} // namespace BPrivate
