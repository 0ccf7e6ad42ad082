/*
 * Private to the app kit: the application registry and the records of
 * running programs.
 *
 * A registry record tells where the program with a signature lives and
 * how it launches. Records installed with the suite lie in
 * "/boot/beos/etc/apps"; a program that runs leaves its own in
 * "/boot/home/config/apps" (where it wins while its executable exists).
 * Each is a small text file named after the signature, one "key value"
 * line per item:
 *
 *   signature application/x-vnd.Bw-Kilnrite
 *   path /boot/beos/apps/Kilnrite
 *   flags single-launch
 *   name Kilnrite
 *
 * "flags" takes single-launch, multiple-launch (the default),
 * exclusive-launch, background and argv-only, separated by blanks; a path
 * inside "/boot" goes through the "/boot" mapping. A running program's
 * record in the runtime folder has the same form plus "team" and "looper".
 */
#ifndef _APP_APP_RECORD_H
#define _APP_APP_RECORD_H

#include <support/String.h>

namespace BPrivate {

struct AppRecord {
							AppRecord();

	BString					signature;
	BString					path;		// the executable
	BString					name;
	uint32					flags;		// B_SINGLE_LAUNCH...
	team_id					team;		// running records only
	int32					looperToken;	// running records only
};

/*! Reads a record's text; B_BAD_DATA without a valid signature. Unknown
	keys are ignored, so later versions may add some. */
status_t parse_app_record(const char* text, AppRecord* record);
//! The text of a record (team and looper only when `running`).
BString format_app_record(const AppRecord& record, bool running);

/*! The file name of the record of `signature`: the signature in lower
	case with everything but letters, digits, '-', '_' and '+' written as
	"%XX", so no signature can name another folder. */
BString app_record_file_name(const char* signature);

//! The registry folders: what the suite installed, and the user's own.
BString installed_app_registry_folder();
BString user_app_registry_folder();

/*! The registry record of `signature` (case does not matter):
	B_LAUNCH_FAILED_APP_NOT_FOUND when there is none. */
status_t find_registered_app(const char* signature, AppRecord* record);
/*! The registry record of the program at `path`, found by its
	executable. */
status_t find_registered_app_by_path(const char* path, AppRecord* record);
//! Writes `record` into the user's registry (atomically).
status_t register_app(const AppRecord& record);

// Running programs
/*! Publishes the running record of this program (after its socket
	listens); the record is how the others find it by signature. */
status_t publish_running_app(const AppRecord& record);
//! Takes this program's running record away.
void withdraw_running_app();
/*! A running program with `signature` (case does not matter) in `team`,
	or in any team when `team` is -1; records of ended programs are
	removed on the way. B_NAME_NOT_FOUND when none runs. */
status_t find_running_app(const char* signature, team_id team,
	AppRecord* record);
//! The running program of `team`.
status_t get_running_app(team_id team, AppRecord* record);
//! A running program whose executable is `path`.
status_t find_running_app_by_path(const char* path, AppRecord* record);

} // namespace BPrivate

#endif // _APP_APP_RECORD_H
