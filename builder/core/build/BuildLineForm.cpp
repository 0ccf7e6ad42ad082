#include "core/build/BuildLineForm.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct Keyword {
	const char*		text;
	BuildLineKind	kind;
};

// "fatal error: " before "error: ", which it does not begin with anyway.
const Keyword kDiagnosticKeywords[] = {
	{ "fatal error: ", kErrorLine },
	{ "error: ", kErrorLine },
	{ "warning: ", kWarningLine },
	{ "note: ", kNoticeLine }
};

// What the linker says right after a place in the code.
const char* const kLinkMessages[] = {
	"undefined reference to ", "more undefined references to ",
	"multiple definition of ", "relocation truncated to fit"
};

// make's lines that only follow a failure already reported.
const char* const kMakeFollowUps[] = {
	"*** [", "*** Waiting for unfinished jobs", "*** Deleting "
};


template<size_t count>
bool
StartsWithAny(const BString& text, const char* const (&words)[count])
{
	for (const char* word : words) {
		if (text.StartsWith(word))
			return true;
	}
	return false;
}


const Keyword*
StartingKeyword(const BString& text)
{
	for (const Keyword& keyword : kDiagnosticKeywords) {
		if (text.StartsWith(keyword.text))
			return &keyword;
	}
	return nullptr;
}


//! The message after a keyword keeps the blank that follows its colon.
BString
AfterKeyword(const BString& text, const Keyword& keyword)
{
	return BString(text.String() + strlen(keyword.text) - 1);
}


bool
IsNumber(const BString& text)
{
	if (text.IsEmpty())
		return false;
	for (int32 i = 0; i < text.Length(); i++) {
		if (!isdigit((unsigned char)text[i]))
			return false;
	}
	return true;
}


//! A prefix that names a tool, not a file: no folder and no extension.
bool
IsToolName(const BString& text)
{
	return text.FindFirst('/') < 0 && text.FindFirst('.') < 0;
}


//! "ld", "/usr/bin/ld", "ld.gold", "x86_64-linux-gnu-ld.bfd" and the like.
bool
IsLinkerProgram(const BString& head)
{
	if (head.FindFirst(' ') >= 0)
		return false;
	int32 slash = head.FindLast('/');
	BString leaf(head.String() + slash + 1);
	return leaf == "ld" || leaf.StartsWith("ld.") || leaf.EndsWith("-ld")
		|| leaf.FindFirst("-ld.") >= 0;
}


//! A source line the compiler echoes under a diagnostic: "10003 | code".
//! (Shorter line numbers are indented, and indented lines are never read.)
bool
IsEchoedSource(const BString& text)
{
	int32 i = 0;
	while (i < text.Length() && isdigit((unsigned char)text[i]))
		i++;
	return i > 0 && strncmp(text.String() + i, " |", 2) == 0;
}


/*! Splits a line after its head: the text before the first ": ", or before
	a ":" that ends the line. */
bool
SplitAtColon(const BString& text, BString& head, BString& rest)
{
	int32 at = text.FindFirst(": ");
	if (at > 0) {
		head.SetTo(text.String(), at);
		rest.SetTo(text.String() + at + 2);
		return true;
	}
	if (text.Length() > 1 && text.EndsWith(":")) {
		head.SetTo(text.String(), text.Length() - 1);
		rest.MakeEmpty();
		return true;
	}
	return false;
}


//! A head read as a place: "file", "file:line[:column]", "file:(section)".
struct Location {
	BString		file;
	int64		line;
	bool		section;

	bool IsPlace() const { return line >= 0 || section; }
};


Location
ReadLocation(const BString& head)
{
	Location location{ head, -1, false };
	BString& file = location.file;
	if (file.EndsWith(")")) {
		int32 open = file.FindLast(":(");
		if (open >= 0) {
			file.Truncate(open);
			location.section = true;
		} else if (file.StartsWith("(")) {
			file.MakeEmpty();
			location.section = true;
		}
	} else {
		// The first number is the line, a second one the column.
		for (int pass = 0; pass < 2; pass++) {
			int32 colon = file.FindLast(':');
			if (colon <= 0)
				break;
			BString tail(file.String() + colon + 1);
			if (!IsNumber(tail))
				break;
			location.line = strtoll(tail.String(), nullptr, 10);
			file.Truncate(colon);
		}
	}
	// "b.o:b.cpp" and "libx.a(y.o):y.cpp" name the object before the
	// source the linker found in it.
	int32 colon = file.FindFirst(':');
	if (colon > 0) {
		BString object(file.String(), colon);
		if (object.EndsWith(".o") || object.EndsWith(")"))
			file.Remove(0, colon + 1);
	}
	return location;
}


void
ReadMakeFailure(const BString& stars, BuildLineForm& form)
{
	if (StartsWithAny(stars, kMakeFollowUps))
		return;
	form.kind = kErrorLine;
	form.message.SetTo(stars.String() + 4);

	// "No rule to make target 'x.cpp', needed by ..." names the missing
	// file between quotes of any of make's kinds.
	int32 target = form.message.FindFirst("target ");
	if (target < 0)
		return;
	const char* open = form.message.String() + target + 7;
	if (strncmp(open, "\xe2\x80\x98", 3) == 0)
		open += 3;
	else if (*open == '\'' || *open == '`')
		open += 1;
	else
		return;
	const char* close = open;
	while (*close != '\0' && *close != '\''
		&& strncmp(close, "\xe2\x80\x99", 3) != 0) {
		close++;
	}
	if (*close != '\0' && close > open)
		form.file.SetTo(open, (int32)(close - open));
}


