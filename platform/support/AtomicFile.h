/*
 * Saving a whole file so that a crash or a full disk never leaves it half
 * written: the data goes to a temporary file in the same folder, which is
 * flushed and then renamed over the old file.
 */
#ifndef _ATOMIC_FILE_H
#define _ATOMIC_FILE_H

#include <support/SupportDefs.h>

/*! Replaces the file at `path` by `size` bytes from `data`. When the file
	exists, its permissions and its extended attributes are carried over, and
	a symbolic link at `path` keeps pointing to the file it named (the target
	is replaced). On any failure the old file is untouched, the temporary
	file is removed and the error is returned. */
status_t save_file_atomically(const char* path, const void* data, size_t size);

#endif // _ATOMIC_FILE_H
