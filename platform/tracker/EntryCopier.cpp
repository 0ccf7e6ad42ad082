/*
 * Copies one filesystem entry and, for a folder, its whole tree, consulting the CopyLoopControl
 * before every entry, on each conflict, after each block of data and on every failure. Copy is the
 * single entry point: it polls for cancel, examines the destination with lstat, asks about
 * conflicts and dispatches to _CopyFile, _CopyLink or _CopyFolder, and _CopyFolder calls Copy
 * again for each child. Files and links are built under a hidden temporary name in the destination
 * folder, and _MoveIntoPlace renames them onto the final name, so only a complete copy ever
 * appears there. Fail records the first error in fFirstError and turns the control's answer into
 * B_OK or a stopping status; fBuffer is allocated once and reused for every file.
 */
#include "tracker/EntryCopier.h"

#include <tracker/CopyLoopControl.h>
#include <tracker/NodeAttributes.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace BPrivate {

namespace {

// Each read in _CopyData takes up to this many bytes, and progress and the cancel poll follow each
// such read.
const size_t kBlockSize = 64 * 1024;
// Permission bits a copy keeps; set-user-ID and set-group-ID are dropped,
// since the copy belongs to whoever made it.
const mode_t kKeptModeBits = 01777;


// A hidden name in `folder` that is not taken yet when `create` succeeds
// on it. `create` returns 0 or an errno value; EEXIST tries another name.
template<typename Create>
status_t
CreateTemporary(const std::string& folder, std::string& name, Create create)
{
	// The name is ".copy-" plus eight characters from this 62-letter alphabet; sizeof counts the
	// trailing NUL, hence the -1 when indexing.
	static const char kLetters[]
		= "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
	// After 100 names that all existed the result is B_FILE_EXISTS; any other error from `create`
	// returns at once.
	for (int attempt = 0; attempt < 100; attempt++) {
		unsigned char random[8];
		// When getrandom cannot fill all eight bytes without blocking, the bytes come from the
		// monotonic clock mixed with the attempt number, so successive attempts still differ.
		if (getrandom(random, sizeof(random), GRND_NONBLOCK)
				!= (ssize_t)sizeof(random)) {
			struct timespec now;
			clock_gettime(CLOCK_MONOTONIC, &now);
			uint64 mix = ((uint64)now.tv_nsec + attempt) * 6364136223846793005ull;
			for (size_t i = 0; i < sizeof(random); i++)
				random[i] = (unsigned char)(mix >> (8 * i));
		}
		name = folder + "/.copy-";
		// Each byte picks a letter by byte modulo 62, e.g. byte 200 gives index 14, the letter
		// 'o'.
		for (unsigned char byte : random)
			name += kLetters[byte % (sizeof(kLetters) - 1)];
		// `create` must make the entry exclusively (O_EXCL, symlink) so EEXIST means the name is
		// taken and nothing existing is overwritten.
		int error = create(name);
		if (error == 0)
			return B_OK;
		if (error != EEXIST)
			return status_from_errno(error);
	}
	return B_FILE_EXISTS;
}


// A result that fills the whole buffer may be truncated, so the buffer doubles and readlink is
// tried again.
status_t
ReadLink(const std::string& path, off_t sizeHint, std::string& target)
{
	// One byte over lstat's st_size tells a complete target from a cut one: a hint of 10 gives an
	// 11-byte buffer, and a returned length of 10 is accepted.
	size_t size = sizeHint > 0 ? (size_t)sizeHint + 1 : 256;
	for (int attempt = 0; attempt < 8; attempt++) {
		std::vector<char> buffer(size);
		ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
		if (length < 0)
			return status_from_errno(errno);
		if ((size_t)length < buffer.size()) {
			target.assign(buffer.data(), length);
			return B_OK;
		}
		size *= 2;
	}
	// Starting from 256, the eighth and last try uses 32768 bytes.
	return B_NAME_TOO_LONG;
}


// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
	explicit Descriptor(int fd = -1) : fFd(fd) {}
	~Descriptor() { Close(); }

	int Get() const { return fFd; }
	// Closes whatever was held first, so each retry in CreateTemporary leaves nothing open; a
	// failed open stores -1.
	void Set(int fd) { Close(); fFd = fd; }
	// Returns close()'s result so _CopyFile can report a write failure that only shows up at
	// close; the descriptor is reset either way, so the destructor never closes twice.
	int Close()
	{
		int result = 0;
		if (fFd >= 0)
			result = close(fFd);
		fFd = -1;
		return result;
	}

private:
	Descriptor(const Descriptor&);
	Descriptor& operator=(const Descriptor&);

