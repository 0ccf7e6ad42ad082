/*
 * Implements BEntry as an absolute path string plus a status. Every SetTo overload ends in
 * SetTo(const char*), which runs the path through resolve_entry_path and stores the result in
 * fPath, with fCStatus set to B_OK. Name, GetParent and GetRef work on that string as text.
 * Exists, Remove and the status and change hooks go to the disk with calls that do not follow a
 * link at the leaf. Rename and MoveTo build a target, resolve it the same way and hand it to
 * _MoveTo, which updates fPath only after the rename succeeds.
 */
#include <storage/Entry.h>

#include <storage/Directory.h>
#include <storage/EntryPaths.h>
#include <storage/Path.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

using BPrivate::Storage::join_path;
using BPrivate::Storage::resolve_entry_path;
using BPrivate::Storage::split_path;

namespace {

/*! Renames without replacing what is at `target`. The kernel does that in
	one step where the file system supports it; elsewhere a file is linked
	at the target (which fails when the name is taken) and then unlinked,
	and only a folder on such a file system is checked and then renamed. */
status_t
RenameWithoutReplacing(const char* source, const char* target)
{
	// RENAME_NOREPLACE makes the check and the rename one step. Only errors meaning the flag or
	// call is unsupported fall through to the steps below; any other failure, EEXIST included, is
	// returned as is.
	if (renameat2(AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0)
		return B_OK;
	if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
		return status_from_errno(errno);

	struct stat info;
	if (lstat(source, &info) != 0)
		return status_from_errno(errno);
	// For anything but a folder, link() fails with EEXIST when the target name is taken, so
	// creating the second name is the existence check; unlinking the source then completes the
	// move.
	if (!S_ISDIR(info.st_mode)) {
		if (link(source, target) == 0) {
			if (unlink(source) == 0)
				return B_OK;
			// If the source cannot be unlinked, the new name is removed so the file is not left
			// under two names; errno is saved first because that unlink may change it.
			int error = errno;
			unlink(target);
			return status_from_errno(error);
		}
		// EEXIST and EXDEV are final answers; any other link failure falls through to the lstat
		// check and rename below, as folders do.
		if (errno == EEXIST || errno == EXDEV)
			return status_from_errno(errno);
	}
	// lstat does not follow links, so a dangling link at the target also counts as an existing
	// entry.
	if (lstat(target, &info) == 0)
		return B_FILE_EXISTS;
	if (rename(source, target) != 0)
		return status_from_errno(errno);
	return B_OK;
}

} // namespace


BEntry::BEntry()
	:
	fCStatus(B_NO_INIT)
{
}


// Constructors start at B_NO_INIT and leave the outcome of SetTo in fCStatus; they cannot return
// it, so callers check InitCheck().
BEntry::BEntry(const BDirectory* directory, const char* path, bool traverse)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(directory, path, traverse);
}


BEntry::BEntry(const entry_ref* ref, bool traverse)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(ref, traverse);
}


BEntry::BEntry(const char* path, bool traverse)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(path, traverse);
}


BEntry::BEntry(const BEntry& entry)
	:
	fPath(entry.fPath),
	fCStatus(entry.fCStatus)
{
}


BEntry::~BEntry()
{
}


status_t
BEntry::InitCheck() const
{
	return fCStatus;
}


bool
BEntry::Exists() const
{
	struct stat info;
	// lstat makes a dangling symbolic link at the entry still count as present.
	return fCStatus == B_OK && lstat(fPath.String(), &info) == 0;
}


status_t
BEntry::SetTo(const char* path, bool traverse)
{
	BString resolved;
	// Resolving before Unset keeps `path` readable even when it points into this object's own
	// fPath; on any failure the old path is dropped and fCStatus holds the error.
	status_t status = path != nullptr
		? resolve_entry_path(path, traverse, &resolved) : B_BAD_VALUE;
	Unset();
	if (status != B_OK)
		return fCStatus = status;
	fPath = resolved;
	return fCStatus = B_OK;
}


