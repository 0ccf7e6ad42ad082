/*
 * Private to the app kit: the programs that the platform itself stands
 * for.
 *
 * The roster ("application/x-vnd.Be-ROST") and the Tracker
 * ("application/x-vnd.Be-TRAK") always run: each program reaches them
 * through a looper of its own, made on first use. The Tracker opens what
 * it receives in a refs message with the desktop's file manager; the
 * roster refuses to restart the system (message 302), which on this
 * system is the desktop session's business.
 */
#ifndef _APP_SYSTEM_SERVICES_H
#define _APP_SYSTEM_SERVICES_H

#include <app/Messenger.h>

class BMessage;

namespace BPrivate {

extern const char* const kRosterSignature;
extern const char* const kTrackerSignature;

//! The message asking the roster to restart the system.
const uint32 kRestartSystemMessage = 302;

//! Whether `signature` names one of the platform's own programs.
bool is_service_signature(const char* signature);

/*! A messenger to the service with `signature` (in this team; any other
	team is B_NAME_NOT_FOUND). */
status_t get_service_messenger(const char* signature, team_id team,
	BMessenger* messenger);

/*! Whether `message` may go to `target`: B_NOT_ALLOWED (and a line on
	standard error) for a restart of the system sent to the roster, B_OK
	for everything else. */
status_t check_service_message(const BMessenger& target,
	const BMessage& message);

} // namespace BPrivate

#endif // _APP_SYSTEM_SERVICES_H
