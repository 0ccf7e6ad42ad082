/*
 * Runs the receiving side of messaging between programs: start_team_listener binds a Unix stream
 * socket at this team's path in the runtime folder, and a detached thread accepts connections on
 * it. Each connection from the same user is served on a detached thread of its own, which reads
 * one frame header and then either answers a probe for a looper or reads the flattened body,
 * rebuilds the message with its target, reply address and flags, and queues it with
 * deliver_message. The status goes back as one int32. The listener state is guarded by
 * sListenerLock and tied to the process id.
 */
#include <app/TeamListener.h>

#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/MessageSending.h>
#include <app/TeamSocket.h>
#include <kernel/OS.h>
#include <support/Errors.h>

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>
#include <pthread.h>

namespace BPrivate {

namespace {

// How long a connected sender may take to write its frame.
const bigtime_t kFrameReadTimeout = 10000000;

std::mutex sListenerLock;
int sListenerFD = -1;
team_id sListenerTeam = -1;
BString sSocketPath;
std::atomic<launch_message_hook> sLaunchHook{nullptr};


void
RemoveSocketAtExit()
{
	// Only the program that made the socket takes it away (not a child
	// that forked and exits).
	if (sListenerTeam == getpid() && !sSocketPath.IsEmpty())
		unlink(sSocketPath.String());
}


status_t
Probe(const TeamFrameHeader& header)
{
	BMessenger target;
	// With TEAM_FRAME_PREFERRED the handler token in the header is ignored and the looper's
	// preferred handler is checked instead; B_BAD_PORT_ID tells the sender that no such target
	// lives here.
	MessageDelivery::SetMessengerData(&target, current_team(),
		header.looperToken,
		(header.frameFlags & TEAM_FRAME_PREFERRED) != 0
			? B_PREFERRED_TOKEN : header.handlerToken);
	return target.IsValid() ? B_OK : B_BAD_PORT_ID;
}


status_t
Deliver(const TeamFrameHeader& header, const char* body)
{
	BMessage* message = new (std::nothrow) BMessage;
	if (message == nullptr)
		return B_NO_MEMORY;
	status_t status = message->Unflatten(body, header.bodySize);
	if (status != B_OK) {
		delete message;
		return status;
	}

	bool preferred = (header.frameFlags & TEAM_FRAME_PREFERRED) != 0;
	MessageDelivery::SetTarget(message,
		preferred ? B_NULL_TOKEN : header.handlerToken, preferred);
	BMessenger replyTo;
	MessageDelivery::SetMessengerData(&replyTo, header.replyTeam,
		header.replyLooperToken, header.replyHandlerToken);
	MessageDelivery::SetReplyTo(message, replyTo);
	// Only the flags that describe the message travel; an original it
	// answered stays with the sender.
	uint32 flags = header.deliveryFlags & (MESSAGE_WAS_DELIVERED
		| MESSAGE_IS_REPLY | MESSAGE_REPLY_REQUIRED | MESSAGE_WAS_DROPPED);
	MessageDelivery::SetFlags(message, flags | MESSAGE_WAS_DELIVERED
		| MESSAGE_SOURCE_REMOTE);
	MessageDelivery::SetWhen(message, system_time());

	BMessenger target;
	MessageDelivery::SetMessengerData(&target, current_team(),
		header.looperToken, preferred ? B_PREFERRED_TOKEN : header.handlerToken);
	bigtime_t timeout = header.timeout < 0 ? 0 : header.timeout;
	status = deliver_message(target, message, timeout,
		(header.frameFlags & TEAM_FRAME_FORCE) != 0);
	if (status != B_OK) {
		// The sender learns the failure from the answer.
		MessageDelivery::ForgetReply(message);
		delete message;
	} else if ((header.frameFlags & TEAM_FRAME_LAUNCH) != 0) {
		// The hook runs only after a message marked as part of the launch has been queued, never
		// for one that was refused.
		launch_message_hook hook = sLaunchHook.load();
		if (hook != nullptr)
			hook();
	}
	return status;
}


void
ServeConnection(int fd)
{
	// A single deadline covers both the header and the body, so a sender that trickles bytes gets
	// kFrameReadTimeout (10 s) in all, not 10 s per read.
	bigtime_t deadline = system_time() + kFrameReadTimeout;
	TeamFrameHeader header;
	status_t result = read_fully(fd, &header, sizeof(header), deadline);
	// If the header itself cannot be read, nothing is answered. From here on every outcome,
	// including a wrong magic or kind or a body size of 0 or over kMaxTeamFrameBody, is sent back
	// as the status.
	if (result == B_OK) {
		if (header.magic != TEAM_FRAME_MAGIC
			|| (header.kind != TEAM_FRAME_DELIVER
				&& header.kind != TEAM_FRAME_PROBE))
			result = B_BAD_DATA;
		else if (header.kind == TEAM_FRAME_PROBE)
			result = Probe(header);
		else if (header.bodySize == 0 || header.bodySize > kMaxTeamFrameBody)
			result = B_BAD_DATA;
		else {
			char* body = (char*)malloc(header.bodySize);
			if (body == nullptr)
				result = B_NO_MEMORY;
			else {
				result = read_fully(fd, body, header.bodySize, deadline);
				if (result == B_OK)
					result = Deliver(header, body);
				free(body);
			}
		}
		int32 answer = result;
		write_fully(fd, &answer, sizeof(answer),
			system_time() + kFrameReadTimeout);
	}
	close(fd);
}


//! Runs `entry` on a thread nobody waits for.
bool
StartDetached(void* (*entry)(void*), void* data)
{
	pthread_attr_t attributes;
	if (pthread_attr_init(&attributes) != 0)
		return false;
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	pthread_t thread;
	bool started = pthread_create(&thread, &attributes, entry, data) == 0;
	pthread_attr_destroy(&attributes);
	return started;
}


void*
ServeConnectionEntry(void* data)
{
	// The descriptor arrives as an integer carried in the void pointer; this thread owns it from
	// here on, and ServeConnection closes it.
	ServeConnection((int)(intptr_t)data);
	return nullptr;
}


void
AcceptLoop(int listenFD)
{
	while (true) {
		int fd = accept4(listenFD, nullptr, nullptr, SOCK_CLOEXEC);
		if (fd < 0) {
			// Interrupted calls, aborted peers and shortages of descriptors or memory do not end
			// the loop; for a shortage it first sleeps 10 ms, so it does not spin. Any other error
			// ends the loop and, with it, the accepting thread.
			if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE
				|| errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
				if (errno != EINTR && errno != ECONNABORTED)
					snooze(10000);
				continue;
			}
			return;
		}
		if (!peer_is_allowed(fd)) {
			// Another user: not a word.
			close(fd);
			continue;
		}
		// Without a thread, the connection is closed unanswered, and the sender's read of the
		// status fails.
		if (!StartDetached(ServeConnectionEntry, (void*)(intptr_t)fd))
			close(fd);
	}
}


void*
AcceptLoopEntry(void* data)
{
	AcceptLoop((int)(intptr_t)data);
	return nullptr;
}

} // namespace


