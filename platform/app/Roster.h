/*
 * BRoster: knows the programs of the suite and the ones that run, and
 * starts them.
 *
 * Programs are found by signature in the application registry (records
 * installed with the suite, plus the ones programs leave when they run).
 * Running programs are found through the records they publish in the
 * user's runtime folder next to their messaging sockets. A launch may
 * carry messages (usually a refs message, B_REFS_RECEIVED with one
 * entry_ref "refs" per file), which reach the new program's application
 * object before ReadyToRun(), or an argument vector. A single-launch
 * program that already runs gets the messages (or the arguments) instead
 * of a second copy starting, and Launch() says B_ALREADY_RUNNING.
 *
 * A type that no program of the suite handles goes to the desktop: e-mail
 * ("text/x-email" with "mailto:" arguments) to xdg-email, files to
 * xdg-open. The Tracker ("application/x-vnd.Be-TRAK") is the desktop's
 * file manager and always runs; the roster itself
 * ("application/x-vnd.Be-ROST") always runs too and refuses to restart the
 * system.
 *
 * The roster waits for the programs it starts when they end (so none is
 * left a zombie); their teams are not for wait_for_thread().
 */
#ifndef _ROSTER_H
#define _ROSTER_H

#include <support/EntryRef.h>
#include <support/SupportDefs.h>

class BList;
class BMessage;

// Application flags: how often a program may run at once...
#define B_SINGLE_LAUNCH			(0x0)
#define B_MULTIPLE_LAUNCH		(0x1)
#define B_EXCLUSIVE_LAUNCH		(0x2)
#define B_LAUNCH_MASK			(0x3)
// ...and how it runs.
#define B_BACKGROUND_APP		(0x4)
#define B_ARGV_ONLY				(0x8)

//! What the roster knows about a running program.
struct app_info {
							app_info();

	thread_id				thread;		// its main thread
	team_id					team;
	port_id					port;		// its application looper's token
	uint32					flags;		// B_SINGLE_LAUNCH...
	entry_ref				ref;		// its executable
	char					signature[B_MIME_TYPE_LENGTH];
};

class BRoster {
public:
							BRoster();
							~BRoster();

	// Running programs
	//! Whether a program with this signature runs.
	bool					IsRunning(const char* signature) const;
	bool					IsRunning(entry_ref* executable) const;
	//! The team of a running program with this signature, or an error.
	team_id					TeamFor(const char* signature) const;
	team_id					TeamFor(entry_ref* executable) const;
	//! Information about a running program, found by signature or team.
	status_t				GetAppInfo(const char* signature,
								app_info* info) const;
	status_t				GetAppInfo(entry_ref* executable,
								app_info* info) const;
	status_t				GetRunningAppInfo(team_id team,
								app_info* info) const;

	// Finding programs
	/*! The executable of the program with this signature, or of the
		preferred program for this MIME type. */
	status_t				FindApp(const char* type, entry_ref* app) const;
	/*! The program that opens `file`: itself when it is a program of the
		suite, otherwise the preferred program of its type. */
	status_t				FindApp(entry_ref* file, entry_ref* app) const;

	// Launching. `type` is a signature or a MIME type; the messages are
	// copied. On B_OK or B_ALREADY_RUNNING, `*team` (when given) is the
	// team that got them.
	status_t				Launch(const char* type,
								BMessage* initialMessage = nullptr,
								team_id* team = nullptr) const;
	status_t				Launch(const char* type, BList* messageList,
								team_id* team = nullptr) const;
	/*! `argv` holds the arguments alone; the program itself is put before
		them. */
	status_t				Launch(const char* type, int argc,
								const char* const* argv,
								team_id* team = nullptr) const;
	/*! Opens `ref`: a program is started, a folder goes to the Tracker,
		any other file to the program for its type, with the file in a refs
		message (after `initialMessage`, when given) or, with argv, as the
		last argument. */
	status_t				Launch(const entry_ref* ref,
								const BMessage* initialMessage = nullptr,
								team_id* team = nullptr) const;
	status_t				Launch(const entry_ref* ref,
								const BList* messageList,
								team_id* team = nullptr) const;
	status_t				Launch(const entry_ref* ref, int argc,
								const char* const* argv,
								team_id* team = nullptr) const;
};

//! The program's roster.
extern const BRoster* be_roster;

#endif // _ROSTER_H
