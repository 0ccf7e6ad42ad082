/*
 * Reading a language file (see LanguageFileFormat.txt) into a table of
 * English keys and translations. Private to the locale.
 */
#ifndef _ORV_LANGUAGE_FILE_H
#define _ORV_LANGUAGE_FILE_H

#include <support/SupportDefs.h>

#include <string>
#include <unordered_map>

namespace Orv {
namespace Locale {

typedef std::unordered_map<std::string, std::string> LanguageTable;

//! The largest language file that is read.
const size_t kLargestLanguageFile = 16 * 1024 * 1024;

/*! Reads the entries of a language file's text into `table` (which is
	emptied first). Lines that are not entries are skipped; their number goes
	to `badLines` when given. */
void parse_language_file(const std::string& text, LanguageTable& table,
	int32* badLines = nullptr);

/*! Reads the language file at `path`. B_ENTRY_NOT_FOUND when it does not
	exist, B_BAD_DATA when it is larger than kLargestLanguageFile or not a
	plain file, or the error reading it. */
status_t read_language_file(const char* path, LanguageTable& table);

} // namespace Locale
} // namespace Orv

#endif // _ORV_LANGUAGE_FILE_H
