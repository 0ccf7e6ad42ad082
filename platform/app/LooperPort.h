/*
 * Private to the app kit: what a looper shares with everybody who
 * addresses it.
 *
 * Messengers and message runners never hold a looper pointer. They find
 * the looper's port by its token (see TokenSpace) and keep the port alive
 * while they use it; the looper may be deleted meanwhile, and then its
 * queue is closed and its lock is dead, so senders and lockers fail
 * cleanly. A synchronous sender's reply port is a port without a looper.
 */
#ifndef _APP_LOOPER_PORT_H
#define _APP_LOOPER_PORT_H

#include <app/LooperLock.h>
#include <app/MessageQueue.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

class BLooper;
class BMessage;

namespace BPrivate {

class LooperPort {
public:
	//! A port for `looper` (null for a reply port).
							LooperPort(BLooper* looper, int32 capacity);

							LooperPort(const LooperPort&) = delete;
	LooperPort&				operator=(const LooperPort&) = delete;

	BMessageQueue&			Queue() { return fQueue; }
	LooperLock&				Lock() { return fLock; }

	//! The looper while it exists; only meaningful with its lock held.
	BLooper*				Looper() const { return fLooper.load(); }
	thread_id				Thread() const { return fThread.load(); }
	void					SetThread(thread_id thread)
								{ fThread.store(thread); }

	/*! Queues `message` (taking it over on B_OK). Never waits when
		`force`, nor when the caller is the looper's thread or holds its
		lock: that looper could not make room while the caller waits. */
	status_t				Push(BMessage* message, bigtime_t timeout,
								bool force = false);
	//! Waits for the next message; null with a status once closed.
	BMessage*				Pop(bigtime_t timeout, status_t* result);
	//! Refuses further messages; those still queued are deleted.
	void					Close();
	bool					IsClosed() const;
	//! Whether the calling thread is the looper's or holds its lock.
	bool					IsOwnedByCaller() const;

	/*! Called as the looper is deleted: closes the queue and kills the
		lock. */
	void					LooperDeleted();
	//! Called by the looper's thread once the looper is deleted.
	void					MarkFinished();
	//! Waits until MarkFinished().
	void					WaitUntilFinished();

private:
	BMessageQueue			fQueue;
	LooperLock				fLock;
	std::atomic<BLooper*>	fLooper;
	std::atomic<thread_id>	fThread;

	std::mutex				fFinishLock;
	std::condition_variable	fFinishedCondition;
	bool					fFinished;
};

} // namespace BPrivate

#endif // _APP_LOOPER_PORT_H
