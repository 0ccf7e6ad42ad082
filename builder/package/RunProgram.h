/*
 * Running a helper program of the package road (zip, unzip, copyattr, a
 * package script) to its end. The program's output goes to this program's
 * standard output, or to `outputFD` when one is given.
 */
#ifndef _RUN_PROGRAM_H
#define _RUN_PROGRAM_H

#include <support/SupportDefs.h>
#include <support/String.h>

/*! Starts argv[0] (looked up on PATH without a slash) with `argc`
	arguments and `environ` (null: this program's), waits for it and gives
	its exit status in `*exitStatus`. B_OK when it ran, else the error of
	starting it. */
status_t run_program(int32 argc, const char* const* argv,
	const char* const* environ, int32* exitStatus, int outputFD = -1);

/*! Prints ">> " + `commandLine` and runs it through "/bin/sh -c"; every
	word in it must already be quoted (ShellQuote.h). Gives B_OK when the
	command ran and ended with status 0, B_ERROR when it ended with
	another status (in `*exitStatus` when given), else the error of
	starting the shell. */
status_t run_shell_line(const BString& commandLine, int32* exitStatus = nullptr);

#endif // _RUN_PROGRAM_H
