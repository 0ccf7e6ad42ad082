/*
 * Unpacks a template zip into a project folder in guarded steps, and lists folders for other code.
 * unpack_template first lists the archive with unzip and rejects entry names that could leave the
 * folder or pass through another entry. It then extracts into a hidden staging folder inside the
 * target and checks every link and every place an entry would land. Only then does it move the
 * tree into the target, recording each moved path. The staging folder is removed on every path
 * once it exists.
 */
#include "core/templates/TemplateArchive.h"

#include <toolkit/PipeMgr.h>

#include <storage/Directory.h>
#include <support/BootPath.h>
#include <support/Errors.h>
#include <support/ShellQuote.h>

#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

using Orv::Support::BStringList;

BString
unzip_program()
{
	// An unzip at the system bin path is used when it can be executed; otherwise the bare name
	// "unzip" is run.
	BString own = boot_path("/boot/beos/bin/unzip");
	if (access(own.String(), X_OK) == 0)
		return own;
	return BString("unzip");
}

status_t
folder_entries(const std::string& path, std::vector<std::string>* names)
{
	// The list is cleared first, so a folder that cannot be opened leaves it empty. Entries keep
	// the order readdir gives.
	names->clear();
	DIR* dir = opendir(path.c_str());
	if (dir == NULL)
		return status_from_errno(errno);
	while (dirent* entry = readdir(dir)) {
		if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
			names->push_back(entry->d_name);
	}
	closedir(dir);
	return B_OK;
}

namespace {

// Runs a program to its end; its output goes to `_output`.
status_t
RunTool(PipeMgr& tool, std::string* _output, int* _exitStatus)
{
	int fds[2];
	thread_id team = tool.PipeAll(fds);
	if (team < 0)
		return team;
	char buffer[4096];
	ssize_t got;
	// Reads until the output ends. An interrupted read is retried; any other read error just stops
	// reading before the wait.
	while ((got = read(fds[0], buffer, sizeof(buffer))) != 0) {
		if (got < 0) {
			if (errno == EINTR)
				continue;
			break;
		}
		if (_output != NULL)
			_output->append(buffer, got);
	}
	close(fds[0]);
	status_t exitStatus = 0;
	// The exit status is stored only when the wait succeeds, and callers start it at 0.
	status_t status = wait_for_thread(team, &exitStatus);
	if (status != B_OK)
		return status;
	*_exitStatus = exitStatus;
	return B_OK;
}

// Whether an archive entry name stays below the folder it is unpacked in.
bool
IsSafeEntryName(const std::string& name)
{
	// Absolute names and backslashes are refused outright. Then each slash-separated part is
	// compared with "..", so "a/../b" fails while "a..b/c" passes.
	if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos)
		return false;
	size_t start = 0;
	while (start <= name.size()) {
		size_t end = name.find('/', start);
		if (end == std::string::npos)
			end = name.size();
		if (name.compare(start, end - start, "..") == 0)
			return false;
		start = end + 1;
	}
	return true;
}

status_t
CheckListing(const std::string& listing, BString* _error)
{
	std::vector<std::string> names;
	size_t start = 0;
	while (start < listing.size()) {
		size_t end = listing.find('\n', start);
		if (end == std::string::npos)
			end = listing.size();
		// The listing holds one entry name per line, and empty lines are skipped.
		if (end > start)
			names.push_back(listing.substr(start, end - start));
		start = end + 1;
	}
	std::set<std::string> files;
	for (const std::string& name : names) {
		if (!IsSafeEntryName(name)) {
			*_error << "The template holds an entry that would be written "
				"outside the project: " << name.c_str();
			return B_BAD_DATA;
		}
		// Names ending in '/' are folders. Every other entry, links included, goes into the file
		// set.
		if (name.back() != '/')
			files.insert(name);
	}
	// A file entry (a link among them) that another entry lies below.
	for (const std::string& name : names) {
		for (size_t slash = name.find('/'); slash != std::string::npos;
				slash = name.find('/', slash + 1)) {
			// Each prefix before a slash is looked up. If "x" is a file and "x/y" is another
			// entry, extraction could write y through whatever x is, so the archive is refused.
			if (files.count(name.substr(0, slash)) != 0) {
				*_error << "The template holds an entry that would be "
					"written through another one: " << name.c_str();
				return B_BAD_DATA;
			}
		}
	}
	return B_OK;
}

