/*
 * Copying a node's attributes. Attributes are the node's "user." extended
 * attributes; an attribute's type code lives in a companion attribute of
 * the same namespace, so copying every "user." attribute carries the types
 * along.
 */
#ifndef _NODE_ATTRIBUTES_H
#define _NODE_ATTRIBUTES_H

#include <support/SupportDefs.h>

/*! Copies every attribute of the node at `sourcePath` (a symbolic link
	there is not followed) onto the node open as `destinationFd`, replacing
	attributes of the same name there and keeping the others. A source
	without attributes, or on a file system without them, copies nothing
	and succeeds; a destination that cannot take the attributes gives its
	error (B_UNSUPPORTED, B_DEVICE_FULL...). */
status_t copy_node_attributes(const char* sourcePath, int destinationFd);

#endif // _NODE_ATTRIBUTES_H
