/*
 * Maps each directory_which constant to a folder name written as on the suite's home system,
 * passes it through boot_path(), and hands it back as a BPath or in a caller's buffer. The buffer
 * form turns the device into a BVolume and calls the BPath form. That form checks the volume,
 * looks the name up through FolderFor() and, when asked, makes the folder through Create() before
 * setting the path. The trash is not in the table: its name depends on boot_tree_is_private() and,
 * on the real system, on XDG_DATA_HOME.
 */
#include <storage/FindDirectory.h>

#include <storage/Directory.h>
#include <storage/Path.h>
#include <storage/Volume.h>
#include <storage/VolumeRoster.h>
#include <support/BootPath.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// One table row: a folder constant and its name before boot_path() rewrites it.
struct FolderName {
	directory_which	which;
	const char*		path;
};

// FolderFor() searches front to back, so the first matching row wins. Several constants share one
// name, such as the system and common log folders. The older B_BEOS_ names have the same values as
// listed constants, so they find those rows.
const FolderName kFolders[] = {
	{ B_DESKTOP_DIRECTORY, "/boot/home/Desktop" },

	{ B_SYSTEM_DIRECTORY, "/boot/beos" },
	{ B_BEOS_SYSTEM_DIRECTORY, "/boot/beos/system" },
	{ B_SYSTEM_ADDONS_DIRECTORY, "/boot/beos/system/add-ons" },
	{ B_SYSTEM_BOOT_DIRECTORY, "/boot/beos/system/boot" },
	{ B_SYSTEM_FONTS_DIRECTORY, "/boot/beos/etc/fonts" },
	{ B_SYSTEM_LIB_DIRECTORY, "/boot/beos/system/lib" },
	{ B_SYSTEM_SERVERS_DIRECTORY, "/boot/beos/system/servers" },
	{ B_SYSTEM_APPS_DIRECTORY, "/boot/beos/apps" },
	{ B_SYSTEM_BIN_DIRECTORY, "/boot/beos/bin" },
	{ B_SYSTEM_ETC_DIRECTORY, "/boot/beos/etc" },
	{ B_SYSTEM_DOCUMENTATION_DIRECTORY, "/boot/beos/documentation" },
	{ B_SYSTEM_PREFERENCES_DIRECTORY, "/boot/beos/preferences" },
	{ B_SYSTEM_TRANSLATORS_DIRECTORY,
		"/boot/beos/system/add-ons/Translators" },
	{ B_SYSTEM_MEDIA_NODES_DIRECTORY, "/boot/beos/system/add-ons/media" },
	{ B_SYSTEM_SOUNDS_DIRECTORY, "/boot/beos/etc/sounds" },
	{ B_SYSTEM_DATA_DIRECTORY, "/boot/beos/data" },
	{ B_SYSTEM_SETTINGS_DIRECTORY, "/boot/beos/settings" },
	{ B_SYSTEM_TEMP_DIRECTORY, "/boot/var/tmp" },
	{ B_SYSTEM_VAR_DIRECTORY, "/boot/var" },
	{ B_SYSTEM_LOG_DIRECTORY, "/boot/var/log" },

	{ B_COMMON_DIRECTORY, "/boot/home" },
	{ B_COMMON_SYSTEM_DIRECTORY, "/boot/home/config" },
	{ B_COMMON_ADDONS_DIRECTORY, "/boot/home/config/add-ons" },
	{ B_COMMON_BOOT_DIRECTORY, "/boot/home/config/boot" },
	{ B_COMMON_FONTS_DIRECTORY, "/boot/home/config/fonts" },
	{ B_COMMON_LIB_DIRECTORY, "/boot/home/config/lib" },
	{ B_COMMON_SERVERS_DIRECTORY, "/boot/home/config/servers" },
	{ B_COMMON_BIN_DIRECTORY, "/boot/home/config/bin" },
	{ B_COMMON_ETC_DIRECTORY, "/boot/home/config/etc" },
	{ B_COMMON_DOCUMENTATION_DIRECTORY, "/boot/home/config/documentation" },
	{ B_COMMON_SETTINGS_DIRECTORY, "/boot/home/config/settings" },
	{ B_COMMON_DEVELOP_DIRECTORY, "/boot/develop" },
	{ B_COMMON_LOG_DIRECTORY, "/boot/var/log" },
	{ B_COMMON_SPOOL_DIRECTORY, "/boot/var/spool" },
	{ B_COMMON_TEMP_DIRECTORY, "/boot/var/tmp" },
	{ B_COMMON_VAR_DIRECTORY, "/boot/var" },

	{ B_USER_DIRECTORY, "/boot/home" },
	{ B_USER_CONFIG_DIRECTORY, "/boot/home/config" },
	{ B_USER_ADDONS_DIRECTORY, "/boot/home/config/add-ons" },
	{ B_USER_BOOT_DIRECTORY, "/boot/home/config/boot" },
	{ B_USER_FONTS_DIRECTORY, "/boot/home/config/fonts" },
	{ B_USER_LIB_DIRECTORY, "/boot/home/config/lib" },
	{ B_USER_SETTINGS_DIRECTORY, "/boot/home/config/settings" },
	{ B_USER_DESKBAR_DIRECTORY, "/boot/home/config/be" },
	{ B_USER_PRINTERS_DIRECTORY, "/boot/home/config/settings/printers" },
	{ B_USER_TRANSLATORS_DIRECTORY,
		"/boot/home/config/add-ons/Translators" },
	{ B_USER_MEDIA_NODES_DIRECTORY, "/boot/home/config/add-ons/media" },
	{ B_USER_SOUNDS_DIRECTORY, "/boot/home/config/sounds" },
	{ B_USER_DATA_DIRECTORY, "/boot/home/config/data" },
	{ B_USER_CACHE_DIRECTORY, "/boot/home/config/cache" },

	{ B_APPS_DIRECTORY, "/boot/apps" },
	{ B_PREFERENCES_DIRECTORY, "/boot/preferences" },
	{ B_UTILITIES_DIRECTORY, "/boot/utilities" },
};


