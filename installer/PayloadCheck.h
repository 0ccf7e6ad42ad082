/*
 * The rules a package archive must keep before anything of it is
 * unpacked: every entry stays inside the target folder. Entries with ".."
 * or an absolute path, symbolic links whose target is absolute or leads
 * out of the target (or through another link of the archive), entries
 * that would be written through a link of the archive, and encrypted
 * entries (unzip would stop to ask for a password) are refused.
 */
#ifndef _PAYLOAD_CHECK_H
#define _PAYLOAD_CHECK_H

#include "ZipDirectory.h"

/*! B_OK when every entry keeps the rules; otherwise B_NOT_ALLOWED and a
	text naming the first entry that breaks one in `*reason`. */
status_t check_payload_entries(const std::vector<ZipEntry>& entries,
	BString* reason);

#endif // _PAYLOAD_CHECK_H
