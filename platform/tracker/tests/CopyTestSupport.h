/*
 * Shared pieces of the copy tests: attributes written and read straight
 * through the extended attribute calls, and file details compared.
 */
#ifndef _TESTS_COPY_TEST_SUPPORT_H
#define _TESTS_COPY_TEST_SUPPORT_H

#include <support/SupportDefs.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

//! Gives the node at `path` an attribute `name` of `type`, stored as the
//! platform stores typed attributes: the value and a type companion.
inline bool
set_typed_attribute(const std::string& path, const std::string& name,
	uint32 type, const std::string& value)
{
	return lsetxattr(path.c_str(), ("user." + name).c_str(), value.data(),
			value.size(), 0) == 0
		&& lsetxattr(path.c_str(), ("user.orvane.type:" + name).c_str(),
			&type, sizeof(type), 0) == 0;
}


//! Every "user." attribute of the node at `path`, by full name.
inline std::map<std::string, std::string>
user_attributes(const std::string& path)
{
	std::map<std::string, std::string> attributes;
	std::vector<char> names(65536);
	ssize_t size = llistxattr(path.c_str(), names.data(), names.size());
	for (ssize_t offset = 0; offset < size;) {
		std::string name = names.data() + offset;
		offset += name.size() + 1;
		if (name.compare(0, 5, "user.") != 0)
			continue;
		std::vector<char> value(65536);
		ssize_t length = lgetxattr(path.c_str(), name.c_str(), value.data(),
			value.size());
		if (length >= 0)
			attributes[name] = std::string(value.data(), length);
	}
	return attributes;
}


inline std::string
link_target(const std::string& path)
{
	char buffer[4096];
	ssize_t length = readlink(path.c_str(), buffer, sizeof(buffer));
	return length < 0 ? std::string() : std::string(buffer, length);
}


inline bool
is_symlink(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}


inline bool
entry_exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}


//! Names in `folder` other than "." and "..", sorted.
inline std::vector<std::string>
folder_entries(const std::string& folder)
{
	std::vector<std::string> names;
	DIR* directory = opendir(folder.c_str());
	if (directory == nullptr)
		return names;
	while (struct dirent* entry = readdir(directory)) {
		std::string name = entry->d_name;
		if (name != "." && name != "..")
			names.push_back(name);
	}
	closedir(directory);
	std::sort(names.begin(), names.end());
	return names;
}

#endif // _TESTS_COPY_TEST_SUPPORT_H
