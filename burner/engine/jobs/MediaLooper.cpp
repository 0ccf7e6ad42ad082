/*
 * Runs disc tools one at a time on the looper thread and turns their output into reply messages.
 * Requests are unpacked in MessageReceived and passed to ExecuteCommand. ExecuteCommand starts the
 * tool through fRun and gives its output to the interpreter that the selector picks from a fixed
 * table. If a tool fails to start, _ReplyFailure answers in the form each request type expects.
 * Drive scans refill fDrives and then query each drive, and every public entry point locks the
 * looper first.
 */
#include "engine/jobs/MediaLooper.h"

#include "engine/drives/Drive.h"
#include "engine/jobs/FileCopyJob.h"
#include "engine/jobs/JobCodes.h"
#include "engine/jobs/ToolOutput.h"

#include <orvane/Locale.h>
#include <support/Autolock.h>
#include <support/Errors.h>
#include <support/ShellQuote.h>

#include <stdarg.h>



MediaLooper::MediaLooper()
	:
	BLooper("makelooper", 10, 100),
	fPrompt(nullptr)
{
}


MediaLooper::~MediaLooper()
{
	_ClearDrives();
}


void
MediaLooper::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kBurnCdMessage:
		{
			const char* command = "";
			message->FindString("burncommand", &command);
			BMessenger replyTo;
			message->FindMessenger("messenger", &replyTo);
			BString line(command);
			// Reads the same fields as _RunRequest but goes through BurnCd, which takes references
			// rather than pointers.
			BurnCd(line, replyTo);
			break;
		}
		case kCopyBurnMessage:
			_RunRequest(message, "burncommand", kCopyBurnSelector);
			break;
		case kBlankCdMessage:
			_RunRequest(message, "blankcommand", kBlankCdSelector);
			break;
		case kDiscInfoMessage:
			_RunRequest(message, "command", kDiscInfoSelector);
			break;
		case kFormatDiscMessage:
			_RunRequest(message, "command", kFormatDiscSelector);
			break;
		case kFindMd5sumMessage:
			_RunRequest(message, "command", kFindMd5sumSelector);
			break;
		case kCheckSpeedMessage:
			_CheckSpeed(message);
			break;
		case kCopyFileMessage:
			_CopyFile(message);
			break;
		default:
			BLooper::MessageReceived(message);
			break;
	}
}


void
MediaLooper::_RunRequest(BMessage* message, const char* commandField,
	int selector)
{
	const char* command = "";
	message->FindString(commandField, &command);
	// Without a messenger the job still runs; its replies go nowhere.
	BMessenger replyTo;
	message->FindMessenger("messenger", &replyTo);
	BString line(command);
	ExecuteCommand(&line, selector, &replyTo);
}


void
MediaLooper::_CheckSpeed(BMessage* message)
{
	const char* drive = "";
	message->FindString("drivename", &drive);
	BMessenger replyTo;
	message->FindMessenger("messenger", &replyTo);

	// The address comes from outside: quoted, it stays one word and runs
	// nothing. A plain address such as 0,1,0 reads as it is.
	BString command("cdrecord ");
	// For drivename "0,1,0" this builds "cdrecord  dev=" plus the quoted address and " -prcap".
	// With an empty name, nothing follows dev=.
	command << " dev=";
	if (drive[0] != '\0')
		command << shell_quote(drive);
	command << " -prcap";
	ExecuteCommand(&command, kCheckSpeedSelector, &replyTo);
}


void
MediaLooper::_CopyFile(BMessage* message)
{
	BMessenger replyTo;
	message->FindMessenger("messenger", &replyTo);
	// The copy runs on this thread; if the prompt asks a question, the looper waits for the answer
	// before it replies.
	FileCopyJob job(fPrompt);
	BMessage reply = job.Run(*message);
	_Reply(&replyTo, reply);
}


const MediaLooper::InterpreterEntry*
MediaLooper::_InterpreterFor(int selector)
{
	// The scan and the queries that build texts do not echo what they read.
	static const InterpreterEntry kInterpreters[] = {
		{ kDrivesListSelector, &MediaLooper::SetDrivesList, false },
		{ kDriveDetailsSelector, &MediaLooper::SetDriveDetails, true },
		{ kBurnCdSelector, &MediaLooper::HandleBurnCd, true },
		{ kBlankCdSelector, &MediaLooper::HandleBlankCd, true },
		{ kCheckSpeedSelector, &MediaLooper::HandleCheckSpeed, false },
		{ kDiscInfoSelector, &MediaLooper::HandleDiscInfo, false },
		{ kFormatDiscSelector, &MediaLooper::HandleFormatDisc, true },
		{ kFindMd5sumSelector, &MediaLooper::HandleFindMd5sum, true },
		{ kCopyBurnSelector, &MediaLooper::HandleCopyBurn, true },
	};
	// An unknown selector gives null, so ExecuteCommand starts the tool without echo, interprets
	// nothing and returns 0.
	for (const InterpreterEntry& entry : kInterpreters) {
		if (entry.selector == selector)
			return &entry;
	}
	return nullptr;
}


