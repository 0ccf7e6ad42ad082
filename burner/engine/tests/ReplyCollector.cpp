/*
 * Keeps copies of the messages that reach a private looper so tests can wait for replies and read
 * them in arrival order. The looper thread appends under fLock and signals fChanged. WaitForCount
 * and Sync block on that signal, and the readers copy the vector under the same lock.
 */
#include "ReplyCollector.h"

#include <chrono>

namespace {

// Not a reply: marks how far the collector has read its port.
const uint32 kSyncMessage = 'SYNC';

} // namespace


class ReplyCollector::Looper : public BLooper {
public:
	explicit Looper(ReplyCollector* owner)
		:
		BLooper("reply collector"),
		fOwner(owner)
	{
	}

	// Runs on the looper's thread. Sync markers only raise a counter and are never stored, so they
	// don't show up in Messages or Codes.
	virtual void MessageReceived(BMessage* message)
	{
		std::lock_guard<std::mutex> guard(fOwner->fLock);
		if (message->what == kSyncMessage)
			fOwner->fSyncsSeen++;
		else
			fOwner->fMessages.push_back(*message);
		fOwner->fChanged.notify_all();
	}

private:
	ReplyCollector*	fOwner;
};


ReplyCollector::ReplyCollector()
	:
	fLooper(new Looper(this)),
	fSyncsSent(0),
	fSyncsSeen(0)
{
	fLooper->Run();
}


ReplyCollector::~ReplyCollector()
{
	if (fLooper->Lock())
		fLooper->Quit();
}


BMessenger
ReplyCollector::Messenger() const
{
	return BMessenger(fLooper);
}


bool
ReplyCollector::WaitForCount(size_t count, bigtime_t timeout)
{
	std::unique_lock<std::mutex> guard(fLock);
	return fChanged.wait_for(guard, std::chrono::microseconds(timeout),
		[&] { return fMessages.size() >= count; });
}


// The looper handles its port in order, so once it has seen marker number n, every message sent
// before it has been handled. Taking the number under the lock gives each of two concurrent calls
// its own number.
bool
ReplyCollector::Sync(bigtime_t timeout)
{
	int32 sync;
	{
		std::lock_guard<std::mutex> guard(fLock);
		sync = ++fSyncsSent;
	}
	if (Messenger().SendMessage(kSyncMessage) != B_OK)
		return false;
	std::unique_lock<std::mutex> guard(fLock);
	return fChanged.wait_for(guard, std::chrono::microseconds(timeout),
		[&] { return fSyncsSeen >= sync; });
}


std::vector<BMessage>
ReplyCollector::Messages()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fMessages;
}


std::vector<uint32>
ReplyCollector::Codes()
{
	std::vector<uint32> codes;
	for (const BMessage& message : Messages())
		codes.push_back(message.what);
	return codes;
}


std::vector<uint32>
ReplyCollector::DistinctCodes()
{
	std::vector<uint32> codes;
	for (const BMessage& message : Messages()) {
		// Only neighbouring repeats are folded: codes A A B A give A B A.
		if (codes.empty() || codes.back() != message.what)
			codes.push_back(message.what);
	}
	return codes;
}
