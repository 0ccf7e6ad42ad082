/*
 * ToolRun: how both loopers start a disc tool. The command's tool is
 * looked up in the tool table (a missing tool is refused with a text that
 * names it), the line is printed to the log, and the line is run through
 * the shell ("/bin/sh" -c) with its standard output and error merged on
 * one pipe, which the caller reads through the ToolOutput it gets.
 */
#ifndef _TOOL_RUN_H
#define _TOOL_RUN_H

#include "engine/jobs/ToolOutput.h"
#include "engine/tools/ToolTable.h"

#include <support/String.h>
#include <toolkit/PipeMgr.h>

#include <memory>
#include <stdio.h>

class ToolRun {
public:
	//! Tools looked up on the environment's PATH now; log on stdout.
							ToolRun();

	/*! Starts `command`: B_OK with `output` reading the tool's merged
		output (echoing to the log when `echo` is set); otherwise the
		status, with `failReason` telling the user why (the tool is not
		installed, or it could not be started). `logFormat` prints the
		line before it runs (">> %s\n"). */
	status_t				Start(const BString& command,
								const char* logFormat, bool echo,
								std::unique_ptr<ToolOutput>& output,
								BString& failReason);
	/*! Runs `command` to its end without reading its output (only
		draining it); gives its exit status, or -1 when it could not run,
		with `failReason` set. */
	int32					RunToEnd(const BString& command,
								const char* logFormat, BString& failReason);

	//! Prints to the log (nothing when there is none).
	void					Log(const char* format, ...)
								__attribute__((format(printf, 2, 3)));

	void					SetToolTable(const ToolTable& table)
								{ fTools = table; }
	const ToolTable&		Tools() const { return fTools; }
	void					SetShell(const char* shell) { fShell = shell; }
	void					SetLog(FILE* log) { fLog = log; }
	FILE*					LogStream() const { return fLog; }

private:
	PipeMgr					fPipe;
	ToolTable				fTools;
	BString					fShell;
	FILE*					fLog;
};

#endif // _TOOL_RUN_H
