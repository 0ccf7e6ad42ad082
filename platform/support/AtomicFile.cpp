#include <support/AtomicFile.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Where the data really goes: a link is followed to the file it names, so
// saving through a link keeps the link.
std::string
ResolveTarget(const char* path)
{
	std::string target = path;
	for (int depth = 0; depth < 32; depth++) {
		struct stat info;
		if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
			return target;
		char link[PATH_MAX];
		ssize_t length = readlink(target.c_str(), link, sizeof(link) - 1);
		if (length < 0)
			return target;
		link[length] = '\0';
		if (link[0] == '/')
			target = link;
		else {
			size_t slash = target.rfind('/');
			target = (slash == std::string::npos ? std::string()
				: target.substr(0, slash + 1)) + link;
		}
	}
	return target;
}


void
CopyAttributes(const char* from, int toFd)
{
	ssize_t size = llistxattr(from, nullptr, 0);
	if (size <= 0)
		return;
	std::vector<char> names(size);
	size = llistxattr(from, names.data(), names.size());
	if (size <= 0)
		return;
	for (ssize_t offset = 0; offset < size;) {
		const char* name = names.data() + offset;
		offset += strlen(name) + 1;
		if (strncmp(name, "user.", 5) != 0)
			continue;
		ssize_t valueSize = lgetxattr(from, name, nullptr, 0);
		if (valueSize < 0)
			continue;
		std::vector<char> value(valueSize > 0 ? valueSize : 1);
		valueSize = lgetxattr(from, name, value.data(), value.size());
		if (valueSize >= 0)
			fsetxattr(toFd, name, value.data(), valueSize, 0);
	}
}


status_t
WriteAll(int fd, const void* data, size_t size)
{
	const char* bytes = (const char*)data;
	while (size > 0) {
		ssize_t written = write(fd, bytes, size);
		if (written < 0) {
			if (errno == EINTR)
				continue;
			return status_from_last_errno();
		}
		bytes += written;
		size -= written;
	}
	return B_OK;
}

} // namespace


status_t
save_file_atomically(const char* path, const void* data, size_t size)
{
	if (path == nullptr || path[0] == '\0' || (data == nullptr && size > 0))
		return B_BAD_VALUE;

	std::string target = ResolveTarget(path);
	std::string temporary = target + ".XXXXXX";
	std::vector<char> name(temporary.begin(), temporary.end());
	name.push_back('\0');
	int fd = mkostemp(name.data(), O_CLOEXEC);
	if (fd < 0)
		return status_from_last_errno();

	struct stat old;
	bool existed = stat(target.c_str(), &old) == 0;
	if (existed) {
		if (S_ISDIR(old.st_mode)) {
			close(fd);
			unlink(name.data());
			return B_IS_A_DIRECTORY;
		}
		fchmod(fd, old.st_mode & 07777);
		CopyAttributes(target.c_str(), fd);
	} else {
		mode_t mask = umask(0);
		umask(mask);
		fchmod(fd, 0666 & ~mask);
	}

	status_t status = WriteAll(fd, data, size);
	if (status == B_OK && fsync(fd) != 0)
		status = status_from_last_errno();
	if (close(fd) != 0 && status == B_OK)
		status = status_from_last_errno();
	if (status == B_OK && rename(name.data(), target.c_str()) != 0)
		status = status_from_last_errno();
	if (status != B_OK)
		unlink(name.data());
	return status;
}
