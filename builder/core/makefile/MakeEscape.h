/*
 * Writing values into a makefile so that make reads back exactly what the
 * user typed: "$" doubled, "#" escaped, line breaks never splitting an
 * assignment, a trailing backslash never joining the next line, and blanks
 * inside file names escaped so that a name stays one word.
 */
#ifndef _MAKE_ESCAPE_H
#define _MAKE_ESCAPE_H

#include <orvane/StringList.h>
#include <support/String.h>

using Orv::Support::BStringList;

//! A one-line text value: "$" -> "$$", "#" -> "\#", line breaks -> blanks.
BString make_escape_text(const char* text);
//! A file name as one make word: as make_escape_text, blanks -> "\ ".
BString make_escape_file_name(const char* name);
/*! A list of paths as typed in a path field (blank-separated, a double-
	quoted entry kept whole) as make words joined by blanks. */
BString make_path_list(const char* paths);
/*! A multi-line make text (extra build steps) as the body of a "define"
	block: lines that would end or open the block early are neutralised,
	the text itself is kept. */
BString make_define_body(const char* text);

#endif // _MAKE_ESCAPE_H
