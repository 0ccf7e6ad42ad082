/*
 * Implements the roster, which finds running and registered programs and launches them with
 * messages or arguments. Every Launch overload packs its input into a LaunchRequest with
 * RequestWith and passes it to LaunchType, for a MIME type or signature, or to LaunchRef, for a
 * file. LaunchType tries a service, then a registered app, then a running copy, then the type's
 * preferred app, and finally the desktop's xdg tools. LaunchApp either gives the request to an
 * already running copy, returning B_ALREADY_RUNNING, or starts a process, waits for it to publish
 * itself and sends the launch messages. The info queries turn AppRecord lookups into app_info.
 */
#include <app/Roster.h>

#include <app/AppDefs.h>
#include <app/AppPresence.h>
#include <app/AppRecord.h>
#include <app/DesktopLauncher.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/MessageSending.h>
#include <app/RosterPrivate.h>
#include <app/SystemServices.h>
#include <app/TeamSocket.h>
#include <kernel/OS.h>
#include <storage/Entry.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <support/Errors.h>
#include <support/List.h>

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

// The process environment, which LaunchEnvironment copies for each launched program.
extern char** environ;

using namespace BPrivate;

namespace {

// How long a launched program may take to start listening.
const bigtime_t kStartWait = 20000000;
// Together with kStartWait, this makes WaitForStart poll at most about 20000000 / 20000 = 1000
// times.
const bigtime_t kStartPollInterval = 20000;
// How long a launch waits for room in a program's message queue.
const bigtime_t kDeliveryTimeout = 5000000;

// Launches of this type go to xdg-email instead of xdg-open.
const char kEmailType[] = "text/x-email";

//! What a launch hands to the program: messages or arguments.
struct LaunchRequest {
	// hasArguments tells an argv launch with zero arguments apart from a message launch, which an
	// empty arguments vector alone cannot do.
	LaunchRequest() : hasArguments(false) {}

	std::vector<BMessage>		messages;
	std::vector<std::string>	arguments;
	bool						hasArguments;
};


// The single roster instance that be_roster points to.
const BRoster sRoster;


bool
IsExecutableFile(const char* path)
{
	struct stat info;
	// Only a regular file the caller may execute qualifies; a null path or a failed stat gives
	// false.
	return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode)
		&& access(path, X_OK) == 0;
}


//! The program that a MIME type prefers, when the type database knows one.
bool
PreferredAppFor(const char* type, BString* signature)
{
	char preferred[B_MIME_TYPE_LENGTH];
	// The buffer is emptied first, and it is copied out only after GetPreferredApp succeeds and
	// its result passes as an app signature.
	preferred[0] = '\0';
	BMimeType mimeType(type);
	if (mimeType.InitCheck() != B_OK
		|| mimeType.GetPreferredApp(preferred) != B_OK
		|| !is_valid_app_signature(preferred))
		return false;
	signature->SetTo(preferred);
	return true;
}


/*! Whether `type` names a program rather than a kind of file: programs
	sign in the vendor tree ("application/x-vnd.Maker-Name"). */
bool
IsProgramSignature(const char* type)
{
	// 18 is the prefix length, and case is ignored, so "Application/X-VND.Maker-Name" also
	// matches.
	return strncasecmp(type, "application/x-vnd.", 18) == 0;
}


//! The file type stored with a file, or "".
BString
FileTypeOf(const char* path)
{
	// Any failure, in opening the node or in reading the attribute, gives an empty string, which
	// callers treat as an unknown type.
	BString type;
	BNode node(path);
	if (node.InitCheck() != B_OK
		|| node.ReadAttrString("BEOS:TYPE", &type) != B_OK)
		return BString();
	return type;
}


BMessenger
MessengerFor(const AppRecord& app)
{
	BMessenger messenger;
	// The handler token is always the preferred one, so messages reach whichever handler the app
	// looper prefers.
	MessageDelivery::SetMessengerData(&messenger, app.team, app.looperToken,
		B_PREFERRED_TOKEN);
	return messenger;
}


//! Sends a copy of `message` to the application looper of `app`.
status_t
SendToApp(const AppRecord& app, const BMessage& message, bool launchMessage)
{
	BMessenger target = MessengerFor(app);
	// A local app, or any message that is not a launch message, takes the normal send path; only
	// launch messages to another team are framed as TEAM_FRAME_LAUNCH through deliver_to_team.
	if (app.team == current_team() || !launchMessage)
		return send_message(target, message, BMessenger(), 0, kDeliveryTimeout);

	BMessage* copy = make_delivery_copy(message, B_PREFERRED_TOKEN,
		BMessenger(), 0);
	if (copy == nullptr)
		return B_NO_MEMORY;
	status_t status = deliver_to_team(app.team, app.looperToken, copy,
		kDeliveryTimeout, false, TEAM_FRAME_LAUNCH);
	// copy is deleted only when delivery fails; on success it is left to deliver_to_team.
	if (status != B_OK)
		delete copy;
	return status;
}


