/*
 * What a shell command prints, for tests that compare a real tool's output
 * with what the engine reads.
 */
#ifndef _SHELL_OUTPUT_H
#define _SHELL_OUTPUT_H

#include <testing/RunProgram.h>

#include <string>

//! What `command` prints through /bin/sh, standard output and errors on one
//! pipe as the loopers read tools.
inline std::string
ShellOutput(const std::string& command)
{
	return run_shell(command).output;
}

#endif // _SHELL_OUTPUT_H
