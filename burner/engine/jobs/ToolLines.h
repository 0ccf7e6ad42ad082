/*
 * Running one tool with an argument vector (no shell, so no word of it is
 * ever read as shell syntax) and reading its merged output line by line.
 * Lines end at "\n" or "\r" (progress meters rewrite one line with "\r").
 */
#ifndef _TOOL_LINES_H
#define _TOOL_LINES_H

#include <support/String.h>

#include <functional>
#include <vector>

/*! Runs `argv` (the program looked up on PATH) and calls `line` for each
	non-empty output line until it returns false; the tool always runs to
	its end. B_OK with the tool's exit status in `*exitStatus`, or the
	status of a tool that could not be started. */
status_t					run_tool_lines(const std::vector<BString>& argv,
								const std::function<bool(const char*)>& line,
								int32* exitStatus);

#endif // _TOOL_LINES_H