//! Gives a running copy what a launch would have given a new one.
status_t
DeliverToRunning(const AppRecord& app, const LaunchRequest& request)
{
	status_t status = B_OK;
	// Messages go first, in request order, and the first failure stops the rest.
	for (const BMessage& message : request.messages) {
		status = SendToApp(app, message, false);
		if (status != B_OK)
			return status;
	}
	if (request.hasArguments) {
		// The arguments are copied so the request is unchanged, and the program path goes in front
		// as argv[0]; for example {"a.txt"} for /bin/edit becomes {"/bin/edit", "a.txt"}.
		std::vector<std::string> arguments = request.arguments;
		arguments.insert(arguments.begin(), app.path.String());
		status = SendToApp(app, arguments_message(arguments), false);
	} else if (request.messages.empty()) {
		BMessage relaunch(B_SILENT_RELAUNCH);
		status = SendToApp(app, relaunch, false);
	}
	return status;
}


//! The environment of a program launched with `messageCount` messages.
std::vector<std::string>
LaunchEnvironment(size_t messageCount)
{
	std::vector<std::string> environment;
	size_t nameLength = strlen(kLaunchMessagesVariable);
	// An inherited kLaunchMessagesVariable entry is dropped so the child never sees this process's
	// count; the name must be followed by '=', so a longer variable sharing the prefix is kept.
	for (char** variable = environ; variable != nullptr && *variable != nullptr;
			variable++) {
		if (strncmp(*variable, kLaunchMessagesVariable, nameLength) == 0
			&& (*variable)[nameLength] == '=')
			continue;
		environment.push_back(*variable);
	}
	// The variable is set only when messages follow; three messages give
	// kLaunchMessagesVariable=3.
	if (messageCount > 0) {
		environment.push_back(std::string(kLaunchMessagesVariable) + "="
			+ std::to_string(messageCount));
	}
	return environment;
}


//! Waits until the launched `team` publishes itself; false when it ends
//! or takes too long.
bool
WaitForStart(team_id team, AppRecord* record)
{
	bigtime_t deadline = system_time() + kStartWait;
	// Returns as soon as the team is listed as running, and a team that has ended stops the wait
	// before the deadline.
	while (system_time() < deadline) {
		if (get_running_app(team, record) == B_OK)
			return true;
		if (!team_is_alive(team))
			return false;
		snooze(kStartPollInterval);
	}
	return false;
}


status_t
LaunchApp(const AppRecord& app, const LaunchRequest& request, team_id* team)
{
	// Unless the app allows multiple launches, a running copy with the same signature gets the
	// request and no process starts; apps without a signature always start anew.
	if ((app.flags & B_LAUNCH_MASK) != B_MULTIPLE_LAUNCH
		&& !app.signature.IsEmpty()) {
		AppRecord running;
		if (find_running_app(app.signature.String(), -1, &running) == B_OK) {
			status_t status = DeliverToRunning(running, request);
			if (status != B_OK)
				return status;
			if (team != nullptr)
				*team = running.team;
			return B_ALREADY_RUNNING;
		}
	}
	if (app.path.IsEmpty() || !IsExecutableFile(app.path.String()))
		return B_LAUNCH_FAILED_APP_NOT_FOUND;

	std::vector<const char*> argv;
	argv.push_back(app.path.String());
	for (const std::string& argument : request.arguments)
		argv.push_back(argument.c_str());
	argv.push_back(nullptr);
	std::vector<std::string> environment
		= LaunchEnvironment(request.messages.size());
	std::vector<const char*> envp;
	for (const std::string& variable : environment)
		envp.push_back(variable.c_str());
	envp.push_back(nullptr);

	// argc leaves out the terminating null pointer; argv and envp point into strings that live
	// until this function returns.
	team_id child = load_image_etc((int32)argv.size() - 1, argv.data(),
		envp.data(), -1, -1, -1);
	if (child < 0)
		return B_LAUNCH_FAILED_EXECUTABLE;
	reap_team_later(child);

	// Without messages the launch is done once the process starts, because arguments went on the
	// command line.
	if (!request.messages.empty()) {
		AppRecord started;
		if (!WaitForStart(child, &started)) {
			// The launch counts as handed off only if the child has ended, the app is
			// single-launch, and a copy with its signature now runs.
			bool handedOff = !team_is_alive(child)
				&& (app.flags & B_LAUNCH_MASK) != B_MULTIPLE_LAUNCH
				&& find_running_app(app.signature.String(), -1, &started)
					== B_OK;
			if (!handedOff) {
				// A program that cannot take its messages is no launch.
				if (team_is_alive(child))
					kill_team(child);
				return B_LAUNCH_FAILED;
			}
			// Another copy started at the same moment and won.
			status_t status = DeliverToRunning(started, request);
			if (status != B_OK)
				return status;
			if (team != nullptr)
				*team = started.team;
			return B_ALREADY_RUNNING;
		}
		// Launch messages are sent with launchMessage true, so a new team gets them framed as
		// TEAM_FRAME_LAUNCH.
		for (const BMessage& message : request.messages) {
			status_t status = SendToApp(started, message, true);
			if (status != B_OK)
				return status;
		}
	}
	if (team != nullptr)
		*team = child;
	return B_OK;
}


