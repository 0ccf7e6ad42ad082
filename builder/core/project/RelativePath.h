/*
 * Paths relative to a project's base folder, as the makefile and the
 * include paths write them.
 */
#ifndef _RELATIVE_PATH_H
#define _RELATIVE_PATH_H

#include <support/String.h>

/*! `path` relative to the folder `base`: "" for the base itself, the
	path below it without a leading "/", or a path climbing out with "../"
	from the deepest folder both share ("/boot/home/lib/x.cpp" from
	"/boot/home/proj" is "../lib/x.cpp"). */
BString RelativePath(const char* base, const char* path);
//! The same for the file `leaf` in `folder`.
BString RelativePath(const char* base, const char* folder, const char* leaf);

//! The number of non-overlapping occurrences of `text` in `string`.
int CountOccurencesOf(const BString* string, const char* text);

#endif // _RELATIVE_PATH_H