int32
MediaLooper::ExecuteCommand(BString* command, int selector,
	BMessenger* replyTo)
{
	// Holding the lock for the whole run keeps scans called from other threads from overlapping a
	// job.
	BAutolock lock(this);

	BString line = command != nullptr ? *command : BString();
	const InterpreterEntry* entry = _InterpreterFor(selector);
	std::unique_ptr<ToolOutput> output;
	BString reason;
	// If the tool fails to start, reason holds the text, and the requester gets the failure reply
	// for this selector.
	if (fRun.Start(line, ">> %s\n", entry != nullptr && entry->echo, output,
			reason) != B_OK) {
		_ReplyFailure(selector, reason.String(), replyTo);
		return -1;
	}

	int32 result = 0;
	if (entry != nullptr)
		result = (this->*entry->interpreter)(*output, replyTo);
	// Whatever the interpreter decided, the tool runs to its end and is
	// reaped before the next job starts.
	output->ExitStatus();
	return result < 0 ? -1 : 0;
}


int32
MediaLooper::BurnCd(BString& command, BMessenger& replyTo)
{
	// The interpreter gets a local copy of the messenger, not the caller's object.
	BMessenger copy(replyTo);
	return ExecuteCommand(&command, kBurnCdSelector, &copy);
}


void
MediaLooper::CheckAllDrives()
{
	// FindDriveDetails queries only the drives that FindDrives has just listed, so the order
	// matters.
	FindDrives();
	FindDriveDetails();
}


void
MediaLooper::FindDrives()
{
	BAutolock lock(this);
	// The previous scan's drives are dropped before SetDrivesList refills them. The scan has no
	// messenger, so its failures go unanswered.
	_ClearDrives();
	BString command("cdrecord -scanbus");
	ExecuteCommand(&command, kDrivesListSelector, nullptr);
}


int32
MediaLooper::FindDriveDetails()
{
	BAutolock lock(this);
	// Returns -1 only when the scan found no drive; otherwise 0, whatever each query gave.
	if (fDrives.CountItems() == 0)
		return -1;
	for (uint32 i = 0; i < fDrives.CountItems(); i++) {
		BString command("cdrecord ");
		command << " dev=" << shell_quote(fDrives.ItemAt(i).String())
			<< " -prcap";
		ExecuteCommand(&command, kDriveDetailsSelector, nullptr);
	}
	return 0;
}


void
MediaLooper::SetPrompt(JobPrompt* prompt)
{
	BAutolock lock(this);
	// The pointer is stored, not owned; null is allowed, and then copy jobs refuse to overwrite.
	fPrompt = prompt;
}


void
MediaLooper::SetLog(FILE* log)
{
	BAutolock lock(this);
	fRun.SetLog(log);
}


void
MediaLooper::SetToolTable(const ToolTable& table)
{
	BAutolock lock(this);
	fRun.SetToolTable(table);
}


void
MediaLooper::SetShell(const char* shell)
{
	BAutolock lock(this);
	fRun.SetShell(shell);
}


void
MediaLooper::_ReplyFailure(int selector, const char* reason,
	BMessenger* replyTo)
{
	switch (selector) {
		case kBurnCdSelector:
		case kCopyBurnSelector:
		{
			BMessage reply(kBurnFailedMessage);
			reply.AddString("failreason", reason);
			// Both burn kinds fail with the same message, marked as coming from a real burn.
			reply.AddBool("realburn", true);
			_Reply(replyTo, reply);
			break;
		}
		case kBlankCdSelector:
		{
			BMessage reply(kBlankFailedMessage);
			reply.AddString("failreason", reason);
			_Reply(replyTo, reply);
			break;
		}
		case kCheckSpeedSelector:
		{
			// No speeds known: the slider keeps its range, the window can
			// tell the user why.
			BMessage reply(kSpeedsMessage);
			reply.AddInt32("cdspeed", 0);
			reply.AddInt32("dvdspeed", 0);
			reply.AddString("failreason", reason);
			_Reply(replyTo, reply);
			break;
		}
		case kDiscInfoSelector:
		{
			BMessage reply(kDiscInfoReplyMessage);
			// The reason is also put in "discinfo", so a reader of that field alone still sees why
			// there is no information.
			reply.AddString("discinfo", reason);
			reply.AddString("failreason", reason);
			_Reply(replyTo, reply);
			break;
		}
		case kFormatDiscSelector:
		{
			BMessage failed(kFormatFailedMessage);
			failed.AddString("failreason", reason);
			_Reply(replyTo, failed);
			// The failure is sent first, then the done message, so the format job is still
			// reported as ended.
			BMessage done(kFormatDoneMessage);
			_Reply(replyTo, done);
			break;
		}
		case kFindMd5sumSelector:
		{
			BMessage reply(kMd5sumFailedMessage);
			reply.AddString("failreason", reason);
			_Reply(replyTo, reply);
			break;
		}
		default:
			// The drive scan runs synchronously and has nobody to answer.
			break;
	}
}


void
MediaLooper::_Reply(BMessenger* replyTo, BMessage& reply)
{
	// A reply to a null or invalid messenger, as from the drive scan, is dropped.
	if (replyTo == nullptr || !replyTo->IsValid())
		return;
	replyTo->SendMessage(&reply);
}


void
MediaLooper::_Log(const char* format, ...)
{
	FILE* log = fRun.LogStream();
	// Logging is off while fRun has no stream; each message is flushed at once.
	if (log == nullptr)
		return;
	va_list args;
	va_start(args, format);
	vfprintf(log, format, args);
	va_end(args);
	fflush(log);
}


void
MediaLooper::_ClearDrives()
{
	for (int32 i = 0; i < fDriveDetails.CountItems(); i++)
		delete static_cast<Drive*>(fDriveDetails.ItemAt(i));
	fDriveDetails.MakeEmpty();
	fDrives.MakeEmpty();
}
