/*
 * BNode holds one descriptor on a file-system node together with the path it was opened by. Every
 * SetTo form ends in _SetToEntryPath, which opens regular files and folders read-only. Anything
 * else, or anything it may not read, is opened with O_PATH and marked path-only. fCStatus gates
 * every call; _Adopt takes over a new descriptor and _Close drops it along with the attribute-name
 * cursor shared by GetNextAttrName and RewindAttrs.
 */
#include <storage/Node.h>

#include <storage/AttributeAccess.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/EntryPaths.h>
#include <support/TypeConstants.h>

#include <errno.h>
#include <limits.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

using BPrivate::Storage::AttributeAccess;


BNode::BNode()
	:
	fFd(-1),
	fPathOnly(false),
	fCStatus(B_NO_INIT),
	fAttrIndex(0),
	fAttrsListed(false)
{
}


BNode::BNode(const entry_ref* ref)
	:
	BNode()
{
	SetTo(ref);
}


BNode::BNode(const BEntry* entry)
	:
	BNode()
{
	SetTo(entry);
}


BNode::BNode(const char* path)
	:
	BNode()
{
	SetTo(path);
}


BNode::BNode(const BDirectory* directory, const char* path)
	:
	BNode()
{
	SetTo(directory, path);
}


BNode::~BNode()
{
	_Close();
}


status_t
BNode::InitCheck() const
{
	return fCStatus;
}


status_t
BNode::SetTo(const entry_ref* ref)
{
	if (ref == nullptr || ref->path() == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	return SetTo(ref->path());
}


status_t
BNode::SetTo(const BEntry* entry)
{
	if (entry == nullptr || entry->InitCheck() != B_OK) {
		Unset();
		// A BEntry that failed to initialise passes on its own status.
		return fCStatus = entry == nullptr ? B_BAD_VALUE : entry->InitCheck();
	}
	return _SetToEntryPath(entry->fPath);
}


status_t
BNode::SetTo(const char* path)
{
	Unset();
	if (path == nullptr)
		return fCStatus = B_BAD_VALUE;
	BString entryPath;
	status_t status = BPrivate::Storage::resolve_entry_path(path, false,
		&entryPath);
	if (status != B_OK)
		return fCStatus = status;
	return _SetToEntryPath(entryPath);
}


status_t
BNode::SetTo(const BDirectory* directory, const char* path)
{
	if (directory == nullptr || path == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	// An absolute path ignores the directory, which then need not be initialised.
	if (path[0] == '/')
		return SetTo(path);
	if (directory->InitCheck() != B_OK) {
		Unset();
		return fCStatus = directory->InitCheck();
	}
	const BNode* node = directory;
	// A relative path is joined to the directory's own stored path, reached through the BNode
	// base.
	return SetTo(BPrivate::Storage::join_path(node->_Path(), path).String());
}


void
BNode::Unset()
{
	_Close();
	fCStatus = B_NO_INIT;
}


status_t
BNode::Lock()
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (fPathOnly)
		return B_NOT_SUPPORTED;
	// The lock does not block: when another descriptor holds it, the call gives B_BUSY instead of
	// waiting. A path-only descriptor cannot carry a flock lock, hence B_NOT_SUPPORTED above.
	if (flock(fFd, LOCK_EX | LOCK_NB) != 0)
		return errno == EWOULDBLOCK ? B_BUSY : status_from_errno(errno);
	return B_OK;
}


status_t
BNode::Unlock()
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (fPathOnly)
		return B_NOT_SUPPORTED;
	if (flock(fFd, LOCK_UN) != 0)
		return status_from_errno(errno);
	return B_OK;
}


status_t
BNode::Sync()
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (fPathOnly)
		return B_OK;
	if (fsync(fFd) != 0)
		return status_from_errno(errno);
	return B_OK;
}


int
BNode::Dup()
{
	if (fCStatus != B_OK)
		return fCStatus;
	// On failure the negative status is returned in place of a descriptor; the copy is
	// close-on-exec.
	int fd = fcntl(fFd, F_DUPFD_CLOEXEC, 0);
	return fd >= 0 ? fd : status_from_errno(errno);
}


