#include "EntryPlacement.h"

#include <support/Errors.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The kernel answers EAGAIN when a rename elsewhere raced the lookup.
const int kLookupAttempts = 8;


/*! Opens the folder `path` below `root`, following only relative links
	that stay below it; -1 with errno set otherwise (EXDEV for an absolute
	link or a way out). */
int
OpenFolderBeneath(int root, const std::string& path)
{
	struct open_how how = {};
	how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
	how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
	long fd = -1;
	for (int attempt = 0; attempt < kLookupAttempts; attempt++) {
		fd = syscall(SYS_openat2, root, path.c_str(), &how, sizeof(how));
		if (fd >= 0 || errno != EAGAIN)
			break;
	}
	return int(fd);
}


//! The names in the folder `folder`, read before anything is moved.
status_t
ListFolder(int folder, std::vector<std::string>* names)
{
	int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	DIR* directory = listing >= 0 ? fdopendir(listing) : nullptr;
	if (directory == nullptr) {
		status_t status = status_from_errno(errno);
		if (listing >= 0)
			close(listing);
		return status;
	}
	while (struct dirent* entry = readdir(directory)) {
		std::string name = entry->d_name;
		if (name != "." && name != "..")
			names->push_back(name);
	}
	closedir(directory);
	return B_OK;
}


class Placement {
public:
	Placement(int target, BString* error)
		:
		fTarget(target),
		fError(error)
	{
	}

	/*! Places the entries of `from` into `to`, the folder `path` of the
		target; with `move` false only checks that each can be placed. */
	status_t Place(int from, int to, const std::string& path, bool move)
	{
		std::vector<std::string> names;
		status_t status = ListFolder(from, &names);
		if (status != B_OK)
			return _Fail(status, "cannot read the unpacked folder", path);
		for (const std::string& name : names) {
			std::string entryPath = path.empty() ? name : path + "/" + name;
			struct stat info;
			if (fstatat(from, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
				return _Fail(status_from_errno(errno), "cannot read",
					entryPath);
			}
			status = S_ISDIR(info.st_mode)
				? _PlaceFolder(from, to, name, entryPath, move)
				: _PlaceEntry(from, to, name, entryPath, move);
			if (status != B_OK)
				return status;
		}
		return B_OK;
	}

private:
	status_t _PlaceFolder(int from, int to, const std::string& name,
		const std::string& path, bool move)
	{
		int existing = OpenFolderBeneath(fTarget, path);
		if (existing < 0) {
			int error = errno;
			if (error == ENOENT) {
				struct stat info;
				if (fstatat(to, name.c_str(), &info, AT_SYMLINK_NOFOLLOW)
						== 0) {
					return _Refuse(path, "a symbolic link that leads "
						"nowhere");
				}
				return move ? _Rename(from, to, name, path) : B_OK;
			}
			if (error == EXDEV) {
				return _Refuse(path, "a symbolic link that is absolute or "
					"leads out of the target");
			}
			if (error == ELOOP)
				return _Refuse(path, "a loop of symbolic links");
			if (error == ENOTDIR)
				return _Refuse(path, "not a folder");
			return _Fail(status_from_errno(error), "cannot open", path);
		}

		// The archive may have made the folder read-only; merged, it is
		// only emptied and thrown away.
		fchmodat(from, name.c_str(), 0700, 0);
		int inner = openat(from, name.c_str(),
			O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
		status_t status = inner >= 0 ? Place(inner, existing, path, move)
			: _Fail(status_from_errno(errno), "cannot read", path);
		if (inner >= 0)
			close(inner);
		close(existing);
		return status;
	}

	status_t _PlaceEntry(int from, int to, const std::string& name,
		const std::string& path, bool move)
	{
		struct stat info;
		if (fstatat(to, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
			&& S_ISDIR(info.st_mode))
			return _Refuse(path, "a folder");
		return move ? _Rename(from, to, name, path) : B_OK;
	}

	// Renaming never follows a link in the last place: an existing link
	// is replaced, not written through.
	status_t _Rename(int from, int to, const std::string& name,
		const std::string& path)
	{
		if (renameat(from, name.c_str(), to, name.c_str()) != 0)
			return _Fail(status_from_errno(errno), "cannot move", path);
		return B_OK;
	}

	status_t _Refuse(const std::string& path, const char* what)
	{
		fError->SetToFormat("Error: cannot install '%s': in the target it "
			"is %s.", path.c_str(), what);
		return B_NOT_ALLOWED;
	}

	status_t _Fail(status_t status, const char* what, const std::string& path)
	{
		fError->SetToFormat("Error: %s '%s': %s", what,
			path.empty() ? "." : path.c_str(), status_text(status));
		return status;
	}

	int			fTarget;
	BString*	fError;
};

} // namespace


status_t
place_unpacked_entries(int from, int target, BString* error)
{
	Placement placement(target, error);
	status_t status = placement.Place(from, target, "", false);
	if (status == B_OK)
		status = placement.Place(from, target, "", true);
	return status;
}
