#include "core/makefile/HeaderScan.h"

#include <ctype.h>
#include <string.h>

namespace {

/*! The code of one line with its comments removed; `inComment` carries an
	open block comment from line to line. Characters inside string and
	character literals are kept but never start a comment. */
BString
CodeOfLine(const char* line, int32 length, bool& inComment)
{
	BString code;
	char quote = 0;
	for (int32 i = 0; i < length; i++) {
		char c = line[i];
		char next = i + 1 < length ? line[i + 1] : '\0';
		if (inComment) {
			if (c == '*' && next == '/') {
				inComment = false;
				i++;
				// A comment separates tokens like a blank.
				code += ' ';
			}
			continue;
		}
		if (quote != 0) {
			code += c;
			if (c == '\\' && next != '\0') {
				code += next;
				i++;
			} else if (c == quote)
				quote = 0;
			continue;
		}
		if (c == '/' && next == '/')
			break;
		if (c == '/' && next == '*') {
			inComment = true;
			i++;
			continue;
		}
		if (c == '"' || c == '\'')
			quote = c;
		code += c;
	}
	return code;
}


//! The header an include directive names, or "" when `code` is none.
BString
IncludedHeader(const BString& code)
{
	const char* text = code.String();
	while (isspace((unsigned char)*text))
		text++;
	if (*text != '#')
		return BString();
	text++;
	while (isspace((unsigned char)*text))
		text++;
	if (strncmp(text, "include", 7) != 0)
		return BString();
	text += 7;
	while (isspace((unsigned char)*text))
		text++;
	char close;
	if (*text == '<')
		close = '>';
	else if (*text == '"')
		close = '"';
	else
		return BString();
	const char* end = strchr(text + 1, close);
	if (end == nullptr || end == text + 1)
		return BString();
	return BString(text + 1, (int32)(end - text - 1));
}

} // namespace


void
scan_text_for_headers(const BString& text, BStringList& headers)
{
	bool inComment = false;
	const char* start = text.String();
	const char* end = start + text.Length();
	while (start < end) {
		const char* lineEnd = (const char*)memchr(start, '\n', end - start);
		if (lineEnd == nullptr)
			lineEnd = end;
		BString code = CodeOfLine(start, (int32)(lineEnd - start), inComment);
		BString header = IncludedHeader(code);
		if (!header.IsEmpty() && !headers.HasItem(header))
			headers.AddItem(header);
		start = lineEnd + 1;
	}
}


BStringList
scan_files_for_headers(const BStringList& files)
{
	BStringList headers;
	for (uint32 i = 0; i < files.CountItems(); i++) {
		BString text;
		if (text.LoadFromFile(files.ItemAt(i).String()) != B_OK)
			continue;
		scan_text_for_headers(text, headers);
	}
	return headers;
}