// Whether the link at `relative` (inside the unpacked tree) names
// something inside the tree, judged by its text alone.
bool
LinkStaysInside(const std::string& relative, const char* target)
{
	if (target[0] == '\0' || target[0] == '/')
		return false;
	std::vector<std::string> parts;
	for (size_t start = 0, end; start < relative.size(); start = end + 1) {
		end = relative.find('/', start);
		if (end == std::string::npos)
			end = relative.size();
		parts.push_back(relative.substr(start, end - start));
	}
	// parts now holds the folders that contain the link, which is the base its target is read
	// from.
	parts.pop_back();	// the link's own name
	std::string text(target);
	for (size_t start = 0, end; start <= text.size(); start = end + 1) {
		end = text.find('/', start);
		if (end == std::string::npos)
			end = text.size();
		std::string part = text.substr(start, end - start);
		if (part.empty() || part == ".")
			continue;
		if (part == "..") {
			// A ".." with no folder left climbs above the tree. A link "a/l" to "../b" stays
			// inside; "a/l" to "../../b" does not.
			if (parts.empty())
				return false;
			parts.pop_back();
		} else
			parts.push_back(part);
	}
	return true;
}

status_t
CheckLinks(const std::string& root, const std::string& relative,
	BString* _error)
{
	std::string path = relative.empty() ? root : root + "/" + relative;
	std::vector<std::string> names;
	status_t status = folder_entries(path, &names);
	for (const std::string& name : names) {
		// A failed listing or an earlier error ends the walk with that status.
		if (status != B_OK)
			break;
		std::string child = relative.empty() ? name : relative + "/" + name;
		std::string childPath = root + "/" + child;
		struct stat st;
		if (lstat(childPath.c_str(), &st) != 0) {
			status = status_from_errno(errno);
			break;
		}
		if (S_ISLNK(st.st_mode)) {
			char target[PATH_MAX];
			ssize_t length = readlink(childPath.c_str(), target,
				sizeof(target) - 1);
			if (length < 0) {
				status = status_from_errno(errno);
				break;
			}
			target[length] = '\0';
			// Entries are examined with lstat, so a link to a folder is judged as a link and is
			// not walked.
			if (!LinkStaysInside(child, target)) {
				*_error << "The template holds a link that points outside "
					"the project: " << child.c_str() << " -> " << target;
				status = B_BAD_DATA;
				break;
			}
		} else if (S_ISDIR(st.st_mode)) {
			status = CheckLinks(root, child, _error);
		}
	}
	return status;
}

// Checks that every entry of the unpacked tree can take its place in the
// target: new, or a file replacing a file, or a folder merging with one.
status_t
CheckPlaces(const std::string& from, const std::string& to,
	const std::string& relative, BString* _error)
{
	std::vector<std::string> names;
	status_t status = folder_entries(from, &names);
	for (const std::string& name : names) {
		if (status != B_OK)
			break;
		std::string source = from + "/" + name;
		std::string target = to + "/" + name;
		std::string child = relative.empty() ? name : relative + "/" + name;
		struct stat sourceStat, targetStat;
		if (lstat(source.c_str(), &sourceStat) != 0) {
			status = status_from_errno(errno);
			break;
		}
		// An entry that is missing in the target can always take its place, so it needs no further
		// check.
		if (lstat(target.c_str(), &targetStat) != 0)
			continue;
		bool bothFolders = S_ISDIR(sourceStat.st_mode)
			&& S_ISDIR(targetStat.st_mode);
		// Any non-folder, a link among them, may replace a regular file. A folder may not replace
		// a file, and a file may not replace a folder.
		bool fileOverFile = !S_ISDIR(sourceStat.st_mode)
			&& S_ISREG(targetStat.st_mode);
		if (!bothFolders && !fileOverFile) {
			*_error << "The template would replace an existing entry of "
				"another kind: " << child.c_str();
			status = B_NOT_ALLOWED;
			break;
		}
		if (bothFolders)
			status = CheckPlaces(source, target, child, _error);
	}
	return status;
}

