/*
 * The table of mounted file systems, read from /proc/self/mountinfo (not
 * for programs; fs_info.h, BVolume and BVolumeRoster are the public face).
 */
#ifndef _STORAGE_MOUNT_TABLE_H
#define _STORAGE_MOUNT_TABLE_H

#include <support/String.h>

#include <vector>

namespace BPrivate {
namespace Storage {

struct MountEntry {
	dev_t		device;
	BString		root;			// the folder of the file system mounted
	BString		mountPoint;
	BString		fileSystem;		// "ext4", "tmpfs"...
	BString		source;			// "/dev/sda1", "tmpfs"...
	bool		readOnly;
};

//! Every mount of this process's view, in the order of the table.
status_t read_mount_table(std::vector<MountEntry>* entries);

/*! The mount through which the file system of `device` is reached: one
	whose mount point is not hidden by a later mount, preferring a mount of
	the file system's whole tree. B_BAD_VALUE for an unknown device. */
status_t find_mount(dev_t device, MountEntry* entry);

/*! The devices worth listing as volumes: reachable file systems other than
	the kernel's own interfaces (proc, sysfs, cgroup and the like), each
	once, in the order of the table. */
status_t list_volume_devices(std::vector<dev_t>* devices);

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_MOUNT_TABLE_H
