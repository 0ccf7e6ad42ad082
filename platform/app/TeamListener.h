/*
 * Private to the app kit: the listening end of this program's messaging
 * socket.
 *
 * It is started by the application object, and by any program the first
 * time it sends a message to another program (the answers have to find
 * their way back). Each connection is served on a thread of its own: the
 * message is read, checked, given its delivery information and queued at
 * its looper as if sent from inside the program, and the status goes back.
 * The socket is removed when the program ends normally; a socket left by a
 * program that crashed is found stale and removed by the next sender.
 */
#ifndef _APP_TEAM_LISTENER_H
#define _APP_TEAM_LISTENER_H

#include <support/SupportDefs.h>

namespace BPrivate {

/*! Starts listening unless that is done already; B_OK once the socket is
	there. Safe from any thread. */
status_t start_team_listener();

//! Whether this program listens.
bool team_listener_running();

/*! Called after a message marked as one of the messages of this program's
	launch has been queued. */
typedef void (*launch_message_hook)();
void set_launch_message_hook(launch_message_hook hook);

} // namespace BPrivate

#endif // _APP_TEAM_LISTENER_H
