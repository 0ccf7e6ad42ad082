/*
 * Running a small shell script in a folder and keeping all it prints, for
 * the tests that read the real output of make, g++ and ld.
 */
#ifndef _SHELL_OUTPUT_H
#define _SHELL_OUTPUT_H

#include <string>
#include <vector>

struct ShellOutput {
	int							status;	// the script's exit status
	std::string					text;	// output and errors, in order

	//! The output's lines, without their line breaks.
	std::vector<std::string>	Lines() const;
};

/*! Runs `script` with /bin/sh in `folder`, with LC_ALL=C so that the tools
	print plain quotes. */
ShellOutput run_shell_in(const std::string& folder, const std::string& script);

#endif // _SHELL_OUTPUT_H
