#include "core/build/BuildOutput.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

namespace {

//! The line without make's own prefix ("make: ", "make[2]: ").
BString
WithoutMakePrefix(const char* line)
{
	BString text(line);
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


// The diagnostic keywords of the compiler; the first one in a line decides.
const char* const kErrorKeywords[] = { ": fatal error: ", ": error: " };
const char* const kWarningKeyword = ": warning: ";


//! Where a diagnostic keyword starts, its length and whether it is an
//! error; -1 when the line has none.
int32
FindDiagnostic(const BString& text, int32& length, bool& isError)
{
	int32 best = -1;
	for (const char* keyword : kErrorKeywords) {
		int32 at = text.FindFirst(keyword);
		if (at >= 0 && (best < 0 || at < best)) {
			best = at;
			length = (int32)strlen(keyword);
			isError = true;
		}
	}
	int32 at = text.FindFirst(kWarningKeyword);
	if (at >= 0 && (best < 0 || at < best)) {
		best = at;
		length = (int32)strlen(kWarningKeyword);
		isError = false;
	}
	// A tool speaking for itself: "g++: error: ...", "error: ...".
	if (best < 0) {
		if (text.StartsWith("error: ") || text.StartsWith("fatal error: ")) {
			length = text.StartsWith("error: ") ? 7 : 13;
			isError = true;
			return 0;
		}
		if (text.StartsWith("warning: ")) {
			length = 9;
			isError = false;
			return 0;
		}
	}
	return best;
}


bool
IsLinkerFailure(const BString& text)
{
	return text.FindFirst("undefined reference to") >= 0
		|| text.FindFirst("multiple definition of") >= 0
		|| text.FindFirst("cannot find -l") >= 0
		|| ((text.FindFirst("ld: ") >= 0)
			&& (text.FindFirst("cannot find ") >= 0
				|| text.FindFirst("cannot open ") >= 0));
}


//! make's own failure ("*** No rule ..."), not the "*** [target] Error"
//! lines that follow another failure.
bool
IsMakeFailure(const BString& text)
{
	int32 at = text.FindFirst("*** ");
	return at >= 0 && text.FindFirst("*** [") != at;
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


/*! Splits "file:line:column" or "file:line" or "file" into file and line
	(-1 when there is none). */
void
SplitLocation(const BString& location, BString& file, int64& line)
{
	file = location;
	line = -1;
	for (int pass = 0; pass < 2; pass++) {
		int32 colon = file.FindLast(':');
		if (colon <= 0)
			return;
		BString tail(file.String() + colon + 1);
		if (!IsNumber(tail))
			return;
		line = strtoll(tail.String(), nullptr, 10);
		file.Truncate(colon);
	}
}

} // namespace


// #pragma mark - BuildLineClassifier


BuildLineClassifier::BuildLineClassifier()
	:
	fLinkerErrorSeen(false)
{
}


BuildLineClassifier::~BuildLineClassifier()
{
}


ClassifiedLine
BuildLineClassifier::Classify(const char* line)
{
	ClassifiedLine result;
	result.text = WithoutMakePrefix(line != nullptr ? line : "");
	result.isError = false;
	result.isWarning = false;
	const BString& text = result.text;

	if (text.StartsWith("collect2: ")) {
		// The linker's closing words count only when it said nothing
		// more precise before them.
		result.isError = !fLinkerErrorSeen;
		fLinkerErrorSeen = false;
		return result;
	}
	if (IsLinkerFailure(text)) {
		result.isError = true;
		fLinkerErrorSeen = true;
		return result;
	}
	int32 length;
	bool isError;
	if (FindDiagnostic(text, length, isError) >= 0) {
		result.isError = isError;
		result.isWarning = !isError;
		return result;
	}
	result.isError = IsMakeFailure(text);
	return result;
}


// #pragma mark - ErrorLine


ErrorLine::ErrorLine(ErrorType type, const char* text)
	:
	fType(type),
	fText(text),
	fLine(-1),
	fLinker(false)
{
}


ErrorLine::~ErrorLine()
{
}


void
ErrorLine::SetBaseDir(const char* folder)
{
	fBaseDir = folder;
}


const char*
ErrorLine::FilePath() const
{
	return fPath.IsEmpty() ? nullptr : fPath.String();
}


void
ErrorLine::_SetFile(const BString& file)
{
	fFile = file;
	fPath.MakeEmpty();
	if (file.IsEmpty())
		return;
	if (file[0] != '/' && !fBaseDir.IsEmpty()) {
		fPath = fBaseDir;
		if (!fPath.EndsWith("/"))
			fPath << "/";
		fPath << file;
	} else
		fPath = file;
}


void
ErrorLine::ParseLine()
{
	fText.RemoveAll("\n");
	fText.RemoveAll("\r");
	if (fType != kErrorItem && fType != kWarningItem)
		return;
	BString text = WithoutMakePrefix(fText.String());

	if (_ParseLinker(text) || _ParseMake(text) || _ParseDiagnostic(text))
		return;

	// Nothing known: a notice, split at its first ":".
	fType = kNoticeItem;
	int32 colon = text.FindFirst(':');
	if (colon > 0) {
		fFile.SetTo(text.String(), colon);
		fPath = fFile;
		fMessage.SetTo(text.String() + colon + 1);
	} else
		fMessage = text;
}


bool
ErrorLine::_ParseDiagnostic(const BString& text)
{
	int32 length;
	bool isError;
	int32 at = FindDiagnostic(text, length, isError);
	if (at < 0)
		return false;
	fType = isError ? kErrorItem : kWarningItem;
	// The message keeps the blank that follows the keyword's colon.
	fMessage.SetTo(text.String() + at + length - 1);
	if (at > 0) {
		BString location(text.String(), at);
		BString file;
		SplitLocation(location, file, fLine);
		if (!IsToolName(file) || fLine >= 0)
			_SetFile(file);
	}
	return true;
}


bool
ErrorLine::_ParseLinker(const BString& line)
{
	BString text(line);
	if (text.StartsWith("collect2: ")) {
		fType = kLinkErrorItem;
		fLinker = true;
		int32 length;
		bool isError;
		int32 at = FindDiagnostic(text, length, isError);
		fMessage.SetTo(at >= 0 ? text.String() + at + length - 1
			: text.String() + 9);
		return true;
	}
	if (!IsLinkerFailure(text))
		return false;
	fType = kLinkErrorItem;
	fLinker = true;

	// "/usr/bin/ld: " speaks for the linker, not for a file.
	int32 ld = text.FindFirst("ld: ");
	if (ld >= 0 && text.FindFirst(':') == ld + 2)
		text.Remove(0, ld + 4);

	const char* keywords[] = { "undefined reference to",
		"multiple definition of", "cannot find", "cannot open" };
	int32 at = -1;
	for (const char* keyword : keywords) {
		int32 found = text.FindFirst(keyword);
		if (found >= 0 && (at < 0 || found < at))
			at = found;
	}
	fMessage.SetTo(text.String() + (at >= 0 ? at : 0));
	if (at > 2 && text[at - 2] == ':') {
		// "file:line: undefined ..." or "file:(.text+0x5): undefined ..."
		BString location(text.String(), at - 2);
		int32 section = location.FindFirst(":(");
		if (section > 0)
			location.Truncate(section);
		BString file;
		SplitLocation(location, file, fLine);
		if (!file.IsEmpty() && !IsToolName(file))
			_SetFile(file);
	}
	return true;
}


bool
ErrorLine::_ParseMake(const BString& text)
{
	if (!IsMakeFailure(text))
		return false;
	fType = kErrorItem;
	int32 stars = text.FindFirst("*** ");
	fMessage.SetTo(text.String() + stars + 4);

	if (stars > 0) {
		// "makefile:12: *** missing separator.  Stop."
		BString location(text.String(), stars);
		location.Trim();
		if (location.EndsWith(":"))
			location.Truncate(location.Length() - 1);
		BString file;
		SplitLocation(location, file, fLine);
		if (fLine >= 0)
			_SetFile(file);
		return true;
	}

	// "No rule to make target 'x.cpp', needed by ..." names the missing
	// file between quotes of any of make's kinds.
	int32 target = fMessage.FindFirst("target ");
	if (target >= 0) {
		const char* start = fMessage.String() + target + 7;
		const char* open = start;
		if (strncmp(open, "\xe2\x80\x98", 3) == 0)
			open += 3;
		else if (*open == '\'' || *open == '`')
			open += 1;
		else
			return true;
		const char* close = open;
		while (*close != '\0' && *close != '\''
			&& strncmp(close, "\xe2\x80\x99", 3) != 0) {
			close++;
		}
		if (*close != '\0' && close > open)
			_SetFile(BString(open, (int32)(close - open)));
	}
	return true;
}
