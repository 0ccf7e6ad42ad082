/*
 * Translates errno values into the suite's status codes and turns status codes into text.
 * status_from_errno checks a table of errno values that have a named status; any other number goes
 * into the POSIX range above B_POSIX_ERROR_BASE. status_text checks a table of fixed texts first,
 * then asks glibc for the text of a code in that POSIX range, and last of all makes up a numbered
 * text. Both tables are scanned in order, so the first matching entry wins. The made-up texts are
 * the only shared state, and a mutex guards them against concurrent callers.
 */
#include <support/Errors.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Pairs one errno value with the status it becomes. Several errno values may share a status, so
// the mapping cannot be reversed.
struct ErrnoMapping {
	int error;
	int32_t status;
};

// errno values with a named status of their own; the rest keep their number
// above B_POSIX_ERROR_BASE.
const ErrnoMapping kErrnoMappings[] = {
	{ ENOMEM, B_NO_MEMORY },
	{ EIO, B_IO_ERROR },
	{ EACCES, B_PERMISSION_DENIED },
	{ EPERM, B_NOT_ALLOWED },
	{ EINVAL, B_BAD_VALUE },
	{ ETIMEDOUT, B_TIMED_OUT },
	{ EINTR, B_INTERRUPTED },
	{ EAGAIN, B_WOULD_BLOCK },
	{ ECANCELED, B_CANCELED },
	{ EBUSY, B_BUSY },
	{ EFAULT, B_BAD_ADDRESS },
	{ ENOEXEC, B_NOT_AN_EXECUTABLE },
	{ ESRCH, B_BAD_THREAD_ID },
	{ EEXIST, B_FILE_EXISTS },
	{ ENOENT, B_ENTRY_NOT_FOUND },
	{ ENAMETOOLONG, B_NAME_TOO_LONG },
	{ ENOTDIR, B_NOT_A_DIRECTORY },
	{ ENOTEMPTY, B_DIRECTORY_NOT_EMPTY },
	{ ENOSPC, B_DEVICE_FULL },
	{ EROFS, B_READ_ONLY_DEVICE },
	{ EISDIR, B_IS_A_DIRECTORY },
	{ EMFILE, B_NO_MORE_FDS },
	{ ENFILE, B_NO_MORE_FDS },
	{ EXDEV, B_CROSS_DEVICE_LINK },
	{ ELOOP, B_LINK_LIMIT },
	{ EPIPE, B_BUSTED_PIPE },
	{ ENOTSUP, B_UNSUPPORTED },
	{ ENODATA, B_ENTRY_NOT_FOUND },
};

// Pairs a status code with the fixed text status_text returns for it.
struct StatusText {
	int32_t status;
	const char* text;
};

