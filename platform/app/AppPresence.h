/*
 * Private to the app kit: how a running application object makes itself
 * known to the other programs, and the launch it came from.
 *
 * On start the application listens on its messaging socket, publishes its
 * running record and notes its executable in the application registry. A
 * single-launch program that finds a copy of itself already running hands
 * that copy its arguments and ends instead. A program launched with
 * messages is told how many to expect (ORVANE_LAUNCH_MESSAGES); its
 * B_READY_TO_RUN waits for them, though not forever.
 */
#ifndef _APP_APP_PRESENCE_H
#define _APP_APP_PRESENCE_H

#include <app/Message.h>
#include <app/Messenger.h>

#include <string>
#include <vector>

namespace BPrivate {

//! The environment variable that tells a launched program its messages.
extern const char* const kLaunchMessagesVariable;

//! The program's arguments as the system started it.
std::vector<std::string> program_arguments();

/*! B_ARGV_RECEIVED with `arguments` (the program first) as "argv", their
	count as "argc", and the current folder as "cwd". */
BMessage arguments_message(const std::vector<std::string>& arguments);

/*! Makes the application with `signature`, reachable through
	`messenger`, known to the other programs. Does not return when a
	single-launch copy already runs and took this start's arguments. */
void publish_application(const char* signature, const BMessenger& messenger);
//! Takes the application's running record away.
void withdraw_application();

/*! Posts B_READY_TO_RUN to the application now, or, when launch
	messages are still on their way, once they are in (or after a few
	seconds at most). */
void post_ready_to_run(const BMessenger& messenger);

} // namespace BPrivate

#endif // _APP_APP_PRESENCE_H
