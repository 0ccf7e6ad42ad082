// Small helpers shared by the storage kit's tests.
#ifndef _STORAGE_TEST_SUPPORT_H
#define _STORAGE_TEST_SUPPORT_H

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

//! The path with every link resolved, or "" when it does not exist.
inline std::string
real_path(const std::string& path)
{
	char resolved[PATH_MAX];
	return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}


inline bool
exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}


//! A writable folder on another file system than `path`, or "".
inline std::string
other_device_folder(const std::string& path)
{
	struct stat here, there;
	if (stat(path.c_str(), &here) != 0)
		return "";
	const char* const kCandidates[] = { "/dev/shm", "/run/user" };
	for (const char* candidate : kCandidates) {
		if (stat(candidate, &there) == 0 && there.st_dev != here.st_dev
			&& S_ISDIR(there.st_mode) && access(candidate, W_OK) == 0) {
			return candidate;
		}
	}
	return "";
}

#endif // _STORAGE_TEST_SUPPORT_H