//! A path or URL as xdg-open should get it.
std::string
DesktopItem(const std::string& item)
{
	// Absolute paths and anything with a colon, such as URLs, pass unchanged; a relative
	// "notes.txt" in /tmp becomes "/tmp/notes.txt".
	if (item.empty() || item[0] == '/' || item.find(':') != std::string::npos)
		return item;
	// getcwd with a null buffer allocates the string, hence the free below; if it fails, the item
	// is passed as it is.
	char* folder = getcwd(nullptr, 0);
	if (folder == nullptr)
		return item;
	std::string absolute = std::string(folder) + "/" + item;
	free(folder);
	return absolute;
}


status_t
LaunchWithDesktop(const char* type, const LaunchRequest& request,
	team_id* team)
{
	std::vector<std::string> items;
	for (const BMessage& message : request.messages) {
		entry_ref ref;
		// Every "refs" entry of every message adds its path, and refs without a path are skipped.
		for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++) {
			if (ref.path() != nullptr)
				items.push_back(ref.path());
		}
	}
	for (const std::string& argument : request.arguments)
		items.push_back(argument);
	// With nothing to open, there is nothing to hand the desktop.
	if (items.empty())
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;

	if (strcasecmp(type, kEmailType) == 0)
		return run_desktop_tool("xdg-email", items, team);

	// xdg-open takes one file at a time.
	for (const std::string& item : items) {
		// The first item that fails stops the remaining ones.
		status_t status = open_with_desktop(DesktopItem(item).c_str(), team);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}


status_t
LaunchService(const char* signature, const LaunchRequest& request,
	team_id* team)
{
	BMessenger service;
	status_t status = get_service_messenger(signature, -1, &service);
	if (status != B_OK)
		return status;
	for (const BMessage& message : request.messages) {
		// SendMessage takes a non-const pointer; per the header, the message is copied for
		// sending.
		status = service.SendMessage(const_cast<BMessage*>(&message));
		if (status != B_OK)
			return status;
	}
	// Only the Tracker service also gets the arguments, each opened on the desktop; other services
	// get only the messages.
	if (strcasecmp(signature, kTrackerSignature) == 0) {
		for (const std::string& argument : request.arguments) {
			status = open_with_desktop(DesktopItem(argument).c_str(), nullptr);
			if (status != B_OK)
				return status;
		}
	}
	// A service counts as already running, and the caller's own team is reported.
	if (team != nullptr)
		*team = current_team();
	return B_ALREADY_RUNNING;
}


status_t
LaunchType(const char* type, const LaunchRequest& request, team_id* team,
	bool followPreferred = true)
{
	// A null or empty type is rejected before any lookup.
	if (type == nullptr || type[0] == '\0')
		return B_BAD_VALUE;
	if (is_service_signature(type))
		return LaunchService(type, request, team);

	AppRecord app;
	if (find_registered_app(type, &app) == B_OK)
		return LaunchApp(app, request, team);
	// Not registered, but a copy runs: it knows where it lives.
	if (is_valid_app_signature(type)
		&& find_running_app(type, -1, &app) == B_OK)
		return LaunchApp(app, request, team);

	BString preferred;
	// The preferred app is followed one level only, since the recursive call passes false. Any
	// result other than app-not-found, success included, is final.
	if (followPreferred && PreferredAppFor(type, &preferred)) {
		status_t status = LaunchType(preferred.String(), request, team, false);
		if (status != B_LAUNCH_FAILED_APP_NOT_FOUND)
			return status;
	}
	// An unresolved program signature is no file type the desktop could open, so it fails instead
	// of falling back.
	if (IsProgramSignature(type))
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	return LaunchWithDesktop(type, request, team);
}


