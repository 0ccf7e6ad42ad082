/*
 * File system information by device: what a volume is, how big and how
 * full, and what it can do.
 */
#ifndef _FS_INFO_H
#define _FS_INFO_H

#include <kernel/OS.h>
#include <storage/StorageDefs.h>
#include <support/SupportDefs.h>

// fs_info flags
#define B_FS_IS_READONLY	0x00000001
#define B_FS_IS_REMOVABLE	0x00000002
#define B_FS_IS_PERSISTENT	0x00000004
#define B_FS_IS_SHARED		0x00000008
#define B_FS_HAS_MIME		0x00010000
#define B_FS_HAS_ATTR		0x00020000
#define B_FS_HAS_QUERY		0x00040000

typedef struct fs_info {
	dev_t	dev;			// the device, as st_dev of its files
	ino_t	root;			// the inode of the volume's root folder
	uint32	flags;			// B_FS_* flags
	off_t	block_size;		// fundamental block size
	off_t	io_size;		// preferred size of reads and writes
	off_t	total_blocks;
	off_t	free_blocks;	// blocks this user may still fill
	off_t	total_nodes;
	off_t	free_nodes;
	char	device_name[B_DEV_NAME_LENGTH];		// the mount's source
	char	volume_name[B_FILE_NAME_LENGTH];
	char	fsh_name[B_OS_NAME_LENGTH];			// "ext4", "tmpfs"...
} fs_info;

#ifdef __cplusplus
extern "C" {
#endif

/*! The device of the file system that holds `path` (links followed). On
	failure a negative status converted to dev_t: test the result with
	`(status_t)result < 0`. */
dev_t dev_for_path(const char* path);

/*! The next volume for a walk that starts with `*cookie` = 0; a negative
	status (as for dev_for_path) after the last. The walk skips the
	kernel's own interface file systems (proc, sysfs...). */
dev_t next_dev(int32* cookie);

/*! Fills `info` for `device`; B_BAD_VALUE for a device that is not
	mounted where this process can reach it. */
status_t fs_stat_dev(dev_t device, fs_info* info);

#ifdef __cplusplus
}
#endif

#endif // _FS_INFO_H
