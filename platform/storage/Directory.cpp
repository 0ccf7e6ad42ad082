/*
 * BDirectory is a BNode holding a descriptor for a folder, plus a directory stream fWalk that is
 * opened on first use. Every SetTo variant ends in SetTo(const char*), which resolves the path and
 * opens it with O_DIRECTORY and O_NOFOLLOW. GetNextEntry, GetNextRef and GetNextDirents share the
 * one stream through _OpenWalk, so they advance a single position; Rewind resets it, and Unset and
 * the destructor close it. The creating and lookup methods build child paths with _ChildPath.
 * create_directory and remove_directory_tree work on plain paths without any BDirectory.
 */
#include <storage/Directory.h>

#include <storage/Entry.h>
#include <storage/EntryPaths.h>
#include <storage/File.h>
#include <storage/SymLink.h>

#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <stddef.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

using BPrivate::Storage::clean_path;
using BPrivate::Storage::join_path;
using BPrivate::Storage::resolve_entry_path;

namespace {

bool
IsDotOrDotDot(const char* name)
{
	return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}


// Anything that is neither a folder nor a link, such as a device or a FIFO, counts as a file.
int32
FlavorOf(mode_t mode)
{
	if (S_ISDIR(mode))
		return B_DIRECTORY_NODE;
	if (S_ISLNK(mode))
		return B_SYMLINK_NODE;
	return B_FILE_NODE;
}

} // namespace


BDirectory::BDirectory()
	:
	fWalk(nullptr)
{
}


BDirectory::BDirectory(const entry_ref* ref)
	:
	fWalk(nullptr)
{
	SetTo(ref);
}


BDirectory::BDirectory(const BEntry* entry)
	:
	fWalk(nullptr)
{
	SetTo(entry);
}


BDirectory::BDirectory(const char* path)
	:
	fWalk(nullptr)
{
	SetTo(path);
}


BDirectory::BDirectory(const BDirectory* directory, const char* path)
	:
	fWalk(nullptr)
{
	SetTo(directory, path);
}


BDirectory::~BDirectory()
{
	if (fWalk != nullptr)
		closedir(fWalk);
}


status_t
BDirectory::SetTo(const entry_ref* ref)
{
	if (ref == nullptr || ref->path() == nullptr) {
		Unset();
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	return SetTo(ref->path());
}


status_t
BDirectory::SetTo(const BEntry* entry)
{
	if (entry == nullptr || entry->InitCheck() != B_OK) {
		status_t status = entry == nullptr ? B_BAD_VALUE : entry->InitCheck();
		Unset();
		_SetStatus(status);
		return status;
	}
	BString path(entry->fPath);
	return SetTo(path.String());
}


status_t
BDirectory::SetTo(const char* path)
{
	BString resolved;
	// The result is stored in a local before Unset() drops the old state, so nothing read from
	// `path` is needed afterwards.
	status_t status = path != nullptr
		? resolve_entry_path(path, true, &resolved) : B_BAD_VALUE;
	Unset();
	if (status != B_OK) {
		_SetStatus(status);
		return status;
	}

	int fd = open(resolved.String(),
		O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0) {
		// With O_NOFOLLOW a link still at the end of the resolved path fails with ELOOP, reported
		// as not a folder. A plain file fails through O_DIRECTORY with ENOTDIR.
		status = errno == ELOOP ? B_NOT_A_DIRECTORY : status_from_errno(errno);
		_SetStatus(status);
		return status;
	}
	_Adopt(fd, resolved, false);
	return B_OK;
}


status_t
BDirectory::SetTo(const BDirectory* directory, const char* path)
{
	if (directory == nullptr || path == nullptr) {
		Unset();
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	// An absolute path ignores `directory`.
	if (path[0] == '/')
		return SetTo(path);
	if (directory->InitCheck() != B_OK) {
		status_t status = directory->InitCheck();
		Unset();
		_SetStatus(status);
		return status;
	}
	// Built before Unset(): `directory` may be this object.
	BString full = join_path(directory->_Path(), path);
	return SetTo(full.String());
}


void
BDirectory::Unset()
{
	if (fWalk != nullptr)
		closedir(fWalk);
	fWalk = nullptr;
	BNode::Unset();
}


status_t
BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	return entry->SetTo(_Path());
}


bool
BDirectory::IsRootDirectory() const
{
	if (InitCheck() != B_OK)
		return false;
	struct stat self, parent;
	if (fstat(_Descriptor(), &self) != 0
		|| fstatat(_Descriptor(), "..", &parent, 0) != 0) {
		return false;
	}
	// A folder is a root when its ".." is on another device (a mount point) or is the same inode
	// (the "/" of the file system).
	return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}


status_t
BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
	if (path == nullptr || entry == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	status_t status = entry->SetTo(this, path, traverse);
	// SetTo can succeed for a path with nothing there, so existence is checked separately. On any
	// failure the entry is left unset.
	if (status == B_OK && !entry->Exists())
		status = B_ENTRY_NOT_FOUND;
	if (status != B_OK)
		entry->Unset();
	return status;
}


bool
BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	if (path == nullptr || InitCheck() != B_OK)
		return false;
	BEntry entry(this, path);
	return Contains(&entry, nodeFlags);
}


