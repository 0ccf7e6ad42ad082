#include "engine/commands/BurnCommands.h"

#include "engine/session/SessionDetails.h"

#include <support/ShellQuote.h>

#include <stdio.h>
#include <sys/statvfs.h>

namespace {

// Builds the argument vector and the shell line side by side. Option texts
// keep the blanks the printed lines have always had around them.
class CommandText {
public:
	//! Starts with the tool's name, printed as `lineText` when given.
	explicit CommandText(const char* tool, const char* lineText = nullptr)
	{
		fCommand.arguments.AddItem(BString(tool));
		fCommand.line = lineText != nullptr ? lineText : tool;
	}

	//! An option: `text` in the line (blanks included), trimmed as argument.
	CommandText& Option(const char* text)
	{
		fCommand.line << text;
		BString argument(text);
		argument.Trim();
		fCommand.arguments.AddItem(argument);
		return *this;
	}

	//! `prefix` + `value` as one argument, the value quoted in the line.
	CommandText& Value(const char* prefix, const char* value)
	{
		fCommand.line << prefix << Word(value);
		BString argument(prefix);
		argument.Trim();
		argument << value;
		fCommand.arguments.AddItem(argument);
		return *this;
	}

	//! `value` as an argument of its own after `separator` in the line.
	CommandText& Separate(const char* separator, const char* value)
	{
		// An empty argument still has to reach the tool.
		BString word = Word(value);
		fCommand.line << separator << (word.IsEmpty() ? "''" : word.String());
		fCommand.arguments.AddItem(BString(value));
		return *this;
	}

	const ToolCommand& Command() const { return fCommand; }

private:
	static BString Word(const char* value)
	{
		if (value == nullptr || value[0] == '\0')
			return BString();
		return shell_quote(value);
	}

	ToolCommand	fCommand;
};


const char*
DriveOf(const SessionDetails& session)
{
	return session.Drive() != nullptr ? session.Drive()->String() : "";
}


BString
SpeedOf(const SessionDetails& session)
{
	BString speed;
	speed << session.Speed();
	return speed;
}


// The files after the options: each its own argument, the first directly
// after the option text, the others after one blank.
void
AddFiles(CommandText& command, const SessionDetails& session)
{
	const Orv::Support::BStringList& files = session.Files();
	for (uint32 i = 0; i < files.CountItems(); i++) {
		BString path = collapse_slashes(files.ItemAt(i).String());
		command.Separate(i == 0 ? "" : " ", path.String());
	}
}

// cdrecord with one option for the drive `drive`.
ToolCommand
CdrecordDriveCommand(const char* option, const char* drive)
{
	CommandText command("cdrecord");
	command.Option(option);
	command.Value(" dev=", drive);
	return command.Command();
}

} // namespace


BString
collapse_slashes(const char* path)
{
	BString result;
	for (const char* c = path; c != nullptr && *c != '\0'; c++) {
		if (*c == '/' && c[1] == '/')
			continue;
		result << *c;
	}
	return result;
}


bool
burns_with_cdrdao(const SessionDetails& session)
{
	switch (session.fWriteMod) {
		case kAudioCdKind:
			return !session.fCdTextToc.IsEmpty();
		case kCopyCdKind:
		case kCdrdaoTocKind:
			return true;
		default:
			return false;
	}
}


