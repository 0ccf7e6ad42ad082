/*
 * Reading make's output: which lines are errors, warnings and notices
 * (BuildLineClassifier), and what such a line says - its file, line number
 * and message (ErrorLine). Both read a line by its form
 * (BuildLineForm.h): compiler diagnostics, the linker's messages, make's
 * own failures - but not the "*** [target] Error 1" lines that merely
 * follow another failure, nor the source lines the compiler echoes.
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

//! One classified output line. An error or warning counts; a notice is
//! an entry of the error list that counts as neither (a note, or a line
//! of an older linker or compiler that names a file).
struct ClassifiedLine {
	BString					text;		// without make's "make: " prefix
	bool					isError;
	bool					isWarning;
	bool					isNotice;
};

/*! Classifies the lines of one run in order; it remembers a linker error so
	that the linker's closing "collect2: error" line does not count twice. */
class BuildLineClassifier {
public:
	//! `baseFolder`: the project's folder, in which make runs.
							BuildLineClassifier(const char* baseFolder = "");
	virtual					~BuildLineClassifier();

	//! Classifies `line` (without its line break).
	ClassifiedLine			Classify(const char* line);

private:
	BString					fBaseFolder;
	bool					fLinkerErrorSeen;
};

/*! One error, warning or notice line taken apart. A relative file name is
	completed with the base folder. */
class ErrorLine {
public:
							ErrorLine(ErrorType type, const char* text);
	virtual					~ErrorLine();

	void					SetBaseDir(const char* folder);
	/*! Takes the line apart; the type follows what the line is (a linker
		message, a notice). */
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
