/*
 * The header scan: which headers the sources of a project include. Each
 * file is read line by line; comments (line comments and block comments,
 * which may span lines) and string literals are skipped, and
 * every "#include" directive left in the code gives the header between its
 * angle brackets or double quotes.
 */
#ifndef _HEADER_SCAN_H
#define _HEADER_SCAN_H

#include <orvane/StringList.h>
#include <support/String.h>

using Orv::Support::BStringList;

/*! Adds to `headers` every header the text includes that is not there yet,
	in order of appearance. */
void scan_text_for_headers(const BString& text, BStringList& headers);

/*! Scans each file of `files` (full paths) in turn. A file that cannot be
	read is skipped. Gives the headers, each once. */
BStringList scan_files_for_headers(const BStringList& files);

#endif // _HEADER_SCAN_H
