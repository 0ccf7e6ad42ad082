/*
 * File helpers for the package builder: a private temporary folder, bounded reads of regular
 * files, creation of new files that never overwrite an existing one or follow a link, complete
 * writes that retry on interrupts, and removal of folder trees. Failures come back as status_t
 * values made from errno.
 */
#include "PackageFiles.h"

#include <storage/Directory.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>


status_t
make_private_folder(const char* prefix, BString* folder)
{
	BString parent = boot_path("/boot/var/tmp");
	status_t status = create_directory(parent.String(), 0700);
	if (status != B_OK)
		return status;
	BString pattern = parent;
	pattern << "/" << prefix << ".XXXXXX";
	// mkdtemp writes into its argument, so it gets a writable copy of the pattern.
	std::string buffer(pattern.String());
	// mkdtemp replaces the six X with unique characters and creates the folder with mode 0700.
	if (mkdtemp(&buffer[0]) == nullptr)
		return status_from_errno(errno);
	folder->SetTo(buffer.c_str());
	return B_OK;
}


status_t
read_whole_file(const char* path, std::string* content, off_t limit)
{
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	struct stat info;
	// fstat on the open descriptor checks the file actually opened, and S_ISREG refuses folders,
	// devices and fifos.
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
		close(fd);
		return B_NOT_ALLOWED;
	}
	// The size is checked first and the bytes are counted again while reading, because the file
	// can grow after fstat; going past the limit gives B_BAD_VALUE.
	if (info.st_size > limit) {
		close(fd);
		return B_BAD_VALUE;
	}
	content->clear();
	char buffer[16 * 1024];
	ssize_t bytesRead;
	off_t total = 0;
	while ((bytesRead = read(fd, buffer, sizeof(buffer))) > 0) {
		total += bytesRead;
		if (total > limit)
			break;
		content->append(buffer, bytesRead);
	}
	status_t status = B_OK;
	if (bytesRead < 0)
		status = status_from_errno(errno);
	else if (total > limit)
		status = B_BAD_VALUE;
	close(fd);
	return status;
}


status_t
write_new_file(const char* path, const BString& content, mode_t mode)
{
	// O_CREAT with O_EXCL fails when the path exists, and O_NOFOLLOW fails on a link; the umask
	// can narrow the mode, so fchmod sets it exactly afterwards.
	int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
		mode);
	if (fd < 0)
		return status_from_errno(errno);
	status_t status = write_all(fd, content.String(), content.Length());
	// The first failure wins, and a later step only records its error when nothing failed before
	// it.
	if (fchmod(fd, mode) != 0 && status == B_OK)
		status = status_from_errno(errno);
	if (close(fd) != 0 && status == B_OK)
		status = status_from_errno(errno);
	// A failed write leaves no partial file behind.
	if (status != B_OK)
		unlink(path);
	return status;
}


status_t
write_all(int fd, const void* data, size_t length)
{
	const char* cursor = static_cast<const char*>(data);
	while (length > 0) {
		ssize_t written = write(fd, cursor, length);
		// An interrupted write is retried, and a write of zero bytes gives B_IO_ERROR so the loop
		// cannot spin forever.
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return written < 0 ? status_from_errno(errno) : B_IO_ERROR;
		cursor += written;
		length -= written;
	}
	return B_OK;
}


void
remove_folder_tree(const char* path)
{
	// A null or empty path does nothing, so remove_directory_tree never gets one.
	if (path == nullptr || path[0] == '\0')
		return;
	remove_directory_tree(path);
}


bool
path_exists(const char* path)
{
	struct stat info;
	// lstat does not follow links, so a dangling link still counts as existing.
	return lstat(path, &info) == 0;
}
