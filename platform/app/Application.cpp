/*
 * Implements the process's single application object and the lookup that finds an application's
 * messenger by signature. Construction validates the signature, claims the global be_app slot
 * under sAppLock and then publishes the application; destruction gives the slot back and withdraws
 * the published record. Run() makes the calling thread the looper thread, queues the start's
 * arguments and B_READY_TO_RUN, and loops until quit. DispatchMessage maps the application
 * messages onto hook methods that do nothing by default. Quitting asks every registered window,
 * any of which may refuse.
 */
#include <app/Application.h>

#include <app/AppPresence.h>
#include <app/LooperPort.h>
#include <app/MessageDelivery.h>
#include <app/Message.h>
#include <app/MessageRunner.h>
#include <app/Roster.h>
#include <app/RosterPrivate.h>
#include <app/SystemServices.h>
#include <interface/WindowList.h>
#include <app/TokenSpace.h>
#include <storage/Entry.h>

#include <ctype.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

// Set only while an application object holds the slot; be_app_messenger addresses that same
// object.
BApplication* be_app = nullptr;
BMessenger be_app_messenger;

namespace {

const char kSignaturePrefix[] = "application/";

// What other threads may learn about the application object while it is
// being made or deleted.
std::mutex sAppLock;
// A copy of the current application's signature, so that get_app_messenger can compare against it
// under sAppLock without touching be_app.
BString sAppSignature;

} // namespace


namespace BPrivate {


// Accepts "application/" in any case, followed by at least one printable ASCII character and no
// blanks or MIME separators, with the whole string shorter than B_MIME_TYPE_LENGTH.
// "application/x-vnd.Foo" passes, while "application/a b" and "application/" fail.
bool
is_valid_app_signature(const char* signature)
{
	if (signature == nullptr || strlen(signature) >= B_MIME_TYPE_LENGTH)
		return false;
	size_t prefixLength = sizeof(kSignaturePrefix) - 1;
	if (strncasecmp(signature, kSignaturePrefix, prefixLength) != 0)
		return false;
	const char* subtype = signature + prefixLength;
	if (*subtype == '\0')
		return false;
	// The subtype is a MIME token: no blanks, controls or separators.
	for (const char* c = subtype; *c != '\0'; c++) {
		unsigned char character = (unsigned char)*c;
		if (character > 0x7e || !isgraph(character)
			|| strchr("()<>@,;:\\\"/[]?=", character) != nullptr)
			return false;
	}
	return true;
}


status_t
get_app_messenger(const char* signature, team_id team, BMessenger* messenger)
{
	if (!is_valid_app_signature(signature))
		return B_BAD_VALUE;
	// Service signatures are resolved on their own path before any application is considered.
	if (is_service_signature(signature))
		return get_service_messenger(signature, team, messenger);

	// When the team is this one or any team, this process's own application answers directly,
	// matched without case and without reading running records.
	if (team < 0 || team == current_team()) {
		std::lock_guard<std::mutex> guard(sAppLock);
		if (!sAppSignature.IsEmpty()
			&& strcasecmp(sAppSignature.String(), signature) == 0) {
			*messenger = be_app_messenger;
			return B_OK;
		}
	}
	return get_remote_app_messenger(signature, team, messenger);
}

} // namespace BPrivate


// fLaunching stays true until the first B_READY_TO_RUN is handled.
BApplication::BApplication(const char* signature)
	:
	BLooper(signature),
	fInitStatus(B_NO_INIT),
	fPulseRunner(nullptr),
	fPulseRate(0),
	fLaunching(true)
{
	_Init(signature, nullptr);
}


BApplication::BApplication(const char* signature, status_t* error)
	:
	BLooper(signature),
	fInitStatus(B_NO_INIT),
	fPulseRunner(nullptr),
	fPulseRate(0),
	fLaunching(true)
{
	_Init(signature, error);
}


BApplication::~BApplication()
{
	delete fPulseRunner;
	fPulseRunner = nullptr;

	std::lock_guard<std::mutex> guard(sAppLock);
	// Only the object that holds the global slot withdraws it, so one whose _Init failed leaves
	// the real application's state alone.
	if (be_app == this) {
		BPrivate::withdraw_application();
		be_app = nullptr;
		be_app_messenger = BMessenger();
		sAppSignature = "";
	}
}


status_t
BApplication::InitCheck() const
{
	return fInitStatus;
}


const char*
BApplication::Signature() const
{
	return fSignature.String();
}