status_t
LaunchRef(const entry_ref* ref, LaunchRequest& request, team_id* team)
{
	if (ref == nullptr || ref->path() == nullptr)
		return B_BAD_VALUE;
	const char* path = ref->path();
	struct stat info;
	if (stat(path, &info) != 0)
		return B_ENTRY_NOT_FOUND;

	AppRecord app;
	// A regular file is launched itself when it is registered or executable; anything else is
	// treated as a document.
	if (S_ISREG(info.st_mode)) {
		if (find_registered_app_by_path(path, &app) == B_OK)
			return LaunchApp(app, request, team);
		if (access(path, X_OK) == 0) {
			// Reset before use, so only the path is set.
			app = AppRecord();
			app.path = path;
			return LaunchApp(app, request, team);
		}
	}

	// A document or folder: it goes along, as a refs message or as the
	// last argument.
	if (request.hasArguments)
		request.arguments.push_back(path);
	else {
		// The document is added to the caller's request, which is why LaunchRef takes it by
		// non-const reference.
		BMessage refs(B_REFS_RECEIVED);
		status_t status = refs.AddRef("refs", ref);
		if (status != B_OK)
			return status;
		request.messages.push_back(refs);
	}
	// Folders go to the Tracker service, and other files go by their stored type, with
	// application/octet-stream when none is stored.
	if (S_ISDIR(info.st_mode))
		return LaunchService(kTrackerSignature, request, team);
	BString type = FileTypeOf(path);
	return LaunchType(type.IsEmpty() ? "application/octet-stream"
		: type.String(), request, team);
}


LaunchRequest
RequestWith(const BMessage* message)
{
	LaunchRequest request;
	if (message != nullptr)
		request.messages.push_back(*message);
	return request;
}


LaunchRequest
RequestWith(const BList* messages)
{
	LaunchRequest request;
	if (messages == nullptr)
		return request;
	// Null items are skipped, and each message is copied into the request.
	for (int32 i = 0; i < messages->CountItems(); i++) {
		const BMessage* message = (const BMessage*)messages->ItemAt(i);
		if (message != nullptr)
			request.messages.push_back(*message);
	}
	return request;
}


LaunchRequest
RequestWith(int argc, const char* const* argv)
{
	LaunchRequest request;
	// This is set even for argc 0, so a running copy still gets an arguments message holding only
	// its path.
	request.hasArguments = true;
	for (int i = 0; argv != nullptr && i < argc; i++) {
		if (argv[i] != nullptr)
			request.arguments.push_back(argv[i]);
	}
	return request;
}


void
FillAppInfo(const AppRecord& record, app_info* info)
{
	*info = app_info();
	// thread and team both get the team id, and port gets the looper token; other fields keep the
	// defaults from the reset above.
	info->thread = record.team;
	info->team = record.team;
	info->port = record.looperToken;
	info->flags = record.flags;
	snprintf(info->signature, sizeof(info->signature), "%s",
		record.signature.String());
	if (!record.path.IsEmpty())
		get_ref_for_path(record.path.String(), &info->ref);
}


status_t
RefFor(const BString& path, entry_ref* ref)
{
	// An empty path means the record names no executable, which is reported as app not found.
	if (path.IsEmpty())
		return B_LAUNCH_FAILED_APP_NOT_FOUND;
	return get_ref_for_path(path.String(), ref);
}

} // namespace


const BRoster* be_roster = &sRoster;


namespace BPrivate {

status_t
get_remote_app_messenger(const char* signature, team_id team,
	BMessenger* messenger)
{
	AppRecord record;
	// A copy in this very team is rejected, so any messenger returned points to another program.
	if (find_running_app(signature, team, &record) != B_OK
		|| record.team == current_team())
		return B_NAME_NOT_FOUND;
	*messenger = MessengerFor(record);
	return B_OK;
}

} // namespace BPrivate


app_info::app_info()
	:
	thread(-1),
	team(-1),
	port(-1),
	flags(B_MULTIPLE_LAUNCH)
{
	signature[0] = '\0';
}


BRoster::BRoster()
{
}


BRoster::~BRoster()
{
}


bool
BRoster::IsRunning(const char* signature) const
{
	// A team id of zero or more counts as running; TeamFor returns B_ERROR otherwise.
	return TeamFor(signature) >= 0;
}


bool
BRoster::IsRunning(entry_ref* executable) const
{
	return TeamFor(executable) >= 0;
}


