/*
 * Constants of the storage kit: open modes of files, the kinds of nodes and
 * the size limits of names.
 */
#ifndef _STORAGE_DEFS_H
#define _STORAGE_DEFS_H

#include <support/SupportDefs.h>

// Open modes of BFile. The values are the kit's own; they are translated to
// the C library's flags when a file is opened.
enum {
	B_READ_ONLY			= 0x0000,
	B_WRITE_ONLY		= 0x0001,
	B_READ_WRITE		= 0x0002,
	B_OPEN_MODE_MASK	= 0x0003,

	B_FAIL_IF_EXISTS	= 0x0100,	// with B_CREATE_FILE: only a new file
	B_CREATE_FILE		= 0x0200,	// create the file when it is missing
	B_ERASE_FILE		= 0x0400,	// cut an existing file to 0 bytes
	B_OPEN_AT_END		= 0x0800	// every write goes to the end
};

// Kinds of nodes, combined as flags where a call accepts several.
enum node_flavor {
	B_FILE_NODE			= 0x01,
	B_SYMLINK_NODE		= 0x02,
	B_DIRECTORY_NODE	= 0x04,
	B_ANY_NODE			= 0x07
};

#ifndef B_DEV_NAME_LENGTH
#	define B_DEV_NAME_LENGTH 128
#endif

#endif // _STORAGE_DEFS_H
