/*
 * Reads, writes and searches the small text records behind the application registry and the list
 * of running programs. A registry lookup by signature merges the user's record with the installed
 * one. A lookup by path scans both folders and then goes through the signature lookup, so the same
 * merge applies. A running record sits next to its team's socket with an ".app" suffix, and every
 * read of one checks that the team is alive, removing the leftovers of a team that is not. File
 * reads go through ReadSmallFile, which caps their size, and writes are atomic saves.
 */
#include <app/AppRecord.h>

#include <app/Roster.h>
#include <app/TeamSocket.h>
#include <app/RuntimeFolder.h>
#include <storage/Directory.h>
#include <support/AtomicFile.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// A record is a few lines; anything larger is not one.
const size_t kMaxRecordSize = 64 * 1024;

// Each word clears the bits of its mask and then sets its flag. The three launch words therefore
// replace one another, while background and argv-only only add their own bit.
const struct {
	const char*	word;
	uint32		flag;
	uint32		mask;
} kFlagWords[] = {
	{ "single-launch", B_SINGLE_LAUNCH, B_LAUNCH_MASK },
	{ "multiple-launch", B_MULTIPLE_LAUNCH, B_LAUNCH_MASK },
	{ "exclusive-launch", B_EXCLUSIVE_LAUNCH, B_LAUNCH_MASK },
	{ "background", B_BACKGROUND_APP, B_BACKGROUND_APP },
	{ "argv-only", B_ARGV_ONLY, B_ARGV_ONLY }
};


// Fills `text` with a regular file of at most kMaxRecordSize bytes, checking the size both before
// and while reading in case the file grows. Returns true only when reading reached end of file, so
// a read error or an oversized file gives false. O_NOFOLLOW makes a symbolic link at `path` fail
// to open.
bool
ReadSmallFile(const char* path, BString* text)
{
	int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
	if (fd < 0)
		return false;
	struct stat info;
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
		|| (size_t)info.st_size > kMaxRecordSize) {
		close(fd);
		return false;
	}
	char buffer[4096];
	text->SetTo("");
	ssize_t bytesRead;
	size_t total = 0;
	while ((bytesRead = read(fd, buffer, sizeof(buffer))) > 0) {
		total += bytesRead;
		if (total > kMaxRecordSize)
			break;
		text->Append(buffer, bytesRead);
	}
	close(fd);
	return bytesRead == 0;
}


// Starts from multiple-launch, so text without launch words means multiple-launch. Words are split
// at blanks or tabs, compared without case, and unknown words are skipped. A later launch word
// wins: "single-launch Background multiple-launch" gives B_MULTIPLE_LAUNCH | B_BACKGROUND_APP.
uint32
ParseFlags(const BString& words)
{
	uint32 flags = B_MULTIPLE_LAUNCH;
	const char* cursor = words.String();
	while (*cursor != '\0') {
		while (*cursor == ' ' || *cursor == '\t')
			cursor++;
		const char* end = cursor;
		while (*end != '\0' && *end != ' ' && *end != '\t')
			end++;
		if (end == cursor)
			break;
		size_t length = end - cursor;
		for (const auto& entry : kFlagWords) {
			if (strlen(entry.word) == length
				&& strncasecmp(entry.word, cursor, length) == 0)
				flags = (flags & ~entry.mask) | entry.flag;
		}
		cursor = end;
	}
	return flags;
}


// The inverse of ParseFlags; any launch bits other than single or exclusive are written as
// multiple-launch.
BString
FormatFlags(uint32 flags)
{
	BString words;
	switch (flags & B_LAUNCH_MASK) {
		case B_SINGLE_LAUNCH:
			words = "single-launch";
			break;
		case B_EXCLUSIVE_LAUNCH:
			words = "exclusive-launch";
			break;
		default:
			words = "multiple-launch";
			break;
	}
	if ((flags & B_BACKGROUND_APP) != 0)
		words << " background";
	if ((flags & B_ARGV_ONLY) != 0)
		words << " argv-only";
	return words;
}


