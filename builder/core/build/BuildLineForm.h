/*
 * What a line of build output says, judged by its form at the start of the
 * line, never by words it merely contains: the compiler echoes the source
 * line under each diagnostic, and a source line may hold ": error: " or
 * "undefined reference to" in a string or comment.
 *
 * Forms read:
 *	file:line[:column]: error|fatal error|warning|note: message
 *	tool: error|fatal error|warning|note: message ("g++: error: ...")
 *	.../ld: message (the linker speaking; its warnings and notes stay
 *		the linker's and name no file)
 *	file:(section+offset): message, file:line: undefined reference ...
 *		(the linker's messages about a place in the code)
 *	collect2: message (the linker's closing words)
 *	*** message, file:line: *** message (make's own failures; not the
 *		"*** [target] Error" lines that only follow another failure)
 * and the forms of older toolchains: "file.o(section): message" (a link
 * error), "file.o: message" and a line that begins with the project's
 * base folder and names a file before a ":" (notices).
 */
#ifndef _BUILD_LINE_FORM_H
#define _BUILD_LINE_FORM_H

#include <support/String.h>

enum BuildLineKind {
	kPlainLine = 0,		// progress, echoed source, context
	kErrorLine,
	kWarningLine,
	kNoticeLine			// a note, or a context line of an older form
};

struct BuildLineForm {
	BuildLineKind			kind;
	bool					linker;		// the linker's message
	bool					closing;	// collect2's closing words
	BString					file;		// as written; "" when none
	int64					line;		// -1 when unknown
	BString					message;
};

//! The line without make's own prefix ("make: ", "make[2]: ").
BString without_make_prefix(const char* line);

/*! Reads one output line (without its line break and without make's
	prefix); `baseFolder` may be empty. */
BuildLineForm read_build_line(const BString& text, const char* baseFolder);

#endif // _BUILD_LINE_FORM_H
