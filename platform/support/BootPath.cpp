/*
 * Maps "/boot" paths onto real folders of the host, and returns any other path unchanged. When
 * ORVANE_ROOT is set, the whole tree lies under that folder. Otherwise each subtree goes to its
 * own place: XDG config or data folders, the home folder, the installed data folder, or a private
 * temporary folder. Every call reads the environment again; nothing is cached.
 */
#include <support/BootPath.h>

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ORVANE_INSTALLED_DATA_DIR
// Used only when the build defines no other value; it is installed_data_folder()'s last resort.
#	define ORVANE_INSTALLED_DATA_DIR "/usr/local/share/orvane"
#endif

namespace {

BString
Environment(const char* name)
{
	const char* value = getenv(name);
	// An unset variable becomes "", so a variable that is set but empty counts as unset.
	return BString(value != nullptr ? value : "");
}


BString
HomeFolder()
{
	BString home = Environment("HOME");
	if (!home.IsEmpty())
		return home;
	struct passwd* entry = getpwuid(getuid());
	if (entry != nullptr && entry->pw_dir != nullptr)
		return BString(entry->pw_dir);
	return BString("/tmp");
}


BString
XdgFolder(const char* variable, const char* fallbackInHome)
{
	BString folder = Environment(variable);
	// The XDG rules ignore relative paths in these variables.
	if (folder.IsEmpty() || folder[0] != '/')
		folder = HomeFolder() << "/" << fallbackInHome;
	return folder;
}


BString
PrivateTemporaryFolder()
{
	BString folder = Environment("XDG_RUNTIME_DIR");
	if (!folder.IsEmpty() && folder[0] == '/')
		folder << "/orvane-tmp";
	else
		folder.SetToFormat("/tmp/orvane-%u", (unsigned)getuid());

	// Made on first use, readable by the user alone; a folder of that name
	// that belongs to somebody else is not used.
	mkdir(folder.String(), 0700);
	struct stat info;
	if (lstat(folder.String(), &info) != 0 || !S_ISDIR(info.st_mode)
		|| info.st_uid != getuid()) {
		folder = XdgFolder("XDG_CACHE_HOME", ".cache") << "/orvane-tmp";
	}
	return folder;
}


//! When `path` is `prefix` or lies inside it, the rest after the prefix
//! ("" or "/more"); otherwise null.
const char*
Inside(const char* path, const char* prefix)
{
	size_t length = strlen(prefix);
	if (strncmp(path, prefix, length) != 0)
		return nullptr;
	// Checking the character after the prefix stops "/bootx" from matching "/boot".
	if (path[length] == '\0' || path[length] == '/')
		return path + length;
	return nullptr;
}

} // namespace


bool
boot_tree_is_private()
{
	return !Environment("ORVANE_ROOT").IsEmpty();
}


BString
installed_data_folder()
{
	BString folder = Environment("ORVANE_DATA_DIR");
	if (!folder.IsEmpty())
		return folder;

	char program[PATH_MAX];
	// readlink() does not add a terminating NUL, so one byte is kept free for it.
	ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
	if (length > 0) {
		program[length] = '\0';
		BString beside(program);
		int32 slash = beside.FindLast('/');
		if (slash > 0) {
			beside.Truncate(slash);
			// For example, "/opt/o/bin/app" gives "/opt/o/bin/../share/orvane", and realpath()
			// turns that into "/opt/o/share/orvane".
			beside << "/../share/orvane";
			struct stat info;
			if (stat(beside.String(), &info) == 0 && S_ISDIR(info.st_mode)) {
				char resolved[PATH_MAX];
				if (realpath(beside.String(), resolved) != nullptr)
					return BString(resolved);
			}
		}
	}
	return BString(ORVANE_INSTALLED_DATA_DIR);
}


BString
boot_path(const char* path)
{
	if (path == nullptr)
		return BString();
	const char* rest = Inside(path, "/boot");
	if (rest == nullptr)
		return BString(path);

	BString root = Environment("ORVANE_ROOT");
	if (!root.IsEmpty()) {
		// Trailing slashes are trimmed but a lone "/" is kept. So a root of "/r/" and a path of
		// "/boot/x" give "/r/x".
		while (root.Length() > 1 && root.EndsWith("/"))
			root.Truncate(root.Length() - 1);
		return root << rest;
	}

	// The most specific prefixes come first. Otherwise "/boot/home/config/settings/a" would match
	// "/boot/home/config"; here it becomes the config folder plus "/orvane/a".
	if ((rest = Inside(path, "/boot/home/config/settings")) != nullptr)
		return XdgFolder("XDG_CONFIG_HOME", ".config") << "/orvane" << rest;
	if ((rest = Inside(path, "/boot/home/config")) != nullptr) {
		return XdgFolder("XDG_DATA_HOME", ".local/share")
			<< "/orvane/config" << rest;
	}
	if ((rest = Inside(path, "/boot/home")) != nullptr)
		return HomeFolder() << rest;
	if ((rest = Inside(path, "/boot/beos")) != nullptr)
		return installed_data_folder() << rest;
	if ((rest = Inside(path, "/boot/var/tmp")) != nullptr)
		return PrivateTemporaryFolder() << rest;

	// rest is recomputed because the failed matches above left it null.
	rest = Inside(path, "/boot");
	return XdgFolder("XDG_DATA_HOME", ".local/share") << "/orvane" << rest;
}
