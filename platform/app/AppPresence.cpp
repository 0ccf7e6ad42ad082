/*
 * Connects a starting application to the other programs and to the launch that started it.
 * publish_application builds a record from the registry and the running executable. Then, under a
 * per-signature file lock, it either hands this start's arguments to a copy that is already
 * running (for launch modes other than multiple-launch) and ends the process, or publishes its own
 * running record. A count read from the environment, kept with the application's messenger under
 * one mutex, makes post_ready_to_run hold B_READY_TO_RUN back until LaunchMessageArrived has
 * counted that many launch messages or a timeout passes. withdraw_application clears that state
 * when the application goes away.
 */
#include <app/AppPresence.h>

#include <app/AppDefs.h>
#include <app/AppRecord.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/Roster.h>
#include <app/RuntimeFolder.h>
#include <app/TeamListener.h>
#include <kernel/OS.h>
#include <support/Errors.h>

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

#include <mutex>

namespace BPrivate {

// Read once by publish_application and then removed from the environment, so only this process
// sees the count.
const char* const kLaunchMessagesVariable = "ORVANE_LAUNCH_MESSAGES";

namespace {

// How long B_READY_TO_RUN waits for launch messages that do not come.
const bigtime_t kLaunchMessagesWait = 5000000;
// How long a second copy tries to reach the first.
const bigtime_t kHandOffTimeout = 5000000;

// Guards the two values below, which publish_application, the launch message hook,
// post_ready_to_run and withdraw_application all touch.
std::mutex sLaunchLock;
// Launch messages still to come; zero means B_READY_TO_RUN need not wait for any.
int32 sLaunchMessagesExpected = 0;
BMessenger sAppMessenger;


// Counts down one launch message; only the message that takes the count from 1 to 0 sends
// B_READY_TO_RUN. With the count already at zero, extra messages change nothing, so with 2
// expected only the second one sends.
void
LaunchMessageArrived()
{
	// The messenger is copied under the lock and used after it, so the send never holds
	// sLaunchLock.
	BMessenger target;
	{
		std::lock_guard<std::mutex> guard(sLaunchLock);
		if (sLaunchMessagesExpected <= 0)
			return;
		if (--sLaunchMessagesExpected > 0)
			return;
		target = sAppMessenger;
	}
	// Ready to run may come twice; the application takes the first.
	target.SendMessage(B_READY_TO_RUN);
}


// The path readlink reports for this process's executable, or an empty string when readlink fails;
// one byte of the buffer is kept free for the terminator.
BString
OwnExecutable()
{
	char path[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return BString();
	path[length] = '\0';
	return BString(path);
}


//! Holds the lock file of one signature, so that two copies starting at
//! once do not both think they are the first.
class SignatureLock {
public:
	// Opens or creates "<runtime folder>/<escaped signature>.lock" and blocks in flock until no
	// other process holds it. If the folder, the open or the flock fails, fFD stays -1 and the
	// caller goes on without the lock.
	explicit SignatureLock(const char* signature)
		:
		fFD(-1)
	{
		BString folder;
		if (app_runtime_folder(&folder) != B_OK)
			return;
		folder << "/" << app_record_file_name(signature) << ".lock";
		fFD = open(folder.String(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
			0600);
		if (fFD >= 0 && flock(fFD, LOCK_EX) != 0) {
			close(fFD);
			fFD = -1;
		}
	}

	// Closing the descriptor releases the flock, which lets the next waiting start go on.
	~SignatureLock()
	{
		if (fFD >= 0)
			close(fFD);
	}

private:
	int fFD;
};


//! Gives this start's arguments to the running copy `other`.
bool
HandOff(const AppRecord& other)
{
	// More than one item means there are arguments beyond the program path, and those go as
	// B_ARGV_RECEIVED; a bare start sends only B_SILENT_RELAUNCH.
	std::vector<std::string> arguments = program_arguments();
	BMessage message = arguments.size() > 1 ? arguments_message(arguments)
		: BMessage(B_SILENT_RELAUNCH);
	BMessenger target;
	// Addresses the other copy's looper directly from the team and looper token in its running
	// record.
	MessageDelivery::SetMessengerData(&target, other.team, other.looperToken,
		B_PREFERRED_TOKEN);
	// True only if delivery succeeded within kHandOffTimeout; on false the caller runs as its own
	// copy.
	return target.SendMessage(&message, BMessenger(), kHandOffTimeout) == B_OK;
}

} // namespace


// Splits /proc/self/cmdline at its NUL bytes. The trailing NUL ends the loop instead of adding an
// empty item, so "prog", NUL, "-x", NUL gives {"prog", "-x"}. Returns an empty list when the file
// cannot be opened.
std::vector<std::string>
program_arguments()
{
	std::vector<std::string> arguments;
	int fd = open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return arguments;
	std::string bytes;
	char buffer[4096];
	ssize_t bytesRead;
	while ((bytesRead = read(fd, buffer, sizeof(buffer))) > 0)
		bytes.append(buffer, bytesRead);
	close(fd);

	size_t start = 0;
	while (start < bytes.size()) {
		size_t end = bytes.find('\0', start);
		if (end == std::string::npos)
			end = bytes.size();
		arguments.push_back(bytes.substr(start, end - start));
		start = end + 1;
	}
	return arguments;
}


BMessage
arguments_message(const std::vector<std::string>& arguments)
{
	BMessage message(B_ARGV_RECEIVED);
	message.AddInt32("argc", (int32)arguments.size());
	for (const std::string& argument : arguments)
		message.AddString("argv", argument.c_str());
	// getcwd with a null buffer and a size of 0 allocates the string, hence the free; if it fails,
	// the message simply has no "cwd".
	char* folder = getcwd(nullptr, 0);
	if (folder != nullptr) {
		message.AddString("cwd", folder);
		free(folder);
	}
	return message;
}


void
publish_application(const char* signature, const BMessenger& messenger)
{
	{
		std::lock_guard<std::mutex> guard(sLaunchLock);
		sAppMessenger = messenger;
		const char* expected = getenv(kLaunchMessagesVariable);
		// A missing or non-numeric value counts as 0 and a negative one is clamped to 0, so a bad
		// value never makes B_READY_TO_RUN wait.
		sLaunchMessagesExpected = expected != nullptr
			? (int32)strtol(expected, nullptr, 10) : 0;
		if (sLaunchMessagesExpected < 0)
			sLaunchMessagesExpected = 0;
	}
	// The programs this one starts are not launched with messages.
	unsetenv(kLaunchMessagesVariable);
	set_launch_message_hook(LaunchMessageArrived);

	// Starts from the registry record so that its flags and name carry over; the path, team and
	// looper are always taken from this process. A name missing from the registry comes from the
	// executable's base name, so "/boot/beos/apps/Kilnrite" gives "Kilnrite".
	AppRecord record;
	if (find_registered_app(signature, &record) != B_OK)
		record = AppRecord();
	record.signature = signature;
	record.path = OwnExecutable();
	if (record.name.IsEmpty() && !record.path.IsEmpty()) {
		int32 slash = record.path.FindLast('/');
		record.name = record.path.String() + slash + 1;
	}
	record.team = current_team();
	team_id ignored;
	int32 handlerToken;
	MessageDelivery::GetMessengerData(messenger, &ignored,
		&record.looperToken, &handlerToken);

	{
		// The lock spans both the check for a running copy and the publishing of this copy's
		// record, so of two copies starting together the second sees the first one's record.
		SignatureLock lock(signature);
		AppRecord other;
		if ((record.flags & B_LAUNCH_MASK) != B_MULTIPLE_LAUNCH
			&& find_running_app(signature, -1, &other) == B_OK
			&& other.team != current_team() && HandOff(other)) {
			// The copy that runs has what we were started with.
			fflush(nullptr);
			// _exit skips destructors and exit handlers, hence the fflush above to keep buffered
			// output.
			_exit(0);
		}

		status_t status = start_team_listener();
		if (status == B_OK)
			status = publish_running_app(record);
		// A failure to publish is reported but not fatal: the application still runs, though it
		// cannot be found by signature.
		if (status != B_OK) {
			fprintf(stderr, "BApplication: other programs cannot reach"
				" \"%s\": %s\n", signature, status_text(status));
		}
	}

	// Without a known executable there is nothing to write to the user's registry.
	if (!record.path.IsEmpty())
		register_app(record);
}


void
withdraw_application()
{
	// Clearing the messenger and the count after the record is removed makes a late launch message
	// a no-op.
	withdraw_running_app();
	std::lock_guard<std::mutex> guard(sLaunchLock);
	sAppMessenger = BMessenger();
	sLaunchMessagesExpected = 0;
}


void
post_ready_to_run(const BMessenger& messenger)
{
	// When launch messages are pending, this message is only a fallback sent kLaunchMessagesWait
	// later; the hook normally sends one sooner, and the application acts on whichever arrives
	// first.
	bool waiting;
	{
		std::lock_guard<std::mutex> guard(sLaunchLock);
		waiting = sLaunchMessagesExpected > 0;
	}
	BMessage ready(B_READY_TO_RUN);
	if (!waiting)
		messenger.SendMessage(&ready);
	else {
		messenger.SendMessageAtTime(&ready,
			system_time() + kLaunchMessagesWait);
	}
}

} // namespace BPrivate
