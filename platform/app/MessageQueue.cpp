/*
 * Keeps pointers to queued messages in a deque guarded by one mutex. Two condition variables link
 * the two sides: every removal notifies fNotFull to wake senders blocked in _Push, and every
 * append notifies fNotEmpty to wake a taker in _Pop. Forced pushes, which AddMessage uses, skip
 * the capacity wait, so the queue can hold more than fCapacity messages. _Close marks the queue
 * closed and wakes every waiter so it returns B_BAD_PORT_ID. It then deletes the messages still
 * queued after releasing the lock.
 */
#include <app/MessageQueue.h>

#include <app/Message.h>
#include <kernel/OS.h>

#include <algorithm>
#include <chrono>

namespace {

// Waits on `condition` until `ready()` or until `timeout` has passed.
template<typename Predicate>
bool
WaitUntil(std::condition_variable& condition,
	std::unique_lock<std::mutex>& guard, bigtime_t timeout, Predicate ready)
{
	// The predicate form of wait() loops over spurious wakeups by itself, so an infinite wait can
	// only end with ready() true.
	if (timeout == B_INFINITE_TIMEOUT) {
		condition.wait(guard, ready);
		return true;
	}
	// A negative timeout counts as 0: the deadline is now, so an unready queue gives false after
	// one check without waiting. Example: timeout 500 at time 1000 gives deadline 1500.
	bigtime_t deadline = system_time() + (timeout > 0 ? timeout : 0);
	while (!ready()) {
		bigtime_t left = deadline - system_time();
		if (left <= 0)
			return false;
		// wait_for may return early or spuriously, so the loop rechecks ready() and recomputes
		// what is left of the fixed deadline; repeated wakeups never stretch the total wait.
		condition.wait_for(guard, std::chrono::microseconds(left));
	}
	return true;
}

} // namespace


BMessageQueue::BMessageQueue()
	:
	fCapacity(INT32_MAX),
	fClosed(false)
{
}


BMessageQueue::BMessageQueue(int32 capacity)
	:
	fCapacity(capacity > 0 ? capacity : 1),
	fClosed(false)
{
}


BMessageQueue::~BMessageQueue()
{
	_Close();
}


void
BMessageQueue::AddMessage(BMessage* message)
{
	if (message == nullptr)
		return;
	// force is true, so only a closed queue refuses; the message is then deleted because
	// AddMessage has taken it over.
	if (_Push(message, 0, true) != B_OK)
		delete message;
}


bool
BMessageQueue::RemoveMessage(BMessage* message)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = std::find(fMessages.begin(), fMessages.end(), message);
	if (found == fMessages.end())
		return false;
	fMessages.erase(found);
	// Freeing a slot may let a sender blocked in _Push go on.
	fNotFull.notify_all();
	return true;
}


BMessage*
BMessageQueue::NextMessage()
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fMessages.empty())
		return nullptr;
	BMessage* message = fMessages.front();
	fMessages.pop_front();
	fNotFull.notify_all();
	return message;
}


int32
BMessageQueue::CountMessages() const
{
	std::lock_guard<std::mutex> guard(fLock);
	return (int32)fMessages.size();
}


bool
BMessageQueue::IsEmpty() const
{
	std::lock_guard<std::mutex> guard(fLock);
	return fMessages.empty();
}


int32
BMessageQueue::Capacity() const
{
	return fCapacity;
}


BMessage*
BMessageQueue::FindMessage(int32 index) const
{
	std::lock_guard<std::mutex> guard(fLock);
	if (index < 0 || index >= (int32)fMessages.size())
		return nullptr;
	return fMessages[index];
}


BMessage*
BMessageQueue::FindMessage(uint32 what, int32 index) const
{
	std::lock_guard<std::mutex> guard(fLock);
	if (index < 0)
		return nullptr;
	for (BMessage* message : fMessages) {
		// index counts down only on matching messages: for index 1, the first match turns it into
		// 0 and the second match is returned.
		if (message->what == what && index-- == 0)
			return message;
	}
	return nullptr;
}


status_t
BMessageQueue::_Push(BMessage* message, bigtime_t timeout, bool force)
{
	std::unique_lock<std::mutex> guard(fLock);
	if (!force) {
		bool room = WaitUntil(fNotFull, guard, timeout, [this] {
			// Closing also ends the wait, so a blocked sender wakes and reaches the B_BAD_PORT_ID
			// check below instead of sitting out its timeout.
			return fClosed || (int32)fMessages.size() < fCapacity;
		});
		if (!room)
			return timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
	}
	// Checked after the wait and for forced pushes too; the message is not taken, so the caller
	// still owns it.
	if (fClosed)
		return B_BAD_PORT_ID;
	fMessages.push_back(message);
	// One push adds one message, which at most one taker can remove, so waking one waiter is
	// enough.
	fNotEmpty.notify_one();
	return B_OK;
}


BMessage*
BMessageQueue::_Pop(bigtime_t timeout, status_t* result)
{
	std::unique_lock<std::mutex> guard(fLock);
	bool ready = WaitUntil(fNotEmpty, guard, timeout, [this] {
		return fClosed || !fMessages.empty();
	});
	// Closed is tested before ready, so a wait that ended through _Close reports B_BAD_PORT_ID;
	// _Close has already emptied the deque.
	if (fClosed) {
		*result = B_BAD_PORT_ID;
		return nullptr;
	}
	if (!ready) {
		*result = timeout <= 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
		return nullptr;
	}
	BMessage* message = fMessages.front();
	fMessages.pop_front();
	// Every waiting sender wakes and rechecks the size under the lock; those that still find the
	// queue full wait again.
	fNotFull.notify_all();
	*result = B_OK;
	return message;
}


void
BMessageQueue::_Close()
{
	std::deque<BMessage*> dropped;
	{
		std::lock_guard<std::mutex> guard(fLock);
		fClosed = true;
		// Swapping empties fMessages while the lock is held, so later calls see an empty queue,
		// while the deletions below run unlocked.
		dropped.swap(fMessages);
		fNotEmpty.notify_all();
		fNotFull.notify_all();
	}
	// Deleting a message whose sender waits answers it (B_NO_REPLY), which
	// may post elsewhere: never while holding our own lock.
	for (BMessage* message : dropped)
		delete message;
}


bool
BMessageQueue::_IsClosed() const
{
	std::lock_guard<std::mutex> guard(fLock);
	return fClosed;
}
