#include <tracker/NodeAttributes.h>

#include <errno.h>
#include <string.h>
#include <sys/xattr.h>

#include <string>
#include <vector>

namespace {

const char kUserPrefix[] = "user.";


// The names of the source's extended attributes, NUL-separated. The list
// may change between asking for its size and reading it; that is retried.
status_t
ListAttributes(const char* path, std::vector<char>& names)
{
	for (int attempt = 0; attempt < 8; attempt++) {
		ssize_t size = llistxattr(path, nullptr, 0);
		if (size < 0) {
			if (errno == ENOTSUP)
				size = 0;
			else
				return status_from_errno(errno);
		}
		names.resize(size);
		if (size == 0)
			return B_OK;
		size = llistxattr(path, names.data(), names.size());
		if (size >= 0) {
			names.resize(size);
			return B_OK;
		}
		if (errno != ERANGE)
			return status_from_errno(errno);
	}
	return B_BUSY;
}


// One attribute's value; B_ENTRY_NOT_FOUND when it went away meanwhile.
status_t
ReadAttribute(const char* path, const char* name, std::vector<char>& value)
{
	for (int attempt = 0; attempt < 8; attempt++) {
		ssize_t size = lgetxattr(path, name, nullptr, 0);
		if (size < 0)
			return status_from_errno(errno);
		value.resize(size);
		if (size == 0)
			return B_OK;
		size = lgetxattr(path, name, value.data(), value.size());
		if (size >= 0) {
			value.resize(size);
			return B_OK;
		}
		if (errno != ERANGE)
			return status_from_errno(errno);
	}
	return B_BUSY;
}

} // namespace


status_t
copy_node_attributes(const char* sourcePath, int destinationFd)
{
	if (sourcePath == nullptr || destinationFd < 0)
		return B_BAD_VALUE;

	std::vector<char> names;
	status_t status = ListAttributes(sourcePath, names);
	if (status != B_OK)
		return status;

	std::vector<char> value;
	for (size_t offset = 0; offset < names.size();) {
		const char* name = names.data() + offset;
		size_t length = strnlen(name, names.size() - offset);
		offset += length + 1;
		// the kernel ends every name with a NUL; the copy makes sure
		std::string terminated(name, length);
		if (terminated.compare(0, sizeof(kUserPrefix) - 1, kUserPrefix) != 0)
			continue;

		status = ReadAttribute(sourcePath, terminated.c_str(), value);
		if (status == B_ENTRY_NOT_FOUND)
			continue;
		if (status != B_OK)
			return status;
		if (fsetxattr(destinationFd, terminated.c_str(), value.data(),
				value.size(), 0) != 0) {
			return status_from_errno(errno);
		}
	}
	return B_OK;
}
