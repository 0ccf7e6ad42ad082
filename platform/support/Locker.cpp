/*
 * BLocker is built on a std::mutex that guards the owner thread, the nesting depth, the request
 * count and the deleted flag, plus one condition variable that is notified whenever the lock is
 * freed or the locker is being destroyed. Lock() and LockWithTimeout() both go through _Lock(),
 * which counts a caller in fRequests from the moment it starts waiting until its final Unlock();
 * the destructor relies on that count.
 */
#include <support/Locker.h>

#include <kernel/OS.h>

#include <string.h>

#include <chrono>

namespace {

// Timeouts longer than this (about 30 years) wait without a limit, which
// keeps the clock arithmetic from overflowing.
const bigtime_t kLongestTimeout = 1000000000LL * 1000000;

} // namespace


BLocker::BLocker()
	:
	BLocker("some BLocker", true)
{
}


BLocker::BLocker(const char* name)
	:
	BLocker(name, true)
{
}


BLocker::BLocker(bool benaphoreStyle)
	:
	BLocker("some BLocker", benaphoreStyle)
{
}


BLocker::BLocker(const char* name, bool /*benaphoreStyle*/)
	:
	fOwner(-1),
	fDepth(0),
	fRequests(0),
	fDeleted(false)
{
	// strncpy does not terminate a name that fills the buffer, so the last byte is set by hand.
	strncpy(fName, name != nullptr ? name : "", sizeof(fName) - 1);
	fName[sizeof(fName) - 1] = '\0';
}


BLocker::~BLocker()
{
	std::unique_lock<std::mutex> guard(fMutex);
	fDeleted = true;
	fFreed.notify_all();
	// The waiters leave before the mutex they wait on goes away.
	int32 holding = fOwner >= 0 ? 1 : 0;
	fFreed.wait(guard, [&] { return fRequests <= holding; });
}


bool
BLocker::Lock()
{
	return _Lock(B_INFINITE_TIMEOUT) == B_OK;
}


status_t
BLocker::LockWithTimeout(bigtime_t timeout)
{
	return _Lock(timeout);
}


status_t
BLocker::_Lock(bigtime_t timeout)
{
	thread_id self = find_thread(nullptr);
	std::unique_lock<std::mutex> guard(fMutex);
	if (fDeleted)
		return B_BAD_SEM_ID;
	if (fOwner == self) {
		fDepth++;
		return B_OK;
	}

	fRequests++;
	auto available = [&] { return fOwner < 0 || fDeleted; };
	if (timeout >= kLongestTimeout)
		fFreed.wait(guard, available);
	else {
		// A negative timeout counts as 0; wait_until() still tests the predicate once, so a free
		// lock is taken even then.
		auto deadline = std::chrono::steady_clock::now()
			+ std::chrono::microseconds(timeout > 0 ? timeout : 0);
		if (!fFreed.wait_until(guard, deadline, available)) {
			fRequests--;
			return B_TIMED_OUT;
		}
	}
	// The request is dropped and the other threads are woken so the destructor sees the count
	// fall.
	if (fDeleted) {
		fRequests--;
		fFreed.notify_all();
		return B_BAD_SEM_ID;
	}
	fOwner = self;
	fDepth = 1;
	return B_OK;
}


void
BLocker::Unlock()
{
	thread_id self = find_thread(nullptr);
	std::lock_guard<std::mutex> guard(fMutex);
	if (fOwner != self)
		return;
	if (--fDepth > 0)
		return;
	fOwner = -1;
	fRequests--;
	fFreed.notify_all();
}


thread_id
BLocker::LockingThread() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner;
}


bool
BLocker::IsLocked() const
{
	thread_id self = find_thread(nullptr);
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner == self;
}


int32
BLocker::CountLocks() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fDepth;
}


int32
BLocker::CountLockRequests() const
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fRequests;
}
