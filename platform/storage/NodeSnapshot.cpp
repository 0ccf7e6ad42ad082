/*
 * Captures what a watched node looks like now, so that a later capture can be compared with it. A
 * capture holds the node's statx fields, digests of its user extended attributes and their type
 * companions, and, for a folder, its entry names with their inode numbers.
 * StatSnapshot::ChangedFields() and AttrSnapshot::Changes() compare an older snapshot with a newer
 * one and turn the differences into B_STAT_* bits and B_ATTR_* causes. Every read works on the
 * path and does not follow links.
 */
#include <storage/NodeSnapshot.h>

#include <storage/NodeMonitor.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace BPrivate {
namespace Storage {

namespace {

// Only attributes in this namespace are reported, with the prefix cut off.
const char kUserPrefix[] = "user.";
// The companion that keeps an attribute's type code; a change of it is a
// change of that attribute.
const char kTypeCompanion[] = "orvane.type:";


int64
Nanoseconds(const struct statx_timestamp& time)
{
	// Folds seconds and nanoseconds into one number, so that two timestamps compare with a single
	// test.
	return (int64)time.tv_sec * 1000000000LL + time.tv_nsec;
}


// FNV-1a, enough to tell values apart.
uint64
Digest(const std::string& bytes, uint64 seed = 14695981039346656037ULL)
{
	uint64 hash = seed;
	for (unsigned char byte : bytes) {
		hash ^= byte;
		hash *= 1099511628211ULL;
	}
	return hash;
}


// The size can change between asking for it and reading the value; the read then fails with ERANGE
// and the pair is tried again, at most four times. Any other failure, such as the attribute having
// been removed, gives false.
bool
ReadValue(const char* path, const std::string& name, std::string* value)
{
	for (int attempt = 0; attempt < 4; attempt++) {
		ssize_t size = lgetxattr(path, name.c_str(), nullptr, 0);
		if (size < 0)
			return false;
		value->resize(size);
		ssize_t read = lgetxattr(path, name.c_str(), &(*value)[0], size);
		if (read >= 0) {
			value->resize(read);
			return true;
		}
		if (errno != ERANGE)
			return false;
	}
	return false;
}

} // namespace


status_t
StatSnapshot::Read(const char* path)
{
	struct statx st;
	// AT_SYMLINK_NOFOLLOW makes a link report itself. STATX_BTIME is asked for, but the returned
	// mask shows whether the file system supplied it.
	if (statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW,
			STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
		valid = false;
		return status_from_errno(errno);
	}
	valid = true;
	inode = st.stx_ino;
	mode = st.stx_mode;
	uid = st.stx_uid;
	gid = st.stx_gid;
	size = st.stx_size;
	accessTime = Nanoseconds(st.stx_atime);
	modificationTime = Nanoseconds(st.stx_mtime);
	// Without a birth time, creation time stays 0, so two snapshots of such a node still compare
	// equal.
	creationTime = (st.stx_mask & STATX_BTIME) != 0
		? Nanoseconds(st.stx_btime) : 0;
	changeTime = Nanoseconds(st.stx_ctime);
	return B_OK;
}


uint32
StatSnapshot::ChangedFields(const StatSnapshot& newer) const
{
	if (!valid || !newer.valid)
		return valid != newer.valid ? 0xff : 0;
	uint32 fields = 0;
	if (mode != newer.mode)
		fields |= B_STAT_MODE;
	if (uid != newer.uid)
		fields |= B_STAT_UID;
	if (gid != newer.gid)
		fields |= B_STAT_GID;
	if (size != newer.size)
		fields |= B_STAT_SIZE;
	if (accessTime != newer.accessTime)
		fields |= B_STAT_ACCESS_TIME;
	if (modificationTime != newer.modificationTime)
		fields |= B_STAT_MODIFICATION_TIME;
	if (creationTime != newer.creationTime)
		fields |= B_STAT_CREATION_TIME;
	return fields;
}


status_t
AttrSnapshot::Read(const char* path)
{
	values.clear();
	types.clear();
	valid = false;
	std::vector<char> names;
	ssize_t length = -1;
	// The list can grow between the size query and the read. ERANGE then retries, at most four
	// times.
	for (int attempt = 0; attempt < 4; attempt++) {
		length = llistxattr(path, nullptr, 0);
		if (length < 0)
			break;
		// The extra zero byte ends the last name even if the returned list lacks its null.
		names.resize(length + 1);
		length = llistxattr(path, names.data(), length);
		if (length >= 0 || errno != ERANGE)
			break;
	}
	if (length < 0) {
		// A file system without attributes simply has none.
		if (errno == ENOTSUP) {
			valid = true;
			return B_OK;
		}
		return status_from_errno(errno);
	}

	const size_t prefixLength = strlen(kUserPrefix);
	const size_t companionLength = strlen(kTypeCompanion);
	// The list is a run of null-terminated names; offset steps past each name and its null.
	for (ssize_t offset = 0; offset < length;) {
		std::string name(&names[offset]);
		offset += name.size() + 1;
		if (name.compare(0, prefixLength, kUserPrefix) != 0)
			continue;
		std::string value;
		// An attribute removed since the listing is skipped, not treated as an error.
		if (!ReadValue(path, name, &value))
			continue;
		std::string shown = name.substr(prefixLength);
		// A companion's digest is filed under the name of the attribute it types, so Changes() can
		// pair the two.
		bool companion = shown.compare(0, companionLength, kTypeCompanion) == 0;
		if (companion)
			shown = shown.substr(companionLength);
		if (companion)
			types[shown] = Digest(value);
		else
			values[shown] = Digest(value);
	}
	valid = true;
	return B_OK;
}


std::vector<std::pair<std::string, int32>>
AttrSnapshot::Changes(const AttrSnapshot& newer) const
{
	std::vector<std::pair<std::string, int32>> changes;
	// A missing type compares as 0.
	auto typeOf = [](const AttrSnapshot& snapshot, const std::string& name) {
		auto found = snapshot.types.find(name);
		return found != snapshot.types.end() ? found->second : 0;
	};
	// Reports in name order: created and changed attributes first, removed ones after. Only names
	// that have a value count, so a companion without its value is never reported.
	for (const auto& attribute : newer.values) {
		auto old = values.find(attribute.first);
		if (old == values.end())
			changes.emplace_back(attribute.first, B_ATTR_CREATED);
		else if (old->second != attribute.second
			|| typeOf(*this, attribute.first) != typeOf(newer, attribute.first))
			changes.emplace_back(attribute.first, B_ATTR_CHANGED);
	}
	for (const auto& attribute : values) {
		if (newer.values.find(attribute.first) == newer.values.end())
			changes.emplace_back(attribute.first, B_ATTR_REMOVED);
	}
	return changes;
}


status_t
read_entry_snapshot(const char* path, EntrySnapshot* entries)
{
	entries->clear();
	DIR* folder = opendir(path);
	if (folder == nullptr)
		return status_from_errno(errno);
	while (struct dirent* entry = readdir(folder)) {
		if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
			continue;
		// The inode the status reports, which on layered file systems can
		// differ from the one the folder lists.
		struct stat info;
		// Entries that vanish between listing and status are left out.
		if (fstatat(dirfd(folder), entry->d_name, &info,
				AT_SYMLINK_NOFOLLOW) == 0) {
			(*entries)[entry->d_name] = info.st_ino;
		}
	}
	closedir(folder);
	return B_OK;
}

} // namespace Storage
} // namespace BPrivate
