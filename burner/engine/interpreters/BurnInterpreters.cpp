// The interpreters of the burn, erase and format jobs: what cdrecord and
// cdrdao print, turned into replies. Patterns are tested in order and the
// first one a piece contains decides. A tool that ends with a non-zero
// exit status has failed, whatever it printed before.

#include "engine/jobs/MediaLooper.h"

#include "engine/jobs/JobCodes.h"
#include "engine/interpreters/ProgressRecords.h"
#include "engine/jobs/ToolOutput.h"

#include <orvane/Locale.h>

#include <string.h>

namespace {

// The cdrdao progress text: from "Wrote" up to one character after the
// first "MB" behind it; without "MB" (the blocks line), the rest of the
// record.
BString
CopyBurnProgress(const BString& line)
{
	int32 wrote = line.FindFirst("Wrote");
	int32 megabytes = line.FindFirst("MB", wrote);
	BString progress;
	if (megabytes >= 0)
		line.CopyInto(progress, wrote, megabytes - wrote + 3);
	else
		line.CopyInto(progress, wrote, line.Length() - wrote);
	return progress;
}


// The record of `piece` that holds `pattern`: records end at carriage
// returns as well as at the line end.
BString
RecordWith(const char* piece, const char* pattern)
{
	const char* found = strstr(piece, pattern);
	if (found == nullptr)
		return BString();
	const char* start = found;
	while (start > piece && start[-1] != '\r')
		start--;
	const char* end = strpbrk(found, "\r\n");
	return end != nullptr ? BString(start, (int32)(end - start))
		: BString(start);
}


const char*
Text(const char* key)
{
	return be_locale->GetString(key);
}

} // namespace


int32
MediaLooper::HandleBurnCd(ToolOutput& output, BMessenger* replyTo)
{
	// Sentences that end a cdrecord burn in failure, with the text the user
	// sees (null: the sentence itself).
	static const struct {
		const char* pattern;
		const char* reason;
	} kFailures[] = {
		{ "No disk / Wrong disk!", "Burn Failed! No disk / Wrong disk!" },
		{ "try to blank the media first",
			"Burn Failed! Try to erase the media first" },
		{ "Drive does not support TAO recording", nullptr },
		{ "Drive does not support DAO recording", nullptr },
		{ "Drive does not support SAO recording", nullptr },
		{ "Illegal write mode for this drive", nullptr },
		{ "Cannot open next track",
			"Burn Failed! Try to erase the media first" },
		{ "no CD/DVD-Recorder or unsupported CD/DVD-Recorder found on this "
			"target", "Burn Failed! No CD/DVD-Recorder or unsupported "
			"CD/DVD-Recorder found on this target" },
		{ "Cannot send CUE sheet", "Faile to write CUE sheet!" },
		{ "Could not write Lead-in", "Faile to write CUE sheet!" },
		{ "Use -overburn option to write more than the official disk "
			"capacity.", "Burn Failed! Use -overburn option to write more "
			"than the official disk capacity" },
		{ "fifo had 0 puts and 0 gets", "Burn Failed!" },
		// A burn that broke off or could not be closed is lost.
		{ "A write error occured.", "Burn Failed! A write error occured." },
		{ "Cannot fixate disk.", "Burn Failed! Cannot fixate disk." },
	};

	// Progress nobody receives is not worth building, line after line.
	bool answering = replyTo != nullptr && replyTo->IsValid();
	ProgressRecords records;
	bool wroteAll = false;
	bool finished = false;
	char piece[ToolOutput::kMaxPiece + 1];
	while (!finished && output.ReadPiece(piece) >= 0) {
		const char* reason = nullptr;
		bool failed = false;
		for (const auto& failure : kFailures) {
			if (strstr(piece, failure.pattern) != nullptr) {
				failed = true;
				reason = failure.reason != nullptr
					? failure.reason : failure.pattern;
				break;
			}
		}
		if (failed) {
			if (strstr(piece, "No disk / Wrong disk!") != nullptr)
				_Log("ERROR: No disk / Wrong disk!\n");
			BMessage reply(kBurnFailedMessage);
			reply.AddBool("realburn", true);
			reply.AddString("failreason", Text(reason));
			_Reply(replyTo, reply);
			return -1;
		}

		// The newest whole record is shown; records run on from piece to
		// piece, so every piece is fed.
		BString record;
		if (answering)
			record = records.Feed(piece, "MB written");

		// A record cut by the piece's end is completed by the next piece,
		// which then reports it even when it holds no pattern of its own.
		if (!record.IsEmpty()) {
			BMessage reply(kBurnProgressMessage);
			reply.AddString("progress", record);
			_Reply(replyTo, reply);
		}
		if (strstr(piece, "MB written") != nullptr) {
			continue;
		} else if (strstr(piece, "Writing  time") != nullptr) {
			BMessage reply(kBurnWriteTimeMessage);
			_Reply(replyTo, reply);
			wroteAll = true;
		} else if (strstr(piece, "times full, min fill was") != nullptr) {
			_Log(":: %s\n", ToolOutput::LineText(piece).String());
			finished = true;
		} else if (strstr(piece, "Fixating...") != nullptr) {
			BMessage reply(kBurnFixatingMessage);
			_Reply(replyTo, reply);
		}
	}

	// The buffer statistics come last; the tool's exit status has the
	// final word on whether the disc is good.
	int32 exitStatus = output.ExitStatus();
	if (exitStatus == 0 && finished) {
		BMessage reply(kBurnFinishedMessage);
		_Reply(replyTo, reply);
		return 0;
	}
	if (exitStatus == 0 && wroteAll)
		return 0;

	BMessage reply(kBurnFailedMessage);
	reply.AddBool("realburn", true);
	reply.AddString("failreason", Text("Burn Failed!"));
	_Reply(replyTo, reply);
	return -1;
}