// Some codes share wording; B_NOT_SUPPORTED and B_UNSUPPORTED both read "Operation not supported".
const StatusText kStatusTexts[] = {
	{ B_OK, "No error" },
	{ B_ERROR, "General error" },
	{ B_NO_MEMORY, "Out of memory" },
	{ B_IO_ERROR, "I/O error" },
	{ B_PERMISSION_DENIED, "Permission denied" },
	{ B_BAD_INDEX, "Index not in range for the data set" },
	{ B_BAD_TYPE, "Bad argument type passed to function" },
	{ B_BAD_VALUE, "Invalid argument" },
	{ B_MISMATCHED_VALUES, "Mismatched values passed to function" },
	{ B_NAME_NOT_FOUND, "Name not found" },
	{ B_NAME_IN_USE, "Name in use" },
	{ B_TIMED_OUT, "Operation timed out" },
	{ B_INTERRUPTED, "Interrupted system call" },
	{ B_WOULD_BLOCK, "Operation would block" },
	{ B_CANCELED, "Operation canceled" },
	{ B_NO_INIT, "Initialization failed" },
	{ B_BUSY, "Device/File/Resource busy" },
	{ B_NOT_ALLOWED, "Operation not allowed" },
	{ B_BAD_DATA, "Bad data" },
	{ B_DONT_DO_THAT, "Don't do that" },
	{ B_NOT_SUPPORTED, "Operation not supported" },

	{ B_BAD_SEM_ID, "Bad semaphore ID" },
	{ B_NO_MORE_SEMS, "No more semaphores" },
	{ B_BAD_THREAD_ID, "Bad thread ID" },
	{ B_NO_MORE_THREADS, "No more threads" },
	{ B_BAD_THREAD_STATE, "Thread is inappropriate state" },
	{ B_BAD_TEAM_ID, "Operation on invalid team" },
	{ B_NO_MORE_TEAMS, "No more teams" },
	{ B_BAD_PORT_ID, "Bad port ID" },
	{ B_NO_MORE_PORTS, "No more ports available" },
	{ B_BAD_IMAGE_ID, "Bad image ID" },
	{ B_BAD_ADDRESS, "Bad address" },
	{ B_NOT_AN_EXECUTABLE, "Not an executable" },
	{ B_MISSING_LIBRARY, "Missing library" },
	{ B_MISSING_SYMBOL, "Symbol not found" },
	{ B_DEBUGGER_ALREADY_INSTALLED, "Debugger already installed for this team" },

	{ B_BAD_REPLY, "Invalid or unwanted reply" },
	{ B_DUPLICATE_REPLY, "Duplicate reply" },
	{ B_MESSAGE_TO_SELF, "Can't send message to self" },
	{ B_BAD_HANDLER, "Bad handler" },
	{ B_ALREADY_RUNNING, "Already running" },
	{ B_LAUNCH_FAILED, "Launch failed" },
	{ B_AMBIGUOUS_APP_LAUNCH, "Ambiguous app launch" },
	{ B_UNKNOWN_MIME_TYPE, "Unknown MIME type" },
	{ B_BAD_SCRIPT_SYNTAX, "Bad script syntax" },
	{ B_LAUNCH_FAILED_NO_RESOLVE_LINK, "Could not resolve a link" },
	{ B_LAUNCH_FAILED_EXECUTABLE, "File is mistakenly marked as executable" },
	{ B_LAUNCH_FAILED_APP_NOT_FOUND, "Application could not be found" },
	{ B_LAUNCH_FAILED_APP_IN_TRASH, "Application is in the trash" },
	{ B_LAUNCH_FAILED_NO_PREFERRED_APP, "There is no preferred application for this type of file" },
	{ B_LAUNCH_FAILED_FILES_APP_NOT_FOUND, "This file has a preferred app, but it could not be found" },
	{ B_BAD_MIME_SNIFFER_RULE, "Bad sniffer rule" },
	{ B_NOT_A_MESSAGE, "Data is not a message" },
	{ B_SHUTDOWN_CANCELLED, "System shutdown cancelled" },
	{ B_SHUTTING_DOWN, "System shutting down" },

	{ B_NO_DISPLAY, "No display is available" },

	{ B_STREAM_NOT_FOUND, "Stream not found" },
	{ B_SERVER_NOT_FOUND, "Server not found" },
	{ B_RESOURCE_NOT_FOUND, "Resource not found" },
	{ B_RESOURCE_UNAVAILABLE, "Resource unavailable" },
	{ B_BAD_SUBSCRIBER, "Bad subscriber" },
	{ B_SUBSCRIBER_NOT_ENTERED, "Subscriber not entered" },
	{ B_BUFFER_NOT_AVAILABLE, "Buffer not available" },
	{ B_LAST_BUFFER_ERROR, "Last buffer" },
	{ B_MEDIA_SYSTEM_FAILURE, "Media system failure" },
	{ B_MEDIA_BAD_NODE, "Bad media node" },
	{ B_MEDIA_NODE_BUSY, "Media node busy" },
	{ B_MEDIA_BAD_FORMAT, "Bad media format" },
	{ B_MEDIA_BAD_BUFFER, "Bad media buffer" },
	{ B_MEDIA_TOO_MANY_NODES, "Too many media nodes" },
	{ B_MEDIA_TOO_MANY_BUFFERS, "Too many media buffers" },
	{ B_MEDIA_NODE_ALREADY_EXISTS, "Media node already exists" },
	{ B_MEDIA_BUFFER_ALREADY_EXISTS, "Media buffer already exists" },
	{ B_MEDIA_CANNOT_SEEK, "Cannot seek" },
	{ B_MEDIA_CANNOT_CHANGE_RUN_MODE, "Cannot change run mode" },
	{ B_MEDIA_APP_ALREADY_REGISTERED, "Application already registered" },
	{ B_MEDIA_APP_NOT_REGISTERED, "Application not registered" },
	{ B_MEDIA_CANNOT_RECLAIM_BUFFERS, "Cannot reclaim buffers" },
	{ B_MEDIA_BUFFERS_NOT_RECLAIMED, "Buffers not reclaimed" },
	{ B_MEDIA_TIME_SOURCE_STOPPED, "Time source stopped" },
	{ B_MEDIA_TIME_SOURCE_BUSY, "Time source busy" },
	{ B_MEDIA_BAD_SOURCE, "Bad media source" },
	{ B_MEDIA_BAD_DESTINATION, "Bad media destination" },
	{ B_MEDIA_ALREADY_CONNECTED, "Media already connected" },
	{ B_MEDIA_NOT_CONNECTED, "Media not connected" },
	{ B_MEDIA_BAD_CLIP_FORMAT, "Bad clipping format" },
	{ B_MEDIA_ADDON_FAILED, "Media add-on failed" },
	{ B_MEDIA_ADDON_DISABLED, "Media add-on disabled" },
	{ B_MEDIA_CHANGE_IN_PROGRESS, "Change in progress" },
	{ B_MEDIA_STALE_CHANGE_COUNT, "Stale change count" },
	{ B_MEDIA_ADDON_RESTRICTED, "Media add-on restricted" },
	{ B_MEDIA_NO_HANDLER, "No handler for this media" },
	{ B_MEDIA_DUPLICATE_FORMAT, "Duplicate media format" },
	{ B_MEDIA_REALTIME_DISABLED, "Real-time disabled" },
	{ B_MEDIA_REALTIME_UNAVAILABLE, "Real-time unavailable" },

	{ B_NO_TRANSLATOR, "No translator found" },
	{ B_ILLEGAL_DATA, "Illegal data" },

	{ B_FILE_ERROR, "File error" },
	{ B_FILE_NOT_FOUND, "File not found" },
	{ B_FILE_EXISTS, "File or directory already exists" },
	{ B_ENTRY_NOT_FOUND, "No such file or directory" },
	{ B_NAME_TOO_LONG, "Name too long" },
	{ B_NOT_A_DIRECTORY, "Not a directory" },
	{ B_DIRECTORY_NOT_EMPTY, "Directory not empty" },
	{ B_DEVICE_FULL, "No space left on device" },
	{ B_READ_ONLY_DEVICE, "Read-only file system" },
	{ B_IS_A_DIRECTORY, "Is a directory" },
	{ B_NO_MORE_FDS, "Too many open files" },
	{ B_CROSS_DEVICE_LINK, "Cross-device link" },
	{ B_LINK_LIMIT, "Too many symbolic links" },
	{ B_BUSTED_PIPE, "Broken pipe" },
	{ B_UNSUPPORTED, "Operation not supported" },
	{ B_PARTITION_TOO_SMALL, "Partition too small to contain filesystem" },
	{ B_ATTRIBUTES_UNSUPPORTED, "The file system does not support attributes" },

	{ B_DEV_INVALID_IOCTL, "Invalid device ioctl" },
	{ B_DEV_NO_MEMORY, "Device out of memory" },
	{ B_DEV_BAD_DRIVE_NUM, "Bad drive number" },
	{ B_DEV_NO_MEDIA, "No media present" },
	{ B_DEV_UNREADABLE, "Device unreadable" },
	{ B_DEV_FORMAT_ERROR, "Device format error" },
	{ B_DEV_TIMEOUT, "Device timeout" },
	{ B_DEV_RECALIBRATE_ERROR, "Device recalibrate error" },
	{ B_DEV_SEEK_ERROR, "Device seek error" },
	{ B_DEV_ID_ERROR, "Device ID error" },
	{ B_DEV_READ_ERROR, "Device read error" },
	{ B_DEV_WRITE_ERROR, "Device write error" },
	{ B_DEV_NOT_READY, "Device not ready" },
	{ B_DEV_MEDIA_CHANGED, "Media changed" },
	{ B_DEV_MEDIA_CHANGE_REQUESTED, "Media change requested" },
	{ B_DEV_RESOURCE_CONFLICT, "Resource conflict" },
	{ B_DEV_CONFIGURATION_ERROR, "Configuration error" },
	{ B_DEV_DISABLED_BY_USER, "Disabled by user" },
	{ B_DEV_DOOR_OPEN, "Drive door open" },
};

} // namespace

