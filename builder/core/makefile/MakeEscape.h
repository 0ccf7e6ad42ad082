/*
 * Writing values into a makefile. Names and plain texts come back from
 * make exactly as the user typed them: "$" doubled, "#" escaped, blanks
 * inside file names escaped so that a name stays one word. Flags, defines
 * and build steps are makefile text: their references ("$(shell ...)",
 * "$(OBJ_DIR)") are kept for make to expand. Either way line breaks never
 * split an assignment and a trailing backslash never joins the next line.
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
/*! Makefile text typed by the user (flags, defines, a one-line build
	step): "$" and references kept, a "#" outside a reference escaped so
	that it does not start a comment, line breaks -> blanks. */
BString make_typed_text(const char* text);
/*! A list of paths as typed in a path field (blank-separated, a double-
	quoted entry kept whole) as make words joined by blanks. */
BString make_path_list(const char* paths);
/*! A multi-line make text (extra build steps) as the body of a "define"
	block: lines that would end or open the block early are neutralised,
	the text itself is kept. */
BString make_define_body(const char* text);

#endif // _MAKE_ESCAPE_H
