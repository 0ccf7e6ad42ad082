/*
 * Saving a whole file so that a crash or a full disk never leaves it half
 * written: the data goes to a temporary file in the same folder, which is
 * flushed and then renamed over the old file.
 */
#ifndef _ATOMIC_FILE_H
#define _ATOMIC_FILE_H

#include <support/SupportDefs.h>

/*! Replaces the file at `path` by `size` bytes from `data`. When the file
	exists, its permissions and its user.* extended attributes are carried
	over, and a symbolic link at `path` keeps pointing to the file it named
	(the target is replaced; a dangling link gets its target created). On any
	failure the old file is untouched, the temporary file is removed and the
	error is returned: B_IS_A_DIRECTORY for a folder, B_NOT_ALLOWED for
	anything else that is not a plain file (a device, a pipe), B_LINK_LIMIT
	for a loop of links, the system's error for a folder that cannot be
	written. */
status_t save_file_atomically(const char* path, const void* data, size_t size);

#endif // _ATOMIC_FILE_H