// Zero maps to B_OK. An errno value in the table takes its named status: EMFILE and ENFILE both
// become B_NO_MORE_FDS, and ENODATA becomes B_ENTRY_NOT_FOUND. Any other value from 1 to 0xfff is
// added to B_POSIX_ERROR_BASE. A negative value or one from 0x1000 up gives B_ERROR.
extern "C" int32_t
status_from_errno(int error)
{
	if (error == 0)
		return B_OK;
	for (const ErrnoMapping& mapping : kErrnoMappings) {
		if (mapping.error == error)
			return mapping.status;
	}
	if (error > 0 && error < 0x1000)
		return B_POSIX_ERROR_BASE + error;
	return B_ERROR;
}

// Reads errno at the moment of the call, so it must follow the failing call before anything else
// can change errno.
extern "C" int32_t
status_from_last_errno(void)
{
	return status_from_errno(errno);
}

extern "C" const char*
status_text(int32_t status)
{
	for (const StatusText& entry : kStatusTexts) {
		if (entry.status == status)
			return entry.text;
	}

	// The range excludes B_POSIX_ERROR_BASE itself. glibc's strerrordesc_np returns null for a
	// number it has no text for, and that case falls through to a made-up text.
	if (status > B_POSIX_ERROR_BASE && status < B_POSIX_ERROR_BASE + 0x1000) {
		const char* posixText = strerrordesc_np(status - B_POSIX_ERROR_BASE);
		if (posixText != nullptr)
			return posixText;
	}

	// Texts made up on demand are kept for the life of the program, so the
	// pointer handed out stays valid. Garbage codes (read from a damaged
	// file, say) must not grow the table without end: past a limit, unknown
	// codes share one text.
	static std::mutex sLock;
	// The map is allocated with new and never destroyed, so its strings outlive static destruction
	// and pointers handed out stay valid until exit.
	static std::unordered_map<int32_t, std::string>* sMadeUp
		= new std::unordered_map<int32_t, std::string>;
	const size_t kMostMadeUpTexts = 1024;
	std::lock_guard<std::mutex> guard(sLock);
	auto found = sMadeUp->find(status);
	if (found != sMadeUp->end())
		return found->second.c_str();
	// Once 1024 texts exist, each new code gets the shared literal, while codes that already have
	// a text keep it.
	if (sMadeUp->size() >= kMostMadeUpTexts)
		return "Unknown error";

	// 64 bytes hold the prefix plus any 32-bit number with its sign.
	char text[64];
	snprintf(text, sizeof(text), "Unknown error (%d)", (int)status);
	// emplace gives the stored string. Elements of an unordered_map keep their addresses when it
	// rehashes, and the strings are never modified, so the returned pointer stays valid.
	return sMadeUp->emplace(status, text).first->second.c_str();
}
