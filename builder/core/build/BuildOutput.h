/*
 * Reading make's output: which lines are errors and which are warnings
 * (BuildLineClassifier), and what an error or warning line says - its
 * file, line number and message (ErrorLine).
 *
 * Recognised: compiler diagnostics ("file:line:column: error: ...",
 * "warning:", "fatal error:"), linker failures (undefined references,
 * missing libraries, "collect2: error: ..."), and make's own failures
 * ("*** No rule to make target ...", "*** missing separator") - but not the
 * "*** [target] Error 1" lines that merely follow another failure.
 */
#ifndef _BUILD_OUTPUT_H
#define _BUILD_OUTPUT_H

#include <support/String.h>

//! What an error list entry is.
enum ErrorType {
	kErrorItem = 0,
	kLinkErrorItem = 1,
	kWarningItem = 2,
	kNoticeItem = 4
};

//! One classified output line.
struct ClassifiedLine {
	BString					text;		// without make's "make: " prefix
	bool					isError;
	bool					isWarning;
};

/*! Classifies the lines of one run in order; it remembers a linker error so
	that the linker's closing "collect2: error" line does not count twice. */
class BuildLineClassifier {
public:
							BuildLineClassifier();
	virtual					~BuildLineClassifier();

	//! Classifies `line` (without its line break).
	ClassifiedLine			Classify(const char* line);

private:
	bool					fLinkerErrorSeen;
};

/*! One error, warning or notice line taken apart. A relative file name is
	completed with the base folder. */
class ErrorLine {
public:
							ErrorLine(ErrorType type, const char* text);
	virtual					~ErrorLine();

	void					SetBaseDir(const char* folder);
	//! Takes the line apart; may change the type (a linker message).
	void					ParseLine();

	ErrorType				Type() const { return fType; }
	const char*				Text() const { return fText.String(); }
	const char*				Message() const { return fMessage.String(); }
	//! The file as the line writes it.
	const char*				File() const { return fFile.String(); }
	//! The file to open, or null when the line names none.
	const char*				FilePath() const;
	//! The line number, -1 when unknown.
	int64					LineNumber() const { return fLine; }
	bool					IsLinkerMessage() const { return fLinker; }

private:
	void					_SetFile(const BString& file);
	bool					_ParseDiagnostic(const BString& text);
	bool					_ParseLinker(const BString& text);
	bool					_ParseMake(const BString& text);

	ErrorType				fType;
	BString					fText;
	BString					fMessage;
	BString					fFile;
	BString					fBaseDir;
	BString					fPath;
	int64					fLine;
	bool					fLinker;
};

#endif // _BUILD_OUTPUT_H
