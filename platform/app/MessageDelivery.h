/*
 * The messaging machinery's access to the private parts of BMessage and
 * BMessenger: which handler a message is for, where its reply goes, and
 * whether somebody waits for that reply. Only the app kit uses this.
 */
#ifndef _MESSAGE_DELIVERY_H
#define _MESSAGE_DELIVERY_H

#include <app/Message.h>

namespace BPrivate {

// Flags of BMessage::fDeliveryFlags
enum {
	MESSAGE_WAS_DELIVERED	= 0x01,
	MESSAGE_IS_REPLY		= 0x02,
	MESSAGE_REPLY_REQUIRED	= 0x04,	// the sender waits for an answer
	MESSAGE_REPLY_DONE		= 0x08,
	MESSAGE_WAS_DROPPED		= 0x10,
	MESSAGE_SOURCE_REMOTE	= 0x20,
	MESSAGE_OWNS_ORIGINAL	= 0x40	// fOriginal is a copy the message owns
};

class MessageDelivery {
public:
	// Messenger addresses
	static void GetMessengerData(const BMessenger& messenger, team_id* team,
		int32* looperToken, int32* handlerToken)
	{
		*team = messenger.fTeam;
		*looperToken = messenger.fLooperToken;
		*handlerToken = messenger.fHandlerToken;
	}

	static void SetMessengerData(BMessenger* messenger, team_id team,
		int32 looperToken, int32 handlerToken)
	{
		messenger->_SetTo(team, looperToken, handlerToken);
	}

	// Message delivery information
	static int32 TargetToken(const BMessage* message)
		{ return message->fTargetToken; }
	static bool UsesPreferredTarget(const BMessage* message)
		{ return message->fPreferredTarget; }
	static void SetTarget(BMessage* message, int32 token, bool preferred)
		{ message->fTargetToken = token; message->fPreferredTarget = preferred; }

	static uint32 Flags(const BMessage* message)
		{ return message->fDeliveryFlags; }
	static void SetFlags(BMessage* message, uint32 flags)
		{ message->fDeliveryFlags = flags; }
	static void AddFlags(BMessage* message, uint32 flags)
		{ message->fDeliveryFlags |= flags; }

	static const BMessenger& ReplyTo(const BMessage* message)
		{ return message->fReplyTo; }
	static void SetReplyTo(BMessage* message, const BMessenger& replyTo)
		{ message->fReplyTo = replyTo; }

	static void SetWhen(BMessage* message, bigtime_t when)
		{ message->fWhen = when; }
	static void SetOriginal(BMessage* message, BMessage* original)
		{ message->fOriginal = original; }
	static BMessage* Original(const BMessage* message)
		{ return message->fOriginal; }
	static void SetDropPoint(BMessage* message, BPoint point, BPoint offset)
	{
		message->fDropPoint = point;
		message->fDropOffset = offset;
		message->fDeliveryFlags |= MESSAGE_WAS_DROPPED;
	}

	//! Gives `message` a copy of the message it answers (see Previous()).
	static void AttachOriginal(BMessage* message, BMessage* original);
	/*! Moves the delivery information of `from` to `to` (whose own is
		cleared first): `to` becomes the one that answers the sender. */
	static void MoveDelivery(BMessage* from, BMessage* to);
	//! Drops the delivery information; a waiting sender gets B_NO_REPLY.
	static void ClearDelivery(BMessage* message)
		{ message->_ClearDelivery(); }
	//! Forgets that the sender waits, without answering it.
	static void ForgetReply(BMessage* message)
		{ message->fDeliveryFlags &= ~MESSAGE_REPLY_REQUIRED; }
};

} // namespace BPrivate

#endif // _MESSAGE_DELIVERY_H