//! The files folder of the desktop's trash in the user's home.
BString
DesktopTrashFiles()
{
	BString data;
	// Only an absolute XDG_DATA_HOME is taken, so XDG_DATA_HOME=/data gives "/data/Trash/files".
	// An unset, empty or relative value falls back to ".local/share" in the home folder that
	// boot_path() gives.
	const char* variable = getenv("XDG_DATA_HOME");
	if (variable != nullptr && variable[0] == '/')
		data = variable;
	else
		data = boot_path("/boot/home") << "/.local/share";
	return data << "/Trash/files";
}


// Fills `folder` with the rewritten name of `which`. Returns B_BAD_VALUE and leaves `folder`
// unchanged when no row matches.
status_t
FolderFor(directory_which which, BString* folder)
{
	// Handled before the table because the trash's name depends on whether a private tree is in
	// use.
	if (which == B_TRASH_DIRECTORY) {
		*folder = boot_tree_is_private()
			? boot_path("/boot/home/Desktop/Trash") : DesktopTrashFiles();
		return B_OK;
	}
	for (const FolderName& entry : kFolders) {
		if (entry.which == which) {
			*folder = boot_path(entry.path);
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}


// Makes `folder` with mode 0755. For the trash on the real system it also makes the sibling "info"
// folder, readable only by its owner.
status_t
Create(directory_which which, const BString& folder)
{
	status_t status = create_directory(folder.String(), 0755);
	// Returns here on failure, for every folder but the trash, and for the private trash, which
	// gets no info folder.
	if (status != B_OK || which != B_TRASH_DIRECTORY
		|| boot_tree_is_private()) {
		return status;
	}
	// The desktop's trash keeps a record per thrown-away entry beside it.
	BString info(folder);
	// Cuts the trailing "files". sizeof counts the terminator, so 6 - 1 = 5 characters go, and
	// ".../Trash/files" becomes ".../Trash/" before "info" is added.
	info.Truncate(info.Length() - (int32)sizeof("files") + 1);
	info << "info";
	return create_directory(info.String(), 0700);
}


// True only when the roster reports a boot volume with this device number; a failing roster counts
// as not boot.
bool
IsBootVolume(dev_t device)
{
	BVolume boot;
	BVolumeRoster roster;
	return roster.GetBootVolume(&boot) == B_OK && boot.Device() == device;
}

} // namespace


status_t
find_directory(directory_which which, BPath* path, bool createIt,
	BVolume* volume)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	// A volume, when given, must be initialised and be the boot volume.
	if (volume != nullptr
		&& (volume->InitCheck() != B_OK || !IsBootVolume(volume->Device()))) {
		return B_BAD_VALUE;
	}
	BString folder;
	status_t status = FolderFor(which, &folder);
	// Creation is tried only after a name was found, so an unknown `which` stays B_BAD_VALUE.
	if (status == B_OK && createIt)
		status = Create(which, folder);
	if (status != B_OK)
		return status;
	return path->SetTo(folder.String());
}


status_t
find_directory(directory_which which, dev_t volume, bool createIt,
	char* returnedPath, int32 length)
{
	if (returnedPath == nullptr || length <= 0)
		return B_BAD_VALUE;
	BVolume target;
	// -1 skips the BVolume and passes null on. Any other device must open as a BVolume, and its
	// error is returned as it is.
	if (volume != (dev_t)-1) {
		status_t status = target.SetTo(volume);
		if (status != B_OK)
			return status;
	}
	BPath path;
	status_t status = find_directory(which, &path, createIt,
		volume != (dev_t)-1 ? &target : nullptr);
	if (status != B_OK)
		return status;
	// The path and its terminator must fit: a 10-character path needs a length of at least 11.
	// Otherwise the buffer is left untouched, though with `createIt` the folder has already been
	// made.
	if ((int32)strlen(path.Path()) >= length)
		return B_NAME_TOO_LONG;
	snprintf(returnedPath, length, "%s", path.Path());
	return B_OK;
}