	int fFd;
};

} // namespace


// `control` is dereferenced on every step, so it must be non-null and outlive the copier; the FS
// functions pass the standard control when the caller gives none.
EntryCopier::EntryCopier(CopyLoopControl* control)
	:
	fControl(control),
	fFirstError(B_OK)
{
}


status_t
EntryCopier::Fail(const char* message, const std::string& path,
	status_t error, bool allowContinue)
{
	// Kept even when the control goes on past it, so Result in FSUtils can still return it.
	if (fFirstError == B_OK)
		fFirstError = error;
	// The control is told even when continuing is not allowed, so it can show the message; its
	// answer is then ignored.
	bool goOn = fControl->FileError(message, path.c_str(), error,
		allowContinue);
	return allowContinue && goOn ? B_OK : error;
}


status_t
EntryCopier::Copy(const std::string& source, const struct stat& info,
	const std::string& folder, const std::string& name, bool topLevel)
{
	// Polled before anything is touched, so a cancel between entries leaves nothing behind.
	if (fControl->CheckUserCanceled())
		return B_CANCELED;

	const std::string destination = folder + "/" + name;
	fControl->EntryStarted(source.c_str(), destination.c_str());

	const bool sourceIsFolder = S_ISDIR(info.st_mode);
	struct stat existing;
	// lstat, so a link at the destination counts as the entry itself; any failure other than
	// ENOENT is reported, and a top-level entry can never be continued past.
	bool exists = lstat(destination.c_str(), &existing) == 0;
	if (!exists && errno != ENOENT) {
		return Fail("Could not look at the destination", destination,
			status_from_errno(errno), !topLevel);
	}

	bool replace = false;
	bool merge = false;
	if (exists) {
		// Same device and inode means the destination is the source itself, and replacing it would
		// destroy the source.
		if (existing.st_dev == info.st_dev && existing.st_ino == info.st_ino) {
			return Fail("Source and destination are the same", source,
				B_BAD_VALUE, !topLevel);
		}
		const bool destinationIsFolder = S_ISDIR(existing.st_mode);
		switch (fControl->OverwriteOnConflict(source.c_str(),
				destination.c_str(), sourceIsFolder, destinationIsFolder)) {
			// B_OK lets the enclosing folder go on with its next entry.
			case CopyLoopControl::kSkip:
				return B_OK;
			case CopyLoopControl::kCancel:
				return B_CANCELED;
			case CopyLoopControl::kReplace:
				replace = true;
				// Only folder onto folder merges; a file onto a folder, or a folder onto a file,
				// is a replacement.
				merge = sourceIsFolder && destinationIsFolder;
				break;
		}
	}

	if (S_ISREG(info.st_mode))
		return _CopyFile(source, info, folder, destination, replace, topLevel);
	if (S_ISLNK(info.st_mode))
		return _CopyLink(source, info, folder, destination, replace, topLevel);
	if (sourceIsFolder) {
		return _CopyFolder(source, info, destination, exists, merge,
			topLevel);
	}
	return Fail("Cannot copy a device, FIFO or socket", source,
		B_NOT_SUPPORTED, !topLevel);
}


