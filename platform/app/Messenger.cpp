/*
 * Implements BMessenger, a value that addresses a target by team, looper token and handler token,
 * never by pointer. Constructors fill the three fields through _SetTo, either from a program
 * signature via get_app_messenger or from a local handler or looper; a failed construction keeps
 * the default state of team -1 and null tokens. Target, LockTargetWithTimeout and IsValid look the
 * looper token up in the default TokenSpace on each call, so a looper that has gone away is simply
 * not found. The sending overloads end in send_message or send_message_and_wait, while
 * SendMessageAtTime hands a prepared copy to MessageTimer.
 */
#include <app/Messenger.h>

#include <app/Handler.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageSending.h>
#include <app/MessageTimer.h>
#include <app/RosterPrivate.h>
#include <app/TokenSpace.h>
#include <kernel/OS.h>

using namespace BPrivate;


BMessenger::BMessenger()
	:
	fTeam(-1),
	fLooperToken(B_NULL_TOKEN),
	fHandlerToken(B_NULL_TOKEN)
{
}


BMessenger::BMessenger(const char* signature, team_id team, status_t* result)
	:
	BMessenger()
{
	// The delegated default constructor has already run; the status reaches the caller only when
	// result is non-null.
	status_t status = get_app_messenger(signature, team, this);
	if (result != nullptr)
		*result = status;
}


BMessenger::BMessenger(const BHandler* handler, const BLooper* looper,
	status_t* result)
	:
	BMessenger()
{
	status_t status = B_OK;
	if (handler != nullptr) {
		BLooper* handlerLooper = handler->Looper();
		// A handler attached to no looper cannot be addressed, because the messenger needs its
		// looper's token.
		if (handlerLooper == nullptr)
			status = B_BAD_HANDLER;
		else if (looper != nullptr && looper != handlerLooper)
			status = B_MISMATCHED_VALUES;
		else {
			// The handler's own looper is used even when looper is null; a looper argument serves
			// only as a check against it.
			_SetTo(current_team(), handlerLooper->_Token(),
				handler->_Token());
		}
	} else if (looper != nullptr)
		_SetTo(current_team(), looper->_Token(), B_PREFERRED_TOKEN);
	else
		status = B_BAD_VALUE;

	if (result != nullptr)
		*result = status;
}


BMessenger::BMessenger(const BMessenger& other) = default;


BMessenger::~BMessenger() = default;


BMessenger&
BMessenger::operator=(const BMessenger& other) = default;


bool
BMessenger::operator==(const BMessenger& other) const
{
	return fTeam == other.fTeam && fLooperToken == other.fLooperToken
		&& fHandlerToken == other.fHandlerToken;
}


bool
BMessenger::operator!=(const BMessenger& other) const
{
	return !(*this == other);
}


bool
BMessenger::operator<(const BMessenger& other) const
{
	// Compares team, then looper token, then handler token, which is consistent with operator==
	// and lets messengers key ordered containers.
	if (fTeam != other.fTeam)
		return fTeam < other.fTeam;
	if (fLooperToken != other.fLooperToken)
		return fLooperToken < other.fLooperToken;
	return fHandlerToken < other.fHandlerToken;
}


bool
BMessenger::IsTargetLocal() const
{
	// A default messenger has team -1, and the fTeam >= 0 test keeps it from counting as local.
	return fTeam >= 0 && fTeam == current_team();
}


BHandler*
BMessenger::Target(BLooper** looper) const
{
	if (looper != nullptr)
		*looper = nullptr;
	if (!IsTargetLocal())
		return nullptr;

	TokenSpace& tokens = TokenSpace::Default();
	std::shared_ptr<LooperPort> port = tokens.PortFor(fLooperToken);
	if (port == nullptr || port->Looper() == nullptr)
		return nullptr;
	if (looper != nullptr)
		*looper = port->Looper();
	// For the preferred-handler token only the looper is reported, and the returned handler is
	// null even though the target exists.
	if (fHandlerToken == B_PREFERRED_TOKEN)
		return nullptr;
	return tokens.HandlerFor(fHandlerToken, fLooperToken);
}


bool
BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


status_t
BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	if (!IsTargetLocal())
		return B_BAD_VALUE;
	std::shared_ptr<LooperPort> port
		= TokenSpace::Default().PortFor(fLooperToken);
	if (port == nullptr || port->Looper() == nullptr)
		return B_BAD_VALUE;
	// The port stays alive while we wait, even if the looper does not.
	return port->Lock().Lock(timeout);
}


bool
BMessenger::IsValid() const
{
	if (fTeam < 0 || fLooperToken == B_NULL_TOKEN)
		return false;
	// A target in another program is asked for over its socket.
	if (!IsTargetLocal())
		return team_target_exists(fTeam, fLooperToken, fHandlerToken);

	TokenSpace& tokens = TokenSpace::Default();
	std::shared_ptr<LooperPort> port = tokens.PortFor(fLooperToken);
	if (port == nullptr || port->IsClosed())
		return false;
	// With no looper on the port, or a preferred or null handler token, an open port is enough;
	// only a specific handler token is checked against the looper.
	if (port->Looper() == nullptr || fHandlerToken == B_PREFERRED_TOKEN
		|| fHandlerToken == B_NULL_TOKEN)
		return true;
	return tokens.IsHandlerOf(fHandlerToken, fLooperToken);
}


status_t
BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}


status_t
BMessenger::SendMessage(BMessage* message, BHandler* replyTo,
	bigtime_t timeout) const
{
	// With a null replyTo the default, empty messenger is passed as the reply address.
	BMessenger replyAddress;
	if (replyTo != nullptr) {
		status_t status;
		replyAddress = BMessenger(replyTo, nullptr, &status);
		if (status != B_OK)
			return status;
	}
	return SendMessage(message, replyAddress, timeout);
}


status_t
BMessenger::SendMessage(BMessage* message, BMessenger replyTo,
	bigtime_t timeout) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	return send_message(*this, *message, replyTo, 0, timeout);
}


status_t
BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
	BMessage message(command);
	return SendMessage(&message, reply);
}


status_t
BMessenger::SendMessage(BMessage* message, BMessage* reply,
	bigtime_t deliveryTimeout, bigtime_t replyTimeout) const
{
	if (message == nullptr || reply == nullptr)
		return B_BAD_VALUE;
	// delivered is filled in but not reported; the caller sees only the returned status.
	bool delivered;
	return send_message_and_wait(*this, *message, reply, 0, deliveryTimeout,
		replyTimeout, &delivered);
}


status_t
BMessenger::SendMessageAtTime(BMessage* message, bigtime_t when,
	BHandler* replyTo) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	// Validity is checked only now, when scheduling, not when the time arrives.
	if (!IsValid())
		return B_BAD_PORT_ID;
	BMessenger replyAddress;
	if (replyTo != nullptr) {
		status_t status;
		replyAddress = BMessenger(replyTo, nullptr, &status);
		if (status != B_OK)
			return status;
	}

	BMessage* copy = make_delivery_copy(*message, fHandlerToken,
		replyAddress, 0);
	if (copy == nullptr)
		return B_NO_MEMORY;
	status_t status = MessageTimer::Default().Schedule(*this, copy, when);
	// The copy is deleted only when Schedule fails; on success it is left to the timer.
	if (status != B_OK)
		delete copy;
	return status;
}


void
BMessenger::_SetTo(team_id team, int32 looperToken, int32 handlerToken)
{
	fTeam = team;
	fLooperToken = looperToken;
	fHandlerToken = handlerToken;
}