//! What follows "ld: ": the linker's own warnings, notes and failures.
void
ReadLinkerMessage(const BString& rest, BuildLineForm& form)
{
	form.linker = true;
	form.kind = kErrorLine;
	form.message = rest;
	if (const Keyword* keyword = StartingKeyword(rest)) {
		form.kind = keyword->kind;
		form.message = AfterKeyword(rest, *keyword);
		return;
	}
	if (rest.StartsWith("NOTE: ") || rest.StartsWith("skipping incompatible ")) {
		form.kind = kNoticeLine;
		return;
	}
	BString head, message;
	if (!SplitAtColon(rest, head, message))
		return;
	Location location = ReadLocation(head);
	if (const Keyword* keyword = StartingKeyword(message)) {
		// "a.o: warning: ...": about an object, no file to open.
		form.kind = keyword->kind;
		form.message = AfterKeyword(message, *keyword);
	} else if (message.StartsWith("in function ")
		|| message.StartsWith("In function ")) {
		form.kind = kNoticeLine;
	} else if (location.IsPlace())
		form.message = message;
	if (location.IsPlace()) {
		form.file = location.file;
		form.line = location.line;
	}
}


/*! The forms of older toolchains: "main.o(.text+0x12): undefined ..." (a
	link error), "main.o: In function ..." and a line that begins with the
	base folder (notices). */
void
ReadOlderForm(const BString& text, const char* baseFolder,
	BuildLineForm& form)
{
	int32 colon = text.FindFirst(':');
	if (colon <= 0)
		return;
	int32 objectSection = text.FindFirst(".o(");
	if (objectSection > 0 && objectSection < colon) {
		form.kind = kErrorLine;
		form.linker = true;
		form.file.SetTo(text.String(), objectSection + 2);
		form.message.SetTo(text.String() + colon + 1);
		return;
	}
	BString folder(baseFolder != nullptr ? baseFolder : "");
	if (!folder.EndsWith("/"))
		folder << "/";
	bool inBaseFolder = folder.Length() > 1 && text.StartsWith(folder.String())
		&& colon > folder.Length();
	BString location(text.String(), colon);
	if (!inBaseFolder && !location.EndsWith(".o"))
		return;
	BString rest;
	if (inBaseFolder)
		SplitAtColon(text, location, rest);
	Location place = ReadLocation(location);
	form.kind = kNoticeLine;
	form.file = place.file;
	form.line = place.line;
	form.message.SetTo(text.String() + location.Length() + 1);
}

} // namespace


BString
without_make_prefix(const char* line)
{
	BString text(line != nullptr ? line : "");
	if (text.StartsWith("make: "))
		text.Remove(0, 6);
	else if (text.StartsWith("make[")) {
		int32 close = text.FindFirst("]: ");
		if (close > 5) {
			bool digits = true;
			for (int32 i = 5; i < close; i++)
				digits = digits && isdigit((unsigned char)text[i]);
			if (digits)
				text.Remove(0, close + 3);
		}
	}
	return text;
}


BuildLineForm
read_build_line(const BString& text, const char* baseFolder)
{
	BuildLineForm form{ kPlainLine, false, false, BString(), -1, BString() };
	// Indented lines are the compiler's echo of the source, its markers
	// and the continuations of "In file included from".
	if (text.IsEmpty() || isspace((unsigned char)text[0])
		|| IsEchoedSource(text)) {
		return form;
	}
	if (text.StartsWith("*** ")) {
		ReadMakeFailure(text, form);
		return form;
	}
	if (text.StartsWith("collect2: ")) {
		BString rest(text.String() + 10);
		const Keyword* keyword = StartingKeyword(rest);
		form.kind = kErrorLine;
		form.linker = form.closing = true;
		form.message = keyword != nullptr ? AfterKeyword(rest, *keyword)
			: BString(text.String() + 9);
		return form;
	}
	// A tool that does not say its name: "error: ...".
	if (const Keyword* keyword = StartingKeyword(text)) {
		form.kind = keyword->kind;
		form.message = AfterKeyword(text, *keyword);
		return form;
	}

	BString head, rest;
	if (SplitAtColon(text, head, rest)) {
		if (IsLinkerProgram(head)) {
			ReadLinkerMessage(rest, form);
			return form;
		}
		Location location = ReadLocation(head);
		const Keyword* keyword = StartingKeyword(rest);
		if (keyword != nullptr
			&& (location.IsPlace() || head.FindFirst(' ') < 0)) {
			// At a place in a file, or a tool that says its name
			// ("g++: error: ...", "cc1plus: warning: ...").
			form.kind = keyword->kind;
			form.linker = location.section;
			form.message = AfterKeyword(rest, *keyword);
			form.line = location.line;
			if (location.IsPlace() || !IsToolName(location.file))
				form.file = location.file;
			return form;
		}
		if (location.line >= 0 && rest.StartsWith("*** ")) {
			// "makefile:12: *** missing separator.  Stop."
			ReadMakeFailure(rest, form);
			if (form.kind == kErrorLine) {
				form.file = location.file;
				form.line = location.line;
			}
			return form;
		}
		if (location.section
			|| (location.line >= 0 && StartsWithAny(rest, kLinkMessages))) {
			form.kind = kErrorLine;
			form.linker = true;
			form.file = location.file;
			form.line = location.line;
			form.message = rest;
			return form;
		}
	}
	ReadOlderForm(text, baseFolder, form);
	return form;
}