thread_id
BApplication::Run()
{
	// A failed construction's status is returned in place of a thread id.
	if (fInitStatus != B_OK)
		return fInitStatus;
	// A second call fails instead of entering the loop again.
	if (fRunCalled)
		return B_ALREADY_RUNNING;

	// The calling thread is recorded in the port and in the token space before the loop starts.
	thread_id thread = find_thread(nullptr);
	fRunCalled = true;
	fThread.store(thread);
	fPort->SetThread(thread);
	BPrivate::TokenSpace::Default().SetThreadLooper(thread, this);

	// The looper was made locked by this thread; the loop takes the lock
	// per message from here on.
	if (IsLocked())
		Unlock();

	// Arguments are posted before B_READY_TO_RUN, so ArgvReceived runs before ReadyToRun.
	_PostArguments();
	BPrivate::post_ready_to_run(BMessenger(this));
	_Loop();

	if (IsLocked())
		Unlock();
	BPrivate::TokenSpace::Default().RemoveThreadLooper(thread, this);
	// Returned only after the loop has ended.
	return thread;
}


void
BApplication::Quit()
{
	// On the looper's own thread the lock is already held, so the request is made directly.
	if (!fRunCalled || find_thread(nullptr) == Thread()) {
		// Before Run(), Run() will return at once.
		_RequestQuit();
		return;
	}

	bool tookLock = false;
	// Another thread locks only if it does not hold the lock already and unlocks only what it
	// locked; if locking fails, nothing is requested.
	if (!IsLocked()) {
		if (!Lock())
			return;
		tookLock = true;
	}
	_RequestQuit();
	if (tookLock)
		Unlock();
}


bool
BApplication::QuitRequested()
{
	// Windows are asked, not forced, and a single refusal makes the answer false.
	return _QuitAllWindows(false);
}


void
BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Messages for other handlers bypass the application hooks entirely.
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}

	switch (message->what) {
		case B_ARGV_RECEIVED:
			_DispatchArguments(message);
			break;
		case B_READY_TO_RUN:
			// Only the first B_READY_TO_RUN calls ReadyToRun; later copies are dropped, and
			// IsLaunching turns false from then on.
			if (fLaunching) {
				ReadyToRun();
				fLaunching = false;
			}
			break;
		case B_REFS_RECEIVED:
			RefsReceived(message);
			break;
		case B_ABOUT_REQUESTED:
			AboutRequested();
			break;
		case B_APP_ACTIVATED:
		{
			bool active;
			// A B_APP_ACTIVATED message without an "active" bool is ignored.
			if (message->FindBool("active", &active) == B_OK)
				AppActivated(active);
			break;
		}
		case B_PULSE:
			Pulse();
			break;
		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}


void
BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


void
BApplication::ReadyToRun()
{
}


// Hook for B_ARGV_RECEIVED; the strings it receives are freed as soon as it returns.
void
BApplication::ArgvReceived(int32 /*argc*/, char** /*argv*/)
{
}


void
BApplication::RefsReceived(BMessage* /*message*/)
{
}


void
BApplication::AboutRequested()
{
}


void
BApplication::AppActivated(bool /*active*/)
{
}


void
BApplication::Pulse()
{
}


void
BApplication::SetPulseRate(bigtime_t rate)
{
	delete fPulseRunner;
	fPulseRunner = nullptr;
	// Rates of zero or below stop pulsing, so SetPulseRate(-5) leaves no runner and a rate of 0.
	fPulseRate = rate > 0 ? rate : 0;
	if (fPulseRate == 0)
		return;

	BMessage pulse(B_PULSE);
	fPulseRunner = new BMessageRunner(BMessenger(this), &pulse, fPulseRate);
	// If the runner cannot start, PulseRate reports 0 rather than a rate that never fires.
	if (fPulseRunner->InitCheck() != B_OK) {
		delete fPulseRunner;
		fPulseRunner = nullptr;
		fPulseRate = 0;
	}
}


bigtime_t
BApplication::PulseRate() const
{
	return fPulseRate;
}


bool
BApplication::IsLaunching() const
{
	return fLaunching;
}