// Fails for an unreadable or oversized file as well as for text whose signature does not start
// with "application/".
bool
ReadRecord(const BString& path, AppRecord* record)
{
	BString text;
	return ReadSmallFile(path.String(), &text)
		&& parse_app_record(text.String(), record) == B_OK;
}


// Only an absolute path to a regular file that this process may execute counts; stat follows
// symbolic links.
bool
IsExecutable(const char* path)
{
	struct stat info;
	return path != nullptr && path[0] == '/' && stat(path, &info) == 0
		&& S_ISREG(info.st_mode) && access(path, X_OK) == 0;
}


// Equal strings match without touching the file system. Otherwise both paths must resolve through
// realpath to the same file, so a path that does not exist never matches a different spelling of
// it.
bool
SamePath(const char* a, const char* b)
{
	if (strcmp(a, b) == 0)
		return true;
	char resolvedA[PATH_MAX];
	char resolvedB[PATH_MAX];
	return realpath(a, resolvedA) != nullptr
		&& realpath(b, resolvedB) != nullptr
		&& strcmp(resolvedA, resolvedB) == 0;
}


//! Calls `visit` with every record file of `folder` ending in `suffix`
//! until it returns true.
template<typename Visitor>
bool
VisitRecords(const BString& folder, const char* suffix, Visitor visit)
{
	// Entries whose name starts with "." or is no longer than the suffix are skipped, so with
	// suffix "" every other entry is visited, in readdir's order. `visit` gets the full path and
	// the name without its suffix. A folder that cannot be opened counts as nothing found.
	DIR* directory = opendir(folder.String());
	if (directory == nullptr)
		return false;
	size_t suffixLength = strlen(suffix);
	bool found = false;
	while (!found) {
		struct dirent* entry = readdir(directory);
		if (entry == nullptr)
			break;
		size_t length = strlen(entry->d_name);
		if (entry->d_name[0] == '.' || length <= suffixLength
			|| strcmp(entry->d_name + length - suffixLength, suffix) != 0)
			continue;
		BString path(folder);
		path << "/" << entry->d_name;
		found = visit(path, BString(entry->d_name,
			(int32)(length - suffixLength)));
	}
	closedir(directory);
	return found;
}


//! The running record of `team`, checked: a record whose team has ended
//! is removed with its socket.
bool
ReadRunningRecord(const BString& path, AppRecord* record)
{
	// A team id of 0 or below cannot belong to a running record.
	if (!ReadRecord(path, record) || record->team <= 0)
		return false;
	if (!team_is_alive(record->team)) {
		// Removing a dead team's leftovers here keeps its stale record from being read again.
		remove_team_leftovers(record->team);
		return false;
	}
	return true;
}


// An empty result tells callers that the socket path could not be formed.
BString
RunningRecordPath(team_id team)
{
	BString path;
	if (team_socket_path(team, &path) != B_OK)
		return BString();
	return path << ".app";
}

} // namespace


// -1 for team and looper marks a record with no running program behind it.
AppRecord::AppRecord()
	:
	flags(B_MULTIPLE_LAUNCH),
	team(-1),
	looperToken(-1)
{
}


