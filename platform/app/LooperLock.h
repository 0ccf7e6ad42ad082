/*
 * Private to the app kit: the lock of a looper.
 *
 * A recursive lock that knows its owner thread, its nesting depth and how
 * many threads wait for it. It lives as long as anybody refers to the
 * looper's port, so a thread may wait on the lock of a looper that goes
 * away meanwhile: the looper "kills" the lock as it is deleted, and every
 * waiter then fails instead of touching freed memory.
 */
#ifndef _APP_LOOPER_LOCK_H
#define _APP_LOOPER_LOCK_H

#include <kernel/OS.h>

#include <condition_variable>
#include <mutex>

namespace BPrivate {

class LooperLock {
public:
							LooperLock();

							LooperLock(const LooperLock&) = delete;
	LooperLock&				operator=(const LooperLock&) = delete;

	/*! Takes the lock (once more, when the caller holds it already).
		B_TIMED_OUT (B_WOULD_BLOCK for a zero timeout) when it stays taken,
		B_BAD_VALUE once the looper is gone. */
	status_t				Lock(bigtime_t timeout = B_INFINITE_TIMEOUT);
	//! Gives up one level; B_NOT_ALLOWED when the caller does not hold it.
	status_t				Unlock();
	//! Gives up every level the caller holds and returns how many.
	int32					UnlockFully();
	//! Takes the lock back with `count` levels.
	status_t				RelockFully(int32 count);

	bool					IsLockedByCaller() const;
	thread_id				Owner() const;
	//! The owner's nesting depth (0 when free).
	int32					Count() const;
	//! The owner (if any) plus every thread waiting for the lock.
	int32					Requests() const;

	//! The looper is gone: waiters fail, later Lock() calls fail.
	void					Kill();
	bool					IsDead() const;

private:
	mutable std::mutex		fMutex;
	std::condition_variable	fReleased;
	thread_id				fOwner;
	int32					fCount;
	int32					fWaiting;
	bool					fDead;
};

//! The calling thread's id, cached per thread.
thread_id current_thread();

} // namespace BPrivate

#endif // _APP_LOOPER_LOCK_H
