/*
 * ToolOutput: the merged output of a running tool, as the job interpreters
 * read it.
 *
 * Output is read in pieces of at most 253 characters: one line, or the
 * next part of a longer one (a line ending counts as a character of the
 * piece that holds it). Carriage returns do not end a piece, so cdrecord's
 * progress records, which it separates by carriage returns, arrive several
 * to a piece. Every piece read can be echoed as ":%s" to a log stream.
 *
 * When the interpreter is done (early, on a failure, or at the end), the
 * rest of the output is still read and dropped, so the tool never dies on
 * a closed pipe; then the child is reaped and its exit status kept.
 */
#ifndef _TOOL_OUTPUT_H
#define _TOOL_OUTPUT_H

#include <kernel/OS.h>
#include <support/String.h>

#include <stdio.h>

class ToolOutput {
public:
	//! The longest piece a read gives.
	static const int32		kMaxPiece = 253;

	/*! Reads `readFD` (which it owns and closes) of the child `team`; a
		negative team means there is no child to reap. */
							ToolOutput(int readFD, team_id team);
	//! Finishes reading and reaps the child (see ExitStatus()).
							~ToolOutput();

							ToolOutput(const ToolOutput&) = delete;
	ToolOutput&				operator=(const ToolOutput&) = delete;

	//! Echo every piece read to `log` as ":%s" (null: no echo).
	void					SetEcho(FILE* log) { fEcho = log; }

	/*! The next piece of output; false at the end of the output (or once
		ExitStatus() was asked). */
	bool					ReadPiece(BString& piece);
	/*! The same into a caller's buffer of at least kMaxPiece + 1 bytes,
		without making a string; gives the piece's length, -1 at the end. */
	ssize_t					ReadPiece(char* buffer);

	/*! Reads and drops what the tool still writes, closes the stream and
		reaps the child: its exit status (128 + the signal when a signal
		ended it), or a negative status when it could not be learnt. Later
		calls give the same value. */
	int32					ExitStatus();

	//! `piece` without the line ending (and carriage returns) at its end.
	static BString			LineText(const char* piece);

private:
	void					_Finish();

	FILE*					fStream;
	team_id					fTeam;
	FILE*					fEcho;
	int32					fExitStatus;
	bool					fFinished;
};

#endif // _TOOL_OUTPUT_H