// Resets `record` first, so keys absent from the text keep their defaults. Each line is split at
// its first blank into key and value, and a trailing "\r" is dropped. Empty lines, "#" lines,
// lines without a blank and lines starting with one are skipped. A repeated key keeps its last
// value, and a number strtol cannot read becomes 0.
status_t
parse_app_record(const char* text, AppRecord* record)
{
	*record = AppRecord();
	const char* line = text;
	while (line != nullptr && *line != '\0') {
		const char* end = strchr(line, '\n');
		BString content(line, end != nullptr ? (int32)(end - line)
			: (int32)strlen(line));
		line = end != nullptr ? end + 1 : nullptr;
		if (content.EndsWith("\r"))
			content.Truncate(content.Length() - 1);
		if (content.IsEmpty() || content[0] == '#')
			continue;
		int32 blank = content.FindFirst(' ');
		if (blank <= 0)
			continue;
		BString key(content.String(), blank);
		BString value(content.String() + blank + 1);
		if (key == "signature")
			record->signature = value;
		else if (key == "path")
			record->path = boot_path(value.String());
		else if (key == "name")
			record->name = value;
		else if (key == "flags")
			record->flags = ParseFlags(value);
		else if (key == "team")
			record->team = (team_id)strtol(value.String(), nullptr, 10);
		else if (key == "looper")
			record->looperToken = (int32)strtol(value.String(), nullptr, 10);
	}
	// The prefix is compared without case: "Application/x-foo" passes, while "text/plain" gives
	// B_BAD_DATA.
	if (record->signature.IsEmpty()
		|| strncasecmp(record->signature.String(), "application/", 12) != 0)
		return B_BAD_DATA;
	return B_OK;
}


// Signature and flags are always written; an empty path or name is left out.
BString
format_app_record(const AppRecord& record, bool running)
{
	BString text;
	text << "signature " << record.signature << "\n";
	if (!record.path.IsEmpty())
		text << "path " << record.path << "\n";
	if (!record.name.IsEmpty())
		text << "name " << record.name << "\n";
	text << "flags " << FormatFlags(record.flags) << "\n";
	if (running) {
		text << "team " << (int32)record.team << "\n";
		text << "looper " << record.looperToken << "\n";
	}
	return text;
}


// The character is lowered before the test, while escapes use upper-case hex, so
// "application/x-vnd.Foo" becomes "application%2Fx-vnd%2Efoo". Each escape takes three characters
// plus the terminator, which is exactly the size of `escaped`.
BString
app_record_file_name(const char* signature)
{
	BString name;
	for (const char* c = signature; *c != '\0'; c++) {
		unsigned char character = tolower((unsigned char)*c);
		if (isalnum(character) || character == '-' || character == '_'
			|| character == '+')
			name += (char)character;
		else {
			char escaped[4];
			snprintf(escaped, sizeof(escaped), "%%%02X", character);
			name << escaped;
		}
	}
	return name;
}


BString
installed_app_registry_folder()
{
	return boot_path("/boot/beos/etc/apps");
}


BString
user_app_registry_folder()
{
	return boot_path("/boot/home/config/apps");
}


status_t
find_registered_app(const char* signature, AppRecord* record)
{
	if (signature == nullptr || signature[0] == '\0')
		return B_BAD_VALUE;
	BString fileName = app_record_file_name(signature);
	AppRecord installed;
	bool haveInstalled = ReadRecord(installed_app_registry_folder() << "/"
		<< fileName, &installed)
		&& strcasecmp(installed.signature.String(), signature) == 0;

	// The user's record is what the program said when it last ran; it
	// wins while its executable is still there, but only the installed
	// record may make a program single launch or not when both exist.
	AppRecord own;
	// The signature inside each file must equal the requested one, case aside. With both records
	// present and the user's executable still there, the result is the user's record carrying the
	// installed flags; if that executable is gone, the installed record is used as it is.
	if (ReadRecord(user_app_registry_folder() << "/" << fileName, &own)
		&& strcasecmp(own.signature.String(), signature) == 0
		&& IsExecutable(own.path.String())) {
		if (haveInstalled)
			own.flags = installed.flags;
		*record = own;
		return B_OK;
	}
	if (haveInstalled) {
		*record = installed;
		return B_OK;
	}
	return B_LAUNCH_FAILED_APP_NOT_FOUND;
}


