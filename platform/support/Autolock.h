/*
 * BAutolock: holds a lock for the life of a scope. It takes the lock when
 * made and gives it back when it goes, if it got it.
 *
 *	BAutolock lock(fLocker);
 *	if (!lock.IsLocked())
 *		return B_ERROR;
 *
 * Besides a BLocker it takes anything with `bool Lock()` and
 * `void Unlock()`, such as a looper or a window.
 */
#ifndef _AUTOLOCK_H
#define _AUTOLOCK_H

#include <support/Locker.h>

class BAutolock {
public:
	//! Locks `locker`; a null locker is never locked.
	explicit				BAutolock(BLocker* locker)
								: BAutolock(locker, 0) {}
	explicit				BAutolock(BLocker& locker)
								: BAutolock(&locker, 0) {}
	//! Locks any object with `bool Lock()` and `void Unlock()`.
	template<typename Lockable>
	explicit				BAutolock(Lockable* lockable)
								: BAutolock(lockable, 0) {}
							~BAutolock() { Unlock(); }

							BAutolock(const BAutolock&) = delete;
	BAutolock&				operator=(const BAutolock&) = delete;

	//! Whether the lock was taken (and not yet given back).
	bool					IsLocked() const { return fLocked; }
	//! Gives the lock back before the end of the scope.
	void					Unlock()
							{
								if (fLocked)
									fUnlock(fObject);
								fLocked = false;
							}

private:
	template<typename Lockable>
							BAutolock(Lockable* lockable, int)
								:
								fObject(lockable),
								fUnlock(&_Unlock<Lockable>),
								fLocked(lockable != nullptr
									&& lockable->Lock())
							{
							}

	template<typename Lockable>
	static void				_Unlock(void* object)
								{ static_cast<Lockable*>(object)->Unlock(); }

	void*					fObject;
	void					(*fUnlock)(void*);
	bool					fLocked;
};

#endif // _AUTOLOCK_H
