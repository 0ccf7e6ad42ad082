/*
 * The description of one attribute of a node: its type code and the size
 * of its value in bytes.
 */
#ifndef _FS_ATTR_H
#define _FS_ATTR_H

#include <support/SupportDefs.h>

struct attr_info {
	uint32	type;
	off_t	size;
};

#endif // _FS_ATTR_H
