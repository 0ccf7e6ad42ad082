#include "core/makefile/MakeEscape.h"

#include "core/makefile/IncludePaths.h"

#include <string.h>

namespace {

// A backslash at the end of the line would join the next line; an empty
// variable reference after it keeps it a plain character.
BString
WithoutTrailingBackslash(BString text)
{
	if (text.EndsWith("\\"))
		text << "$()";
	return text;
}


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
	return WithoutTrailingBackslash(escaped);
}


/*! Where the reference that starts at `text[at]` ("$(" or "${") ends:
	the index of its closing bracket, or of the text's last character when
	it never closes. Brackets of the same kind nest. */
int32
ReferenceEnd(const BString& text, int32 at)
{
	char open = text[at + 1];
	char close = open == '(' ? ')' : '}';
	int32 depth = 0;
	for (int32 i = at + 1; i < text.Length(); i++) {
		if (text[i] == open)
			depth++;
		else if (text[i] == close && --depth == 0)
			return i;
	}
	return text.Length() - 1;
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
make_typed_text(const char* text)
{
	BString source(text != nullptr ? text : "");
	BString typed;
	for (int32 i = 0; i < source.Length(); i++) {
		char c = source[i];
		if (c == '$' && i + 1 < source.Length()
			&& (source[i + 1] == '(' || source[i + 1] == '{')) {
			// Inside a reference make reads "#" as a plain character.
			int32 end = ReferenceEnd(source, i);
			BString reference(source.String() + i, end + 1 - i);
			reference.ReplaceSet("\r\n", ' ');
			typed << reference;
			i = end;
		} else if (c == '$' && i + 1 < source.Length()
			&& source[i + 1] != '\r' && source[i + 1] != '\n') {
			// "$$" and one-character references such as "$@" stay whole.
			typed << c << source[++i];
		} else if (c == '\\' && i + 1 < source.Length()
			&& source[i + 1] == '#') {
			typed << "\\#";
			i++;
		} else if (c == '#')
			typed << "\\#";
		else if (c == '\r' || c == '\n')
			typed << ' ';
		else
			typed << c;
	}
	return WithoutTrailingBackslash(typed);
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
