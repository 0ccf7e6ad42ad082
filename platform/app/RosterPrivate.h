/*
 * Private to the app kit: finding a running program by its signature.
 *
 * This program is found through its application object, the platform's
 * own programs (roster, Tracker) through their loopers here, and other
 * programs through the records they publish (see AppRecord.h).
 */
#ifndef _APP_ROSTER_PRIVATE_H
#define _APP_ROSTER_PRIVATE_H

#include <app/Messenger.h>

namespace BPrivate {

/*! A messenger to the application looper of the running program with
	`signature` (in `team`, or any team when -1). B_BAD_VALUE for a missing
	or malformed signature, B_NAME_NOT_FOUND when no such program runs. */
status_t get_app_messenger(const char* signature, team_id team,
	BMessenger* messenger);

/*! A messenger to the application looper of another running program
	with `signature` (in `team`, or any when -1). */
status_t get_remote_app_messenger(const char* signature, team_id team,
	BMessenger* messenger);

//! Whether `signature` is a well-formed application signature.
bool is_valid_app_signature(const char* signature);

} // namespace BPrivate

#endif // _APP_ROSTER_PRIVATE_H