status_t
find_registered_app_by_path(const char* path, AppRecord* record)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	// The user's folder is searched first. A match goes through find_registered_app so that the
	// merged flags apply; if that lookup fails, the scan moves on to the next file.
	for (const BString& folder : { user_app_registry_folder(),
			installed_app_registry_folder() }) {
		bool found = VisitRecords(folder, "", [&](const BString& file,
				const BString&) {
			AppRecord candidate;
			if (!ReadRecord(file, &candidate) || candidate.path.IsEmpty()
				|| !SamePath(candidate.path.String(), path))
				return false;
			// The flags come from the registry's choice for the signature.
			return find_registered_app(candidate.signature.String(), record)
				== B_OK;
		});
		if (found)
			return B_OK;
	}
	return B_LAUNCH_FAILED_APP_NOT_FOUND;
}


status_t
register_app(const AppRecord& record)
{
	BString folder = user_app_registry_folder();
	status_t status = create_directory(folder.String(), 0755);
	// An existing folder is fine; any other failure to create it is returned.
	if (status != B_OK && status != B_FILE_EXISTS)
		return status;

	BString path(folder);
	path << "/" << app_record_file_name(record.signature.String());
	// Formatted as a non-running record, so the registry file never holds team or looper.
	BString text = format_app_record(record, false);
	BString current;
	// An unchanged record is not rewritten.
	if (ReadSmallFile(path.String(), &current) && current == text)
		return B_OK;
	return save_file_atomically(path.String(), text.String(), text.Length());
}


status_t
publish_running_app(const AppRecord& record)
{
	BString path = RunningRecordPath(record.team);
	if (path.IsEmpty())
		return B_NAME_TOO_LONG;
	BString text = format_app_record(record, true);
	return save_file_atomically(path.String(), text.String(), text.Length());
}


void
withdraw_running_app()
{
	// The record is found by this process's id; a missing file is ignored.
	BString path = RunningRecordPath(getpid());
	if (!path.IsEmpty())
		unlink(path.String());
}


status_t
find_running_app(const char* signature, team_id team, AppRecord* record)
{
	if (signature == nullptr)
		return B_BAD_VALUE;
	// With a team given, only that team's record is checked, and team 0 fails in get_running_app
	// with B_BAD_TEAM_ID.
	if (team >= 0) {
		status_t status = get_running_app(team, record);
		if (status != B_OK)
			return status;
		return strcasecmp(record->signature.String(), signature) == 0
			? B_OK : B_NAME_NOT_FOUND;
	}

	BString folder;
	if (app_runtime_folder(&folder) != B_OK)
		return B_NAME_NOT_FOUND;
	// Of several copies, always the same one: the lowest team id.
	bool found = false;
	AppRecord best;
	// The visitor always returns false, so every record is read and every dead one removed. With
	// teams 412 and 97 both running the signature, 97 is returned.
	VisitRecords(folder, ".app", [&](const BString& path, const BString&) {
		AppRecord candidate;
		if (ReadRunningRecord(path, &candidate)
			&& strcasecmp(candidate.signature.String(), signature) == 0
			&& (!found || candidate.team < best.team)) {
			best = candidate;
			found = true;
		}
		return false;
	});
	if (!found)
		return B_NAME_NOT_FOUND;
	*record = best;
	return B_OK;
}


status_t
get_running_app(team_id team, AppRecord* record)
{
	if (team <= 0)
		return B_BAD_TEAM_ID;
	BString path = RunningRecordPath(team);
	// The team named inside the record must be the one asked for, so a record that names another
	// team is rejected.
	if (path.IsEmpty() || !ReadRunningRecord(path, record)
		|| record->team != team)
		return B_BAD_TEAM_ID;
	return B_OK;
}


status_t
find_running_app_by_path(const char* path, AppRecord* record)
{
	BString folder;
	if (path == nullptr || app_runtime_folder(&folder) != B_OK)
		return B_NAME_NOT_FOUND;
	// Stops at the first live running record whose executable is the same file as `path`.
	bool found = VisitRecords(folder, ".app", [&](const BString& file,
			const BString&) {
		return ReadRunningRecord(file, record) && !record->path.IsEmpty()
			&& SamePath(record->path.String(), path);
	});
	return found ? B_OK : B_NAME_NOT_FOUND;
}

} // namespace BPrivate