team_id
BRoster::TeamFor(const char* signature) const
{
	BMessenger messenger;
	if (get_app_messenger(signature, -1, &messenger) != B_OK)
		return B_ERROR;
	return messenger.Team();
}


team_id
BRoster::TeamFor(entry_ref* executable) const
{
	AppRecord record;
	if (executable == nullptr || executable->path() == nullptr
		|| find_running_app_by_path(executable->path(), &record) != B_OK)
		return B_ERROR;
	return record.team;
}


status_t
BRoster::GetAppInfo(const char* signature, app_info* info) const
{
	if (signature == nullptr || info == nullptr)
		return B_BAD_VALUE;
	AppRecord record;
	if (find_running_app(signature, -1, &record) != B_OK)
		return B_ERROR;
	FillAppInfo(record, info);
	return B_OK;
}


status_t
BRoster::GetAppInfo(entry_ref* executable, app_info* info) const
{
	if (executable == nullptr || executable->path() == nullptr
		|| info == nullptr)
		return B_BAD_VALUE;
	AppRecord record;
	if (find_running_app_by_path(executable->path(), &record) != B_OK)
		return B_ERROR;
	FillAppInfo(record, info);
	return B_OK;
}


status_t
BRoster::GetRunningAppInfo(team_id team, app_info* info) const
{
	if (info == nullptr)
		return B_BAD_VALUE;
	AppRecord record;
	status_t status = get_running_app(team, &record);
	if (status != B_OK)
		return status;
	FillAppInfo(record, info);
	return B_OK;
}


status_t
BRoster::FindApp(const char* type, entry_ref* app) const
{
	if (type == nullptr || app == nullptr)
		return B_BAD_VALUE;
	AppRecord record;
	// The lookup follows the same order as LaunchType: a registered app, then a running copy for a
	// valid signature, then the type's preferred app.
	if (find_registered_app(type, &record) == B_OK
		|| (is_valid_app_signature(type)
			&& find_running_app(type, -1, &record) == B_OK))
		return RefFor(record.path, app);
	BString preferred;
	if (!PreferredAppFor(type, &preferred)) {
		return IsProgramSignature(type) ? B_LAUNCH_FAILED_APP_NOT_FOUND
			: B_LAUNCH_FAILED_NO_PREFERRED_APP;
	}
	// Unlike LaunchType, the preferred signature is looked up directly here, registered or
	// running, without recursion.
	if (find_registered_app(preferred.String(), &record) == B_OK
		|| find_running_app(preferred.String(), -1, &record) == B_OK)
		return RefFor(record.path, app);
	return B_LAUNCH_FAILED_APP_NOT_FOUND;
}


status_t
BRoster::FindApp(entry_ref* file, entry_ref* app) const
{
	if (file == nullptr || file->path() == nullptr || app == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	if (stat(file->path(), &info) != 0)
		return B_ENTRY_NOT_FOUND;
	// An executable regular file is its own app.
	if (S_ISREG(info.st_mode) && access(file->path(), X_OK) == 0)
		return get_ref_for_path(file->path(), app);
	if (S_ISDIR(info.st_mode))
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;
	BString type = FileTypeOf(file->path());
	if (type.IsEmpty())
		return B_LAUNCH_FAILED_NO_PREFERRED_APP;
	return FindApp(type.String(), app);
}


status_t
BRoster::Launch(const char* type, BMessage* initialMessage,
	team_id* team) const
{
	// Each Launch overload only builds a LaunchRequest, and LaunchType or LaunchRef does the work.
	return LaunchType(type, RequestWith(initialMessage), team);
}


status_t
BRoster::Launch(const char* type, BList* messageList, team_id* team) const
{
	return LaunchType(type, RequestWith(messageList), team);
}


status_t
BRoster::Launch(const char* type, int argc, const char* const* argv,
	team_id* team) const
{
	return LaunchType(type, RequestWith(argc, argv), team);
}


status_t
BRoster::Launch(const entry_ref* ref, const BMessage* initialMessage,
	team_id* team) const
{
	// The request is a local because LaunchRef may add the file to it.
	LaunchRequest request = RequestWith(initialMessage);
	return LaunchRef(ref, request, team);
}


status_t
BRoster::Launch(const entry_ref* ref, const BList* messageList,
	team_id* team) const
{
	LaunchRequest request = RequestWith(messageList);
	return LaunchRef(ref, request, team);
}


status_t
BRoster::Launch(const entry_ref* ref, int argc, const char* const* argv,
	team_id* team) const
{
	LaunchRequest request = RequestWith(argc, argv);
	return LaunchRef(ref, request, team);
}
