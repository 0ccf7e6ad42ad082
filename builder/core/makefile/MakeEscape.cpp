#include "core/makefile/MakeEscape.h"

#include "core/makefile/IncludePaths.h"

#include <string.h>

namespace {

BString
Escape(const char* text, bool fileName)
{
	BString escaped;
	BString source(text);
	for (int32 i = 0; i < source.Length(); i++) {
		char c = source[i];
		switch (c) {
			case '$':
				escaped << "$$";
				break;
			case '#':
				escaped << "\\#";
				break;
			case '\r':
			case '\n':
				escaped << (fileName ? "\\ " : " ");
				break;
			case ' ':
			case '\t':
				if (fileName)
					escaped << '\\';
				escaped << c;
				break;
			default:
				escaped << c;
		}
	}
	// A backslash at the end of the line would join the next line; an
	// empty variable reference after it keeps it a plain character.
	if (escaped.EndsWith("\\"))
		escaped << "$()";
	return escaped;
}


bool
IsDirectiveLine(const BString& line, const char* word)
{
	BString trimmed(line);
	trimmed.Trim();
	int32 length = (int32)strlen(word);
	return trimmed.StartsWith(word)
		&& (trimmed.Length() == length || trimmed[length] == ' '
			|| trimmed[length] == '\t');
}

} // namespace


BString
make_escape_text(const char* text)
{
	return Escape(text != nullptr ? text : "", false);
}


BString
make_escape_file_name(const char* name)
{
	return Escape(name != nullptr ? name : "", true);
}


BString
make_path_list(const char* paths)
{
	BStringList entries = include_path_entries(paths);
	BString list;
	for (uint32 i = 0; i < entries.CountItems(); i++) {
		if (i > 0)
			list << " ";
		list << make_escape_file_name(entries.ItemAt(i).String());
	}
	return list;
}


BString
make_define_body(const char* text)
{
	BString source(text != nullptr ? text : "");
	source.ReplaceAll("\r\n", "\n");
	while (source.EndsWith("\n"))
		source.Truncate(source.Length() - 1);
	BStringList lines;
	lines.SplitString(source, "\n");
	BString body;
	for (uint32 i = 0; i < lines.CountItems(); i++) {
		BString line = lines.ItemAt(i);
		// "endef" would close the block and "define" open a nested one;
		// an empty reference in front makes them ordinary text.
		if (IsDirectiveLine(line, "endef") || IsDirectiveLine(line, "define"))
			line.Prepend("$()");
		if (i > 0)
			body << "\n";
		body << line;
	}
	return body;
}
