/*
 * Binds a looper's queue, lock and thread into one shared object, so senders and lockers can
 * outlive the looper and then fail through the closed queue and killed lock.
 */
#include <app/LooperPort.h>

namespace BPrivate {


LooperPort::LooperPort(BLooper* looper, int32 capacity)
	:
	fQueue(capacity),
	fLooper(looper),
	fThread(-1),
	fFinished(false)
{
}


status_t
LooperPort::Push(BMessage* message, bigtime_t timeout, bool force)
{
	// A sender that is the looper's thread or holds its lock never waits for room, since the
	// looper could not drain the queue while it waits.
	if (!force && IsOwnedByCaller())
		force = true;
	return fQueue._Push(message, timeout, force);
}


BMessage*
LooperPort::Pop(bigtime_t timeout, status_t* result)
{
	return fQueue._Pop(timeout, result);
}


void
LooperPort::Close()
{
	fQueue._Close();
}


bool
LooperPort::IsClosed() const
{
	return fQueue._IsClosed();
}


bool
LooperPort::IsOwnedByCaller() const
{
	// Once the looper is deleted nobody owns the port.
	if (fLooper.load() == nullptr)
		return false;
	return fThread.load() == current_thread() || fLock.IsLockedByCaller();
}


void
LooperPort::LooperDeleted()
{
	fQueue._Close();
	fLooper.store(nullptr);
	fLock.Kill();
}


void
LooperPort::MarkFinished()
{
	std::lock_guard<std::mutex> guard(fFinishLock);
	fFinished = true;
	fFinishedCondition.notify_all();
}


void
LooperPort::WaitUntilFinished()
{
	std::unique_lock<std::mutex> guard(fFinishLock);
	fFinishedCondition.wait(guard, [this] { return fFinished; });
}

} // namespace BPrivate
