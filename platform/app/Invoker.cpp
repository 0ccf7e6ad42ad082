/*
 * BInvoker owns its message and keeps its target as a BMessenger. InvokeNotify() sends a copy of
 * the message with the reply handler and timeout, recording the kind in fNotifyKind so that
 * InvokeKind() can report it while the send runs.
 */
#include <app/Invoker.h>

#include <app/Handler.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <kernel/OS.h>

BInvoker::BInvoker()
	:
	fMessage(nullptr),
	fReplyTo(nullptr),
	fTimeout(B_INFINITE_TIMEOUT),
	fNotifyKind(0)
{
}


BInvoker::BInvoker(BMessage* message, const BHandler* handler,
	const BLooper* looper)
	:
	BInvoker()
{
	// The message is taken over; it is deleted by the destructor or by SetMessage().
	fMessage = message;
	SetTarget(handler, looper);
}


BInvoker::BInvoker(BMessage* message, BMessenger target)
	:
	BInvoker()
{
	fMessage = message;
	fMessenger = target;
}


BInvoker::~BInvoker()
{
	delete fMessage;
}


status_t
BInvoker::SetMessage(BMessage* message)
{
	// Setting the same message again must not delete it.
	if (message == fMessage)
		return B_OK;
	delete fMessage;
	fMessage = message;
	return B_OK;
}


BMessage*
BInvoker::Message() const
{
	return fMessage;
}


uint32
BInvoker::Command() const
{
	return fMessage != nullptr ? fMessage->what : 0;
}


status_t
BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	// The target is cleared first, so a failing call leaves none; both null means no target, with
	// B_OK.
	fMessenger = BMessenger();
	if (handler == nullptr && looper == nullptr)
		return B_OK;
	if (handler != nullptr) {
		BLooper* owner = handler->Looper();
		if (owner == nullptr || (looper != nullptr && owner != looper))
			return B_BAD_VALUE;
	}
	status_t result = B_OK;
	fMessenger = BMessenger(handler, looper, &result);
	return result;
}


status_t
BInvoker::SetTarget(BMessenger messenger)
{
	fMessenger = messenger;
	return B_OK;
}


bool
BInvoker::IsTargetLocal() const
{
	return fMessenger.IsTargetLocal();
}


BHandler*
BInvoker::Target(BLooper** looper) const
{
	return fMessenger.Target(looper);
}


BMessenger
BInvoker::Messenger() const
{
	return fMessenger;
}


status_t
BInvoker::SetHandlerForReply(BHandler* handler)
{
	fReplyTo = handler;
	return B_OK;
}


BHandler*
BInvoker::HandlerForReply() const
{
	return fReplyTo;
}


status_t
BInvoker::Invoke(BMessage* message)
{
	return InvokeNotify(message, B_CONTROL_INVOKED);
}


status_t
BInvoker::InvokeNotify(BMessage* message, uint32 kind)
{
	if (message == nullptr)
		message = fMessage;
	if (message == nullptr)
		return B_BAD_VALUE;
	fNotifyKind = kind;
	// A copy is sent, so the invoker's own message never changes.
	BMessage copy(*message);
	if (kind != B_CONTROL_INVOKED)
		copy.AddInt32("be:which", (int32)kind);
	status_t result = fMessenger.SendMessage(&copy, fReplyTo, fTimeout);
	// Outside a send the kind is 0, which InvokeKind() reports as B_CONTROL_INVOKED.
	fNotifyKind = 0;
	return result;
}


status_t
BInvoker::SetTimeout(bigtime_t timeout)
{
	fTimeout = timeout;
	return B_OK;
}


bigtime_t
BInvoker::Timeout() const
{
	return fTimeout;
}


bool
BInvoker::StampedMessage(BMessage* message, const void* source,
	BMessage* copy)
{
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return false;
	*copy = *message;
	// The stamp is system_time() in microseconds, and the assignment above replaces whatever
	// `copy` held.
	copy->AddInt64("when", system_time());
	copy->AddPointer("source", source);
	return true;
}


uint32
BInvoker::InvokeKind(bool* notify)
{
	if (notify != nullptr)
		*notify = fNotifyKind != 0 && fNotifyKind != B_CONTROL_INVOKED;
	return fNotifyKind != 0 ? fNotifyKind : (uint32)B_CONTROL_INVOKED;
}
