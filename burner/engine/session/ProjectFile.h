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
	the file list one name by one as "file" (so no name is ever taken
	apart when the project is opened again) and, for readers that know
	only that, as the stored list "filenames" (StoredFileList.h). */
BMessage project_record(const SessionDetails& session);
/*! Saves the session as a project at `path`, atomically, and gives the
	file the project type and icon. B_OK, or the error with `error` (when
	given) saying what went wrong. */
status_t save_project(const SessionDetails& session, const char* path,
	BString* error = nullptr);
/*! Installs the project file type in the type database ("Kilnrite
	Project", opened by Kilnrite) unless it is there already. */
status_t register_project_type();
/*! Gives the file at `path` the project type and the icon drawn from
	"burn.svg", registers the type, and has the type database look at the
	file. B_OK, or the first error (the other steps are still done). */
status_t set_project_mime(const char* path);
/*! Reads the project at `path` into `out` ('mpsm' with "projectfilepath").
	A file that is no Kilnrite project is refused with B_BAD_DATA and a
	message in `error`. */
status_t open_project(const char* path, BMessage* out,
	BString* error = nullptr);
/*! Puts the values of a project record back into `session`. The files
	are the "file" names; a project that has only "filenames" gives its
	files from that stored list. */
void restore_session(const BMessage& record, SessionDetails& session);
/*! The message code that chooses the compilation kind `writeMod` when a
	project opens, or 0 for a kind a project does not reopen. */
uint32 kind_code_for(int32 writeMod);

#endif // _PROJECT_FILE_H
