/*
 * Implements the private send path. make_delivery_copy stamps a heap copy with its handler, reply
 * address, flags and send time. deliver_message resolves the messenger to a LooperPort of this
 * team, or hands the copy to deliver_to_team for another team. send_message chains the two and
 * deletes the copy when delivery fails. send_message_and_wait also creates a temporary reply port
 * under its own token and sends the copy with MESSAGE_REPLY_REQUIRED. It then blocks on that port,
 * and on every path after delivery it removes the token and closes the port.
 */
#include <app/MessageSending.h>

#include <app/MessageDelivery.h>
#include <app/SystemServices.h>
#include <app/TokenSpace.h>
#include <kernel/OS.h>

#include <memory>
#include <new>

namespace BPrivate {


BMessage*
make_delivery_copy(const BMessage& message, int32 handlerToken,
	const BMessenger& replyTo, uint32 flags)
{
	BMessage* copy = new (std::nothrow) BMessage(message);
	if (copy == nullptr)
		return nullptr;
	bool preferred = handlerToken == B_PREFERRED_TOKEN;
	// B_PREFERRED_TOKEN is not stored as such: the target becomes B_NULL_TOKEN with the preferred
	// flag set.
	MessageDelivery::SetTarget(copy, preferred ? B_NULL_TOKEN : handlerToken,
		preferred);
	MessageDelivery::SetReplyTo(copy, replyTo);
	// Where a dragged message was dropped stays with it on its way.
	uint32 kept = MessageDelivery::Flags(copy) & MESSAGE_WAS_DROPPED;
	// Of the copy's earlier flags only MESSAGE_WAS_DROPPED survives; MESSAGE_WAS_DELIVERED is
	// always set and the caller's flags are added.
	MessageDelivery::SetFlags(copy, kept | MESSAGE_WAS_DELIVERED | flags);
	MessageDelivery::SetWhen(copy, system_time());
	return copy;
}


status_t
deliver_message(const BMessenger& target, BMessage* message,
	bigtime_t timeout, bool force)
{
	team_id team;
	int32 looperToken;
	int32 handlerToken;
	MessageDelivery::GetMessengerData(target, &team, &looperToken,
		&handlerToken);
	if (team < 0 || looperToken == B_NULL_TOKEN)
		return B_BAD_PORT_ID;
	// Another team's looper cannot be looked up in this team's token space, so the copy is handed
	// on by team and looper token only.
	if (team != current_team())
		return deliver_to_team(team, looperToken, message, timeout, force);

	TokenSpace& tokens = TokenSpace::Default();
	std::shared_ptr<LooperPort> port = tokens.PortFor(looperToken);
	if (port == nullptr)
		return B_BAD_PORT_ID;
	// The handler check runs only for ports that belong to a looper; a reply port has no looper
	// and takes any handler token.
	if (port->Looper() != nullptr && handlerToken != B_PREFERRED_TOKEN
		&& handlerToken != B_NULL_TOKEN
		&& !tokens.IsHandlerOf(handlerToken, looperToken))
		return B_BAD_HANDLER;
	return port->Push(message, timeout, force);
}


status_t
send_message(const BMessenger& target, const BMessage& message,
	const BMessenger& replyTo, uint32 flags, bigtime_t timeout, bool force)
{
	team_id team;
	int32 looperToken;
	int32 handlerToken;
	MessageDelivery::GetMessengerData(target, &team, &looperToken,
		&handlerToken);
	if (team < 0 || looperToken == B_NULL_TOKEN)
		return B_BAD_PORT_ID;
	status_t allowed = check_service_message(target, message);
	if (allowed != B_OK)
		return allowed;

	BMessage* copy = make_delivery_copy(message, handlerToken, replyTo, flags);
	if (copy == nullptr)
		return B_NO_MEMORY;
	status_t status = deliver_message(target, copy, timeout, force);
	// On failure the copy was never queued and is still the caller's, so it is deleted here after
	// ForgetReply.
	if (status != B_OK) {
		MessageDelivery::ForgetReply(copy);
		delete copy;
	}
	return status;
}


status_t
send_message_and_wait(const BMessenger& target, const BMessage& message,
	BMessage* reply, uint32 flags, bigtime_t deliveryTimeout,
	bigtime_t replyTimeout, bool* delivered, const BMessage* original)
{
	*delivered = false;
	if (reply == nullptr)
		return B_BAD_VALUE;

	team_id team;
	int32 looperToken;
	int32 handlerToken;
	MessageDelivery::GetMessengerData(target, &team, &looperToken,
		&handlerToken);
	if (team < 0 || looperToken == B_NULL_TOKEN)
		return B_BAD_PORT_ID;
	status_t allowed = check_service_message(target, message);
	if (allowed != B_OK)
		return allowed;

	TokenSpace& tokens = TokenSpace::Default();
	if (team == current_team()) {
		// A looper that waits for its own answer would wait forever.
		std::shared_ptr<LooperPort> targetPort = tokens.PortFor(looperToken);
		// Only the target's own looper port is checked; a same-team target run by another thread
		// is sent to normally.
		if (targetPort != nullptr && targetPort->IsOwnedByCaller())
			return B_MESSAGE_TO_SELF;
	}

	std::shared_ptr<LooperPort> replyPort(
		new (std::nothrow) LooperPort(nullptr, INT32_MAX));
	if (replyPort == nullptr)
		return B_NO_MEMORY;
	// This token is what the copy's reply address names, so every return after this point removes
	// it, on failure and on the normal path alike.
	int32 replyToken = tokens.NewPortToken(replyPort);
	BMessenger replyAddress;
	MessageDelivery::SetMessengerData(&replyAddress, current_team(),
		replyToken, B_NULL_TOKEN);

	BMessage* copy = make_delivery_copy(message, handlerToken, replyAddress,
		flags | MESSAGE_REPLY_REQUIRED);
	status_t status = B_NO_MEMORY;
	// If copying `original` fails, the message is still sent, only without it.
	if (copy != nullptr && original != nullptr) {
		BMessage* originalCopy = new (std::nothrow) BMessage(*original);
		if (originalCopy != nullptr)
			MessageDelivery::AttachOriginal(copy, originalCopy);
	}
	if (copy != nullptr)
		status = deliver_message(target, copy, deliveryTimeout);
	if (status != B_OK) {
		if (copy != nullptr) {
			MessageDelivery::ForgetReply(copy);
			delete copy;
		}
		tokens.RemoveToken(replyToken);
		return status;
	}
	*delivered = true;

	// A same-team answer is popped straight from the port; another team's is awaited through
	// wait_for_team_reply, which also gives up when that team ends.
	BMessage* answer = team == current_team()
		? replyPort->Pop(replyTimeout, &status)
		: wait_for_team_reply(*replyPort, team, replyTimeout, &status);
	// Answers that come too late find the port gone.
	tokens.RemoveToken(replyToken);
	replyPort->Close();
	if (answer == nullptr)
		return status;

	// reply gets the answer's fields and then its delivery data, and the heap answer is deleted;
	// on a timeout or closed port, reply is not touched.
	MessageDelivery::ClearDelivery(reply);
	*reply = *answer;
	MessageDelivery::MoveDelivery(answer, reply);
	delete answer;
	return B_OK;
}


} // namespace BPrivate