ssize_t
BNode::WriteAttr(const char* name, type_code type, off_t offset,
	const void* buffer, size_t length)
{
	if (fCStatus != B_OK)
		return fCStatus;
	// Attributes of a symbolic link cannot be written, removed or renamed, though ReadAttr and
	// GetAttrInfo still work on one.
	if (_IsLink())
		return B_NOT_ALLOWED;
	// A path-only node passes -1 instead of its descriptor, leaving AttributeAccess only the path.
	AttributeAccess access(fPathOnly ? -1 : fFd, fPath.String());
	return access.Write(name, type, offset, buffer, length);
}


ssize_t
BNode::ReadAttr(const char* name, type_code, off_t offset, void* buffer,
	size_t length) const
{
	if (fCStatus != B_OK)
		return fCStatus;
	AttributeAccess access(fPathOnly ? -1 : fFd, fPath.String());
	return access.Read(name, offset, buffer, length);
}


status_t
BNode::RemoveAttr(const char* name)
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (_IsLink())
		return B_NOT_ALLOWED;
	AttributeAccess access(fPathOnly ? -1 : fFd, fPath.String());
	return access.Remove(name);
}


status_t
BNode::RenameAttr(const char* oldName, const char* newName)
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (_IsLink())
		return B_NOT_ALLOWED;
	AttributeAccess access(fPathOnly ? -1 : fFd, fPath.String());
	return access.Rename(oldName, newName);
}


status_t
BNode::GetAttrInfo(const char* name, attr_info* info) const
{
	if (fCStatus != B_OK)
		return fCStatus;
	AttributeAccess access(fPathOnly ? -1 : fFd, fPath.String());
	return access.GetInfo(name, info);
}


status_t
BNode::GetNextAttrName(char* buffer)
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	// Names are listed once per pass and served from fAttrNames, so changes made meanwhile show
	// only after RewindAttrs.
	if (!fAttrsListed) {
		AttributeAccess access(fPathOnly ? -1 : fFd, fPath.String());
		status_t status = access.ListNames(&fAttrNames);
		if (status != B_OK)
			return status;
		fAttrsListed = true;
		fAttrIndex = 0;
	}
	if (fAttrIndex >= fAttrNames.size())
		return B_ENTRY_NOT_FOUND;
	const std::string& name = fAttrNames[fAttrIndex++];
	// A name longer than B_ATTR_NAME_LENGTH - 1 is cut short to fit the caller's buffer.
	snprintf(buffer, B_ATTR_NAME_LENGTH, "%s", name.c_str());
	return B_OK;
}


status_t
BNode::RewindAttrs()
{
	if (fCStatus != B_OK)
		return fCStatus;
	fAttrsListed = false;
	fAttrNames.clear();
	fAttrIndex = 0;
	return B_OK;
}


status_t
BNode::WriteAttrString(const char* name, const BString* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	// The terminating NUL is stored too: "abc" is written as 4 bytes.
	ssize_t written = WriteAttr(name, B_STRING_TYPE, 0, data->String(),
		data->Length() + 1);
	return written < 0 ? (status_t)written : B_OK;
}


status_t
BNode::ReadAttrString(const char* name, BString* result) const
{
	if (result == nullptr)
		return B_BAD_VALUE;
	attr_info info;
	status_t status = GetAttrInfo(name, &info);
	if (status != B_OK)
		return status;
	// The buffer is sized from the attribute's info and then shrunk to what was read; a stored
	// terminator ends the string at SetTo.
	std::string value(info.size, '\0');
	ssize_t length = ReadAttr(name, B_STRING_TYPE, 0, &value[0],
		value.size());
	if (length < 0)
		return length;
	value.resize(length);
	result->SetTo(value.c_str());
	return B_OK;
}


bool
BNode::operator==(const BNode& node) const
{
	// Two uninitialised nodes compare equal, while an initialised and an uninitialised one never
	// do. Otherwise node_refs decide, so two paths to one node are equal.
	if (fCStatus != B_OK || node.fCStatus != B_OK)
		return fCStatus != B_OK && node.fCStatus != B_OK;
	node_ref mine, theirs;
	return GetNodeRef(&mine) == B_OK && node.GetNodeRef(&theirs) == B_OK
		&& mine == theirs;
}


bool
BNode::operator!=(const BNode& node) const
{
	return !(*this == node);
}


