/*
 * BMessenger: the address of a handler, in this program or in another
 * running program of the user, and the way to send it messages.
 *
 * A messenger names its target by team (process id), looper token and
 * handler token; it never holds a pointer, so a messenger to a handler that
 * has gone away is simply no longer valid and sending to it fails with
 * B_BAD_PORT_ID. Messages to another program travel over that program's
 * messaging socket (see the roster).
 */
#ifndef _MESSENGER_H
#define _MESSENGER_H

#include <support/SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

namespace BPrivate {
	class MessageDelivery;
}

class BMessenger {
public:
							BMessenger();
	/*! A messenger to the running program with this signature (the given
		team, or any one when `team` is -1); its target is that program's
		application looper. */
							BMessenger(const char* signature,
								team_id team = -1,
								status_t* result = nullptr);
	/*! A messenger to `handler`, which must belong to a looper (or be one);
		with a null handler, to `looper`'s preferred handler. */
							BMessenger(const BHandler* handler,
								const BLooper* looper = nullptr,
								status_t* result = nullptr);
							BMessenger(const BMessenger& other);
							~BMessenger();

	BMessenger&				operator=(const BMessenger& other);
	bool					operator==(const BMessenger& other) const;
	bool					operator!=(const BMessenger& other) const;
	bool					operator<(const BMessenger& other) const;

	// Target
	bool					IsTargetLocal() const;
	//! The target handler and its looper when the target is in this program.
	BHandler*				Target(BLooper** looper) const;
	bool					LockTarget() const;
	status_t				LockTargetWithTimeout(bigtime_t timeout) const;
	//! True while the target's looper exists.
	bool					IsValid() const;
	team_id					Team() const { return fTeam; }

	// Sending. The message is copied; the caller keeps its own.
	status_t				SendMessage(uint32 command,
								BHandler* replyTo = nullptr) const;
	/*! Puts a copy of `message` into the target's queue. When the queue is
		full, waits for room up to `timeout` (without limit by default). */
	status_t				SendMessage(BMessage* message,
								BHandler* replyTo = nullptr,
								bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	status_t				SendMessage(BMessage* message,
								BMessenger replyTo,
								bigtime_t timeout = B_INFINITE_TIMEOUT) const;
	//! Sends and waits for the answer, which is stored in `reply`.
	status_t				SendMessage(uint32 command, BMessage* reply) const;
	status_t				SendMessage(BMessage* message, BMessage* reply,
								bigtime_t deliveryTimeout = B_INFINITE_TIMEOUT,
								bigtime_t replyTimeout
									= B_INFINITE_TIMEOUT) const;
	/*! Delivers a copy of `message` at the system_time() `when` (at once
		when that time has passed). */
	status_t				SendMessageAtTime(BMessage* message,
								bigtime_t when,
								BHandler* replyTo = nullptr) const;

private:
	friend class BPrivate::MessageDelivery;

	void					_SetTo(team_id team, int32 looperToken,
								int32 handlerToken);

	team_id					fTeam;
	int32					fLooperToken;
	int32					fHandlerToken;
};

//! The handler token that stands for "the looper's preferred handler".
#define B_PREFERRED_TOKEN (-2)
//! No handler or looper.
#define B_NULL_TOKEN (-1)

#endif // _MESSENGER_H
