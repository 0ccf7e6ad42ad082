/*
 * Both classes hand a line, without make's prefix, to read_build_line and keep what it reports.
 * BuildLineClassifier carries one flag from line to line of a run. ErrorLine turns the form into a
 * type, message, line number and a file path completed with the base folder, so SetBaseDir must
 * come before ParseLine.
 */
#include "core/build/BuildOutput.h"

#include "core/build/BuildLineForm.h"

// #pragma mark - BuildLineClassifier


BuildLineClassifier::BuildLineClassifier(const char* baseFolder)
	:
	fBaseFolder(baseFolder != nullptr ? baseFolder : ""),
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
	result.text = without_make_prefix(line);
	BuildLineForm form = read_build_line(result.text, fBaseFolder.String());
	result.isError = form.kind == kErrorLine;
	result.isWarning = form.kind == kWarningLine;
	result.isNotice = form.kind == kNoticeLine;
	// Example: an "ld: ... undefined reference" error sets the flag, so the following "collect2:
	// error" line is not an error; the flag is then cleared, so a later link in the same run
	// counts again.
	if (form.closing) {
		// The linker's closing words count only when it said nothing
		// more precise before them.
		result.isError = !fLinkerErrorSeen;
		fLinkerErrorSeen = false;
	} else if (form.linker && result.isError)
		fLinkerErrorSeen = true;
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
	// With base "/p/" and "src/a.cpp" the path is "/p/src/a.cpp" with one slash between. An
	// absolute name or an empty base leaves the name as written, and an empty name leaves the path
	// empty, so FilePath gives null.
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
	// A line already typed as a link error keeps its type and is not taken apart; only its line
	// breaks go.
	if (fType == kLinkErrorItem)
		return;
	BString text = without_make_prefix(fText.String());
	BuildLineForm form = read_build_line(text, fBaseDir.String());
	fLinker = form.linker;
	fLine = form.line;
	fMessage = form.message;
	switch (form.kind) {
		case kErrorLine:
			fType = form.linker ? kLinkErrorItem : kErrorItem;
			break;
		case kWarningLine:
			fType = kWarningItem;
			break;
		case kNoticeLine:
			fType = kNoticeItem;
			break;
		case kPlainLine:
		{
			// Nothing known: a notice split at its first ":", the file
			// part taken as written.
			fType = kNoticeItem;
			int32 colon = text.FindFirst(':');
			if (colon > 0) {
				fFile.SetTo(text.String(), colon);
				fPath = fFile;
				fMessage.SetTo(text.String() + colon + 1);
			} else
				fMessage = text;
			return;
		}
	}
	_SetFile(form.file);
}