int32
MediaLooper::HandleCopyBurn(ToolOutput& output, BMessenger* replyTo)
{
	bool answering = replyTo != nullptr && replyTo->IsValid();
	ProgressRecords records;
	bool succeeded = false;
	char piece[ToolOutput::kMaxPiece + 1];
	while (!succeeded && output.ReadPiece(piece) >= 0) {
		BString record;
		if (answering)
			record = records.Feed(piece, "Wrote");

		if (strstr(piece, "Inserted disk is not empty") != nullptr) {
			BMessage reply(kBurnFailedMessage);
			reply.AddBool("realburn", true);
			reply.AddString("failreason",
				Text("Burn Failed! No disk / Wrong disk!"));
			_Reply(replyTo, reply);
			return -1;
		}
		if (strstr(piece, "ERROR") != nullptr) {
			BMessage reply(kBurnFailedMessage);
			reply.AddBool("realburn", true);
			reply.AddString("failreason", RecordWith(piece, "ERROR"));
			_Reply(replyTo, reply);
			return -1;
		}
		if (!record.IsEmpty()) {
			BMessage reply(kBurnProgressMessage);
			reply.AddString("progress", CopyBurnProgress(record));
			_Reply(replyTo, reply);
		}
		if (strstr(piece, "Wrote") != nullptr) {
			continue;
		} else if (strstr(piece, "Flushing cache...") != nullptr) {
			BMessage reply(kBurnProgressMessage);
			reply.AddString("progress", ToolOutput::LineText(piece));
			_Reply(replyTo, reply);
		} else if (strstr(piece, "Writing finished successfully") != nullptr) {
			_Log("--%s--\n", ToolOutput::LineText(piece).String());
			succeeded = true;
		} else if (strstr(piece, "Simulation finished successfully.")
				!= nullptr) {
			succeeded = true;
		}
	}

	if (succeeded && output.ExitStatus() == 0) {
		BMessage reply(kCopyBurnSucceededMessage);
		_Reply(replyTo, reply);
		return 0;
	}
	BMessage reply(kBurnFailedMessage);
	reply.AddBool("realburn", true);
	reply.AddString("failreason", Text("Burn Failed!"));
	_Reply(replyTo, reply);
	return -1;
}


int32
MediaLooper::HandleBlankCd(ToolOutput& output, BMessenger* replyTo)
{
	bool blanked = false;
	char piece[ToolOutput::kMaxPiece + 1];
	while (!blanked && output.ReadPiece(piece) >= 0) {
		const char* reason = nullptr;
		if (strstr(piece, "No disk / Wrong disk!") != nullptr)
			reason = "Erase Failed! No disk / Wrong disk!";
		else if (strstr(piece, "Cannot blank disk") != nullptr)
			reason = "Erase Falied! Cannot erase disk";
		else if (strstr(piece, "Blanking time") != nullptr)
			blanked = true;
		if (reason != nullptr) {
			BMessage reply(kBlankFailedMessage);
			reply.AddString("failreason", Text(reason));
			_Reply(replyTo, reply);
			return -1;
		}
	}

	if (blanked && output.ExitStatus() == 0) {
		BMessage reply(kBlankSucceededMessage);
		_Reply(replyTo, reply);
		return 0;
	}
	BMessage reply(kBlankFailedMessage);
	reply.AddString("failreason", Text("Erase Failed!"));
	_Reply(replyTo, reply);
	return -1;
}


int32
MediaLooper::HandleFormatDisc(ToolOutput& output, BMessenger* replyTo)
{
	BString lastLine;
	char piece[ToolOutput::kMaxPiece + 1];
	while (output.ReadPiece(piece) >= 0) {
		BString line = ToolOutput::LineText(piece);
		if (strstr(piece, "This drive or media does not support the "
				"'FORMAT media' command") != nullptr) {
			BMessage failed(kFormatFailedMessage);
			failed.AddString("failreason", line);
			_Reply(replyTo, failed);
			BMessage done(kFormatDoneMessage);
			_Reply(replyTo, done);
			return -1;
		}
		if (!line.IsEmpty())
			lastLine = line;
	}

	int32 result = 0;
	if (output.ExitStatus() != 0) {
		// The tool gave up (no drive, no medium): its last words say why.
		BMessage failed(kFormatFailedMessage);
		failed.AddString("failreason", lastLine.IsEmpty()
			? BString(Text("The disc could not be formatted.")) : lastLine);
		_Reply(replyTo, failed);
		result = -1;
	}
	BMessage done(kFormatDoneMessage);
	_Reply(replyTo, done);
	return result;
}