status_t
EntryCopier::_CopyFile(const std::string& source, const struct stat& info,
	const std::string& folder, const std::string& destination, bool replace,
	bool topLevel)
{
	// O_NOFOLLOW and the check of the opened node keep a file that was
	// swapped for a link or a FIFO meanwhile from being read through.
	Descriptor from(open(source.c_str(),
		O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
	struct stat opened;
	if (from.Get() < 0 || fstat(from.Get(), &opened) != 0) {
		return Fail("Could not open the file", source,
			status_from_errno(errno), !topLevel);
	}
	// Device and inode compared with Copy's lstat catch a different node put there between the
	// lstat and the open; O_NONBLOCK keeps an open of a FIFO from hanging first.
	if (!S_ISREG(opened.st_mode) || opened.st_ino != info.st_ino
		|| opened.st_dev != info.st_dev) {
		return Fail("The file changed while it was copied", source,
			B_BUSY, !topLevel);
	}

	std::string temporary;
	Descriptor to;
	// The temporary lies in the destination folder so the final rename stays on one file system;
	// mode 0600 keeps partial data private until fchmod.
	status_t status = CreateTemporary(folder, temporary,
		[&to](const std::string& name) {
			to.Set(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
				0600));
			return to.Get() >= 0 ? 0 : errno;
		});
	if (status != B_OK)
		return Fail("Could not create the copy", destination, status, !topLevel);

	const char* failure = nullptr;
	status = _CopyData(source, from.Get(), to.Get());
	// A cancel removes the temporary and is returned without asking the control.
	if (status == B_CANCELED) {
		unlink(temporary.c_str());
		return B_CANCELED;
	}
	// Each later step runs only while status is B_OK, so `failure` names the first step that
	// failed.
	if (status != B_OK)
		failure = "Could not copy the data";
	if (status == B_OK) {
		status = copy_node_attributes(source.c_str(), to.Get());
		if (status != B_OK)
			failure = "Could not copy the attributes";
	}
	if (status == B_OK) {
		const struct timespec times[2] = { info.st_atim, info.st_mtim };
		// Times are set after all data is written, since the writes would change the modification
		// time.
		if (fchmod(to.Get(), info.st_mode & kKeptModeBits) != 0
			|| futimens(to.Get(), times) != 0) {
			status = status_from_errno(errno);
			failure = "Could not set permissions and times";
		}
	}
	// A failure at close can carry a delayed write error, so it counts as failing to write the
	// copy.
	if (status == B_OK && to.Close() != 0) {
		status = status_from_errno(errno);
		failure = "Could not write the copy";
	}
	if (status == B_OK) {
		status = _MoveIntoPlace(temporary, destination, replace);
		if (status != B_OK)
			failure = "Could not put the copy in place";
	}
	if (status != B_OK) {
		// Every failure removes the temporary, so no half-made file stays under either name.
		unlink(temporary.c_str());
		return Fail(failure, source, status, !topLevel);
	}
	return B_OK;
}


status_t
EntryCopier::_CopyLink(const std::string& source, const struct stat& info,
	const std::string& folder, const std::string& destination, bool replace,
	bool topLevel)
{
	std::string target;
	// A link's st_size is the length of its target, used as the buffer hint.
	status_t status = ReadLink(source, info.st_size, target);
	if (status != B_OK)
		return Fail("Could not read the link", source, status, !topLevel);

	std::string temporary;
	status = CreateTemporary(folder, temporary,
		[&target](const std::string& name) {
			return symlink(target.c_str(), name.c_str()) == 0 ? 0 : errno;
		});
	if (status != B_OK)
		return Fail("Could not create the link", destination, status, !topLevel);

	const struct timespec times[2] = { info.st_atim, info.st_mtim };
	// A failure here is ignored and does not stop the copy.
	if (utimensat(AT_FDCWD, temporary.c_str(), times, AT_SYMLINK_NOFOLLOW)
			!= 0) {
		// a link's own times are a nicety some file systems lack
	}
	status = _MoveIntoPlace(temporary, destination, replace);
	if (status != B_OK) {
		unlink(temporary.c_str());
		return Fail("Could not put the link in place", source, status,
			!topLevel);
	}
	return B_OK;
}


status_t
EntryCopier::_CopyFolder(const std::string& source, const struct stat& info,
	const std::string& destination, bool destinationExists, bool merge,
	bool topLevel)
{
	// With `exists` set and no merge, the destination is not a folder (a folder there would have
	// set `merge`), so it is removed before mkdir.
	if (destinationExists && !merge) {
		// a file or link is in the way, and the control said replace
		if (unlink(destination.c_str()) != 0) {
			return Fail("Could not replace the entry", destination,
				status_from_errno(errno), !topLevel);
		}
	}
	// Owner-only while it fills, so nobody sees a half-made copy and a
	// read-only source folder still lets its entries in; the source's
	// permissions are set at the end.
	if (!merge && mkdir(destination.c_str(), 0700) != 0) {
		return Fail("Could not create the folder", destination,
			status_from_errno(errno), !topLevel);
	}

	// O_NOFOLLOW makes the open fail if a link took the folder's place.
	Descriptor folderFd(open(destination.c_str(),
		O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
	if (folderFd.Get() < 0) {
		return Fail("Could not open the folder", destination,
			status_from_errno(errno), !topLevel);
	}
	// Attributes go on before the children; on a merge they are added to the existing folder's
	// own.
	status_t status = copy_node_attributes(source.c_str(), folderFd.Get());
	if (status != B_OK) {
		status = Fail("Could not copy the attributes", source, status,
			!topLevel);
		if (status != B_OK)
			return status;
	}

	std::vector<std::string> names;
	int sourceFd = open(source.c_str(),
		O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	// On success fdopendir owns sourceFd and closedir closes it; on failure it is closed here.
	DIR* directory = sourceFd >= 0 ? fdopendir(sourceFd) : nullptr;
	if (directory == nullptr) {
		status = status_from_errno(errno);
		if (sourceFd >= 0)
			close(sourceFd);
		return Fail("Could not read the folder", source, status, !topLevel);
	}
	// The whole listing is read and the stream closed before any child is copied, so no stream
	// stays open through the recursion; sorting makes children copy, and report progress, in name
	// order.
	while (struct dirent* entry = readdir(directory)) {
		if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
			names.push_back(entry->d_name);
	}
	closedir(directory);
	std::sort(names.begin(), names.end());

	status = B_OK;
	for (const std::string& name : names) {
		const std::string child = source + "/" + name;
		struct stat childInfo;
		// A child that cannot be examined may be continued past even inside a top-level folder.
		if (lstat(child.c_str(), &childInfo) != 0) {
			status = Fail("Could not look at the entry", child,
				status_from_errno(errno), true);
		} else
			status = Copy(child, childInfo, destination, name, false);
		// The first stopping status, cancel included, ends the loop, but permissions and times
		// below are still applied.
		if (status != B_OK)
			break;
	}

	// A merged folder keeps its own permissions and times; a new one gets the source's, with times
	// last because adding entries changed them.
	if (!merge) {
		const struct timespec times[2] = { info.st_atim, info.st_mtim };
		// The fchmod and futimens calls run whatever the status, but their failure is reported
		// only when everything before succeeded, so an earlier stop is returned unchanged.
		if ((fchmod(folderFd.Get(), info.st_mode & kKeptModeBits) != 0
				|| futimens(folderFd.Get(), times) != 0)
			&& status == B_OK) {
			status = Fail("Could not set permissions and times", destination,
				status_from_errno(errno), !topLevel);
		}
	}
	return status;
}


status_t
EntryCopier::_CopyData(const std::string& source, int from, int to)
{
	// Allocated on the first file and reused for all later ones.
	if (fBuffer.empty())
		fBuffer.resize(kBlockSize);

	for (;;) {
		ssize_t bytesRead = read(from, fBuffer.data(), fBuffer.size());
		if (bytesRead < 0) {
			if (errno == EINTR)
				continue;
			return status_from_errno(errno);
		}
		if (bytesRead == 0)
			return B_OK;

		// write may take fewer bytes than asked, so the loop runs until the whole block is
		// written.
		for (ssize_t written = 0; written < bytesRead;) {
			ssize_t done = write(to, fBuffer.data() + written,
				bytesRead - written);
			if (done < 0) {
				if (errno == EINTR)
					continue;
				return status_from_errno(errno);
			}
			written += done;
		}
		// Progress counts only bytes already written, and the cancel poll follows it.
		fControl->UpdateStatus(source.c_str(), bytesRead);
		if (fControl->CheckUserCanceled())
			return B_CANCELED;
	}
}


status_t
EntryCopier::_MoveIntoPlace(const std::string& temporary,
	const std::string& destination, bool replace)
{
	if (!replace) {
		// something may have appeared since the question was asked; it is
		// not overwritten without one
		if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD,
				destination.c_str(), RENAME_NOREPLACE) == 0) {
			return B_OK;
		}
		// EINVAL or ENOSYS mean the flag is unsupported; link() likewise fails on an existing
		// name, after which the temporary name is dropped.
		if (errno != EINVAL && errno != ENOSYS)
			return status_from_errno(errno);
		if (link(temporary.c_str(), destination.c_str()) != 0)
			return status_from_errno(errno);
		unlink(temporary.c_str());
		return B_OK;
	}

	// rename swaps the new file in over an existing file or link in one step.
	if (rename(temporary.c_str(), destination.c_str()) == 0)
		return B_OK;
	// EISDIR means a folder is in the way; rmdir succeeds only on an empty one, so a folder with
	// entries makes the copy fail.
	if (errno != EISDIR)
		return status_from_errno(errno);
	// an empty folder gives way to the file; a full one is kept
	if (rmdir(destination.c_str()) != 0)
		return status_from_errno(errno);
	if (rename(temporary.c_str(), destination.c_str()) != 0)
		return status_from_errno(errno);
	return B_OK;
}

} // namespace BPrivate
