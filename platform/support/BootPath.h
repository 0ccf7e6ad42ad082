/*
 * The "/boot" mapping. The suite names its folders as they are on its home
 * system ("/boot/home/config/settings/Kilnrite", "/boot/beos/etc/icons");
 * every such path passes through boot_path() when it is built, and comes
 * out as the folder that plays that part on this Linux system.
 *
 * With the environment variable ORVANE_ROOT set, the whole "/boot" tree
 * lives under that folder ("/boot/home" is "$ORVANE_ROOT/home"); tests
 * always set it. Otherwise:
 *
 *   /boot/home/config/settings  the suite's XDG config folder
 *                               ($XDG_CONFIG_HOME/orvane, ~/.config/orvane)
 *   /boot/home/config           the suite's per-user data folder, "config"
 *   /boot/home                  the user's home folder
 *   /boot/beos                  the suite's installed data folder
 *   /boot/var/tmp               a private temporary folder of the user
 *                               ($XDG_RUNTIME_DIR/orvane-tmp, or
 *                               /tmp/orvane-<uid>, mode 0700)
 *   anything else in /boot      the suite's per-user data folder
 *                               ($XDG_DATA_HOME/orvane, ~/.local/share/orvane)
 *
 * Paths outside "/boot" come out unchanged.
 */
#ifndef _BOOT_PATH_H
#define _BOOT_PATH_H

#include <support/String.h>

/*! The Linux path for `path`, which may name anything inside "/boot" or
	outside it. */
BString boot_path(const char* path);

/*! The installed data folder of the suite ("/boot/beos"): $ORVANE_DATA_DIR
	when set, else the "share/orvane" folder beside the running program's
	"bin" folder when it exists, else the folder chosen at installation. */
BString installed_data_folder();

/*! True when ORVANE_ROOT is set: the "/boot" tree is a private folder. */
bool boot_tree_is_private();

#endif // _BOOT_PATH_H
