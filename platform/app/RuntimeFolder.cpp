/*
 * Picks the user's folder for messaging sockets (inside a private /boot tree, under
 * $XDG_RUNTIME_DIR when that path is absolute, or in /tmp keyed by the user id), creates it with
 * mode 0700, narrows a folder of ours that is too open, and accepts it only when lstat, which does
 * not follow links, shows that it passes runtime_folder_is_private.
 */
#include <app/RuntimeFolder.h>

#include <storage/Directory.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {


bool
runtime_folder_is_private(uid_t owner, mode_t mode, uid_t user)
{
	// Mask 077 covers every group and other bit, so a mode of 0700 passes and 0750 fails.
	return S_ISDIR(mode) && owner == user && (mode & 077) == 0;
}


status_t
app_runtime_folder(BString* folder)
{
	BString path;
	if (boot_tree_is_private())
		path = boot_path("/boot/var/run/orvane-apps");
	else {
		const char* runtime = getenv("XDG_RUNTIME_DIR");
		if (runtime != nullptr && runtime[0] == '/')
			path.SetToFormat("%s/orvane-apps", runtime);
		else
			path.SetToFormat("/tmp/orvane-apps-%u", (unsigned)getuid());
	}

	status_t status = create_directory(path.String(), 0700);
	if (status != B_OK && status != B_FILE_EXISTS)
		return status;
	struct stat info;
	if (lstat(path.String(), &info) != 0)
		return status_from_last_errno();
	if (S_ISDIR(info.st_mode) && info.st_uid == getuid()
		&& (info.st_mode & 077) != 0) {
		// Ours but too open (made by hand, or under an odd umask).
		chmod(path.String(), 0700);
		info.st_mode &= ~(mode_t)077;
	}
	if (!runtime_folder_is_private(info.st_uid, info.st_mode, getuid()))
		return B_NOT_ALLOWED;
	*folder = path;
	return B_OK;
}

} // namespace BPrivate