// Lists everything below `path` as paths below `relative`, parents first.
status_t
ListTree(const std::string& path, const std::string& relative,
	BStringList* list)
{
	std::vector<std::string> names;
	status_t status = folder_entries(path, &names);
	for (const std::string& name : names) {
		if (status != B_OK)
			break;
		std::string child = relative + "/" + name;
		list->AddItem(BString(child.c_str()));
		std::string childPath = path + "/" + name;
		struct stat st;
		if (lstat(childPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
			status = ListTree(childPath, child, list);
	}
	return status;
}

status_t
MoveInto(const std::string& from, const std::string& to,
	const std::string& relative, BStringList* _unpacked)
{
	std::vector<std::string> names;
	status_t listed = folder_entries(from, &names);
	if (listed != B_OK)
		return listed;
	for (const std::string& name : names) {
		std::string source = from + "/" + name;
		std::string target = to + "/" + name;
		std::string child = relative.empty() ? name : relative + "/" + name;
		struct stat sourceStat, targetStat;
		if (lstat(source.c_str(), &sourceStat) != 0)
			return status_from_errno(errno);
		if (_unpacked != NULL)
			_unpacked->AddItem(BString(child.c_str()));
		// A folder that meets an existing folder is merged entry by entry instead of renamed.
		if (S_ISDIR(sourceStat.st_mode)
			&& lstat(target.c_str(), &targetStat) == 0
			&& S_ISDIR(targetStat.st_mode)) {
			status_t status = MoveInto(source, target, child, _unpacked);
			if (status != B_OK)
				return status;
			continue;
		}
		// The contents are listed before the rename, while they are still under `source`.
		if (S_ISDIR(sourceStat.st_mode) && _unpacked != NULL) {
			// A whole new folder: list what it holds as well.
			status_t status = ListTree(source, child, _unpacked);
			if (status != B_OK)
				return status;
		}
		// rename replaces an existing file in one step. The checks above have already ruled out
		// targets of other kinds.
		if (rename(source.c_str(), target.c_str()) != 0)
			return status_from_errno(errno);
	}
	return B_OK;
}

} // namespace

status_t
unpack_template(const char* archive, const char* folder,
	BStringList* _unpacked, BString* _error)
{
	BString scratchError;
	// When the caller passes no error string, a local one takes the messages, so later steps can
	// always append.
	if (_error == NULL)
		_error = &scratchError;
	_error->Truncate(0);
	if (_unpacked != NULL)
		_unpacked->MakeEmpty();

	const BString unzip = unzip_program();
	PipeMgr list;
	// -Z1 makes unzip list only the entry names, one per line, without extracting anything.
	list << unzip.String() << "-Z1" << archive;
	std::string listing;
	int exitStatus = 0;
	status_t status = RunTool(list, &listing, &exitStatus);
	if (status != B_OK || exitStatus != 0) {
		*_error << "The template archive cannot be read: " << archive;
		if (status != B_OK)
			*_error << " (" << status_text(status) << ")";
		return B_BAD_DATA;
	}
	status = CheckListing(listing, _error);
	if (status != B_OK)
		return status;

	// The staging folder sits inside the target, so the final renames stay on one file system.
	// mkdtemp fills in the Xs of the string in place.
	std::string staging = std::string(folder) + "/.template-XXXXXX";
	if (mkdtemp(&staging[0]) == NULL) {
		status = status_from_errno(errno);
		*_error << "Cannot write into the project folder " << folder << " ("
			<< status_text(status) << ")";
		return status;
	}

	PipeMgr unpack;
	// -o overwrites without asking and -q quiets the output. Extraction goes only into the staging
	// folder.
	unpack << unzip.String() << "-o" << "-q" << archive << "-d"
		<< staging.c_str();
	int32 argc = 0;
	char** argv = unpack.Argv(argc);
	// The command is printed in shell-quoted form, and the argv array is freed with delete[] right
	// after.
	printf(">> %s\n", shell_command_line(argc, argv).String());
	delete[] argv;
	std::string output;
	status = RunTool(unpack, &output, &exitStatus);
	// unzip's status 1 reports warnings after a complete extraction.
	if (status != B_OK || (exitStatus != 0 && exitStatus != 1)) {
		*_error << "Unpacking the template failed: " << output.c_str();
		remove_directory_tree(staging.c_str());
		return status != B_OK ? status : B_ERROR;
	}

	status = CheckLinks(staging, "", _error);
	// Links are checked before places, and nothing is moved unless both checks pass.
	if (status == B_OK)
		status = CheckPlaces(staging, folder, "", _error);
	if (status == B_OK) {
		status = MoveInto(staging, folder, "", _unpacked);
		if (status != B_OK) {
			*_error << "Moving the template's files into place failed ("
				<< status_text(status) << ")";
		}
	}
	// If the move fails, some entries may already be in the target. The staging folder and
	// whatever is left in it are removed either way.
	remove_directory_tree(staging.c_str());
	return status;
}
