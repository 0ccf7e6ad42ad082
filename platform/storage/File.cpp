/*
 * Implements BFile on top of BNode. Every SetTo overload ends in SetTo(const char*), which
 * resolves the path, clears the old state and calls _Open. _Open turns the mode into open() flags,
 * refuses folders and hands the descriptor to BNode through _Adopt. fMode keeps the requested mode
 * for the IsReadable and IsWritable checks that guard each I/O call. Reads and writes retry on
 * EINTR, and the write loops go on until every byte is out or an error stops them.
 */
#include <storage/File.h>

#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/EntryPaths.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using BPrivate::Storage::join_path;
using BPrivate::Storage::resolve_entry_path;

namespace {

// A mode with any bit outside these is refused by _Open with B_BAD_VALUE.
const uint32 kKnownModeFlags = B_OPEN_MODE_MASK | B_FAIL_IF_EXISTS
	| B_CREATE_FILE | B_ERASE_FILE | B_OPEN_AT_END;


// Only create together with fail-if-exists demands a fresh file; then a link at the path must not
// be followed.
bool
NeedsNewFile(uint32 openMode)
{
	return (openMode & B_CREATE_FILE) != 0
		&& (openMode & B_FAIL_IF_EXISTS) != 0;
}

} // namespace


BFile::BFile()
	:
	fMode(0)
{
}


BFile::BFile(const entry_ref* ref, uint32 openMode)
	:
	fMode(0)
{
	SetTo(ref, openMode);
}


BFile::BFile(const BEntry* entry, uint32 openMode)
	:
	fMode(0)
{
	SetTo(entry, openMode);
}


BFile::BFile(const char* path, uint32 openMode)
	:
	fMode(0)
{
	SetTo(path, openMode);
}


BFile::BFile(const BDirectory* directory, const char* path, uint32 openMode)
	:
	fMode(0)
{
	SetTo(directory, path, openMode);
}


BFile::~BFile()
{
}


status_t
BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	if (ref == nullptr || ref->path() == nullptr) {
		Unset();
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	return SetTo(ref->path(), openMode);
}


status_t
BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	if (entry == nullptr || entry->InitCheck() != B_OK) {
		status_t status = entry == nullptr ? B_BAD_VALUE : entry->InitCheck();
		Unset();
		_SetStatus(status);
		return status;
	}
	BString path(entry->fPath);
	return SetTo(path.String(), openMode);
}


status_t
BFile::SetTo(const char* path, uint32 openMode)
{
	BString resolved;
	status_t status = B_BAD_VALUE;
	if (path != nullptr) {
		// Links are followed unless a new file is demanded; then a link stays as the leaf, and
		// open() with O_NOFOLLOW and O_EXCL does not open it.
		status = resolve_entry_path(path, !NeedsNewFile(openMode),
			&resolved);
	}
	Unset();
	if (status != B_OK) {
		_SetStatus(status);
		return status;
	}
	return _Open(resolved, openMode);
}


status_t
BFile::SetTo(const BDirectory* directory, const char* path, uint32 openMode)
{
	// Unlike BEntry, a null directory is refused even when the path is absolute.
	if (directory == nullptr || path == nullptr) {
		Unset();
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	if (path[0] == '/')
		return SetTo(path, openMode);
	if (directory->InitCheck() != B_OK) {
		status_t status = directory->InitCheck();
		Unset();
		_SetStatus(status);
		return status;
	}
	const BNode* node = directory;
	BString full = join_path(node->_Path(), path);
	return SetTo(full.String(), openMode);
}


void
BFile::Unset()
{
	fMode = 0;
	BNode::Unset();
}


bool
BFile::IsReadable() const
{
	// The access part is the low bits of the mode given to SetTo; fMode is zero after Unset.
	uint32 access = fMode & B_OPEN_MODE_MASK;
	return InitCheck() == B_OK
		&& (access == B_READ_ONLY || access == B_READ_WRITE);
}


bool
BFile::IsWritable() const
{
	uint32 access = fMode & B_OPEN_MODE_MASK;
	return InitCheck() == B_OK
		&& (access == B_WRITE_ONLY || access == B_READ_WRITE);
}


ssize_t
BFile::Read(void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (!IsReadable())
		return B_NOT_ALLOWED;
	ssize_t result;
	// A read cut short by a signal is retried; a short read is returned as it is.
	do {
		result = read(_Descriptor(), buffer, size);
	} while (result < 0 && errno == EINTR);
	return result >= 0 ? result : status_from_errno(errno);
}


ssize_t
BFile::ReadAt(off_t position, void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (!IsReadable())
		return B_NOT_ALLOWED;
	if (position < 0)
		return B_BAD_VALUE;
	ssize_t result;
	do {
		result = pread(_Descriptor(), buffer, size, position);
	} while (result < 0 && errno == EINTR);
	return result >= 0 ? result : status_from_errno(errno);
}


ssize_t
BFile::Write(const void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (!IsWritable())
		return B_NOT_ALLOWED;
	size_t written = 0;
	while (written < size) {
		ssize_t result = write(_Descriptor(), (const char*)buffer + written,
			size - written);
		if (result < 0) {
			if (errno == EINTR)
				continue;
			// Once some bytes are out, an error returns the count written so far; the error itself
			// is only returned when nothing was written.
			return written > 0 ? (ssize_t)written : status_from_errno(errno);
		}
		written += result;
	}
	return written;
}


ssize_t
BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (!IsWritable())
		return B_NOT_ALLOWED;
	if (position < 0)
		return B_BAD_VALUE;
	size_t written = 0;
	while (written < size) {
		// The offset moves with `written`, so a short pwrite continues where it stopped.
		ssize_t result = pwrite(_Descriptor(),
			(const char*)buffer + written, size - written,
			position + written);
		if (result < 0) {
			if (errno == EINTR)
				continue;
			return written > 0 ? (ssize_t)written : status_from_errno(errno);
		}
		written += result;
	}
	return written;
}


