/*
 * Registers a repeating send with the shared MessageTimer and keeps only the id it returns;
 * SetInterval, SetCount, GetInfo and the destructor forward to the timer with that id. An fId of
 * -1 means nothing was registered: the other calls then return B_NO_INIT and the destructor does
 * nothing.
 */
#include <app/MessageRunner.h>

#include <app/Application.h>
#include <app/Message.h>
#include <app/MessageTimer.h>

using BPrivate::MessageTimer;


BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message,
	bigtime_t interval, int32 count)
	:
	fId(-1),
	fStatus(B_NO_INIT)
{
	_Init(target, message, interval, count, be_app_messenger);
}


BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message,
	bigtime_t interval, int32 count, BMessenger replyTo)
	:
	fId(-1),
	fStatus(B_NO_INIT)
{
	_Init(target, message, interval, count, replyTo);
}


BMessageRunner::~BMessageRunner()
{
	// AddRunner ids start at 1, so a positive id means a runner exists; removing it also deletes
	// the timer's copy of the message.
	if (fId > 0)
		MessageTimer::Default().RemoveRunner(fId);
}


status_t
BMessageRunner::InitCheck() const
{
	return fStatus;
}


status_t
BMessageRunner::SetInterval(bigtime_t interval)
{
	if (fId <= 0)
		return B_NO_INIT;
	return MessageTimer::Default().SetRunnerInterval(fId, interval);
}


status_t
BMessageRunner::SetCount(int32 count)
{
	if (fId <= 0)
		return B_NO_INIT;
	return MessageTimer::Default().SetRunnerCount(fId, count);
}


status_t
BMessageRunner::GetInfo(bigtime_t* interval, int32* count) const
{
	if (fId <= 0)
		return B_NO_INIT;
	return MessageTimer::Default().GetRunnerInfo(fId, interval, count);
}


void
BMessageRunner::_Init(const BMessenger& target, const BMessage* message,
	bigtime_t interval, int32 count, const BMessenger& replyTo)
{
	if (message == nullptr || interval <= 0 || count == 0
		|| !target.IsValid()) {
		fStatus = B_BAD_VALUE;
		return;
	}
	int32 id = MessageTimer::Default().AddRunner(target, *message, replyTo,
		interval, count);
	// A negative id is an error code from AddRunner and becomes the status; fId stays -1.
	if (id < 0) {
		fStatus = id;
		return;
	}
	fId = id;
	fStatus = B_OK;
}
