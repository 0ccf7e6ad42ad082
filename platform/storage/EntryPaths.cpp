/*
 * Does entry path arithmetic in two layers. clean_path, split_path and join_path work on text
 * alone. ResolveEntry adds the disk: it makes the parent canonical with realpath and keeps the
 * leaf as named. With traversal, a link at the leaf is read and its target fed back into
 * ResolveEntry, with depth checked against kMaxLinkDepth so a loop of links ends in B_LINK_LIMIT.
 */
#include <storage/EntryPaths.h>

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace BPrivate {
namespace Storage {

namespace {

// depth counts links followed so far; a cycle such as a -> b -> a ends in B_LINK_LIMIT once depth
// passes this value.
const int kMaxLinkDepth = 40;


status_t
CurrentFolder(std::string* folder)
{
	char buffer[PATH_MAX];
	if (getcwd(buffer, sizeof(buffer)) == nullptr)
		return status_from_errno(errno);
	*folder = buffer;
	return B_OK;
}


status_t
ResolveEntry(const char* path, bool traverse, int depth, BString* result)
{
	if (depth > kMaxLinkDepth)
		return B_LINK_LIMIT;

	BString clean;
	// ".." is kept here because resolving it as text would be wrong when the part before it is a
	// link.
	status_t status = clean_path(path, false, &clean);
	if (status != B_OK)
		return status;
	if (clean == "/") {
		*result = clean;
		return B_OK;
	}

	BString parent, leaf;
	split_path(clean, &parent, &leaf);
	if (leaf == "..") {
		// Names a folder that must exist; the disk says which.
		char resolved[PATH_MAX];
		if (realpath(clean.String(), resolved) == nullptr)
			return status_from_errno(errno);
		*result = resolved;
		return B_OK;
	}
	// The leaf is checked on its own because it never passes through realpath.
	if (leaf.Length() >= B_FILE_NAME_LENGTH)
		return B_NAME_TOO_LONG;

	char canonicalParent[PATH_MAX];
	if (realpath(parent.String(), canonicalParent) == nullptr)
		return status_from_errno(errno);
	struct stat parentInfo;
	// realpath accepts a path to a regular file, so stat checks that the canonical parent really
	// is a folder.
	if (stat(canonicalParent, &parentInfo) != 0)
		return status_from_errno(errno);
	if (!S_ISDIR(parentInfo.st_mode))
		return B_NOT_A_DIRECTORY;

	BString entry = join_path(canonicalParent, leaf.String());
	if (entry.Length() >= B_PATH_NAME_LENGTH)
		return B_NAME_TOO_LONG;

	if (traverse) {
		struct stat info;
		// When lstat fails nothing is at the leaf, and the path is kept even with traversal.
		if (lstat(entry.String(), &info) == 0 && S_ISLNK(info.st_mode)) {
			char target[PATH_MAX];
			ssize_t length = readlink(entry.String(), target,
				sizeof(target) - 1);
			if (length < 0)
				return status_from_errno(errno);
			// readlink does not terminate its result, hence the byte held back for '\0'.
			target[length] = '\0';
			// A relative link target counts from the link's own folder: /a/l -> "../b" becomes
			// "/a/../b", which the next round cleans and resolves.
			BString next = target[0] == '/'
				? BString(target) : join_path(canonicalParent, target);
			return ResolveEntry(next.String(), true, depth + 1, result);
		}
	}

	*result = entry;
	return B_OK;
}

} // namespace


status_t
clean_path(const char* path, bool resolveDotDot, BString* result)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;

	std::string full;
	// A relative path gets the current folder in front: "a//./b/" under "/x" becomes "/x/a/b".
	if (path[0] != '/') {
		status_t status = CurrentFolder(&full);
		if (status != B_OK)
			return status;
		full += '/';
	}
	full += path;

	std::vector<std::string> parts;
	size_t start = 0;
	// "<=" lets the text after the last slash be taken too; empty parts from doubled or trailing
	// slashes are skipped.
	while (start <= full.size()) {
		size_t end = full.find('/', start);
		if (end == std::string::npos)
			end = full.size();
		std::string part = full.substr(start, end - start);
		start = end + 1;
		if (part.empty() || part == ".")
			continue;
		// ".." drops the previous part and is ignored at the root: "/a/../../b" gives "/b".
		if (part == ".." && resolveDotDot) {
			if (!parts.empty())
				parts.pop_back();
			continue;
		}
		parts.push_back(part);
	}

	std::string clean;
	for (const std::string& part : parts)
		clean += "/" + part;
	if (clean.empty())
		clean = "/";
	if (clean.size() >= B_PATH_NAME_LENGTH)
		return B_NAME_TOO_LONG;
	result->SetTo(clean.c_str());
	return B_OK;
}


void
split_path(const BString& path, BString* parent, BString* leaf)
{
	int32 slash = path.FindLast('/');
	if (slash < 0 || path == "/") {
		parent->SetTo("");
		leaf->SetTo(path == "/" ? "" : path.String());
		return;
	}
	leaf->SetTo(path.String() + slash + 1);
	// slash == 0 keeps "/" as the parent of "/a" instead of an empty string.
	parent->SetTo(path.String(), slash == 0 ? 1 : slash);
}


BString
join_path(const char* folder, const char* leaf)
{
	BString joined(folder);
	if (!joined.EndsWith("/"))
		joined << "/";
	joined << leaf;
	return joined;
}


status_t
resolve_entry_path(const char* path, bool traverse, BString* result)
{
	return ResolveEntry(path, traverse, 0, result);
}


bool
is_valid_leaf(const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return false;
	if (strchr(name, '/') != nullptr)
		return false;
	return strlen(name) < B_FILE_NAME_LENGTH;
}

} // namespace Storage
} // namespace BPrivate