status_t
BEntry::SetTo(const BDirectory* directory, const char* path, bool traverse)
{
	// An absolute path ignores `directory` entirely, even a null or uninitialised one.
	if (path != nullptr && path[0] == '/')
		return SetTo(path, traverse);
	if (directory == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	if (directory->InitCheck() != B_OK) {
		Unset();
		return fCStatus = directory->InitCheck();
	}
	const BNode* node = directory;
	// A null or empty path names the folder itself; otherwise the text is joined, e.g. folder
	// "/home/a" with "b/c" gives "/home/a/b/c", which SetTo then resolves.
	if (path == nullptr || path[0] == '\0')
		return SetTo(node->_Path(), traverse);
	return SetTo(join_path(node->_Path(), path).String(), traverse);
}


status_t
BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	if (ref == nullptr || ref->path() == nullptr) {
		Unset();
		return fCStatus = B_BAD_VALUE;
	}
	return SetTo(ref->path(), traverse);
}


void
BEntry::Unset()
{
	fPath = "";
	fCStatus = B_NO_INIT;
}


status_t
BEntry::GetRef(entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	return get_ref_for_path(fPath.String(), ref);
}


status_t
BEntry::GetPath(BPath* path) const
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	return path->SetTo(fPath.String());
}


status_t
BEntry::GetParent(BEntry* entry) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	// The root has no parent; for "/x" split_path gives "/" as parent.
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;
	BString parent, leaf;
	split_path(fPath, &parent, &leaf);
	// The folder part is canonical already.
	entry->fPath = parent;
	entry->fCStatus = B_OK;
	return B_OK;
}


status_t
BEntry::GetParent(BDirectory* directory) const
{
	if (directory == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	if (fPath == "/")
		return B_ENTRY_NOT_FOUND;
	BString parent, leaf;
	split_path(fPath, &parent, &leaf);
	return directory->SetTo(parent.String());
}


status_t
BEntry::GetName(char* buffer) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	// snprintf cuts a longer name to B_FILE_NAME_LENGTH - 1 bytes and always terminates the
	// buffer; Name() cannot be null here because the status was checked.
	snprintf(buffer, B_FILE_NAME_LENGTH, "%s", Name());
	return B_OK;
}


const char*
BEntry::Name() const
{
	if (fCStatus != B_OK)
		return nullptr;
	if (fPath == "/")
		return fPath.String();
	// FindLast gives the last slash's index, so the leaf starts one past it: for "/a/b" that is
	// index 2 and the leaf "b".
	return fPath.String() + fPath.FindLast('/') + 1;
}


status_t
BEntry::Rename(const char* path, bool clobber)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	if (fPath == "/")
		return B_NOT_ALLOWED;

	BString target(path);
	// A relative target is taken from the entry's own folder, not the current folder: entry "/a/b"
	// renamed to "c/d" becomes "/a/c/d".
	if (path[0] != '/') {
		BString parent, leaf;
		split_path(fPath, &parent, &leaf);
		target = join_path(parent.String(), path);
	}
	BString resolved;
	// No traversal, so a link at the target is replaced or refused as a link and never followed;
	// the target's folder must exist.
	status_t status = resolve_entry_path(target.String(), false, &resolved);
	if (status != B_OK)
		return status;
	return _MoveTo(resolved, clobber);
}


