#include <app/Messenger.h>

// The plain-record half of BMessenger; sending and targets are being built.


BMessenger::BMessenger()
	:
	fTeam(-1),
	fLooperToken(B_NULL_TOKEN),
	fHandlerToken(B_NULL_TOKEN)
{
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
	if (fTeam != other.fTeam)
		return fTeam < other.fTeam;
	if (fLooperToken != other.fLooperToken)
		return fLooperToken < other.fLooperToken;
	return fHandlerToken < other.fHandlerToken;
}


void
BMessenger::_SetTo(team_id team, int32 looperToken, int32 handlerToken)
{
	fTeam = team;
	fLooperToken = looperToken;
	fHandlerToken = handlerToken;
}