off_t
BFile::Seek(off_t position, uint32 seekMode)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	off_t result = lseek(_Descriptor(), position, seekMode);
	return result >= 0 ? result : status_from_errno(errno);
}


off_t
BFile::Position() const
{
	if (InitCheck() != B_OK)
		return InitCheck();
	// A zero-length seek from the current offset reports the position that Read and Write move.
	off_t result = lseek(_Descriptor(), 0, SEEK_CUR);
	return result >= 0 ? result : status_from_errno(errno);
}


status_t
BFile::SetSize(off_t size)
{
	if (InitCheck() != B_OK)
		return InitCheck();
	if (size < 0)
		return B_BAD_VALUE;
	if (!IsWritable())
		return B_NOT_ALLOWED;
	if (ftruncate(_Descriptor(), size) != 0)
		return status_from_errno(errno);
	return B_OK;
}


status_t
BFile::GetSize(off_t* size) const
{
	return BNode::GetSize(size);
}


status_t
BFile::_Open(const BString& path, uint32 openMode)
{
	// An access value equal to the whole mask is not a valid access mode.
	if ((openMode & ~kKnownModeFlags) != 0
		|| (openMode & B_OPEN_MODE_MASK) == B_OPEN_MODE_MASK) {
		_SetStatus(B_BAD_VALUE);
		return B_BAD_VALUE;
	}

	// The access bits are used directly as open()'s access flags; O_NOFOLLOW refuses a link at the
	// leaf.
	int flags = (openMode & B_OPEN_MODE_MASK) | O_CLOEXEC | O_NOFOLLOW
		| O_NOCTTY | O_NONBLOCK;
	if ((openMode & B_CREATE_FILE) != 0)
		flags |= O_CREAT;
	if (NeedsNewFile(openMode))
		flags |= O_EXCL;
	if ((openMode & B_ERASE_FILE) != 0)
		flags |= O_TRUNC;
	if ((openMode & B_OPEN_AT_END) != 0)
		flags |= O_APPEND;

	// O_NONBLOCK keeps a named pipe from blocking the open; it is taken
	// off again right after.
	int fd = open(path.String(), flags, 0666);
	if (fd < 0) {
		status_t status = status_from_errno(errno);
		// ELOOP means the leaf was a link: with a new file demanded that is B_FILE_EXISTS,
		// otherwise B_LINK_LIMIT.
		if (errno == ELOOP)
			status = NeedsNewFile(openMode) ? B_FILE_EXISTS : B_LINK_LIMIT;
		_SetStatus(status);
		return status;
	}
	struct stat info;
	status_t status = B_OK;
	// open() can succeed on a folder opened for reading, so fstat is needed to refuse it.
	if (fstat(fd, &info) != 0)
		status = status_from_errno(errno);
	else if (S_ISDIR(info.st_mode))
		status = B_IS_A_DIRECTORY;
	if (status != B_OK) {
		close(fd);
		_SetStatus(status);
		return status;
	}
	// The open is done, so O_NONBLOCK is cleared and later reads and writes block as usual.
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

	// fMode is set only after _Adopt; every failure above leaves it at the zero that Unset gave
	// it.
	_Adopt(fd, path, false);
	fMode = openMode;
	return B_OK;
}
