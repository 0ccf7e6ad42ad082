/*
 * The command lines that write, erase, format, query, checksum and read
 * back discs, built from the session. Each builder gives the arguments the
 * tool receives and the line that is run through /bin/sh and printed.
 * Every value from outside (drive address, file names) is quoted as one
 * shell word: whatever it holds, it arrives as one argument and runs
 * nothing. Plain values read as they are.
 */
#ifndef _BURN_COMMANDS_H
#define _BURN_COMMANDS_H

#include <orvane/StringList.h>
#include <support/String.h>

class SessionDetails;

//! A command: the tool's argument vector and its shell line.
struct ToolCommand {
	//! Argument 0 is the tool's name.
	Orv::Support::BStringList	arguments;
	//! The line to run and print.
	BString						line;
};

//! Whether the session's kind is burnt with cdrdao instead of cdrecord.
bool burns_with_cdrdao(const SessionDetails& session);
//! The cdrecord burn of the session's files.
ToolCommand cdrecord_burn_command(const SessionDetails& session);
//! The cdrdao burn of the session's toc file (or read-back base path).
ToolCommand cdrdao_burn_command(const SessionDetails& session);
//! The erase with the session's blank mode.
ToolCommand blank_command(const SessionDetails& session);
//! Formatting the medium in `drive`.
ToolCommand format_command(const char* drive);
//! The disc information of `drive`.
ToolCommand disc_info_command(const char* drive);
//! Loading the tray of `drive`.
ToolCommand load_tray_command(const char* drive);
//! The checksum of the file at `path`.
ToolCommand md5sum_command(const char* path);
//! Reading the disc back into the session's base folder.
ToolCommand read_back_command(const SessionDetails& session);

/*! Whether the volume holding `path` has at least `bytes` free bytes;
	false when the volume cannot be asked. */
bool is_volume_free(const char* path, int64 bytes);

/*! `path` with every run of slashes made one: "//" in a path means "/",
	so nothing else of the name is lost. */
BString collapse_slashes(const char* path);

#endif // _BURN_COMMANDS_H
