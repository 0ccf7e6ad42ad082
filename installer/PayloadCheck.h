/*
 * The rules a package archive must keep before anything of it is
 * unpacked: every entry is written inside the target folder. Entries with
 * ".." or an absolute path, names with a backslash, entries that would be
 * written through a link of the archive, and encrypted entries (unzip
 * would stop to ask for a password) are refused. A link itself may point
 * anywhere: it is created, never written through.
 */
#ifndef _PAYLOAD_CHECK_H
#define _PAYLOAD_CHECK_H

#include "ZipDirectory.h"

#include <string>

/*! B_OK when every entry keeps the rules; otherwise B_NOT_ALLOWED and a
	text naming the first entry that breaks one in `*reason`. */
status_t check_payload_entries(const std::vector<ZipEntry>& entries,
	BString* reason);

//! The path an entry name unpacks to: "./a//b/" is "a/b".
std::string unpacked_entry_path(const char* name);

#endif // _PAYLOAD_CHECK_H
