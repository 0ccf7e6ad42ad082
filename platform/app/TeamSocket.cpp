/*
 * Provides the socket plumbing that both ends of messaging between programs share: the per-team
 * socket path in the runtime folder, same-user checks on connected peers, a /proc test of whether
 * a team still lives, and timed full reads and writes built on poll(). send_team_frame ties these
 * together for a sender: it connects, checks the peer, writes the header and body, and reads back
 * one int32 status. A refused connect to a team that has ended removes that team's leftover files.
 */
#include <app/TeamSocket.h>

#include <app/RuntimeFolder.h>
#include <kernel/OS.h>
#include <support/Errors.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

//! Milliseconds left until `deadline` for poll(), -1 for none.
int
PollTimeout(bigtime_t deadline)
{
	if (deadline == B_INFINITE_TIMEOUT)
		return -1;
	bigtime_t left = deadline - system_time();
	if (left <= 0)
		return 0;
	// The result is rounded up to whole milliseconds, so a wait never ends before the deadline,
	// and it is capped at 60000. For example, 1500 µs left gives 2 ms, and an hour left gives
	// 60000 ms, after which WaitFor polls again.
	return left / 1000 > 60000 ? 60000 : (int)((left + 999) / 1000);
}


status_t
WaitFor(int fd, short events, bigtime_t deadline)
{
	while (true) {
		struct pollfd entry = { fd, events, 0 };
		int result = poll(&entry, 1, PollTimeout(deadline));
		if (result > 0)
			return B_OK;
		if (result < 0 && errno != EINTR)
			return status_from_last_errno();
		// A poll that returns 0 before the deadline (because of the cap) loops back with a fresh
		// timeout, and so does EINTR.
		if (result == 0 && deadline != B_INFINITE_TIMEOUT
			&& system_time() >= deadline)
			return B_TIMED_OUT;
	}
}

} // namespace


namespace BPrivate {


status_t
team_socket_path(team_id team, BString* path)
{
	BString folder;
	status_t status = app_runtime_folder(&folder);
	if (status != B_OK)
		return status;
	path->SetToFormat("%s/%d", folder.String(), (int)team);
	// sun_path must also hold the terminating NUL, so a path as long as the array is refused
	// rather than cut short by socket_address.
	if ((size_t)path->Length() >= sizeof(((struct sockaddr_un*)nullptr)->sun_path))
		return B_NAME_TOO_LONG;
	return B_OK;
}


struct sockaddr_un
socket_address(const BString& path)
{
	struct sockaddr_un address;
	memset(&address, 0, sizeof(address));
	address.sun_family = AF_UNIX;
	strncpy(address.sun_path, path.String(), sizeof(address.sun_path) - 1);
	return address;
}


bool
peer_user_is_allowed(uid_t peerUser, uid_t user)
{
	return peerUser == user;
}


bool
peer_is_allowed(int fd)
{
	struct ucred credentials;
	socklen_t length = sizeof(credentials);
	if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
		|| length != sizeof(credentials))
		return false;
	// The peer must run as this process's effective user; a failed getsockopt or a short answer
	// has already counted as refused.
	return peer_user_is_allowed(credentials.uid, geteuid());
}


bool
team_is_alive(team_id team)
{
	if (team <= 0)
		return false;
	char path[64];
	snprintf(path, sizeof(path), "/proc/%d/stat", (int)team);
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	char buffer[512];
	ssize_t length = read(fd, buffer, sizeof(buffer) - 1);
	close(fd);
	if (length <= 0)
		return false;
	buffer[length] = '\0';
	// "pid (name) S ...": the name may hold anything, so look after its end.
	const char* end = strrchr(buffer, ')');
	if (end == nullptr || end[1] != ' ')
		return false;
	// A zombie ('Z') or dead ('X', 'x') process counts as gone, so a program that ended but has
	// not yet been waited for is treated as ended.
	char state = end[2];
	return state != 'Z' && state != 'X' && state != 'x';
}


status_t
write_fully(int fd, const void* data, size_t size, bigtime_t deadline)
{
	const char* bytes = (const char*)data;
	while (size > 0) {
		status_t status = WaitFor(fd, POLLOUT, deadline);
		if (status != B_OK)
			return status;
		// MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of SIGPIPE; with
		// MSG_DONTWAIT, a partial write simply loops back to poll.
		ssize_t written = send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
		if (written < 0) {
			if (errno == EINTR || errno == EAGAIN)
				continue;
			return status_from_last_errno();
		}
		bytes += written;
		size -= written;
	}
	return B_OK;
}


status_t
read_fully(int fd, void* data, size_t size, bigtime_t deadline)
{
	char* bytes = (char*)data;
	while (size > 0) {
		status_t status = WaitFor(fd, POLLIN, deadline);
		if (status != B_OK)
			return status;
		ssize_t bytesRead = recv(fd, bytes, size, MSG_DONTWAIT);
		if (bytesRead < 0) {
			if (errno == EINTR || errno == EAGAIN)
				continue;
			return status_from_last_errno();
		}
		// A recv that returns 0 means the peer closed before all the bytes came, which is reported
		// like a vanished target.
		if (bytesRead == 0)
			return B_BAD_PORT_ID;
		bytes += bytesRead;
		size -= bytesRead;
	}
	return B_OK;
}


void
remove_team_leftovers(team_id team)
{
	BString path;
	if (team_socket_path(team, &path) != B_OK)
		return;
	unlink(path.String());
	// The record sits beside the socket with ".app" appended; for team 4711 these are
	// "<folder>/4711" and "<folder>/4711.app".
	path << ".app";
	unlink(path.String());
}


status_t
send_team_frame(team_id team, const TeamFrameHeader& header,
	const void* body, bigtime_t deadline, status_t* answer)
{
	BString path;
	status_t status = team_socket_path(team, &path);
	if (status != B_OK)
		return status;

	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return status_from_last_errno();
	struct sockaddr_un address = socket_address(path);
	// A listener whose backlog is full makes connect() wait; not forever.
	struct timeval connectTimeout = { 5, 0 };
	setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &connectTimeout,
		sizeof(connectTimeout));

	int result;
	do {
		result = connect(fd, (struct sockaddr*)&address, sizeof(address));
	} while (result != 0 && errno == EINTR);
	if (result != 0) {
		int error = errno;
		close(fd);
		// Only a refused connect to a team that no longer runs removes files; while the team is
		// alive, nothing is removed.
		if (error == ECONNREFUSED && !team_is_alive(team)) {
			// The team ended without taking its socket away.
			remove_team_leftovers(team);
		}
		if (error == ECONNREFUSED || error == ENOENT)
			return B_BAD_PORT_ID;
		if (error == EAGAIN || error == EINPROGRESS)
			return B_TIMED_OUT;
		return status_from_errno(error);
	}

	if (!peer_is_allowed(fd)) {
		close(fd);
		return B_NOT_ALLOWED;
	}

	status = write_fully(fd, &header, sizeof(header), deadline);
	if (status == B_OK && header.bodySize > 0)
		status = write_fully(fd, body, header.bodySize, deadline);
	int32 reply = B_ERROR;
	if (status == B_OK)
		status = read_fully(fd, &reply, sizeof(reply), deadline);
	close(fd);
	// Any failure after connecting, other than a timeout, becomes B_BAD_PORT_ID, so callers treat
	// a broken exchange like a target that is gone; *answer is set only on success.
	if (status == B_OK)
		*answer = reply;
	else if (status != B_TIMED_OUT)
		status = B_BAD_PORT_ID;
	return status;
}

} // namespace BPrivate
