/*
 * Works with the entries of a project's file lists, each either a plain path or a path behind the
 * 9-character row prefix. One function builds the prefix. The others read the level and type
 * digits from it, strip it off, filter group labels out of a list, and search a list by full path
 * or by leaf name.
 */
#include "core/project/FileEntries.h"

#include <string.h>


BString
file_storage_format(int32 level, int32 type, bool expanded, const char* path)
{
	// Level 1, type 0, expanded, path "a.c" gives ":1010000:a.c".
	BString entry(":");
	entry << level << type << (expanded ? "1" : "0") << "0000:";
	entry << (path != nullptr ? path : "");
	return entry;
}


bool
has_row_prefix(const BString& entry)
{
	// Only the length and the two colons are checked; the digits in between are not.
	return entry.Length() >= kFileEntryPrefixLength && entry[0] == ':'
		&& entry[kFileEntryPrefixLength - 1] == ':';
}


int32
file_entry_type(const BString& entry)
{
	if (!has_row_prefix(entry))
		return kFileRow;
	// The type digit sits at index 2 and the level digit at index 1.
	return entry[2] - '0';
}


int32
file_entry_level(const BString& entry)
{
	if (!has_row_prefix(entry))
		return 0;
	return entry[1] - '0';
}


BString
pure_file_name(const char* entry)
{
	BString text(entry);
	if (has_row_prefix(text))
		text.Remove(0, kFileEntryPrefixLength);
	return text;
}


BStringList
pure_file_list(const BStringList& list)
{
	BStringList pure;
	for (uint32 i = 0; i < list.CountItems(); i++) {
		const BString& entry = list.ItemAt(i);
		if (file_entry_type(entry) == kGroupRow)
			continue;
		pure.AddItem(pure_file_name(entry.String()));
	}
	return pure;
}


bool
find_file(const BStringList& list, const char* path, BString& found)
{
	if (path == nullptr)
		return false;
	for (uint32 i = 0; i < list.CountItems(); i++) {
		const BString& entry = list.ItemAt(i);
		if (file_entry_type(entry) == kGroupRow)
			continue;
		// The match is exact equality on the stripped path, not a prefix match.
		if (pure_file_name(entry.String()) == path) {
			found = entry;
			return true;
		}
	}
	return false;
}


bool
find_file_name(const BStringList& list, const char* name, BString& found)
{
	if (name == nullptr || name[0] == '\0')
		return false;
	for (uint32 i = 0; i < list.CountItems(); i++) {
		const BString& entry = list.ItemAt(i);
		if (file_entry_type(entry) == kGroupRow)
			continue;
		BString path = pure_file_name(entry.String());
		int32 slash = path.FindLast('/');
		// Only the text after the last slash is compared, so an entry without a slash never
		// matches. Unlike find_file, `found` gets the stripped path.
		if (slash >= 0 && path.Length() - slash - 1 == (int32)strlen(name)
			&& strcmp(path.String() + slash + 1, name) == 0) {
			found = path;
			return true;
		}
	}
	return false;
}