status_t
BEntry::MoveTo(BDirectory* directory, const char* path, bool clobber)
{
	if (directory == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	if (directory->InitCheck() != B_OK)
		return directory->InitCheck();
	if (fPath == "/")
		return B_NOT_ALLOWED;

	// Without `path` the entry keeps its own leaf name; an absolute name ignores the directory's
	// folder.
	const char* name = path != nullptr ? path : Name();
	if (name[0] == '\0')
		return B_BAD_VALUE;
	const BNode* node = directory;
	BString target = name[0] == '/' ? BString(name)
		: join_path(node->_Path(), name);
	BString resolved;
	status_t status = resolve_entry_path(target.String(), false, &resolved);
	if (status != B_OK)
		return status;
	return _MoveTo(resolved, clobber);
}


status_t
BEntry::Remove()
{
	if (fCStatus != B_OK)
		return fCStatus;
	struct stat info;
	if (lstat(fPath.String(), &info) != 0)
		return status_from_errno(errno);
	// lstat reports a link as itself, so links go to unlink; rmdir fails on a folder that is not
	// empty. fPath is left unchanged either way.
	int result = S_ISDIR(info.st_mode)
		? rmdir(fPath.String()) : unlink(fPath.String());
	if (result != 0)
		return status_from_errno(errno);
	return B_OK;
}


bool
BEntry::operator==(const BEntry& item) const
{
	// Two unset or failed entries compare equal whatever their error codes, a set and an unset one
	// never do, and set entries compare by path text, so two hard links to one file differ.
	if (fCStatus != B_OK || item.fCStatus != B_OK)
		return fCStatus != B_OK && item.fCStatus != B_OK;
	return fPath == item.fPath;
}


bool
BEntry::operator!=(const BEntry& item) const
{
	return !(*this == item);
}


BEntry&
BEntry::operator=(const BEntry& item)
{
	fPath = item.fPath;
	fCStatus = item.fCStatus;
	return *this;
}


status_t
BEntry::_GetStatX(struct statx* st) const
{
	if (fCStatus != B_OK)
		return fCStatus;
	// AT_SYMLINK_NOFOLLOW keeps the status on the entry itself; STATX_BTIME also asks for the
	// creation time.
	if (statx(AT_FDCWD, fPath.String(), AT_SYMLINK_NOFOLLOW,
			STATX_BASIC_STATS | STATX_BTIME, st) != 0) {
		return status_from_errno(errno);
	}
	return B_OK;
}


status_t
BEntry::_ChangeOwner(uid_t owner, gid_t group)
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (fchownat(AT_FDCWD, fPath.String(), owner, group,
			AT_SYMLINK_NOFOLLOW) != 0) {
		return status_from_errno(errno);
	}
	return B_OK;
}


status_t
BEntry::_ChangePermissions(mode_t permissions)
{
	if (fCStatus != B_OK)
		return fCStatus;
	struct stat info;
	if (lstat(fPath.String(), &info) != 0)
		return status_from_errno(errno);
	// chmod would act on a link's target, so a link entry is refused instead.
	if (S_ISLNK(info.st_mode))
		return B_NOT_SUPPORTED;
	if (chmod(fPath.String(), permissions) != 0)
		return status_from_errno(errno);
	return B_OK;
}


status_t
BEntry::_ChangeTimes(const struct timespec times[2])
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (utimensat(AT_FDCWD, fPath.String(), times, AT_SYMLINK_NOFOLLOW) != 0)
		return status_from_errno(errno);
	return B_OK;
}


status_t
BEntry::_GetNodePath(BString* path) const
{
	if (fCStatus != B_OK)
		return fCStatus;
	path->SetTo(fPath);
	return B_OK;
}


status_t
BEntry::_MoveTo(const BString& target, bool clobber)
{
	struct stat info;
	if (lstat(fPath.String(), &info) != 0)
		return status_from_errno(errno);
	// lstat runs first so a missing source is reported even when the target equals the current
	// path; an unchanged path is then a success that does nothing.
	if (target == fPath)
		return B_OK;

	status_t status;
	if (clobber) {
		status = rename(fPath.String(), target.String()) == 0
			? B_OK : status_from_errno(errno);
	} else
		status = RenameWithoutReplacing(fPath.String(), target.String());
	// fPath changes only on success, so after a failed move the object still names the old place.
	if (status == B_OK)
		fPath = target;
	return status;
}


status_t
get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == nullptr || ref == nullptr)
		return B_BAD_VALUE;
	BString entryPath;
	status_t status = resolve_entry_path(path, false, &entryPath);
	if (status != B_OK)
		return status;

	BString parent, leaf;
	split_path(entryPath, &parent, &leaf);
	struct stat info;
	// The ref's device and directory come from the folder holding the entry; only the root yields
	// an empty parent, and it is looked up as "/".
	if (stat(parent.IsEmpty() ? "/" : parent.String(), &info) != 0)
		return status_from_errno(errno);
	ref->device = info.st_dev;
	ref->directory = info.st_ino;
	return ref->set_path(entryPath.String());
}
