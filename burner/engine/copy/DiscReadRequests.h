/*
 * The main window's part of a disc read: the disc-copy pane asks for a
 * read with the source drive and the target file ('mccd' for CDs, 'mcdd'
 * for DVDs), and the window hands the image looper the job with the
 * command line that does it.
 */
#ifndef _DISC_READ_REQUESTS_H
#define _DISC_READ_REQUESTS_H

#include <app/Message.h>
#include <support/String.h>

/*! The image looper's job for the pane's read `request` when the
	compilation kind is `kind`: a message with the request's code and
	"command". `target` receives the file the read writes. A CD read
	(kinds 6, 10, 11) goes through cdrdao with the drive's address; a DVD
	read (kinds 12, 18) through dd from the drive's Linux device node,
	found under `sysfsRoot` (null: "/sys"). B_OK, or an error with
	`reason` (English) telling the user why nothing can be read: a kind
	that does not read this medium, no drive, no target file. */
status_t make_read_job(const BMessage& request, int32 kind, BMessage& job,
	BString& target, BString& reason, const char* sysfsRoot = nullptr);

#endif // _DISC_READ_REQUESTS_H
