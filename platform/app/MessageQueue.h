/*
 * BMessageQueue: the messages waiting for a looper, in arrival order.
 *
 * Every looper has one (BLooper::MessageQueue()); it is the looper's port.
 * The queue holds at most its capacity of messages sent by other threads:
 * a sender waits while it is full. Messages added with AddMessage(), and
 * those a looper posts to itself, are always taken, so a looper never waits
 * for itself. All calls are safe from any thread. The queue owns the
 * messages in it; a closed queue (its looper has quit) takes no more.
 */
#ifndef _MESSAGE_QUEUE_H
#define _MESSAGE_QUEUE_H

#include <support/SupportDefs.h>

#include <condition_variable>
#include <deque>
#include <mutex>

class BMessage;

namespace BPrivate {
	class LooperPort;
}

class BMessageQueue {
public:
	//! A queue without a capacity limit.
							BMessageQueue();
	//! A queue that makes senders wait beyond `capacity` messages.
	explicit				BMessageQueue(int32 capacity);
	//! Deletes the messages still queued.
	virtual					~BMessageQueue();

							BMessageQueue(const BMessageQueue&) = delete;
	BMessageQueue&			operator=(const BMessageQueue&) = delete;

	//! Appends `message` and takes it over, whatever the capacity.
	void					AddMessage(BMessage* message);
	/*! Takes `message` out of the queue without deleting it; false when it
		is not queued. */
	bool					RemoveMessage(BMessage* message);
	//! Takes the first message out (the caller owns it), or null.
	BMessage*				NextMessage();

	int32					CountMessages() const;
	bool					IsEmpty() const;
	int32					Capacity() const;

	/*! The `index`th queued message, or the `index`th one with `what`.
		The message stays queued: use it only while nobody else can take
		it out (in practice, from its looper's thread). */
	BMessage*				FindMessage(int32 index) const;
	BMessage*				FindMessage(uint32 what, int32 index = 0) const;

private:
	friend class BPrivate::LooperPort;

	/*! Appends, waiting up to `timeout` while the queue is full unless
		`force`. B_BAD_PORT_ID once closed (the message stays the
		caller's); B_WOULD_BLOCK or B_TIMED_OUT when no room came. */
	status_t				_Push(BMessage* message, bigtime_t timeout,
								bool force);
	//! Waits for the first message; null once the queue is closed.
	BMessage*				_Pop(bigtime_t timeout, status_t* result);
	//! Refuses further messages and deletes those still queued.
	void					_Close();
	bool					_IsClosed() const;

	mutable std::mutex		fLock;
	std::condition_variable	fNotEmpty;
	std::condition_variable	fNotFull;
	std::deque<BMessage*>	fMessages;
	int32					fCapacity;
	bool					fClosed;
};

#endif // _MESSAGE_QUEUE_H