ToolCommand
cdrecord_burn_command(const SessionDetails& session)
{
	CommandText command("cdrecord", "cdrecord ");
	command.Value(" dev=", DriveOf(session));
	command.Value(" speed=", SpeedOf(session).String());
	command.Option(" -v ");
	if (session.fEjectTray)
		command.Option(" -eject ");
	if (session.fSimulation)
		command.Option(" -dummy ");
	if (!session.fFixate)
		command.Option(" -nofix ");
	if (session.fOverburn)
		command.Option(" -overburn ");
	if (session.fMultiSession && !session.fLastSession)
		command.Option(" -multi ");

	// wodim takes a cue sheet only in disc-at-once mode.
	int32 mode = session.fWriteMod == kVideoCdKind ? kDiscAtOnce
		: session.fSessionMod;
	if (mode == kTrackAtOnce)
		command.Option(" -tao ");
	else if (mode == kSessionAtOnce)
		command.Option(" -sao ");
	else if (mode == kDiscAtOnce)
		command.Option(" -dao ");
	if (session.fCopyProtect)
		command.Option(" -scms ");

	switch (session.fWriteMod) {
		case kAudioCdKind:
		case kAudioDvdKind:
			command.Option(" -pad ");
			command.Option("-audio ");
			AddFiles(command, session);
			break;
		case kVideoCdKind:
			command.Option(" -overburn ");
			command.Value("cuefile=", session.fImagePath.String());
			break;
		default:
			AddFiles(command, session);
			break;
	}
	return command.Command();
}


ToolCommand
cdrdao_burn_command(const SessionDetails& session)
{
	CommandText command("cdrdao");
	command.Option(" write");
	command.Option(" --reload ");
	if (session.fEjectTray)
		command.Option(" --eject ");
	if (session.fSimulation)
		command.Option(" --simulate ");
	if (session.fOverburn)
		command.Option(" --overburn ");
	command.Option(" --device ");
	command.Separate("", DriveOf(session));
	command.Option(" --speed ");
	command.Separate("", SpeedOf(session).String());
	command.Option(" --driver ");
	command.Option("generic-mmc ");

	const Orv::Support::BStringList& files = session.Files();
	if (session.fWriteMod == kAudioCdKind
		|| session.fWriteMod == kCdrdaoTocKind) {
		for (uint32 i = 0; i < files.CountItems(); i++) {
			command.Separate(" ",
				collapse_slashes(files.ItemAt(i).String()).String());
		}
		return command.Command();
	}

	// The read-back base path names the toc file without its extension.
	BString toc = files.CountItems() > 0
		? collapse_slashes(files.ItemAt(0).String()) : BString();
	toc << ".toc";
	command.Separate(" ", toc.String());
	return command.Command();
}


ToolCommand
blank_command(const SessionDetails& session)
{
	static const char* kModes[] = { nullptr, " blank=fast", " blank=all",
		" blank=session", " blank=unclose" };
	CommandText command("cdrecord");
	if (session.fBlankMod >= 1 && session.fBlankMod <= 4) {
		command.Value(" dev=", DriveOf(session));
		command.Option(kModes[session.fBlankMod]);
	}
	command.Option(" -eject");
	command.Option(" -v ");
	return command.Command();
}


ToolCommand
format_command(const char* drive)
{
	return CdrecordDriveCommand(" --format ", drive);
}


ToolCommand
disc_info_command(const char* drive)
{
	return CdrecordDriveCommand(" -prcap", drive);
}


ToolCommand
load_tray_command(const char* drive)
{
	return CdrecordDriveCommand(" -load", drive);
}


ToolCommand
md5sum_command(const char* path)
{
	CommandText command("md5sum");
	command.Separate("  ", path);
	return command.Command();
}


ToolCommand
read_back_command(const SessionDetails& session)
{
	BString data = session.fBaseDir;
	data << "/" << "Kilnrite.TMP";
	BString toc = data;
	toc << ".toc";

	CommandText command("cdrdao");
	command.Option(" read-cd");
	command.Option(" --reload ");
	command.Option(" --device ");
	command.Separate("", DriveOf(session));
	command.Option(" --datafile ");
	command.Separate("", data.String());
	command.Separate(" ", toc.String());
	return command.Command();
}


bool
is_volume_free(const char* path, int64 bytes)
{
	struct statvfs info;
	if (path == nullptr || statvfs(path, &info) != 0)
		return false;
	int64 freeBytes = (int64)info.f_bavail * (int64)info.f_frsize;
	printf("freebytes:%lld (~ %lld) \n", (long long)freeBytes,
		(long long)bytes);
	return freeBytes >= bytes;
}