status_t
start_team_listener()
{
	std::lock_guard<std::mutex> guard(sListenerLock);
	// The pid test makes a forked child, whose inherited state names its parent, start a socket of
	// its own.
	if (sListenerFD >= 0 && sListenerTeam == getpid())
		return B_OK;

	BString path;
	status_t status = team_socket_path(getpid(), &path);
	if (status != B_OK)
		return status;

	int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (fd < 0)
		return status_from_last_errno();
	struct sockaddr_un address = socket_address(path);

	// A socket of our team id can only be one that an ended program left.
	unlink(path.String());
	if (bind(fd, (struct sockaddr*)&address, sizeof(address)) != 0
		|| listen(fd, 64) != 0) {
		status = status_from_last_errno();
		close(fd);
		return status;
	}
	if (!StartDetached(AcceptLoopEntry, (void*)(intptr_t)fd)) {
		close(fd);
		unlink(path.String());
		return B_NO_MORE_THREADS;
	}

	// atexit is registered only once; RemoveSocketAtExit reads sSocketPath when it runs, so it
	// sees the latest path.
	bool first = sSocketPath.IsEmpty();
	sListenerFD = fd;
	sListenerTeam = getpid();
	sSocketPath = path;
	if (first)
		atexit(RemoveSocketAtExit);
	return B_OK;
}


bool
team_listener_running()
{
	std::lock_guard<std::mutex> guard(sListenerLock);
	return sListenerFD >= 0 && sListenerTeam == getpid();
}


void
set_launch_message_hook(launch_message_hook hook)
{
	// The hook is atomic, so connection threads can read it without taking sListenerLock.
	sLaunchHook.store(hook);
}

} // namespace BPrivate
