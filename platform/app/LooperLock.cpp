/*
 * Implements a recursive lock over a mutex and condition variable that records the owning thread,
 * its nesting depth and the number of waiters, and can be killed so every waiter and later locker
 * fails with B_BAD_VALUE.
 */
#include <app/LooperLock.h>

#include <chrono>

namespace BPrivate {


thread_id
current_thread()
{
	// Looked up once per thread, on that thread's first call.
	static thread_local thread_id sThread = find_thread(nullptr);
	return sThread;
}


LooperLock::LooperLock()
	:
	fOwner(-1),
	fCount(0),
	fWaiting(0),
	fDead(false)
{
}


status_t
LooperLock::Lock(bigtime_t timeout)
{
	thread_id self = current_thread();
	std::unique_lock<std::mutex> guard(fMutex);
	if (fDead)
		return B_BAD_VALUE;
	if (fOwner == self) {
		fCount++;
		return B_OK;
	}

	auto free = [this] { return fOwner < 0 || fDead; };
	fWaiting++;
	if (timeout == B_INFINITE_TIMEOUT)
		fReleased.wait(guard, free);
	else if (!free()) {
		// A zero or negative timeout makes the deadline now, so a held lock gives B_WOULD_BLOCK
		// without waiting.
		bigtime_t deadline = system_time() + (timeout > 0 ? timeout : 0);
		while (!free()) {
			bigtime_t left = deadline - system_time();
			if (left <= 0)
				break;
			fReleased.wait_for(guard, std::chrono::microseconds(left));
		}
	}
	fWaiting--;

	if (fDead)
		return B_BAD_VALUE;
	if (fOwner >= 0)
		return timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
	fOwner = self;
	fCount = 1;
	return B_OK;
}


status_t
LooperLock::Unlock()
{
	std::lock_guard<std::mutex> guard(fMutex);
	if (fOwner != current_thread() || fCount <= 0)
		return B_NOT_ALLOWED;
	if (--fCount == 0) {
		fOwner = -1;
		// One waiter is woken per release; Kill() wakes them all.
		fReleased.notify_one();
	}
	return B_OK;
}


int32
LooperLock::UnlockFully()
{
	std::lock_guard<std::mutex> guard(fMutex);
	if (fOwner != current_thread())
		return 0;
	int32 count = fCount;
	fCount = 0;
	fOwner = -1;
	fReleased.notify_one();
	return count;
}


status_t
LooperLock::RelockFully(int32 count)
{
	if (count <= 0)
		return B_OK;
	status_t status = Lock();
	if (status != B_OK)
		return status;
	std::lock_guard<std::mutex> guard(fMutex);
	// Lock() set the count to 1; adding count - 1 restores it, so 3 becomes 1 + 2 = 3.
	fCount += count - 1;
	return B_OK;
}


bool
LooperLock::IsLockedByCaller() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner == current_thread();
}


thread_id
LooperLock::Owner() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner;
}


int32
LooperLock::Count() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fCount;
}


int32
LooperLock::Requests() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fWaiting + (fOwner >= 0 ? 1 : 0);
}


void
LooperLock::Kill()
{
	std::lock_guard<std::mutex> guard(fMutex);
	fDead = true;
	fOwner = -1;
	fCount = 0;
	fReleased.notify_all();
}


bool
LooperLock::IsDead() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fDead;
}

} // namespace BPrivate
