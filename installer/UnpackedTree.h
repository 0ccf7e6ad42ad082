/*
 * The check of what unzip really unpacked, before any of it reaches the
 * target: the private folder must hold exactly the entries of the checked
 * directory (and their folders), each of the kind listed, and nothing but
 * files, folders and links. Whatever made unzip read another directory
 * than the one checked shows here.
 */
#ifndef _UNPACKED_TREE_H
#define _UNPACKED_TREE_H

#include "ZipDirectory.h"

/*! Walks the folder `folder` (an open descriptor) without following links.
	B_OK when every node is listed in `entries`; otherwise B_NOT_ALLOWED
	(or the error of reading) with a text in `*reason`. */
status_t check_unpacked_tree(int folder, const std::vector<ZipEntry>& entries,
	BString* reason);

#endif // _UNPACKED_TREE_H
