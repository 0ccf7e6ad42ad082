/*
 * What the node monitor remembers of a watched node, so that it can tell
 * what changed when the system only says "something did" (not for
 * programs): the status, the attributes (by name and a digest of type and
 * value) and, for a folder, its entries.
 */
#ifndef _STORAGE_NODE_SNAPSHOT_H
#define _STORAGE_NODE_SNAPSHOT_H

#include <support/SupportDefs.h>

#include <sys/types.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BPrivate {
namespace Storage {

struct StatSnapshot {
	bool		valid = false;
	int64		inode = -1;
	mode_t		mode = 0;
	uid_t		uid = 0;
	gid_t		gid = 0;
	int64		size = 0;
	int64		accessTime = 0;			// nanoseconds
	int64		modificationTime = 0;
	int64		creationTime = 0;
	int64		changeTime = 0;

	//! Reads the status of the node at `path` (links not followed).
	status_t	Read(const char* path);
	//! The B_STAT_* bits in which `newer` differs, the change time aside.
	uint32		ChangedFields(const StatSnapshot& newer) const;
};

struct AttrSnapshot {
	bool							valid = false;
	//! Attribute name -> digest of its value. An attribute exists while
	//! its value does; its type is written before and removed after it.
	std::map<std::string, uint64>	values;
	//! Attribute name -> digest of its type code.
	std::map<std::string, uint64>	types;

	//! Reads the attributes of the node at `path` (links not followed).
	status_t	Read(const char* path);
	/*! The attributes that differ in `newer`, with the cause (B_ATTR_CREATED,
		B_ATTR_REMOVED or B_ATTR_CHANGED). */
	std::vector<std::pair<std::string, int32>>
				Changes(const AttrSnapshot& newer) const;
};

//! The entries of a folder: name -> inode number.
typedef std::map<std::string, int64> EntrySnapshot;

//! Reads the entries of the folder at `path`.
status_t read_entry_snapshot(const char* path, EntrySnapshot* entries);

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_NODE_SNAPSHOT_H
