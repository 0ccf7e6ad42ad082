/*
 * What a shell command prints, for tests that compare a real tool's output
 * with what the engine reads.
 */
#ifndef _SHELL_OUTPUT_H
#define _SHELL_OUTPUT_H

#include <stdio.h>
#include <string>

//! Runs `command` through /bin/sh; its output (stdout and stderr, on one
//! pipe as the loopers read tools).
inline std::string
ShellOutput(const std::string& command)
{
	std::string text;
	FILE* pipe = popen((command + " 2>&1").c_str(), "r");
	if (pipe == nullptr)
		return text;
	char buffer[4096];
	size_t bytes;
	while ((bytes = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
		text.append(buffer, bytes);
	pclose(pipe);
	return text;
}

#endif // _SHELL_OUTPUT_H
