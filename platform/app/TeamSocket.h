/*
 * Private to the app kit: the messaging socket of a running program and
 * the frames that travel over it.
 *
 * Every program that takes part in messaging between programs listens on
 * a Unix domain socket named by its team id in the runtime folder. A
 * sender connects, writes one frame (a fixed header, then the flattened
 * message) and reads back one status; so a connection carries exactly one
 * message. Both ends check that the other runs as the same user.
 */
#ifndef _APP_TEAM_SOCKET_H
#define _APP_TEAM_SOCKET_H

#include <support/String.h>

#include <sys/types.h>
#include <sys/un.h>

namespace BPrivate {

enum {
	TEAM_FRAME_MAGIC		= 'OTMF',
	TEAM_FRAME_DELIVER		= 1,	// a message for a looper
	TEAM_FRAME_PROBE		= 2,	// does this looper (and handler) exist?

	// Frame flags
	TEAM_FRAME_FORCE		= 0x01,	// queue even when the port is full
	TEAM_FRAME_PREFERRED	= 0x02,	// for the looper's preferred handler
	TEAM_FRAME_LAUNCH		= 0x04	// one of the messages of a launch
};

//! The largest flattened message a program accepts from another.
const uint32 kMaxTeamFrameBody = 64 * 1024 * 1024;

//! What precedes the flattened message; both ends run on this machine.
struct TeamFrameHeader {
	uint32	magic;
	uint32	kind;
	uint32	frameFlags;
	int32	looperToken;
	int32	handlerToken;
	uint32	deliveryFlags;
	int32	replyTeam;
	int32	replyLooperToken;
	int32	replyHandlerToken;
	int32	reserved;
	int64	timeout;		// how long the receiver may wait for room
	uint32	bodySize;
	uint32	reserved2;
};

/*! The socket path of `team` in the runtime folder; B_NAME_TOO_LONG when
	the path does not fit a socket address. */
status_t team_socket_path(team_id team, BString* path);

//! The address of the socket at `path` (which team_socket_path() checked).
struct sockaddr_un socket_address(const BString& path);

//! Whether a peer running as `peerUser` may talk to a program of `user`.
bool peer_user_is_allowed(uid_t peerUser, uid_t user);
//! Checks the user at the other end of a connected socket.
bool peer_is_allowed(int fd);

/*! Whether the process `team` exists and has not ended (a team that ended
	but was not yet reaped by its parent counts as gone). */
bool team_is_alive(team_id team);

/*! Writes or reads exactly `size` bytes, waiting up to `deadline` (a
	system_time(), B_INFINITE_TIMEOUT for none). */
status_t write_fully(int fd, const void* data, size_t size, bigtime_t deadline);
status_t read_fully(int fd, void* data, size_t size, bigtime_t deadline);

/*! Sends one frame to `team` and gives the status it answered in
	`*answer`. Fails with B_BAD_PORT_ID when the team has no socket or
	nobody listens there any more (a stale socket is then removed), with
	B_NOT_ALLOWED when the listener belongs to another user, and with
	B_TIMED_OUT when no answer came before `deadline`. */
status_t send_team_frame(team_id team, const TeamFrameHeader& header,
	const void* body, bigtime_t deadline, status_t* answer);

/*! Removes what a team that has gone left behind in the runtime folder:
	its socket and its application record. */
void remove_team_leftovers(team_id team);

} // namespace BPrivate

#endif // _APP_TEAM_SOCKET_H
