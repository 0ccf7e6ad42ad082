/*
 * The shell command lines of a build: make with its folder and makefile,
 * every name quoted so that it is one word whatever it holds.
 */
#ifndef _MAKE_COMMAND_H
#define _MAKE_COMMAND_H

#include <support/String.h>

/*! "make --directory=<folder>" with " -f <makefile>" when a makefile other
	than "makefile" is named; with `cleanFirst` the same command with
	"clean" runs before it. */
BString make_build_command(const char* folder, const char* makefile,
	bool cleanFirst);
//! "make clean --directory=<folder>" with the makefile as above.
BString make_clean_command(const char* folder, const char* makefile);
/*! In internal mode the user's "/boot/home/.profile", when it is a plain
	file, is read first: the command with ". <profile> ; " in front.
	Otherwise the command unchanged. */
BString with_profile(const BString& command, bool internalMode);
/*! The command a terminal runs for "Run in Terminal": the program, then
	waiting for Return so that the window stays open. */
BString terminal_run_command(const char* program);

/*! The built program of a project: base folder, target folder (relative
	to the base unless absolute, "." when empty) and the project's name,
	with "." and ".." resolved. "" when the name cannot be a file name. */
BString app_binary_path(const char* baseFolder, const char* targetFolder,
	const char* name);

#endif // _MAKE_COMMAND_H
