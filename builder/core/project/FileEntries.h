/*
 * Entries of a project's file lists. An entry is a full path, optionally
 * preceded by a 9-character row prefix that keeps the file views' grouping:
 * ":" level type expanded "0000" ":" (for example ":010" "0000:" for a
 * collapsed group label at top level). A group label's entry carries the
 * group's name where a file entry carries its path.
 */
#ifndef _FILE_ENTRIES_H
#define _FILE_ENTRIES_H

#include <orvane/StringList.h>
#include <support/String.h>

using Orv::Support::BStringList;

//! Row types written in the prefix.
enum FileRowType {
	kFileRow = 0,
	kGroupRow = 1,
	kFolderRow = 2
};

//! Length of the row prefix.
const int32 kFileEntryPrefixLength = 9;

//! The prefixed entry for a row (level and type are single digits).
BString file_storage_format(int32 level, int32 type, bool expanded,
	const char* path);
//! True when `entry` carries a row prefix.
bool has_row_prefix(const BString& entry);
//! The row type of an entry; a plain path is a file.
int32 file_entry_type(const BString& entry);
//! The row level of an entry; a plain path is at top level.
int32 file_entry_level(const BString& entry);
//! The entry without its prefix (entries without one unchanged).
BString pure_file_name(const char* entry);
//! The list without group labels and without prefixes.
BStringList pure_file_list(const BStringList& list);
/*! Finds the first entry whose path (prefix stripped) is exactly `path`;
	copies that entry, prefix included, into `found`. A path never matches
	a longer one that merely begins with it ("a.c" is not "a.cpp"). */
bool find_file(const BStringList& list, const char* path, BString& found);
/*! Finds the first file entry whose leaf name is exactly `name` and gives
	its path (prefix stripped) in `found`. */
bool find_file_name(const BStringList& list, const char* name,
	BString& found);

#endif // _FILE_ENTRIES_H