status_t
BApplication::GetAppInfo(app_info* info) const
{
	if (info == nullptr)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	// The published running record is preferred; the fields below are only a fallback.
	status_t status = be_roster->GetRunningAppInfo(current_team(), info);
	if (status == B_OK)
		return B_OK;

	// Not published (no runtime folder): what the program knows itself.
	*info = app_info();
	// Before Run(), the calling thread is reported as the application's thread.
	info->thread = fRunCalled ? Thread() : find_thread(nullptr);
	info->team = current_team();
	team_id team;
	int32 handlerToken;
	// The port field gets the looper token of be_app_messenger; the team out value is discarded.
	BPrivate::MessageDelivery::GetMessengerData(be_app_messenger, &team,
		&info->port, &handlerToken);
	// Without the record, the default launch mode is reported.
	info->flags = B_MULTIPLE_LAUNCH;
	snprintf(info->signature, sizeof(info->signature), "%s",
		fSignature.String());
	char path[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length > 0) {
		path[length] = '\0';
		// The entry ref is filled only when the executable path could be read.
		get_ref_for_path(path, &info->ref);
	}
	return B_OK;
}


int32
BApplication::CountWindows() const
{
	// The count comes from the process-wide window registry, not from this object.
	return BPrivate::count_registered_windows();
}


BWindow*
BApplication::WindowAt(int32 index) const
{
	return BPrivate::registered_window_at(index);
}


void
BApplication::_Init(const char* signature, status_t* error)
{
	if (!BPrivate::is_valid_app_signature(signature))
		fInitStatus = B_BAD_VALUE;
	else {
		std::lock_guard<std::mutex> guard(sAppLock);
		// Only one application object may exist per process; a second one gets B_NOT_ALLOWED and
		// leaves be_app untouched.
		if (be_app != nullptr)
			fInitStatus = B_NOT_ALLOWED;
		else {
			fSignature = signature;
			be_app = this;
			be_app_messenger = BMessenger(this);
			sAppSignature = signature;
			fInitStatus = B_OK;
		}
	}

	// Publishing runs outside sAppLock and only after a successful init; it may end the process
	// when a running copy takes the arguments.
	if (fInitStatus == B_OK)
		BPrivate::publish_application(signature, BMessenger(this));

	// When the caller passes an `error` pointer, it gets the status and nothing is printed.
	if (error != nullptr)
		*error = fInitStatus;
	else if (fInitStatus == B_BAD_VALUE) {
		fprintf(stderr, "BApplication: bad application signature \"%s\"\n",
			signature != nullptr ? signature : "(null)");
	} else if (fInitStatus != B_OK)
		fprintf(stderr, "BApplication: there is an application already\n");
}


void
BApplication::_PostArguments()
{
	std::vector<std::string> arguments = BPrivate::program_arguments();
	// A plain start with no arguments sends no B_ARGV_RECEIVED.
	if (arguments.size() < 2)
		return;

	BMessage message = BPrivate::arguments_message(arguments);
	PostMessage(&message);
}


void
BApplication::_DispatchArguments(BMessage* message)
{
	// The count comes from the values really present, whatever "argc"
	// claims.
	type_code type;
	int32 count = 0;
	if (message->GetInfo("argv", &type, &count) != B_OK || type != B_STRING_TYPE)
		return;

	// The strings are duplicated into a null-terminated array because ArgvReceived takes char**.
	// They are freed after it returns, so the hook must copy whatever it keeps.
	std::vector<char*> argv;
	for (int32 i = 0; i < count; i++) {
		const char* argument;
		if (message->FindString("argv", i, &argument) != B_OK)
			break;
		argv.push_back(strdup(argument));
	}
	argv.push_back(nullptr);
	// argc leaves out the terminating null pointer: 3 strings give argc 3 and a 4-entry array.
	ArgvReceived((int32)argv.size() - 1, argv.data());
	for (char* argument : argv)
		free(argument);
}


bool
BApplication::_QuitAllWindows(bool force)
{
	// Each window is asked on its own thread; one that refuses keeps the
	// application running.
	for (const BMessenger& messenger
			: BPrivate::registered_window_messengers()) {
		// When forced, each window's looper is locked and told to quit without being asked; a
		// window whose looper cannot be reached or locked is skipped.
		if (force) {
			BLooper* looper = nullptr;
			messenger.Target(&looper);
			if (looper != nullptr && messenger.LockTarget())
				looper->Quit();
			continue;
		}
		BMessage reply;
		// A synchronous B_QUIT_REQUESTED; a window that cannot be reached is skipped.
		if (messenger.SendMessage(B_QUIT_REQUESTED, &reply) != B_OK)
			continue;
		// A reply without a "result" bool counts as consent; the first explicit false stops the
		// loop, and the windows after it are never asked.
		bool result = true;
		if (reply.FindBool("result", &result) == B_OK && !result)
			return false;
	}
	return true;
}
