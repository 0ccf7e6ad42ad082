/*
 * Private to the app kit: the folder where running programs of the user
 * publish their messaging sockets and records.
 *
 * It is $XDG_RUNTIME_DIR/orvane-apps, or /tmp/orvane-apps-<uid> without a
 * runtime folder; with a private "/boot" tree (ORVANE_ROOT) it lives inside
 * that tree, so programs of different trees never meet. The folder belongs
 * to the user alone (mode 0700): a folder of that name that belongs to
 * somebody else, or is a link, is refused.
 */
#ifndef _APP_RUNTIME_FOLDER_H
#define _APP_RUNTIME_FOLDER_H

#include <support/String.h>

namespace BPrivate {

/*! Makes (when needed) and checks the runtime folder; B_OK and its path, or
	B_NOT_ALLOWED when the folder is not the user's own, or another error
	when it cannot be made. */
status_t app_runtime_folder(BString* folder);

//! Whether a folder with these owner and mode bits may hold our sockets.
bool runtime_folder_is_private(uid_t owner, mode_t mode, uid_t user);

} // namespace BPrivate

#endif // _APP_RUNTIME_FOLDER_H
