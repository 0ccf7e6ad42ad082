/*
 * Shared pieces of the looper, messenger and runner tests: loopers and
 * handlers that record what they handle, and waiting with generous limits
 * (the tests also run under AddressSanitizer on loaded machines).
 */
#ifndef _LOOPER_TEST_SUPPORT_H
#define _LOOPER_TEST_SUPPORT_H

#include <app/Handler.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <kernel/OS.h>
#include <testing/WaitUntil.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace looper_test {

//! How long a test waits for something that should happen soon.
const bigtime_t kPatience = kTestPatience;

//! One handled message, as seen on the looper's thread.
struct Record {
	uint32		what;
	int32		value;
	int32		sender;
	std::string	handler;
	thread_id	thread;
	bigtime_t	when;
	bigtime_t	handledAt;
	bool		isReply;
	uint32		previousWhat;
};

//! What a looper handled, in order; safe from any thread.
class MessageLog {
public:
	void Add(const BMessage* message, const BHandler* handler)
	{
		Record record;
		record.what = message->what;
		record.value = message->GetInt32("value", -1);
		record.sender = message->GetInt32("sender", -1);
		record.handler = handler->Name() != nullptr ? handler->Name() : "";
		record.thread = find_thread(nullptr);
		record.when = message->When();
		record.handledAt = system_time();
		record.isReply = message->IsReply();
		record.previousWhat = message->Previous() != nullptr
			? message->Previous()->what : 0;
		std::lock_guard<std::mutex> guard(fLock);
		fRecords.push_back(record);
		fChanged.notify_all();
	}

	//! Waits until at least `count` records exist; false after kPatience.
	bool WaitForCount(size_t count, bigtime_t timeout = kPatience)
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, std::chrono::microseconds(timeout),
			[&] { return fRecords.size() >= count; });
	}

	size_t Count()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fRecords.size();
	}

	std::vector<Record> Records()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fRecords;
	}

	std::vector<uint32> Whats()
	{
		std::vector<uint32> whats;
		for (const Record& record : Records())
			whats.push_back(record.what);
		return whats;
	}

private:
	std::mutex					fLock;
	std::condition_variable		fChanged;
	std::vector<Record>			fRecords;
};

//! A handler that records every message and can run a test's action;
//! 'pass' goes on to the default handling.
class RecordingHandler : public BHandler {
public:
	RecordingHandler(const char* name, MessageLog* log)
		: BHandler(name), fLog(log) {}

	std::function<void(BMessage*)> onMessage;

	void MessageReceived(BMessage* message) override
	{
		fLog->Add(message, this);
		if (onMessage)
			onMessage(message);
		if (message->what == 'pass')
			BHandler::MessageReceived(message);
	}

private:
	MessageLog*	fLog;
};

/*! A looper that records every message it handles itself, runs a test's
	action, and tells when it is deleted. Messages with 'pass' codes go on
	to the default handling. */
class RecordingLooper : public BLooper {
public:
	RecordingLooper(MessageLog* log, const char* name = "test looper",
			int32 capacity = B_LOOPER_PORT_DEFAULT_CAPACITY,
			std::atomic<bool>* deleted = nullptr)
		: BLooper(name, B_NORMAL_PRIORITY, capacity), fLog(log),
		  fDeleted(deleted) {}

	~RecordingLooper() override
	{
		if (fDeleted != nullptr)
			fDeleted->store(true);
	}

	std::function<void(BMessage*)> onMessage;
	std::function<bool()> onQuitRequested;

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'flsh')
			return;
		fLog->Add(message, this);
		if (onMessage)
			onMessage(message);
		if (message->what == 'pass')
			BLooper::MessageReceived(message);
	}

	bool QuitRequested() override
	{
		return onQuitRequested ? onQuitRequested() : true;
	}

private:
	MessageLog*			fLog;
	std::atomic<bool>*	fDeleted;
};

//! A semaphore that is deleted with the object.
class Semaphore {
public:
	explicit Semaphore(int32 count = 0) : fId(create_sem(count, "test")) {}
	~Semaphore() { delete_sem(fId); }
	Semaphore(const Semaphore&) = delete;
	Semaphore& operator=(const Semaphore&) = delete;

	void Release(int32 count = 1) { release_sem_etc(fId, count, 0); }
	//! True when acquired within `timeout`.
	bool Acquire(bigtime_t timeout = kPatience)
	{
		return acquire_sem_etc(fId, 1, B_RELATIVE_TIMEOUT, timeout) == B_OK;
	}

private:
	sem_id	fId;
};

//! Polls `condition` until it holds; false after kPatience.
inline bool
WaitFor(const std::function<bool()>& condition, bigtime_t timeout = kPatience)
{
	return wait_until(condition, timeout, 1000);
}

//! Runs `function` on a new thread; Join() waits for it.
class TestThread {
public:
	explicit TestThread(std::function<void()> function)
		: fFunction(std::move(function))
	{
		fThread = spawn_thread(&TestThread::_Entry, "test thread",
			B_NORMAL_PRIORITY, this);
		resume_thread(fThread);
	}

	~TestThread() { Join(); }

	void Join()
	{
		if (fThread >= 0) {
			wait_for_thread(fThread, nullptr);
			fThread = -1;
		}
	}

	thread_id Thread() const { return fThread; }

private:
	static status_t _Entry(void* data)
	{
		static_cast<TestThread*>(data)->fFunction();
		return B_OK;
	}

	std::function<void()>	fFunction;
	thread_id				fThread;
};

/*! Waits until the looper behind `messenger` has handled everything sent
	to it before: a synchronous round trip through its queue ('flsh' is not
	recorded; its sender gets B_NO_REPLY). */
inline bool
Flush(const BMessenger& messenger)
{
	BMessage reply;
	return messenger.SendMessage('flsh', &reply) == B_OK;
}

} // namespace looper_test

#endif // _LOOPER_TEST_SUPPORT_H
