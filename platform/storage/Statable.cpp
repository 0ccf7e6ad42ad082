/*
 * Builds every status query on the statx record a subclass supplies through _GetStatX. GetStat
 * converts that record into a struct stat, and the kind, owner, group, permission, size, time and
 * volume getters each make a fresh GetStat call and read one field from it, so a subclass that
 * overrides GetStat changes all of them. Setters forward to the subclass's _ChangeOwner,
 * _ChangePermissions and _ChangeTimes hooks, passing -1 or UTIME_OMIT for the value they leave
 * alone. GetNodeRef also records the node's path when _GetNodePath supplies one.
 */
#include <storage/Statable.h>

#include <storage/NodePaths.h>
#include <storage/Volume.h>
#include <support/String.h>

#include <fcntl.h>
#include <sys/sysmacros.h>

namespace {

// Copies field by field because statx splits each device number into major and minor parts, which
// makedev joins again; zeroing `to` first leaves any stat field with no statx counterpart at 0.
void
StatFromStatX(const struct statx& from, struct stat* to)
{
	*to = {};
	to->st_dev = makedev(from.stx_dev_major, from.stx_dev_minor);
	to->st_ino = from.stx_ino;
	to->st_mode = from.stx_mode;
	to->st_nlink = from.stx_nlink;
	to->st_uid = from.stx_uid;
	to->st_gid = from.stx_gid;
	to->st_rdev = makedev(from.stx_rdev_major, from.stx_rdev_minor);
	to->st_size = from.stx_size;
	to->st_blksize = from.stx_blksize;
	to->st_blocks = from.stx_blocks;
	to->st_atim.tv_sec = from.stx_atime.tv_sec;
	to->st_atim.tv_nsec = from.stx_atime.tv_nsec;
	to->st_mtim.tv_sec = from.stx_mtime.tv_sec;
	to->st_mtim.tv_nsec = from.stx_mtime.tv_nsec;
	to->st_ctim.tv_sec = from.stx_ctime.tv_sec;
	to->st_ctim.tv_nsec = from.stx_ctime.tv_nsec;
}

} // namespace


BStatable::~BStatable()
{
}


status_t
BStatable::GetStat(struct stat* st) const
{
	if (st == nullptr)
		return B_BAD_VALUE;
	struct statx info;
	// A failing _GetStatX status is passed on as is, and `st` is left untouched.
	status_t status = _GetStatX(&info);
	if (status != B_OK)
		return status;
	StatFromStatX(info, st);
	return B_OK;
}


bool
BStatable::IsFile() const
{
	struct stat info;
	// False both when the status cannot be read and when the node is not a regular file, so
	// callers cannot tell these apart.
	return GetStat(&info) == B_OK && S_ISREG(info.st_mode);
}


bool
BStatable::IsDirectory() const
{
	struct stat info;
	return GetStat(&info) == B_OK && S_ISDIR(info.st_mode);
}


bool
BStatable::IsSymLink() const
{
	struct stat info;
	return GetStat(&info) == B_OK && S_ISLNK(info.st_mode);
}


status_t
BStatable::GetNodeRef(node_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status != B_OK)
		return status;
	ref->device = info.st_dev;
	ref->node = info.st_ino;

	BString path;
	// A failed path lookup does not fail the call, since `ref` is already filled; the base
	// _GetNodePath always fails, so only subclasses that supply a path get it recorded.
	if (_GetNodePath(&path) == B_OK)
		BPrivate::Storage::remember_node_path(*ref, path.String());
	return B_OK;
}


status_t
BStatable::_GetNodePath(BString* /*path*/) const
{
	return B_NO_INIT;
}


status_t
BStatable::GetOwner(uid_t* owner) const
{
	if (owner == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status == B_OK)
		*owner = info.st_uid;
	return status;
}


status_t
BStatable::SetOwner(uid_t owner)
{
	// (gid_t)-1 asks the hook to keep the current group.
	return _ChangeOwner(owner, (gid_t)-1);
}


status_t
BStatable::GetGroup(gid_t* group) const
{
	if (group == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status == B_OK)
		*group = info.st_gid;
	return status;
}


status_t
BStatable::SetGroup(gid_t group)
{
	return _ChangeOwner((uid_t)-1, group);
}


status_t
BStatable::GetPermissions(mode_t* permissions) const
{
	if (permissions == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status == B_OK)
		*permissions = info.st_mode & 07777;
	return status;
}


status_t
BStatable::SetPermissions(mode_t permissions)
{
	// Type bits in `permissions` are masked away, so only the low 12 bits reach the hook.
	return _ChangePermissions(permissions & 07777);
}


status_t
BStatable::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status == B_OK)
		*size = info.st_size;
	return status;
}


status_t
BStatable::GetModificationTime(time_t* time) const
{
	if (time == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status == B_OK)
		*time = info.st_mtim.tv_sec;
	return status;
}


status_t
BStatable::SetModificationTime(time_t time)
{
	struct timespec times[2];
	times[0].tv_sec = 0;
	// With UTIME_OMIT in tv_nsec, tv_sec is ignored and the access time stays as it is; the new
	// modification time has whole seconds only.
	times[0].tv_nsec = UTIME_OMIT;
	times[1].tv_sec = time;
	times[1].tv_nsec = 0;
	return _ChangeTimes(times);
}


status_t
BStatable::GetCreationTime(time_t* time) const
{
	if (time == nullptr)
		return B_BAD_VALUE;
	struct statx info;
	status_t status = _GetStatX(&info);
	if (status != B_OK)
		return status;
	// STATX_BTIME is set in stx_mask only when the file system reported a birth time; otherwise
	// the last status change time stands in, which is not a creation time.
	if ((info.stx_mask & STATX_BTIME) != 0)
		*time = info.stx_btime.tv_sec;
	else
		*time = info.stx_ctime.tv_sec;
	return B_OK;
}


status_t
BStatable::SetCreationTime(time_t)
{
	return B_NOT_SUPPORTED;
}


status_t
BStatable::GetAccessTime(time_t* time) const
{
	if (time == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status == B_OK)
		*time = info.st_atim.tv_sec;
	return status;
}


status_t
BStatable::SetAccessTime(time_t time)
{
	struct timespec times[2];
	times[0].tv_sec = time;
	times[0].tv_nsec = 0;
	times[1].tv_sec = 0;
	// The modification time is left as is; the access time is set to whole seconds.
	times[1].tv_nsec = UTIME_OMIT;
	return _ChangeTimes(times);
}


status_t
BStatable::GetVolume(BVolume* volume) const
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	struct stat info;
	status_t status = GetStat(&info);
	if (status != B_OK)
		return status;
	// The volume is chosen by the node's device number.
	return volume->SetTo(info.st_dev);
}
