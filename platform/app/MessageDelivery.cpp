/*
 * Implements BMessage's delivery accessors and reply sending on top of fDeliveryFlags, fReplyTo
 * and fOriginal. The simpler SendReply overloads turn a command into a message or a handler into a
 * messenger, then call the two full forms. Those forms refuse a second reply, decide whether the
 * sender waits, send a reply-flagged message and set MESSAGE_REPLY_DONE only once it was
 * delivered. _CopyDelivery and _ClearDelivery make sure that only one message answers a waiting
 * sender, and MoveDelivery hands that duty from one message to another. fOriginal is deleted only
 * while MESSAGE_OWNS_ORIGINAL is set.
 */
#include <app/MessageDelivery.h>

#include <app/MessageSending.h>

#include <new>

// The delivery half of BMessage: where a message came from, whether its
// sender waits, and the replies.

using namespace BPrivate;

namespace {

bool
HasAddress(const BMessenger& messenger)
{
	team_id team;
	int32 looperToken;
	int32 handlerToken;
	MessageDelivery::GetMessengerData(messenger, &team, &looperToken,
		&handlerToken);
	// Only the team and the looper token are tested, so a null handler token still counts as an
	// address.
	return team >= 0 && looperToken != B_NULL_TOKEN;
}

} // namespace


bool
BMessage::WasDelivered() const
{
	return (fDeliveryFlags & MESSAGE_WAS_DELIVERED) != 0;
}


bool
BMessage::IsSourceWaiting() const
{
	// This stays true from receipt until a reply is sent, or until ForgetReply or _ClearDelivery
	// clears MESSAGE_REPLY_REQUIRED; once MESSAGE_REPLY_DONE is set it stays false.
	return (fDeliveryFlags & MESSAGE_REPLY_REQUIRED) != 0
		&& (fDeliveryFlags & MESSAGE_REPLY_DONE) == 0;
}


bool
BMessage::IsSourceRemote() const
{
	return (fDeliveryFlags & MESSAGE_SOURCE_REMOTE) != 0;
}


BMessenger
BMessage::ReturnAddress() const
{
	return fReplyTo;
}


const BMessage*
BMessage::Previous() const
{
	return fOriginal;
}


bool
BMessage::WasDropped() const
{
	return (fDeliveryFlags & MESSAGE_WAS_DROPPED) != 0;
}


BPoint
BMessage::DropPoint(BPoint* offset) const
{
	if (offset != nullptr)
		*offset = fDropOffset;
	return fDropPoint;
}


bool
BMessage::IsReply() const
{
	return (fDeliveryFlags & MESSAGE_IS_REPLY) != 0;
}


bool
BMessage::IsSystem() const
{
	// The kits' own codes start with an underscore ('_QRQ', '_RRC'...).
	return ((what >> 24) & 0xff) == '_';
}


bigtime_t
BMessage::When() const
{
	return fWhen;
}


status_t
BMessage::SendReply(uint32 command, BHandler* replyTo)
{
	BMessage reply(command);
	return SendReply(&reply, replyTo);
}


status_t
BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout)
{
	// A null replyTo leaves a default messenger, so the reply then names no handler to answer it.
	BMessenger messenger;
	if (replyTo != nullptr) {
		status_t status;
		messenger = BMessenger(replyTo, nullptr, &status);
		// When the handler cannot be made into a messenger, its status is returned and nothing is
		// sent.
		if (status != B_OK)
			return status;
	}
	return SendReply(reply, messenger, timeout);
}


status_t
BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout)
{
	if (reply == nullptr)
		return B_BAD_VALUE;
	// A second reply fails with B_DUPLICATE_REPLY, whether the first one went to a waiting sender
	// or to a return address.
	if ((fDeliveryFlags & MESSAGE_REPLY_DONE) != 0)
		return B_DUPLICATE_REPLY;
	bool senderWaits = (fDeliveryFlags & MESSAGE_REPLY_REQUIRED) != 0;
	// A waiting sender's fReplyTo is used as it is; otherwise a reply needs a return address with
	// a team and a looper.
	if (!senderWaits && !HasAddress(fReplyTo))
		return B_BAD_REPLY;

	team_id team;
	int32 looperToken;
	int32 handlerToken;
	MessageDelivery::GetMessengerData(fReplyTo, &team, &looperToken,
		&handlerToken);
	// The copy is addressed to fReplyTo's handler token, carries replyTo as its own return address
	// and is flagged MESSAGE_IS_REPLY.
	BMessage* copy = make_delivery_copy(*reply, handlerToken, replyTo,
		MESSAGE_IS_REPLY);
	if (copy == nullptr)
		return B_NO_MEMORY;
	if (!senderWaits) {
		// The reply is handled later, when this message may be gone.
		BMessage* original = new (std::nothrow) BMessage(*this);
		if (original == nullptr) {
			delete copy;
			return B_NO_MEMORY;
		}
		// The reply owns this copy of the request, and the copy is freed when the reply's delivery
		// information is cleared.
		MessageDelivery::AttachOriginal(copy, original);
	}

	// A waiting sender's reply port always takes its answer.
	status_t status = deliver_message(fReplyTo, copy, timeout, senderWaits);
	// An undelivered copy is deleted here, and the flags are left as they were, so the caller may
	// try again.
	if (status != B_OK) {
		delete copy;
		return status;
	}
	// From here on, IsSourceWaiting is false and _ClearDelivery no longer sends B_NO_REPLY.
	fDeliveryFlags |= MESSAGE_REPLY_DONE;
	return B_OK;
}