bool
BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
	if (entry == nullptr || entry->InitCheck() != B_OK || InitCheck() != B_OK)
		return false;
	struct stat info;
	// lstat judges a link by its own kind, not by what it names.
	if (lstat(entry->fPath.String(), &info) != 0)
		return false;
	if ((FlavorOf(info.st_mode) & nodeFlags) == 0)
		return false;

	// The comparison is purely textual. For folder "/a/b" the prefix becomes "/a/b/", so
	// "/a/b/c/d" is inside, while "/a/bc" and "/a/b" itself are not.
	BString prefix(_Path());
	if (!prefix.EndsWith("/"))
		prefix << "/";
	return entry->fPath.Length() > prefix.Length()
		&& entry->fPath.StartsWith(prefix.String());
}


status_t
BDirectory::GetStatFor(const char* path, struct stat* st) const
{
	if (st == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	BString child;
	status_t status = _ChildPath(path, &child);
	if (status != B_OK)
		return status;
	if (lstat(child.String(), st) != 0)
		return status_from_errno(errno);
	return B_OK;
}


status_t
BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	status_t status = _OpenWalk();
	if (status != B_OK)
		return status;
	BString name;
	if (!_NextName(&name)) {
		entry->Unset();
		return B_ENTRY_NOT_FOUND;
	}
	BString child = join_path(_Path(), name.String());
	status = entry->SetTo(child.String(), traverse);
	// A link that leads nowhere fails or does not exist when followed, so the link itself is
	// returned instead.
	if (traverse && (status != B_OK || !entry->Exists()))
		status = entry->SetTo(child.String(), false);
	return status;
}


status_t
BDirectory::GetNextRef(entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	status_t status = _OpenWalk();
	if (status != B_OK)
		return status;
	struct stat self;
	if (fstat(_Descriptor(), &self) != 0)
		return status_from_errno(errno);
	BString name;
	// At the end `ref` is left untouched.
	if (!_NextName(&name))
		return B_ENTRY_NOT_FOUND;
	ref->device = self.st_dev;
	ref->directory = self.st_ino;
	return ref->set_path(join_path(_Path(), name.String()).String());
}


int32
BDirectory::GetNextDirents(struct dirent* buffer, size_t bufferSize,
	int32 count)
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	status_t status = _OpenWalk();
	if (status != B_OK)
		return status;

	char* out = (char*)buffer;
	size_t used = 0;
	int32 read = 0;
	while (read < count) {
		// The position is taken before reading, so an entry that does not fit can be pushed back
		// with seekdir.
		long position = telldir(fWalk);
		errno = 0;
		struct dirent* next = readdir(fWalk);
		if (next == nullptr)
			break;
		if (IsDotOrDotDot(next->d_name))
			continue;
		size_t nameLength = strlen(next->d_name);
		// The record size is the fixed header plus the name and its NUL, rounded up to dirent's
		// alignment. If d_name starts at byte 19 and the alignment is 8, "abc" needs 23 bytes,
		// rounded to 24. That rounded size goes into d_reclen so a reader can step from record to
		// record.
		size_t length = offsetof(struct dirent, d_name) + nameLength + 1;
		length = (length + alignof(struct dirent) - 1)
			& ~(alignof(struct dirent) - 1);
		if (used + length > bufferSize) {
			// Kept for the next call.
			seekdir(fWalk, position);
			// When not even the first record fits, nothing is returned and the entry stays for a
			// larger buffer.
			if (read == 0)
				return B_BAD_VALUE;
			break;
		}
		struct dirent* record = (struct dirent*)(out + used);
		record->d_ino = next->d_ino;
		record->d_off = next->d_off;
		record->d_reclen = length;
		record->d_type = next->d_type;
		memcpy(record->d_name, next->d_name, nameLength + 1);
		used += length;
		read++;
	}
	return read;
}


status_t
BDirectory::Rewind()
{
	if (InitCheck() != B_OK)
		return InitCheck();
	// With no walk open the next walk starts at the first entry anyway.
	if (fWalk != nullptr)
		rewinddir(fWalk);
	return B_OK;
}


