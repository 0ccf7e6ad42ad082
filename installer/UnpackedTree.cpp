/*
 * Compares the tree unzip made with the checked directory. ListedKinds turns the entries into a
 * map from each unpacked path, and each folder above it, to a bitmask of allowed kinds.
 * CheckFolder then walks the real tree depth first through descriptors and stops at the first node
 * that is special or whose kind the map does not allow.
 */
#include "UnpackedTree.h"

#include "PayloadCheck.h"

#include <support/Errors.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

namespace {

enum {
	kFileKind = 1,
	kFolderKind = 2,
	kLinkKind = 4
};

typedef std::map<std::string, uint32> KindMap;


const char*
KindName(uint32 kind)
{
	switch (kind) {
		case kFolderKind:
			return "folder";
		case kLinkKind:
			return "symbolic link";
		default:
			return "file";
	}
}


//! Every path the entries unpack to, with the kinds it may have.
KindMap
ListedKinds(const std::vector<ZipEntry>& entries)
{
	KindMap kinds;
	for (const ZipEntry& entry : entries) {
		std::string path = unpacked_entry_path(entry.name.String());
		// Kinds are OR-ed, since one path may be listed more than once with different kinds; a
		// node passes when any of them matches. Example: the file entry "a/b/c" gives kFileKind
		// for "a/b/c" and kFolderKind for "a" and "a/b".
		kinds[path] |= entry.isLink ? kLinkKind
			: entry.isFolder ? kFolderKind : kFileKind;
		for (size_t slash = path.find('/'); slash != std::string::npos;
				slash = path.find('/', slash + 1))
			kinds[path.substr(0, slash)] |= kFolderKind;
	}
	return kinds;
}


status_t
CheckFolder(int folder, const std::string& prefix, const KindMap& kinds,
	BString* reason)
{
	// fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
	// used and the caller's descriptor stays open.
	int listing = dup(folder);
	DIR* directory = listing >= 0 ? fdopendir(listing) : nullptr;
	if (directory == nullptr) {
		status_t status = status_from_errno(errno);
		if (listing >= 0)
			close(listing);
		reason->SetToFormat("the unpacked folder '%s' cannot be read",
			prefix.c_str());
		return status;
	}

	status_t status = B_OK;
	while (struct dirent* entry = readdir(directory)) {
		std::string name = entry->d_name;
		if (name == "." || name == "..")
			continue;
		std::string path = prefix.empty() ? name : prefix + "/" + name;
		struct stat info;
		// AT_SYMLINK_NOFOLLOW describes a link itself, so a link is classed as a link and never
		// followed.
		if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
			status = status_from_errno(errno);
			reason->SetToFormat("'%s' cannot be read", path.c_str());
			break;
		}
		uint32 kind = S_ISDIR(info.st_mode) ? kFolderKind
			: S_ISLNK(info.st_mode) ? kLinkKind
			: S_ISREG(info.st_mode) ? kFileKind : 0;
		KindMap::const_iterator listed = kinds.find(path);
		if (kind == 0) {
			reason->SetToFormat("'%s' was unpacked as a special file",
				path.c_str());
			status = B_NOT_ALLOWED;
			break;
		}
		if (listed == kinds.end() || (listed->second & kind) == 0) {
			reason->SetToFormat("'%s' was unpacked as a %s the archive's "
				"directory does not list", path.c_str(), KindName(kind));
			status = B_NOT_ALLOWED;
			break;
		}
		if (kind != kFolderKind)
			continue;
		// Only folders are entered, and O_NOFOLLOW makes the open fail rather than pass through a
		// link.
		int inner = openat(folder, name.c_str(),
			O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
		if (inner < 0) {
			status = status_from_errno(errno);
			reason->SetToFormat("the unpacked folder '%s' cannot be read",
				path.c_str());
			break;
		}
		status = CheckFolder(inner, path, kinds, reason);
		close(inner);
		if (status != B_OK)
			break;
	}
	closedir(directory);
	return status;
}

} // namespace


status_t
check_unpacked_tree(int folder, const std::vector<ZipEntry>& entries,
	BString* reason)
{
	return CheckFolder(folder, "", ListedKinds(entries), reason);
}