status_t
BMessage::SendReply(uint32 command, BMessage* replyToReply)
{
	BMessage reply(command);
	return SendReply(&reply, replyToReply);
}


status_t
BMessage::SendReply(BMessage* reply, BMessage* replyToReply,
	bigtime_t sendTimeout, bigtime_t replyTimeout)
{
	if (reply == nullptr || replyToReply == nullptr)
		return B_BAD_VALUE;
	if ((fDeliveryFlags & MESSAGE_REPLY_DONE) != 0)
		return B_DUPLICATE_REPLY;
	bool senderWaits = (fDeliveryFlags & MESSAGE_REPLY_REQUIRED) != 0;
	if (!senderWaits && !HasAddress(fReplyTo))
		return B_BAD_REPLY;

	bool delivered = false;
	// This message is passed along only when nobody waits, which matches the original that the
	// one-way form attaches.
	status_t status = send_message_and_wait(fReplyTo, *reply, replyToReply,
		MESSAGE_IS_REPLY, sendTimeout, replyTimeout, &delivered,
		senderWaits ? nullptr : this);
	// MESSAGE_REPLY_DONE follows delivery, not status, so a reply that arrived counts as sent even
	// if waiting for its answer then failed.
	if (delivered)
		fDeliveryFlags |= MESSAGE_REPLY_DONE;
	return status;
}


void
BMessage::_InitDelivery()
{
	fTargetToken = B_NULL_TOKEN;
	fPreferredTarget = false;
	fDeliveryFlags = 0;
	fReplyTo = BMessenger();
	fDropPoint = BPoint();
	fDropOffset = BPoint();
	fOriginal = nullptr;
	fWhen = 0;
}


void
BMessage::_CopyDelivery(const BMessage& other)
{
	// A copy is a message of its own: it is not what the sender waits for
	// (so one request is never answered twice), and it owns no original.
	fTargetToken = B_NULL_TOKEN;
	fPreferredTarget = false;
	// Only the four informational flags carry over; the reply duty, MESSAGE_REPLY_DONE and
	// ownership of an original stay with the source.
	fDeliveryFlags = other.fDeliveryFlags & (MESSAGE_WAS_DELIVERED
		| MESSAGE_IS_REPLY | MESSAGE_WAS_DROPPED | MESSAGE_SOURCE_REMOTE);
	// A waiting sender's reply port is not copied, so the copy cannot answer that sender; any
	// other return address is shared.
	if ((other.fDeliveryFlags & MESSAGE_REPLY_REQUIRED) != 0)
		fReplyTo = BMessenger();
	else
		fReplyTo = other.fReplyTo;
	fDropPoint = other.fDropPoint;
	fDropOffset = other.fDropOffset;
	fOriginal = nullptr;
	fWhen = other.fWhen;
}


void
BMessage::_ClearDelivery()
{
	// A message whose waiting sender was never answered sends B_NO_REPLY. The flag is cleared
	// first, so the message no longer counts as waiting.
	if ((fDeliveryFlags & MESSAGE_REPLY_REQUIRED) != 0
		&& (fDeliveryFlags & MESSAGE_REPLY_DONE) == 0) {
		fDeliveryFlags &= ~MESSAGE_REPLY_REQUIRED;
		BMessage noReply(B_NO_REPLY);
		send_message(fReplyTo, noReply, BMessenger(), MESSAGE_IS_REPLY, 0,
			true);
	}
	if ((fDeliveryFlags & MESSAGE_OWNS_ORIGINAL) != 0)
		delete fOriginal;
	// The reset also nulls fOriginal after the owned copy was deleted.
	_InitDelivery();
}


namespace BPrivate {


void
MessageDelivery::AttachOriginal(BMessage* message, BMessage* original)
{
	// An owned original that is being replaced is deleted; passing null only detaches it and
	// clears ownership.
	if ((message->fDeliveryFlags & MESSAGE_OWNS_ORIGINAL) != 0)
		delete message->fOriginal;
	message->fOriginal = original;
	if (original != nullptr)
		message->fDeliveryFlags |= MESSAGE_OWNS_ORIGINAL;
	else
		message->fDeliveryFlags &= ~MESSAGE_OWNS_ORIGINAL;
}


void
MessageDelivery::MoveDelivery(BMessage* from, BMessage* to)
{
	// Moving a message onto itself would clear the very information being moved, so it does
	// nothing.
	if (from == to)
		return;
	// The target's own duty is settled first: a waiting sender of `to` gets B_NO_REPLY and an
	// owned original is freed.
	to->_ClearDelivery();
	to->fTargetToken = from->fTargetToken;
	to->fPreferredTarget = from->fPreferredTarget;
	to->fDeliveryFlags = from->fDeliveryFlags;
	to->fReplyTo = from->fReplyTo;
	to->fDropPoint = from->fDropPoint;
	to->fDropOffset = from->fDropOffset;
	to->fOriginal = from->fOriginal;
	to->fWhen = from->fWhen;

	// `from` keeps its informational flags but loses the reply duty and the original, so only `to`
	// answers and frees it.
	from->fDeliveryFlags &= ~(MESSAGE_REPLY_REQUIRED | MESSAGE_OWNS_ORIGINAL);
	from->fOriginal = nullptr;
}

} // namespace BPrivate
