/*
 * Reading a disc into a file: the command lines (cdrdao for CDs, dd for
 * DVDs) and the interpreters of the image looper that tell whether the
 * read gave a whole image.
 *
 * The interpreters send their results (DiscReadCodes.h) synchronously to
 * the requester and give 0 when the file holds the disc, -1 otherwise. As
 * with every job, the runner echoes what they read (ToolOutput::SetEcho)
 * and reaps the tool afterwards.
 */
#ifndef _DISC_READ_JOBS_H
#define _DISC_READ_JOBS_H

#include "engine/commands/BurnCommands.h"

#include <app/Messenger.h>
#include <support/String.h>

class ToolOutput;

/*! Reads cdrdao's "read-cd" output. Success is cdrdao's own "Reading of toc
	and track data finished successfully" and a clean exit; "ERROR:", a
	unit that gives up, an empty disc, an aborted read or output that ends
	without the success line fail. The first "Unit not ready, still trying"
	asks for a disc while the read goes on. */
int32 HandleCloneDcd(ToolOutput& output, BMessenger* replyTo);

/*! Reads dd's output. Success is a "records out" count above zero, a clean
	exit and no error reported on the way ("error reading", an input or
	output error, a full disk, no medium); anything else fails. */
int32 HandleCloneDvd(ToolOutput& output, BMessenger* replyTo);

/*! cdrdao reading the CD in the drive at `address` into the data file
	`path` and its table of contents `path` + ".toc". */
ToolCommand cd_read_command(const char* address, const char* path);

/*! dd copying the device node `device` (such as "/dev/sr0") into `path`
	in blocks of one mebibyte. */
ToolCommand dvd_read_command(const char* device, const char* path);

/*! cdrecord opening the tray of the drive at `address`; ejecting the
	source disc also ends a read that runs from it. */
ToolCommand eject_tray_command(const char* address);

#endif // _DISC_READ_JOBS_H
