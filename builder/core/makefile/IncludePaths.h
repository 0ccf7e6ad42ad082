/*
 * The local include path of a project: the folders of its headers,
 * relative to the base folder, written into the flags as double-quoted
 * entries ending in "/" ("src/ui/" in double quotes).
 */
#ifndef _INCLUDE_PATHS_H
#define _INCLUDE_PATHS_H

#include <orvane/StringList.h>
#include <support/String.h>

using Orv::Support::BStringList;

/*! The folder of the header at `headerPath` relative to `baseFolder`,
	without a trailing "/"; "" for a header in the base folder itself. A
	header outside the base folder gives a path starting with "../". */
BString local_include_folder(const char* baseFolder, const char* headerPath);

/*! The entries of an include path text: blank-separated words, a word in
	double quotes kept whole with its blanks, the quotes removed. */
BStringList include_path_entries(const char* paths);

/*! Adds `folder` to the include path text `paths` unless an entry already
	names it (entries compare whole, a trailing "/" ignored: "ui" is added
	beside "gui/"). The entry is written as the folder + "/" in double
	quotes, after a blank when the text does not end in one. True when
	added. */
bool add_local_include_path(BString& paths, const char* folder);

#endif // _INCLUDE_PATHS_H
