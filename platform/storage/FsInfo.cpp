/*
 * Implements the fs_info calls on top of the mount table. dev_for_path() stats a path, and
 * next_dev() walks the mounted devices by an index cookie. fs_stat_dev() fills an fs_info from the
 * mount entry and from statvfs() and stat() of the mount point. The flags come from checking the
 * file system's name against three fixed lists and from the block device's removable marker in
 * sysfs. The calls that return dev_t return their errors as status values cast to dev_t.
 */
#include <storage/fs_info.h>

#include <storage/MountTable.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <vector>

using BPrivate::Storage::MountEntry;

namespace {

// File systems that keep user extended attributes, which is where the kit
// stores attributes and file types.
const char* const kAttributeFileSystems[] = {
	"bcachefs", "btrfs", "ceph", "ext2", "ext3", "ext4", "f2fs", "jfs",
	"nilfs2", "overlay", "reiserfs", "tmpfs", "ubifs", "xfs", "zfs"
};

// File systems whose content is gone when the machine stops.
const char* const kVolatileFileSystems[] = {
	"devtmpfs", "ramfs", "tmpfs"
};

// File systems served by another machine.
const char* const kSharedFileSystems[] = {
	"9p", "afs", "ceph", "cifs", "fuse.sshfs", "glusterfs", "nfs", "nfs4",
	"smb3", "smbfs"
};


// Linear search for an exact match of `type` among the names. N is the length of the list, taken
// from the array.
template<size_t N>
bool
IsOneOf(const BString& type, const char* const (&names)[N])
{
	for (const char* name : names) {
		if (type == name)
			return true;
	}
	return false;
}


//! True when the block device (or the disk holding the partition) says
//! it is removable.
bool
IsRemovableDevice(dev_t device)
{
	// A partition's own directory may lack the file, so the parent disk's is tried next. The first
	// file that opens decides, and only a first byte of '1' counts as removable.
	const char* const kCandidates[] = { "removable", "../removable" };
	for (const char* candidate : kCandidates) {
		char path[128];
		snprintf(path, sizeof(path), "/sys/dev/block/%u:%u/%s",
			major(device), minor(device), candidate);
		FILE* file = fopen(path, "re");
		if (file == nullptr)
			continue;
		int value = fgetc(file);
		fclose(file);
		return value == '1';
	}
	return false;
}


void
CopyText(char* target, size_t size, const char* text)
{
	// Truncates to `size` - 1 characters and always terminates the text when `size` is above zero.
	snprintf(target, size, "%s", text);
}


//! A name for the volume: the leaf of its mount point, else the leaf of
//! its source, else the file system's name.
BString
VolumeName(const MountEntry& mount)
{
	// A mount point "/media/usb" gives "usb". The root "/" has an empty leaf, so a source
	// "/dev/sda1" then gives "sda1".
	const char* candidates[] = { mount.mountPoint.String(),
		mount.source.String() };
	for (const char* candidate : candidates) {
		const char* slash = strrchr(candidate, '/');
		const char* leaf = slash != nullptr ? slash + 1 : candidate;
		if (leaf[0] != '\0')
			return BString(leaf);
	}
	return mount.fileSystem;
}

} // namespace


extern "C" dev_t
dev_for_path(const char* path)
{
	if (path == nullptr)
		return (dev_t)(status_t)B_BAD_VALUE;
	struct stat info;
	if (stat(path, &info) != 0)
		return (dev_t)status_from_errno(errno);
	return info.st_dev;
}


extern "C" dev_t
next_dev(int32* cookie)
{
	// The cookie indexes a list read anew on each call, so mounts or unmounts between calls can
	// shift it. An index past the end gives B_BAD_VALUE, which ends the walk.
	if (cookie == nullptr || *cookie < 0)
		return (dev_t)(status_t)B_BAD_VALUE;
	std::vector<dev_t> devices;
	status_t status = BPrivate::Storage::list_volume_devices(&devices);
	if (status != B_OK)
		return (dev_t)status;
	if ((size_t)*cookie >= devices.size())
		return (dev_t)(status_t)B_BAD_VALUE;
	// The cookie moves on only when a device is returned.
	return devices[(*cookie)++];
}


extern "C" status_t
fs_stat_dev(dev_t device, fs_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	MountEntry mount;
	status_t status = BPrivate::Storage::find_mount(device, &mount);
	if (status != B_OK)
		return status;

	struct statvfs figures;
	struct stat root;
	if (statvfs(mount.mountPoint.String(), &figures) != 0
		|| stat(mount.mountPoint.String(), &root) != 0) {
		return status_from_errno(errno);
	}

	*info = {};
	// The zeroing above leaves every flag and name clear until it is set below.
	info->dev = device;
	info->root = root.st_ino;
	info->block_size = figures.f_frsize;
	info->io_size = figures.f_bsize;
	info->total_blocks = figures.f_blocks;
	// These are the free counts open to unprivileged users (f_bavail, f_favail), not those open to
	// root.
	info->free_blocks = figures.f_bavail;
	info->total_nodes = figures.f_files;
	info->free_nodes = figures.f_favail;

	// Read-only when either the mount entry or statvfs says so.
	if (mount.readOnly || (figures.f_flag & ST_RDONLY) != 0)
		info->flags |= B_FS_IS_READONLY;
	if (IsRemovableDevice(device))
		info->flags |= B_FS_IS_REMOVABLE;
	// tmpfs is on both the volatile and the attribute lists, so it gets attributes but not
	// B_FS_IS_PERSISTENT.
	if (!IsOneOf(mount.fileSystem, kVolatileFileSystems))
		info->flags |= B_FS_IS_PERSISTENT;
	if (IsOneOf(mount.fileSystem, kSharedFileSystems))
		info->flags |= B_FS_IS_SHARED;
	if (IsOneOf(mount.fileSystem, kAttributeFileSystems))
		info->flags |= B_FS_HAS_ATTR | B_FS_HAS_MIME;

	CopyText(info->device_name, sizeof(info->device_name),
		mount.source.String());
	CopyText(info->volume_name, sizeof(info->volume_name),
		VolumeName(mount).String());
	CopyText(info->fsh_name, sizeof(info->fsh_name),
		mount.fileSystem.String());
	return B_OK;
}
