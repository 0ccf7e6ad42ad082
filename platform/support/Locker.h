/*
 * BLocker: a lock that the thread holding it may take again (each Lock()
 * needs its Unlock()). Threads wait for it in no particular order.
 */
#ifndef _LOCKER_H
#define _LOCKER_H

#include <support/SupportDefs.h>

#include <condition_variable>
#include <mutex>

class BLocker {
public:
							BLocker();
	explicit				BLocker(const char* name);
	//! The style flag of old is accepted and has no effect.
	explicit				BLocker(bool benaphoreStyle);
							BLocker(const char* name, bool benaphoreStyle);
	/*! Threads still waiting in Lock() when the locker goes get false (and
		LockWithTimeout() B_BAD_SEM_ID); deleting a locker that another
		thread holds is an error of the program. */
	virtual					~BLocker();

							BLocker(const BLocker&) = delete;
	BLocker&				operator=(const BLocker&) = delete;

	//! B_OK: the locker is usable.
	status_t				InitCheck() const { return B_OK; }
	const char*				Name() const { return fName; }

	//! Takes the lock, waiting as long as it takes; false when the locker
	//! was deleted while waiting.
	bool					Lock();
	/*! Takes the lock, waiting at most `timeout` microseconds
		(B_INFINITE_TIMEOUT: no limit). B_OK, B_TIMED_OUT (also for a
		timeout of 0 when the lock is taken), or B_BAD_SEM_ID when the
		locker was deleted while waiting. */
	status_t				LockWithTimeout(bigtime_t timeout);
	//! Gives back one level of the calling thread's lock. A thread that
	//! does not hold the lock changes nothing.
	void					Unlock();

	//! The thread holding the lock, or -1.
	thread_id				LockingThread() const;
	//! Whether the calling thread holds the lock.
	bool					IsLocked() const;
	//! How many times the holding thread has taken the lock (0 when free).
	int32					CountLocks() const;
	//! How many threads hold the lock or wait for it.
	int32					CountLockRequests() const;

private:
	status_t				_Lock(bigtime_t timeout);

	char					fName[32];
	mutable std::mutex		fMutex;
	std::condition_variable	fFreed;
	thread_id				fOwner;
	int32					fDepth;
	int32					fRequests;
	bool					fDeleted;
};

#endif // _LOCKER_H