void
BNode::_Adopt(int fd, const BString& path, bool pathOnly)
{
	_Close();
	fFd = fd;
	fPath = path;
	fPathOnly = pathOnly;
	fCStatus = B_OK;
}


status_t
BNode::_GetStatX(struct statx* st) const
{
	if (fCStatus != B_OK)
		return fCStatus;
	// AT_EMPTY_PATH makes statx describe the descriptor itself; this works for path-only
	// descriptors too and, for a link, gives the link's own data.
	if (statx(fFd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW,
			STATX_BASIC_STATS | STATX_BTIME, st) != 0) {
		return status_from_errno(errno);
	}
	return B_OK;
}


status_t
BNode::_ChangeOwner(uid_t owner, gid_t group)
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (fchownat(fFd, "", owner, group, AT_EMPTY_PATH) != 0)
		return status_from_errno(errno);
	return B_OK;
}


status_t
BNode::_ChangePermissions(mode_t permissions)
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (_IsLink())
		return B_NOT_SUPPORTED;
	int result;
	if (fPathOnly) {
		// fchmod refuses an O_PATH descriptor, so the change goes through its /proc/self/fd link,
		// which names the same node.
		char procPath[64];
		snprintf(procPath, sizeof(procPath), "/proc/self/fd/%d", fFd);
		result = chmod(procPath, permissions);
	} else
		result = fchmod(fFd, permissions);
	return result == 0 ? B_OK : status_from_errno(errno);
}


status_t
BNode::_ChangeTimes(const struct timespec times[2])
{
	if (fCStatus != B_OK)
		return fCStatus;
	int result;
	if (fPathOnly) {
		// A path-only node sets times through its stored path without following a final link;
		// otherwise futimens acts on the descriptor.
		result = utimensat(AT_FDCWD, fPath.String(), times,
			AT_SYMLINK_NOFOLLOW);
	} else
		result = futimens(fFd, times);
	return result == 0 ? B_OK : status_from_errno(errno);
}


status_t
BNode::_GetNodePath(BString* path) const
{
	if (fCStatus != B_OK)
		return fCStatus;
	// The descriptor follows the node when it is renamed; the path it was
	// opened by does not.
	char link[64];
	char current[PATH_MAX];
	snprintf(link, sizeof(link), "/proc/self/fd/%d", fFd);
	ssize_t length = readlink(link, current, sizeof(current) - 1);
	// If the /proc link cannot be read or is not absolute, the stored path is used; readlink
	// leaves room for the terminator added next.
	if (length > 0 && current[0] == '/') {
		current[length] = '\0';
		path->SetTo(current);
	} else
		path->SetTo(fPath);
	return B_OK;
}


status_t
BNode::_SetToEntryPath(const BString& path)
{
	Unset();
	struct stat info;
	// lstat picks how to open without following a final link, so a link is opened as itself below.
	if (lstat(path.String(), &info) != 0)
		return fCStatus = status_from_errno(errno);

	// Files and folders are opened for reading, which the attribute calls
	// need; anything else (links, devices, pipes) only by name, so that
	// opening it has no side effects.
	int fd = -1;
	if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
		fd = open(path.String(),
			O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
		if (fd >= 0) {
			_Adopt(fd, path, false);
			return B_OK;
		}
		// Only a permission refusal falls back to a path-only open; any other error, such as the
		// node having vanished, fails the SetTo.
		if (errno != EACCES && errno != EPERM)
			return fCStatus = status_from_errno(errno);
	}
	// O_PATH needs no read permission and opens the node for no I/O.
	fd = open(path.String(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0)
		return fCStatus = status_from_errno(errno);
	_Adopt(fd, path, true);
	return B_OK;
}


void
BNode::_Close()
{
	// The path and the attribute cursor are reset too, so a node reused by SetTo starts a fresh
	// listing.
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fPathOnly = false;
	fPath = "";
	fAttrNames.clear();
	fAttrIndex = 0;
	fAttrsListed = false;
}


bool
BNode::_IsLink() const
{
	struct stat info;
	// fstat on the O_NOFOLLOW descriptor sees a link as a link; a failed fstat counts as not a
	// link.
	return fstat(fFd, &info) == 0 && S_ISLNK(info.st_mode);
}
