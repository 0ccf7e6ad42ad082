/*
 * Wraps the read end of a tool's pipe in a stdio stream that interpreters read in pieces of up to
 * kMaxPiece characters, each optionally echoed to a log. _Finish runs once, from ExitStatus() or
 * the destructor: it drains and closes the stream, then reaps the child and stores its status,
 * after which every read gives -1.
 */
#include "engine/jobs/ToolOutput.h"

#include <support/Errors.h>

#include <string.h>
#include <unistd.h>


ToolOutput::ToolOutput(int readFD, team_id team)
	:
	fStream(readFD >= 0 ? fdopen(readFD, "r") : nullptr),
	fTeam(team),
	fEcho(nullptr),
	fExitStatus(B_ERROR),
	fFinished(false)
{
	// fdopen failed, so the descriptor is closed here; otherwise fclose closes it in _Finish.
	if (fStream == nullptr && readFD >= 0)
		close(readFD);
}


ToolOutput::~ToolOutput()
{
	_Finish();
}


ssize_t
ToolOutput::ReadPiece(char* buffer)
{
	if (fFinished || fStream == nullptr)
		return -1;
	// A buffer of 254 bytes: fgets() stops after 253 characters at most.
	if (fgets_unlocked(buffer, kMaxPiece + 1, fStream) == nullptr)
		return -1;
	size_t length = strlen(buffer);
	if (fEcho != nullptr) {
		// The log may be shared with other loopers: one piece at a time.
		flockfile(fEcho);
		putc_unlocked(':', fEcho);
		fwrite_unlocked(buffer, 1, length, fEcho);
		funlockfile(fEcho);
	}
	return (ssize_t)length;
}


bool
ToolOutput::ReadPiece(BString& piece)
{
	char buffer[kMaxPiece + 1];
	ssize_t length = ReadPiece(buffer);
	if (length < 0)
		return false;
	piece.SetTo(buffer, (int32)length);
	return true;
}


int32
ToolOutput::ExitStatus()
{
	_Finish();
	return fExitStatus;
}


void
ToolOutput::_Finish()
{
	if (fFinished)
		return;
	fFinished = true;

	if (fStream != nullptr) {
		char drain[16384];
		while (fread_unlocked(drain, 1, sizeof(drain), fStream) > 0)
			;
		fclose(fStream);
		fStream = nullptr;
	}
	if (fEcho != nullptr)
		fflush(fEcho);

	if (fTeam >= 0) {
		status_t exitStatus = B_ERROR;
		status_t status = wait_for_thread(fTeam, &exitStatus);
		// A failed wait stores the wait error itself, so a negative value means the tool's status
		// could not be learnt.
		fExitStatus = status == B_OK ? exitStatus : status;
		fTeam = -1;
	}
}


BString
ToolOutput::LineText(const char* piece)
{
	int32 length = (int32)strlen(piece);
	// For example, "track 1\r\n" loses both trailing characters and gives "track 1".
	while (length > 0 && (piece[length - 1] == '\n' || piece[length - 1] == '\r'))
		length--;
	return BString(piece, length);
}
