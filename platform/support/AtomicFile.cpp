#include <support/AtomicFile.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

int64_t
ClockNanoseconds()
{
	struct timespec now;
	clock_gettime(CLOCK_REALTIME, &now);
	return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}


// How many links are followed before the path counts as a loop.
const int kMostLinks = 40;

// Where the data really goes: a link is followed to the file it names, so
// saving through a link keeps the link (and a link that dangles creates the
// file it names).
status_t
ResolveTarget(const char* path, std::string& target)
{
	target = path;
	for (int depth = 0; depth < kMostLinks; depth++) {
		struct stat info;
		if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
			return B_OK;
		char link[PATH_MAX];
		ssize_t length = readlink(target.c_str(), link, sizeof(link) - 1);
		if (length < 0)
			return status_from_last_errno();
		link[length] = '\0';
		if (link[0] == '/')
			target = link;
		else {
			size_t slash = target.rfind('/');
			target = (slash == std::string::npos ? std::string()
				: target.substr(0, slash + 1)) + link;
		}
	}
	return B_LINK_LIMIT;
}


// The temporary file's name pattern: beside the target, so that the final
// rename stays on one file system. A leaf too long for the suffix gets a
// short hidden name instead.
std::string
TemporaryPattern(const std::string& target)
{
	size_t slash = target.rfind('/');
	std::string folder = slash == std::string::npos ? std::string()
		: target.substr(0, slash + 1);
	std::string leaf = slash == std::string::npos ? target
		: target.substr(slash + 1);
	if (leaf.size() + 7 > NAME_MAX)
		return folder + ".save.XXXXXX";
	return target + ".XXXXXX";
}


// Creates the temporary file from `pattern` (ending in "XXXXXX"). Unlike
// mkstemp() it asks for mode 0666, so a new file gets the user's umask
// without the process-wide umask() dance that would race other threads.
// Returns the descriptor, or an error code.
int
CreateTemporary(const std::string& pattern, std::string& name)
{
	static const char kLetters[]
		= "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
	const size_t kRandom = 6;
	for (int attempt = 0; attempt < 100; attempt++) {
		unsigned char random[kRandom];
		if (getrandom(random, sizeof(random), 0) != (ssize_t)sizeof(random)) {
			// No entropy to be had: the clock makes names unlikely to clash,
			// and O_EXCL makes a clash harmless.
			uint64_t mix = ((uint64_t)ClockNanoseconds() + attempt)
				* 6364136223846793005ull;
			for (size_t i = 0; i < kRandom; i++)
				random[i] = (unsigned char)(mix >> (16 + 8 * i));
		}
		name = pattern.substr(0, pattern.size() - kRandom);
		for (size_t i = 0; i < kRandom; i++)
			name += kLetters[random[i] % (sizeof(kLetters) - 1)];
		int fd = open(name.c_str(),
			O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (fd >= 0)
			return fd;
		if (errno != EEXIST)
			return status_from_last_errno();
	}
	return B_FILE_EXISTS;
}


void
SyncFolderOf(const std::string& target)
{
	size_t slash = target.rfind('/');
	std::string folder = slash == std::string::npos ? std::string(".")
		: slash == 0 ? std::string("/") : target.substr(0, slash);
	int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd >= 0) {
		fsync(fd);
		close(fd);
	}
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

	std::string target;
	status_t status = ResolveTarget(path, target);
	if (status != B_OK)
		return status;

	struct stat old;
	bool existed = stat(target.c_str(), &old) == 0;
	if (existed && S_ISDIR(old.st_mode))
		return B_IS_A_DIRECTORY;
	// Renaming over a device or a pipe ("/dev/null") would replace the node
	// itself instead of writing to it.
	if (existed && !S_ISREG(old.st_mode))
		return B_NOT_ALLOWED;

	std::string name;
	int fd = CreateTemporary(TemporaryPattern(target), name);
	if (fd < 0)
		return fd;

	if (existed) {
		fchmod(fd, old.st_mode & 07777);
		CopyAttributes(target.c_str(), fd);
	}

	status = WriteAll(fd, data, size);
	if (status == B_OK && fsync(fd) != 0)
		status = status_from_last_errno();
	if (close(fd) != 0 && status == B_OK)
		status = status_from_last_errno();
	if (status == B_OK && rename(name.c_str(), target.c_str()) != 0)
		status = status_from_last_errno();
	if (status != B_OK) {
		unlink(name.c_str());
		return status;
	}
	SyncFolderOf(target);
	return B_OK;
}
