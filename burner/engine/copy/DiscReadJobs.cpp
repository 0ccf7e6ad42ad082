#include "engine/copy/DiscReadJobs.h"

#include "engine/copy/DiscReadCodes.h"
#include "engine/jobs/ToolOutput.h"

#include <app/Message.h>
#include <orvane/Locale.h>
#include <support/ShellQuote.h>

#include <stdio.h>
#include <string.h>

namespace {

const char* const kCopyFailedText = "Failed to copy/clone the image!";


const char*
Text(const char* key)
{
	return be_locale->GetString(key);
}


void
Send(BMessenger* replyTo, BMessage& reply)
{
	if (replyTo == nullptr || !replyTo->IsValid())
		return;
	replyTo->SendMessage(&reply);
}


void
SendSucceeded(BMessenger* replyTo)
{
	BMessage reply(kCloneSucceededMessage);
	Send(replyTo, reply);
}


void
SendFailed(BMessenger* replyTo, const char* reason, bool readGoesOn = false)
{
	BMessage reply(kCloneFailedMessage);
	reply.AddString("failreason", reason);
	if (readGoesOn)
		reply.AddBool("readgoeson", true);
	Send(replyTo, reply);
}


// A relative path that starts with "-" would be read as an option.
BString
PathWord(const char* path)
{
	BString word;
	if (path != nullptr && path[0] == '-')
		word << "./";
	word << (path != nullptr ? path : "");
	return word;
}


/*! The number of records, whole and partial, of dd's "N+M records out"
	line; -1 when the line does not read so. */
long long
RecordsOut(const char* line)
{
	const char* found = strstr(line, "records out");
	if (found == nullptr)
		return -1;
	// Back up over "N+M " to the first digit of the count.
	const char* start = found;
	while (start > line && strchr("0123456789+ ", start[-1]) != nullptr)
		start--;
	long long whole = 0;
	long long partial = 0;
	if (sscanf(start, "%lld+%lld records out", &whole, &partial) != 2
		|| whole < 0 || partial < 0)
		return -1;
	return whole + partial;
}


// The reason a dd line gives for a failed read, or null when it gives none.
const char*
DvdReadFailure(const char* piece, BString& line)
{
	line = ToolOutput::LineText(piece);
	if (strstr(piece, "No media present") != nullptr
		|| strstr(piece, "No medium found") != nullptr)
		return Text("The selected drive doesn't contain any Disc!");
	if (strstr(piece, "Device media changed") != nullptr)
		return Text("Please check the drive!");
	// dd names itself in front of everything that goes wrong: a device that
	// cannot be opened, a read error part-way, a full disk.
	if (strstr(piece, "Device recalibrate error") != nullptr
		|| strstr(piece, "error reading") != nullptr
		|| strstr(piece, "Input/output error") != nullptr
		|| strstr(piece, "No space left on device") != nullptr
		|| line.StartsWith("dd:"))
		return line.String();
	return nullptr;
}

} // namespace


int32
HandleCloneDcd(ToolOutput& output, BMessenger* replyTo)
{
	bool askedForDisc = false;
	bool finished = false;
	char piece[ToolOutput::kMaxPiece + 1];
	while (!finished && output.ReadPiece(piece) >= 0) {
		BString line = ToolOutput::LineText(piece);
		if (strstr(piece, "Reading of toc and track data finished "
				"successfully") != nullptr) {
			finished = true;
		} else if (strstr(piece, "Unit not ready, still trying") != nullptr) {
			// cdrdao repeats this while it waits; the user is asked once.
			if (!askedForDisc) {
				askedForDisc = true;
				SendFailed(replyTo, Text(line.String()), true);
			}
		} else if (strstr(piece, "Unit not ready, giving up") != nullptr
			|| strstr(piece, "Inserted disk is empty") != nullptr) {
			SendFailed(replyTo, Text(line.String()));
			return -1;
		} else if (strstr(piece, "L-EC error around") != nullptr) {
			// cdrdao corrects these itself and carries on.
			continue;
		} else if (strstr(piece, "Use option '--read-raw'") != nullptr
			|| strstr(piece, "ERROR:") != nullptr) {
			// The hint about --read-raw comes after a read that stopped on
			// errors: what was read is not the disc.
			SendFailed(replyTo, Text(line.String()));
			return -1;
		}
	}

	if (finished && output.ExitStatus() == 0) {
		SendSucceeded(replyTo);
		return 0;
	}
	SendFailed(replyTo, Text(kCopyFailedText));
	return -1;
}


int32
HandleCloneDvd(ToolOutput& output, BMessenger* replyTo)
{
	BString reason;
	long long records = -1;
	char piece[ToolOutput::kMaxPiece + 1];
	while (output.ReadPiece(piece) >= 0) {
		long long count = RecordsOut(piece);
		if (count >= 0) {
			records = count;
			continue;
		}
		BString line;
		const char* failure = DvdReadFailure(piece, line);
		if (failure != nullptr && reason.IsEmpty())
			reason = failure;
	}

	// dd prints its counts even after an error, so they are weighed only
	// together with everything else it said and its exit status.
	if (output.ExitStatus() == 0 && reason.IsEmpty() && records > 0) {
		SendSucceeded(replyTo);
		return 0;
	}
	SendFailed(replyTo, reason.IsEmpty() ? Text(kCopyFailedText)
		: reason.String());
	return -1;
}


ToolCommand
cd_read_command(const char* address, const char* path)
{
	BString data = PathWord(path);
	BString toc = data;
	toc << ".toc";
	const char* device = address != nullptr ? address : "";

	ToolCommand command;
	const char* arguments[] = { "cdrdao", "read-cd", "--read-raw", "--driver",
		"generic-mmc", "--device", device, "--datafile", data.String(),
		toc.String() };
	for (const char* argument : arguments)
		command.arguments.AddItem(BString(argument));

	command.line << "cdrdao read-cd " << " --read-raw "
		<< " --driver generic-mmc " << " --device " << shell_quote(device)
		<< " --datafile " << shell_quote(data.String()) << " "
		<< shell_quote(toc.String());
	return command;
}


ToolCommand
dvd_read_command(const char* device, const char* path)
{
	BString input("if=");
	input << (device != nullptr ? device : "");
	BString result("of=");
	result << PathWord(path);

	ToolCommand command;
	command.arguments.AddItem(BString("dd"));
	command.arguments.AddItem(input);
	command.arguments.AddItem(BString("bs=1M"));
	command.arguments.AddItem(result);

	// Quoted as a whole, "if=" and "of=" stay part of their word.
	command.line << "dd " << shell_quote(input.String()) << " bs=1M "
		<< shell_quote(result.String());
	return command;
}


ToolCommand
eject_tray_command(const char* address)
{
	BString device("dev=");
	device << (address != nullptr ? address : "");

	ToolCommand command;
	command.arguments.AddItem(BString("cdrecord"));
	command.arguments.AddItem(device);
	command.arguments.AddItem(BString("-eject"));
	command.line << "cdrecord " << shell_quote(device.String()) << " -eject";
	return command;
}
