/*
 * Unpacking a template archive into a new project's folder without ever
 * writing outside it.
 *
 * The archive is listed before anything is written: absolute names, ".."
 * components and names that lead through a file entry (the road by which
 * a symbolic link in the archive would let later entries write elsewhere)
 * refuse the archive. It is then unpacked into a private folder inside the
 * target, every symbolic link it made is checked to stay inside, and only
 * then are its entries moved into place, replacing files of the same name
 * as unzip's "-o" would.
 */
#ifndef TEMPLATE_ARCHIVE_H
#define TEMPLATE_ARCHIVE_H

#include <orvane/StringList.h>
#include <support/String.h>

#include <string>
#include <vector>

//! The unzip program the suite runs: the data folder's own, else the system's.
BString unzip_program();

/*! Unpacks `archive` into the existing folder `folder`. On success
	`_unpacked` (when given) lists every entry written, as paths relative
	to `folder`, parents before their contents. On failure nothing has been
	moved into `folder` and `_error` says why: B_BAD_DATA for a hostile or
	unreadable archive, B_NOT_ALLOWED when an entry would replace a folder,
	a symbolic link or a file of another kind, or the system's error. */
status_t unpack_template(const char* archive, const char* folder,
	Orv::Support::BStringList* _unpacked, BString* _error);

/*! The names in the folder `path`, without "." and "..", in the order
	the folder lists them. */
status_t folder_entries(const std::string& path,
	std::vector<std::string>* names);

#endif // TEMPLATE_ARCHIVE_H
