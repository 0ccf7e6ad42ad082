/*
 * Works on include paths held as one string of blank-separated entries, where double quotes group
 * an entry holding blanks. include_path_entries splits that string, and add_local_include_path
 * uses the split to append a folder only when no entry names it yet.
 */
#include "core/makefile/IncludePaths.h"

#include "core/project/RelativePath.h"

namespace {

BString
WithoutTrailingSlash(const BString& path)
{
	BString text(path);
	while (text.Length() > 1 && text.EndsWith("/"))
		text.Truncate(text.Length() - 1);
	return text;
}

} // namespace


BString
local_include_folder(const char* baseFolder, const char* headerPath)
{
	BString relative = RelativePath(baseFolder, headerPath);
	int32 slash = relative.FindLast('/');
	// Example: "src/inc/a.h" gives "src/inc"; a result without a slash gives "".
	if (slash < 0)
		return BString();
	relative.Truncate(slash);
	return WithoutTrailingSlash(relative);
}


BStringList
include_path_entries(const char* paths)
{
	BStringList entries;
	BString text(paths);
	BString word;
	bool inWord = false;
	bool quoted = false;
	for (int32 i = 0; i < text.Length(); i++) {
		char c = text[i];
		// Quotes are not kept; they only let blanks into the word, so `"my dir/" -Ifoo` gives "my
		// dir/" and "-Ifoo", and `""` gives one empty entry.
		if (c == '"') {
			quoted = !quoted;
			inWord = true;
			continue;
		}
		if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
			if (inWord)
				entries.AddItem(word);
			word.MakeEmpty();
			inWord = false;
			continue;
		}
		word += c;
		inWord = true;
	}
	if (inWord)
		entries.AddItem(word);
	return entries;
}


bool
add_local_include_path(BString& paths, const char* folder)
{
	BString wanted = WithoutTrailingSlash(BString(folder));
	if (wanted.IsEmpty())
		return false;
	BStringList entries = include_path_entries(paths.String());
	// Trailing slashes are ignored on both sides: an entry "src/inc/" matches folder "src/inc",
	// and paths stays unchanged.
	for (uint32 i = 0; i < entries.CountItems(); i++) {
		if (WithoutTrailingSlash(entries.ItemAt(i)) == wanted)
			return false;
	}
	if (!paths.IsEmpty() && !paths.EndsWith(" "))
		paths << " ";
	paths << "\"" << wanted << "/\"";
	return true;
}
