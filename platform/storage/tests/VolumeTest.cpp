/*
 * Checks that BVolume, fs_stat_dev(), dev_for_path() and BVolumeRoster report the same device,
 * sizes, names and flags as the system's own stat() and statvfs() calls. Each test makes its own
 * TempFolder, so the volume examined is the one that folder lives on. Further tests cover a tmpfs
 * mount, an unknown device number and a full walk of the roster.
 */
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>
#include <storage/Volume.h>
#include <storage/VolumeRoster.h>
#include <storage/fs_info.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <set>
#include <string>


TEST(Volume, FiguresMatchTheFileSystem)
{
	TempFolder folder;
	struct stat info;
	ASSERT_EQ(0, stat(folder.Path().c_str(), &info));
	BVolume volume(info.st_dev);
	ASSERT_EQ(B_OK, volume.InitCheck());
	EXPECT_EQ(info.st_dev, volume.Device());

	// The file system is read both before and after the volume's figures are taken. A write
	// elsewhere in between then cannot fail an exact comparison of free space.
	struct statvfs before;
	ASSERT_EQ(0, statvfs(folder.Path().c_str(), &before));
	off_t capacity = volume.Capacity();
	off_t freeBytes = volume.FreeBytes();
	struct statvfs after;
	ASSERT_EQ(0, statvfs(folder.Path().c_str(), &after));

	// Capacity is blocks times fragment size: 1,000,000 blocks of 4096 bytes must give
	// 4,096,000,000 bytes.
	EXPECT_EQ((off_t)before.f_blocks * (off_t)before.f_frsize, capacity);
	EXPECT_EQ((off_t)before.f_frsize, volume.BlockSize());
	// Others may write meanwhile: the figure lies between the two looks.
	off_t low = (off_t)min_c(before.f_bavail, after.f_bavail)
		* before.f_frsize;
	off_t high = (off_t)max_c(before.f_bavail, after.f_bavail)
		* before.f_frsize;
	// 64 << 20 adds 64 MiB of slack on each side. With 1000 free blocks of 4096 bytes before and
	// 900 after, FreeBytes() must lie between 3,686,400 minus 64 MiB and 4,096,000 plus 64 MiB.
	EXPECT_GE(freeBytes, low - (64 << 20));
	EXPECT_LE(freeBytes, high + (64 << 20));
	EXPECT_EQ((before.f_flag & ST_RDONLY) != 0, volume.IsReadOnly());
}


TEST(Volume, RootFolderAndInfo)
{
	TempFolder folder;
	dev_t device = dev_for_path(folder.Path().c_str());
	// dev_for_path() returns a negative error code on failure, so the cast result must not be
	// negative.
	ASSERT_GE((status_t)device, 0);
	fs_info info;
	ASSERT_EQ(B_OK, fs_stat_dev(device, &info));
	EXPECT_EQ(device, info.dev);
	EXPECT_NE('\0', info.fsh_name[0]);
	EXPECT_NE('\0', info.volume_name[0]);
	EXPECT_NE('\0', info.device_name[0]);

	BVolume volume(device);
	BDirectory root;
	ASSERT_EQ(B_OK, volume.GetRootDirectory(&root));
	struct stat rootInfo;
	ASSERT_EQ(B_OK, root.GetStat(&rootInfo));
	EXPECT_EQ(device, rootInfo.st_dev);
	// The root folder's inode must be the one fs_stat_dev() names as the root.
	EXPECT_EQ(info.root, rootInfo.st_ino);
	// The root folder is where the folder's path starts.
	BEntry rootEntry;
	ASSERT_EQ(B_OK, root.GetEntry(&rootEntry));
	BPath rootPath;
	ASSERT_EQ(B_OK, rootEntry.GetPath(&rootPath));
	std::string prefix = rootPath.Path();
	// find() returns 0 only when the canonical path of the folder starts with the root folder's
	// path.
	EXPECT_EQ(0u, real_path(folder.Path()).find(prefix));

	BString name, type;
	ASSERT_EQ(B_OK, volume.GetName(&name));
	EXPECT_STREQ(info.volume_name, name.String());
	ASSERT_EQ(B_OK, volume.GetFileSystemName(&type));
	EXPECT_STREQ(info.fsh_name, type.String());
	EXPECT_EQ(B_NOT_SUPPORTED, volume.SetName("x"));

	// The folders the tests write in keep attributes.
	EXPECT_TRUE(volume.KnowsAttr());
	EXPECT_TRUE(volume.KnowsMime());
	// The volume supports attributes and MIME types but not queries.
	EXPECT_FALSE(volume.KnowsQuery());
}


