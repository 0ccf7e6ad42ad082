/*
 * find_directory: the standard folders of the system and of the user.
 *
 * Every folder is named as on the suite's home system ("/boot/home/config/
 * settings") and passes through boot_path(), so it lands in the private
 * tree under ORVANE_ROOT when that is set, and in the matching Linux
 * folder otherwise (see support/BootPath.h).
 *
 * The Trash is "/boot/home/Desktop/Trash" inside a private tree. On the
 * user's real system it is the files folder of the desktop's own trash
 * ($XDG_DATA_HOME/Trash/files), so that the desktop shows what the suite
 * threw away; a program that moves something there should also leave the
 * matching ".trashinfo" record in the "info" folder beside it.
 */
#ifndef _FIND_DIRECTORY_H
#define _FIND_DIRECTORY_H

#include <support/SupportDefs.h>

class BPath;
class BVolume;

typedef enum {
	// Per volume
	B_DESKTOP_DIRECTORY					= 0,
	B_TRASH_DIRECTORY,

	// The system
	B_SYSTEM_DIRECTORY					= 1000,
	B_SYSTEM_ADDONS_DIRECTORY			= 1002,
	B_SYSTEM_BOOT_DIRECTORY,
	B_SYSTEM_FONTS_DIRECTORY,
	B_SYSTEM_LIB_DIRECTORY,
	B_SYSTEM_SERVERS_DIRECTORY,
	B_SYSTEM_APPS_DIRECTORY,
	B_SYSTEM_BIN_DIRECTORY,
	B_SYSTEM_ETC_DIRECTORY,
	B_SYSTEM_DOCUMENTATION_DIRECTORY,
	B_SYSTEM_PREFERENCES_DIRECTORY,
	B_SYSTEM_TRANSLATORS_DIRECTORY,
	B_SYSTEM_MEDIA_NODES_DIRECTORY,
	B_SYSTEM_SOUNDS_DIRECTORY,
	B_SYSTEM_DATA_DIRECTORY,
	B_SYSTEM_SETTINGS_DIRECTORY			= 1030,
	B_SYSTEM_TEMP_DIRECTORY				= 1031,
	B_SYSTEM_VAR_DIRECTORY				= 1032,
	B_SYSTEM_LOG_DIRECTORY				= 1034,

	// Shared by the users of the machine
	B_COMMON_DIRECTORY					= 2000,
	B_COMMON_SYSTEM_DIRECTORY,
	B_COMMON_ADDONS_DIRECTORY,
	B_COMMON_BOOT_DIRECTORY,
	B_COMMON_FONTS_DIRECTORY,
	B_COMMON_LIB_DIRECTORY,
	B_COMMON_SERVERS_DIRECTORY,
	B_COMMON_BIN_DIRECTORY,
	B_COMMON_ETC_DIRECTORY,
	B_COMMON_DOCUMENTATION_DIRECTORY,
	B_COMMON_SETTINGS_DIRECTORY,
	B_COMMON_DEVELOP_DIRECTORY,
	B_COMMON_LOG_DIRECTORY,
	B_COMMON_SPOOL_DIRECTORY,
	B_COMMON_TEMP_DIRECTORY,
	B_COMMON_VAR_DIRECTORY,

	// The user
	B_USER_DIRECTORY					= 3000,
	B_USER_CONFIG_DIRECTORY,
	B_USER_ADDONS_DIRECTORY,
	B_USER_BOOT_DIRECTORY,
	B_USER_FONTS_DIRECTORY,
	B_USER_LIB_DIRECTORY,
	B_USER_SETTINGS_DIRECTORY,
	B_USER_DESKBAR_DIRECTORY,
	B_USER_PRINTERS_DIRECTORY,
	B_USER_TRANSLATORS_DIRECTORY,
	B_USER_MEDIA_NODES_DIRECTORY,
	B_USER_SOUNDS_DIRECTORY,
	B_USER_DATA_DIRECTORY,
	B_USER_CACHE_DIRECTORY,

	// Applications
	B_APPS_DIRECTORY					= 4000,
	B_PREFERENCES_DIRECTORY,
	B_UTILITIES_DIRECTORY,

	// The older names of the system folders
	B_BEOS_DIRECTORY					= B_SYSTEM_DIRECTORY,
	B_BEOS_SYSTEM_DIRECTORY				= 1001,
	B_BEOS_ADDONS_DIRECTORY				= B_SYSTEM_ADDONS_DIRECTORY,
	B_BEOS_BOOT_DIRECTORY				= B_SYSTEM_BOOT_DIRECTORY,
	B_BEOS_FONTS_DIRECTORY				= B_SYSTEM_FONTS_DIRECTORY,
	B_BEOS_LIB_DIRECTORY				= B_SYSTEM_LIB_DIRECTORY,
	B_BEOS_SERVERS_DIRECTORY			= B_SYSTEM_SERVERS_DIRECTORY,
	B_BEOS_APPS_DIRECTORY				= B_SYSTEM_APPS_DIRECTORY,
	B_BEOS_BIN_DIRECTORY				= B_SYSTEM_BIN_DIRECTORY,
	B_BEOS_ETC_DIRECTORY				= B_SYSTEM_ETC_DIRECTORY,
	B_BEOS_DOCUMENTATION_DIRECTORY		= B_SYSTEM_DOCUMENTATION_DIRECTORY,
	B_BEOS_PREFERENCES_DIRECTORY		= B_SYSTEM_PREFERENCES_DIRECTORY,
	B_BEOS_TRANSLATORS_DIRECTORY		= B_SYSTEM_TRANSLATORS_DIRECTORY,
	B_BEOS_MEDIA_NODES_DIRECTORY		= B_SYSTEM_MEDIA_NODES_DIRECTORY,
	B_BEOS_SOUNDS_DIRECTORY				= B_SYSTEM_SOUNDS_DIRECTORY
} directory_which;

/*! The path of the folder `which` into `path`. With `createIt` the folder
	and the folders above it are made when missing. `volume` may be null or
	the boot volume; other volumes have none of these folders
	(B_BAD_VALUE). An unknown `which` is B_BAD_VALUE. */
status_t find_directory(directory_which which, BPath* path,
	bool createIt = false, BVolume* volume = nullptr);

/*! The same into a buffer of `length` bytes (B_NAME_TOO_LONG when it does
	not fit); `volume` is a device, or -1 for the boot volume. */
status_t find_directory(directory_which which, dev_t volume, bool createIt,
	char* returnedPath, int32 length);

#endif // _FIND_DIRECTORY_H