int32
BDirectory::CountEntries() const
{
	if (InitCheck() != B_OK)
		return InitCheck();
	// A separate descriptor and stream for counting, so fWalk's position is not moved; closedir
	// also closes fd.
	int fd = openat(_Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	DIR* walk = fdopendir(fd);
	if (walk == nullptr) {
		close(fd);
		return status_from_errno(errno);
	}
	int32 count = 0;
	while (struct dirent* next = readdir(walk)) {
		if (!IsDotOrDotDot(next->d_name))
			count++;
	}
	closedir(walk);
	return count;
}


status_t
BDirectory::CreateDirectory(const char* path, BDirectory* dir)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	BString child;
	status_t status = _ChildPath(path, &child);
	if (status != B_OK)
		return status;
	// The permission bits are reduced by the process umask.
	if (mkdir(child.String(), 0777) != 0)
		return status_from_errno(errno);
	return dir != nullptr ? dir->SetTo(child.String()) : B_OK;
}


status_t
BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	BString child;
	status_t status = _ChildPath(path, &child);
	if (status != B_OK)
		return status;
	uint32 mode = B_READ_WRITE | B_CREATE_FILE
		| (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
	BFile local;
	// Without a caller's BFile the local one creates the file and closes it on return.
	BFile* target = file != nullptr ? file : &local;
	return target->SetTo(child.String(), mode);
}


status_t
BDirectory::CreateSymLink(const char* path, const char* linkToPath,
	BSymLink* link)
{
	if (linkToPath == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	BString child;
	status_t status = _ChildPath(path, &child);
	if (status != B_OK)
		return status;
	if (symlink(linkToPath, child.String()) != 0)
		return status_from_errno(errno);
	return link != nullptr ? link->SetTo(child.String()) : B_OK;
}


status_t
BDirectory::_ChildPath(const char* path, BString* result) const
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	// A relative path is joined to this folder's path before being resolved.
	BString full = path[0] == '/' ? BString(path) : join_path(_Path(), path);
	return resolve_entry_path(full.String(), false, result);
}


bool
BDirectory::_NextName(BString* name)
{
	while (struct dirent* next = readdir(fWalk)) {
		if (!IsDotOrDotDot(next->d_name)) {
			name->SetTo(next->d_name);
			return true;
		}
	}
	return false;
}


status_t
BDirectory::_OpenWalk()
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (fWalk != nullptr)
		return B_OK;
	// A descriptor of its own, so that the walk's position is independent
	// of the node's descriptor.
	int fd = openat(_Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	// On success the stream owns fd and closedir closes it; on failure it is still ours to close.
	fWalk = fdopendir(fd);
	if (fWalk == nullptr) {
		int error = errno;
		close(fd);
		return status_from_errno(error);
	}
	return B_OK;
}


status_t
create_directory(const char* path, mode_t mode)
{
	BString clean;
	status_t status = clean_path(path, false, &clean);
	if (status != B_OK)
		return status;

	// Makes each prefix in turn. For "/a/b/c" the searches start at 1 and find "/a", then "/a/b",
	// then the whole path, when FindFirst returns -1 and the loop stops. Starting one past the
	// last slash means the leading "/" is never tried alone.
	int32 position = 0;
	while (position >= 0) {
		position = clean.FindFirst('/', position + 1);
		BString part(clean.String(),
			position < 0 ? clean.Length() : position);
		if (mkdir(part.String(), mode) == 0)
			continue;
		if (errno != EEXIST)
			return status_from_errno(errno);
		struct stat info;
		// stat follows links, so a link to a folder counts as an existing folder.
		if (stat(part.String(), &info) != 0)
			return status_from_errno(errno);
		if (!S_ISDIR(info.st_mode))
			return B_NOT_A_DIRECTORY;
	}
	return B_OK;
}


namespace {

// nftw's callback takes no user pointer, so the first error goes here. It is per thread so calls
// on different threads do not mix.
thread_local status_t sRemoveTreeStatus;

int
RemoveTreeEntry(const char* path, const struct stat*, int type, struct FTW*)
{
	// With FTW_DEPTH a folder comes as FTW_DP after its contents, so rmdir finds it empty.
	// Returning 0 keeps the walk going past failures.
	int result = type == FTW_DP ? rmdir(path) : unlink(path);
	if (result != 0 && sRemoveTreeStatus == B_OK)
		sRemoveTreeStatus = status_from_errno(errno);
	return 0;
}

} // namespace


status_t
remove_directory_tree(const char* path)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	struct stat info;
	// Gives B_ENTRY_NOT_FOUND for a missing path before any walk starts.
	if (lstat(path, &info) != 0)
		return status_from_errno(errno);
	sRemoveTreeStatus = B_OK;
	// FTW_PHYS keeps links unfollowed, and 16 caps the descriptors nftw holds open. The callback
	// always returns 0, so a nonzero result is nftw's own failure, read from errno.
	if (nftw(path, RemoveTreeEntry, 16, FTW_DEPTH | FTW_PHYS) != 0
		&& sRemoveTreeStatus == B_OK) {
		sRemoveTreeStatus = status_from_errno(errno);
	}
	return sRemoveTreeStatus;
}
