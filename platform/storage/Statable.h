/*
 * BStatable: the status of a node (kind, owner, permissions, size, times),
 * shared by entries and open nodes.
 *
 * Getters report the node as it is on disk now. For an entry or a node
 * that is a symbolic link, the link itself is described, never its target.
 */
#ifndef _STATABLE_H
#define _STATABLE_H

#include <support/EntryRef.h>
#include <support/SupportDefs.h>

#include <sys/stat.h>
#include <time.h>

class BString;
class BVolume;

class BStatable {
public:
	virtual					~BStatable();

	//! The node's status as the C library's stat() reports it.
	virtual	status_t		GetStat(struct stat* st) const;

	bool					IsFile() const;
	bool					IsDirectory() const;
	bool					IsSymLink() const;

	//! The device and inode number that identify the node.
	status_t				GetNodeRef(node_ref* ref) const;

	status_t				GetOwner(uid_t* owner) const;
	status_t				SetOwner(uid_t owner);
	status_t				GetGroup(gid_t* group) const;
	status_t				SetGroup(gid_t group);
	//! The permission bits (the lower 12 bits of the mode).
	status_t				GetPermissions(mode_t* permissions) const;
	//! Symbolic links have no permissions of their own: B_NOT_SUPPORTED.
	status_t				SetPermissions(mode_t permissions);
	status_t				GetSize(off_t* size) const;

	status_t				GetModificationTime(time_t* time) const;
	status_t				SetModificationTime(time_t time);
	/*! The birth time where the file system keeps one, otherwise the time
		of the last status change. */
	status_t				GetCreationTime(time_t* time) const;
	//! Linux cannot set a birth time: B_NOT_SUPPORTED.
	status_t				SetCreationTime(time_t time);
	status_t				GetAccessTime(time_t* time) const;
	status_t				SetAccessTime(time_t time);

	//! The volume the node lives on.
	status_t				GetVolume(BVolume* volume) const;

protected:
	/*! Fills `st` with at least STATX_BASIC_STATS, plus the birth time when
		the file system has one (`stx_mask` tells). */
	virtual	status_t		_GetStatX(struct statx* st) const = 0;
	//! Changes owner and group; (uid_t)-1 / (gid_t)-1 leave one as is.
	virtual	status_t		_ChangeOwner(uid_t owner, gid_t group) = 0;
	virtual	status_t		_ChangePermissions(mode_t permissions) = 0;
	//! times[0] is the access time, times[1] the modification time;
	//! UTIME_OMIT leaves one as is.
	virtual	status_t		_ChangeTimes(const struct timespec times[2]) = 0;
	/*! The absolute path the node is known by now, noted by GetNodeRef()
		for the node monitor; B_NO_INIT when there is none. */
	virtual	status_t		_GetNodePath(BString* path) const;
};

#endif // _STATABLE_H
