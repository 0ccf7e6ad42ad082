/*
 * Private to the app kit: how a message travels from a sender to the queue
 * of its target looper, and how a sender waits for the answer.
 *
 * A message to a looper of this program is copied into the looper's port.
 * A message for another program (another team) goes through
 * deliver_to_team(), the one place where messages leave the program.
 */
#ifndef _APP_MESSAGE_SENDING_H
#define _APP_MESSAGE_SENDING_H

#include <app/Message.h>

namespace BPrivate {

class LooperPort;

/*! A copy of `message` addressed to `handlerToken` (B_PREFERRED_TOKEN for
	the preferred handler) whose answers go to `replyTo`; `flags` are
	delivery flags added to "was delivered". Null when memory is short. */
BMessage*	make_delivery_copy(const BMessage& message, int32 handlerToken,
				const BMessenger& replyTo, uint32 flags);

/*! Hands `message` (made by make_delivery_copy) to the looper or reply
	port named by `target`; on B_OK the target owns it, otherwise the
	caller still does. Waits up to `timeout` for room unless `force`.
	B_BAD_PORT_ID when the target is gone, B_BAD_HANDLER when its looper is
	alive but the handler is no longer in it. */
status_t	deliver_message(const BMessenger& target, BMessage* message,
				bigtime_t timeout, bool force = false);

//! Sends a copy of `message` to `target`: make_delivery_copy + deliver.
status_t	send_message(const BMessenger& target, const BMessage& message,
				const BMessenger& replyTo, uint32 flags, bigtime_t timeout,
				bool force = false);

/*! Sends a copy of `message` and waits up to `replyTimeout` for the
	answer, which replaces `reply` (B_NO_REPLY when the target deleted the
	message unanswered). `*delivered` tells whether the message reached
	the target. B_MESSAGE_TO_SELF when the caller runs or locks the target
	looper, which could then never answer. With `original`, the copy
	carries a copy of it as the message it answers. */
status_t	send_message_and_wait(const BMessenger& target,
				const BMessage& message, BMessage* reply, uint32 flags,
				bigtime_t deliveryTimeout, bigtime_t replyTimeout,
				bool* delivered, const BMessage* original = nullptr);

/*! Delivery to a looper of another program over that program's
	messaging socket (TeamSocket.h). On B_OK the message has been queued
	there and this copy is deleted; otherwise the caller keeps it.
	`frameFlags` may add TEAM_FRAME_LAUNCH. */
status_t	deliver_to_team(team_id team, int32 looperToken,
				BMessage* message, bigtime_t timeout, bool force,
				uint32 frameFlags = 0);

/*! Whether the looper (and handler, unless B_PREFERRED_TOKEN or
	B_NULL_TOKEN) of another program still exists. */
bool		team_target_exists(team_id team, int32 looperToken,
				int32 handlerToken);

/*! Waits up to `timeout` for the answer in `replyPort` from the program
	`team`, giving up with B_BAD_PORT_ID when that program ends first. */
BMessage*	wait_for_team_reply(LooperPort& replyPort, team_id team,
				bigtime_t timeout, status_t* result);

} // namespace BPrivate

#endif // _APP_MESSAGE_SENDING_H
