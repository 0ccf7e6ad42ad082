/*
 * Kilnrite project files: the session record flattened into a message
 * record whose keys are the session's member names, of the file type
 * "application/x-kilnrite-project".
 */
#ifndef _PROJECT_FILE_H
#define _PROJECT_FILE_H

#include <app/Message.h>
#include <support/String.h>

class SessionDetails;

//! The code of the message that opens a project ('mpsm').
const uint32 kProjectOpenedMessage = 'mpsm';

/*! The project record of `session`: its options, sizes, drive and kind,
	the file list as "filenames" and, one by one, as "file" (so no name
	is ever taken apart when the project is opened again). */
BMessage project_record(const SessionDetails& session);
/*! Saves the session as a project at `path`, atomically. B_OK, or the
	error with `error` (when given) saying what went wrong. */
status_t save_project(const SessionDetails& session, const char* path,
	BString* error = nullptr);
/*! Reads the project at `path` into `out` ('mpsm' with "projectfilepath").
	A file that is no Kilnrite project is refused with B_BAD_DATA and a
	message in `error`. */
status_t open_project(const char* path, BMessage* out,
	BString* error = nullptr);
//! Puts the values of a project record back into `session`.
void restore_session(const BMessage& record, SessionDetails& session);
/*! The message code that chooses the compilation kind `writeMod` when a
	project opens, or 0 for a kind a project does not reopen. */
uint32 kind_code_for(int32 writeMod);

#endif // _PROJECT_FILE_H