TEST(Volume, MemoryFileSystemsAreNotPersistent)
{
	// Debian mounts a tmpfs there.
	struct stat info;
	ASSERT_EQ(stat("/dev/shm", &info), 0) << "no /dev/shm: "
		<< strerror(errno);
	fs_info fs;
	ASSERT_EQ(B_OK, fs_stat_dev(info.st_dev, &fs));
	// /dev/shm must really be tmpfs, so a different mount fails here with a message instead of at
	// the persistence checks.
	ASSERT_EQ(std::string(fs.fsh_name), "tmpfs") << "/dev/shm is not tmpfs";
	BVolume volume(info.st_dev);
	EXPECT_FALSE(volume.IsPersistent());
	EXPECT_FALSE(volume.IsShared());
}


TEST(Volume, UnknownDevices)
{
	// Mounted file systems never have this device number.
	dev_t bogus = (dev_t)0x7ffffff0;
	fs_info info;
	EXPECT_EQ(B_BAD_VALUE, fs_stat_dev(bogus, &info));
	BVolume volume(bogus);
	EXPECT_EQ(B_BAD_VALUE, volume.InitCheck());
	// On an unknown device, Capacity() returns the error code itself instead of a size.
	EXPECT_EQ(B_BAD_VALUE, volume.Capacity());
	EXPECT_FALSE(volume.KnowsAttr());
	EXPECT_LT((status_t)dev_for_path("/no/such/path"), 0);

	BVolume a, b;
	// Two volumes made with no device compare equal.
	EXPECT_TRUE(a == b);
}


TEST(VolumeRoster, WalksEachVolumeOnceAndFindsTheBootVolume)
{
	BVolumeRoster roster;
	std::set<dev_t> seen;
	BVolume volume;
	while (roster.GetNextVolume(&volume) == B_OK) {
		// insert() reports false for a device already in the set, so a device met twice fails the
		// test.
		EXPECT_TRUE(seen.insert(volume.Device()).second);
		BString type;
		ASSERT_EQ(B_OK, volume.GetFileSystemName(&type));
		EXPECT_NE(type, "proc");
		EXPECT_NE(type, "sysfs");
	}
	// Once the walk is over, the next call keeps returning B_BAD_VALUE and does not start again.
	EXPECT_EQ(B_BAD_VALUE, roster.GetNextVolume(&volume));

	TempFolder folder;
	EXPECT_EQ(1u, seen.count(dev_for_path(folder.Path().c_str())));
	EXPECT_EQ(0u, seen.count(dev_for_path("/proc/self")));

	BVolume boot;
	ASSERT_EQ(B_OK, roster.GetBootVolume(&boot));
	// The boot volume must be the device that holds the folder named by ORVANE_ROOT.
	EXPECT_EQ(dev_for_path(getenv("ORVANE_ROOT")), boot.Device());
	EXPECT_EQ(1u, seen.count(boot.Device()));

	// Rewind() restarts the walk, so the next volume is one that was already seen.
	roster.Rewind();
	ASSERT_EQ(B_OK, roster.GetNextVolume(&volume));
	EXPECT_EQ(1u, seen.count(volume.Device()));
}
