// The interpreters of the query jobs: write speeds, disc information and
// checksums.

#include "engine/jobs/MediaLooper.h"

#include "engine/jobs/JobCodes.h"
#include "engine/jobs/ToolOutput.h"
#include "engine/drives/WriteSpeeds.h"

#include <orvane/Locale.h>

#include <ctype.h>
#include <string.h>

namespace {

// md5sum prints the hash first; a name with a backslash or a line break
// gets a "\" in front of the line.
bool
IsChecksumLine(const BString& line)
{
	const char* text = line.String();
	if (text[0] == '\\')
		text++;
	for (int i = 0; i < 32; i++) {
		if (!isxdigit((unsigned char)text[i]))
			return false;
	}
	return text[32] == ' ';
}

} // namespace


int32
MediaLooper::HandleCheckSpeed(ToolOutput& output, BMessenger* replyTo)
{
	int32 cdSpeed = 0;
	int32 dvdSpeed = 0;
	char piece[ToolOutput::kMaxPiece + 1];
	while (output.ReadPiece(piece) >= 0) {
		if (strstr(piece, "Maximum write speed:") != nullptr)
			parse_write_speeds(piece, cdSpeed, dvdSpeed);
	}

	BMessage reply(kSpeedsMessage);
	reply.AddInt32("cdspeed", cdSpeed);
	reply.AddInt32("dvdspeed", dvdSpeed);
	_Reply(replyTo, reply);
	return 0;
}


int32
MediaLooper::HandleDiscInfo(ToolOutput& output, BMessenger* replyTo)
{
	BString info;
	char piece[ToolOutput::kMaxPiece + 1];
	while (output.ReadPiece(piece) >= 0) {
		if (strstr(piece, "WARNING") == nullptr
			&& strstr(piece, "Copyright") == nullptr
			&& strstr(piece, "Using libscg version") == nullptr)
			info << piece;
	}

	BMessage reply(kDiscInfoReplyMessage);
	reply.AddString("discinfo", info);
	_Reply(replyTo, reply);
	return 0;
}


int32
MediaLooper::HandleFindMd5sum(ToolOutput& output, BMessenger* replyTo)
{
	BString lastLine;
	char piece[ToolOutput::kMaxPiece + 1];
	while (output.ReadPiece(piece) >= 0) {
		BString line = ToolOutput::LineText(piece);
		// Every complaint of md5sum starts with its name: a file that is
		// missing, a folder, unreadable or failing to read.
		if (strstr(piece, "No such file or directory") != nullptr
			|| strstr(piece, "Is a directory") != nullptr
			|| line.StartsWith("md5sum:")) {
			BMessage reply(kMd5sumFailedMessage);
			reply.AddString("failreason", line);
			_Reply(replyTo, reply);
			return -1;
		}
		lastLine = line;
	}

	// Only a checksum that md5sum really gave is ever compared.
	if (output.ExitStatus() != 0 || !IsChecksumLine(lastLine)) {
		BMessage reply(kMd5sumFailedMessage);
		reply.AddString("failreason", lastLine.IsEmpty()
			? BString(be_locale->GetString("The checksum could not be made."))
			: lastLine);
		_Reply(replyTo, reply);
		return -1;
	}
	if (lastLine.StartsWith("\\"))
		lastLine.Remove(0, 1);
	BMessage reply(kMd5sumMessage);
	reply.AddString("md5sum", lastLine);
	_Reply(replyTo, reply);
	return 0;
}
