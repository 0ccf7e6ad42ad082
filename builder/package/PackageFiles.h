/*
 * File chores of the package road: private working folders, whole-file
 * reads and removal of folder trees.
 */
#ifndef _PACKAGE_FILES_H
#define _PACKAGE_FILES_H

#include <support/SupportDefs.h>
#include <support/String.h>

#include <string>

/*! Creates a new folder only this user can enter, named `prefix` plus a
	unique suffix, in the private temporary folder ("/boot/var/tmp");
	gives its path in `*folder`. */
status_t make_private_folder(const char* prefix, BString* folder);

/*! The whole content (any bytes) of the plain file at `path` in
	`*content`; a file
	larger than `limit` bytes gives B_BAD_VALUE. */
status_t read_whole_file(const char* path, std::string* content,
	off_t limit = 64 * 1024 * 1024);

/*! Writes `content` to a new file at `path` (which must not exist) with
	`mode`; every byte is checked. */
status_t write_new_file(const char* path, const BString& content,
	mode_t mode);

//! Writes all `length` bytes to `fd`, going on after short writes.
status_t write_all(int fd, const void* data, size_t length);

//! Removes `path` with everything in it, never following links.
void remove_folder_tree(const char* path);

//! True when `path` names anything (a dangling link too).
bool path_exists(const char* path);

#endif // _PACKAGE_FILES_H
