/*
 * Checks that find_directory maps each known constant to a fixed folder below the boot root named
 * by an environment variable. It also checks that a folder is created only when asked, and that
 * unknown constants, a null output, short buffers and volumes other than the boot volume are
 * refused.
 */
#include <storage/FindDirectory.h>
#include <storage/Path.h>
#include <storage/Volume.h>
#include <storage/VolumeRoster.h>
#include <storage/fs_info.h>
#include <support/BootPath.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <string>


TEST(FindDirectory, FoldersLieInThePrivateBootTree)
{
	const char* root = getenv("ORVANE_ROOT");
	// Every expected path below is this root plus a suffix, so nothing can be checked without it.
	ASSERT_NE(nullptr, root);
	struct Case {
		directory_which which;
		const char* below;
	};
	// Two constants, B_SYSTEM_DIRECTORY and B_BEOS_DIRECTORY, are expected to resolve to the same
	// "/beos" folder.
	const Case cases[] = {
		{ B_USER_DIRECTORY, "/home" },
		{ B_USER_CONFIG_DIRECTORY, "/home/config" },
		{ B_USER_SETTINGS_DIRECTORY, "/home/config/settings" },
		{ B_USER_ADDONS_DIRECTORY, "/home/config/add-ons" },
		{ B_DESKTOP_DIRECTORY, "/home/Desktop" },
		{ B_TRASH_DIRECTORY, "/home/Desktop/Trash" },
		{ B_SYSTEM_DIRECTORY, "/beos" },
		{ B_BEOS_DIRECTORY, "/beos" },
		{ B_SYSTEM_TEMP_DIRECTORY, "/var/tmp" },
		{ B_APPS_DIRECTORY, "/apps" },
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.below);
		BPath path;
		ASSERT_EQ(B_OK, find_directory(test.which, &path));
		EXPECT_EQ(std::string(root) + test.below, path.Path());
	}
}


TEST(FindDirectory, CreatesOnRequest)
{
	BPath path;
	ASSERT_EQ(B_OK, find_directory(B_USER_CACHE_DIRECTORY, &path));
	// Without the create flag only the path is worked out, so the cache folder must not exist yet.
	EXPECT_FALSE(exists(path.Path()));
	ASSERT_EQ(B_OK, find_directory(B_USER_CACHE_DIRECTORY, &path, true));
	struct stat info;
	ASSERT_EQ(0, stat(path.Path(), &info));
	EXPECT_TRUE(S_ISDIR(info.st_mode));
}


TEST(FindDirectory, BadRequests)
{
	BPath path;
	EXPECT_EQ(B_BAD_VALUE, find_directory((directory_which)12345, &path));
	EXPECT_EQ(B_BAD_VALUE, find_directory(B_USER_DIRECTORY, nullptr));

	char small[4];
	// A 4-byte buffer cannot hold the path, so the raw-buffer form reports B_NAME_TOO_LONG instead
	// of cutting the path short.
	EXPECT_EQ(B_NAME_TOO_LONG, find_directory(B_USER_DIRECTORY, (dev_t)-1,
		false, small, sizeof(small)));
	char buffer[B_PATH_NAME_LENGTH];
	ASSERT_EQ(B_OK, find_directory(B_USER_DIRECTORY, (dev_t)-1, false,
		buffer, sizeof(buffer)));
	EXPECT_EQ(boot_path("/boot/home"), buffer);

	BVolumeRoster roster;
	BVolume boot;
	ASSERT_EQ(B_OK, roster.GetBootVolume(&boot));
	EXPECT_EQ(B_OK, find_directory(B_USER_DIRECTORY, &path, false, &boot));

	std::string other = other_device_folder(getenv("ORVANE_ROOT"));
	// An empty result means no folder on another device was found, and the cross-volume refusal
	// goes unchecked.
	if (!other.empty()) {
		BVolume volume;
		ASSERT_EQ(B_OK, volume.SetTo(dev_for_path(other.c_str())));
		EXPECT_EQ(B_BAD_VALUE,
			find_directory(B_USER_DIRECTORY, &path, false, &volume));
	}
}
