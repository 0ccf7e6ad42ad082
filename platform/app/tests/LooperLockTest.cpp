// The looper's lock: recursion, counts, timeouts, giving it up while
// waiting for the looper, and what waiters see when the looper goes.

#include "LooperTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <support/Autolock.h>

#include <gtest/gtest.h>

#include <atomic>

using namespace looper_test;

namespace {

// The looper is built but not run in SetUp, so each test can check the state before Run. The
// looper is given fDeleted, which the tests read to learn that it is gone.
class LooperLock : public ::testing::Test {
protected:
	void SetUp() override
	{
		fLooper = new RecordingLooper(&fLog, "locked looper", 10, &fDeleted);
		fMessenger = BMessenger(fLooper);
	}

	// Skips the quit if the looper was already deleted. Otherwise it takes the lock if needed and
	// clears onMessage, so no test lambda holding this test's locals runs during shutdown.
	void TearDown() override
	{
		if (!fDeleted.load()) {
			if (!fLooper->IsLocked())
				fLooper->Lock();
			fLooper->onMessage = nullptr;
			fLooper->Quit();
		}
	}

	MessageLog			fLog;
	std::atomic<bool>	fDeleted{false};
	RecordingLooper*	fLooper = nullptr;
	BMessenger			fMessenger;
};

} // namespace


TEST_F(LooperLock, NewLooperBelongsToItsMakerUntilRun)
{
	thread_id self = find_thread(nullptr);
	// Until Run, the thread that made the looper holds its lock: one lock level and one request.
	EXPECT_TRUE(fLooper->IsLocked());
	EXPECT_EQ(self, fLooper->LockingThread());
	EXPECT_EQ(1, fLooper->CountLocks());
	EXPECT_EQ(1, fLooper->CountLockRequests());

	ASSERT_TRUE(fLooper->Lock());
	EXPECT_EQ(2, fLooper->CountLocks());
	fLooper->Unlock();

	ASSERT_GE(fLooper->Run(), 0);
	EXPECT_FALSE(fLooper->IsLocked());
	ASSERT_EQ(B_OK, fMessenger.SendMessage('runs'));
	// Seeing one logged message shows the loop runs without this thread holding the lock.
	ASSERT_TRUE(fLog.WaitForCount(1));
	// Unlocking what one does not hold changes nothing.
	fLooper->Unlock();
	EXPECT_FALSE(fLooper->IsLocked());
}


TEST_F(LooperLock, UnlockFullyLetsTheLooperRunAndRelockFullyRestoresTheCount)
{
	// Runs on the looper thread, and the test expects the looper to hold its lock during dispatch.
	fLooper->onMessage = [&](BMessage* message) {
		EXPECT_TRUE(fLooper->IsLocked());
		EXPECT_EQ(fLooper->Thread(), fLooper->LockingThread());
		message->SendReply('done');
	};
	fLooper->Run();

	ASSERT_TRUE(fLooper->Lock());
	ASSERT_TRUE(fLooper->Lock());
	ASSERT_TRUE(fLooper->Lock());
	ASSERT_EQ(3, fLooper->CountLocks());

	// Waiting for the looper while holding its lock could never end.
	BMessage reply;
	EXPECT_EQ(B_MESSAGE_TO_SELF, fMessenger.SendMessage('work', &reply));

	// Reports 3 nesting levels. A second call returns 0 because nothing is held.
	int32 levels = fLooper->UnlockFully();
	EXPECT_EQ(3, levels);
	EXPECT_FALSE(fLooper->IsLocked());
	EXPECT_EQ(0, fLooper->CountLocks());
	EXPECT_EQ(0, fLooper->UnlockFully());
	ASSERT_EQ(B_OK, fMessenger.SendMessage('work', &reply));
	EXPECT_EQ((uint32)'done', reply.what);

	// Takes the lock back at the saved depth, so three Unlock calls are needed to free it again.
	ASSERT_EQ(B_OK, fLooper->RelockFully(levels));
	EXPECT_TRUE(fLooper->IsLocked());
	EXPECT_EQ(3, fLooper->CountLocks());
	for (int32 i = 0; i < levels; i++)
		fLooper->Unlock();
	EXPECT_FALSE(fLooper->IsLocked());
}


TEST_F(LooperLock, OtherThreadsTimeOutAndAreCountedWhileTheyWait)
{
	fLooper->Run();
	ASSERT_TRUE(fLooper->Lock());

	std::atomic<status_t> zero(B_OK);
	std::atomic<status_t> shortWait(B_OK);
	TestThread timeouts([&] {
		// A zero timeout fails at once with B_WOULD_BLOCK. A 20000 µs wait ends with B_TIMED_OUT,
		// because the test thread still holds the lock.
		zero = fLooper->LockWithTimeout(0);
		shortWait = fLooper->LockWithTimeout(20000);
	});
	timeouts.Join();
	EXPECT_EQ(B_WOULD_BLOCK, zero.load());
	EXPECT_EQ(B_TIMED_OUT, shortWait.load());

	std::atomic<bool> locked(false);
	TestThread waiter([&] {
		if (fLooper->Lock()) {
			locked = true;
			fLooper->Unlock();
		}
	});
	// Two requests are the holder plus the waiting thread, so the waiter is blocked before the
	// lock is released.
	ASSERT_TRUE(WaitFor([&] { return fLooper->CountLockRequests() == 2; }));
	EXPECT_FALSE(locked.load());
	fLooper->Unlock();
	waiter.Join();
	EXPECT_TRUE(locked.load());
	EXPECT_EQ(0, fLooper->CountLockRequests());
	// With no holder left, LockingThread reports -1.
	EXPECT_EQ(-1, fLooper->LockingThread());
}


TEST_F(LooperLock, WaitersGiveUpWhenTheLooperGoesAway)
{
	Semaphore entered;
	Semaphore proceed;
	RecordingHandler* handler = new RecordingHandler("handler", &fLog);
	fLooper->AddHandler(handler);
	fLooper->onMessage = [&](BMessage* message) {
		if (message->what != 'hold')
			return;
		entered.Release();
		proceed.Acquire();
		// The lock stays held from here until the looper is deleted.
		fLooper->Quit();
	};
	fLooper->Run();

	ASSERT_EQ(B_OK, fMessenger.SendMessage('hold'));
	ASSERT_TRUE(entered.Acquire());
	std::atomic<bool> messengerLocked(true);
	std::atomic<bool> handlerLocked(true);
	TestThread viaMessenger([&] { messengerLocked = fMessenger.LockTarget(); });
	TestThread viaHandler([&] { handlerLocked = handler->LockLooper(); });
	// Three requests: the looper thread inside the 'hold' handler and the two waiting threads.
	ASSERT_TRUE(WaitFor([&] { return fLooper->CountLockRequests() == 3; }));

	proceed.Release();
	viaMessenger.Join();
	viaHandler.Join();
	EXPECT_FALSE(messengerLocked.load());
	EXPECT_FALSE(handlerLocked.load());
	ASSERT_TRUE(WaitFor([&] { return fDeleted.load(); }));
	// Once the looper is deleted, locking through the messenger gives B_BAD_VALUE instead of
	// blocking.
	EXPECT_EQ(B_BAD_VALUE, fMessenger.LockTargetWithTimeout(0));

	// The looper let its handler go; it is not deleted with the looper.
	EXPECT_EQ(nullptr, handler->Looper());
	EXPECT_FALSE(handler->LockLooper());
	delete handler;
}


TEST_F(LooperLock, HandlerLocksTheLooperItBelongsTo)
{
	RecordingHandler handler("handler", &fLog);
	// A handler with no looper cannot lock: LockLooper returns false and LockLooperWithTimeout
	// returns B_BAD_VALUE.
	EXPECT_FALSE(handler.LockLooper());
	EXPECT_EQ(B_BAD_VALUE, handler.LockLooperWithTimeout(0));

	fLooper->AddHandler(&handler);
	fLooper->Run();
	ASSERT_TRUE(handler.LockLooper());
	EXPECT_TRUE(fLooper->IsLocked());
	EXPECT_EQ(B_OK, handler.LockLooperWithTimeout(0));
	EXPECT_EQ(2, fLooper->CountLocks());
	handler.UnlockLooper();
	EXPECT_TRUE(fLooper->RemoveHandler(&handler));
	// A handler that left its looper no longer reaches it.
	handler.UnlockLooper();
	// Still 1, because the second UnlockLooper ran after the handler was removed and did not reach
	// the looper.
	EXPECT_EQ(1, fLooper->CountLocks());
	fLooper->Unlock();
	EXPECT_FALSE(fLooper->IsLocked());

	EXPECT_FALSE(handler.LockLooper());
}


TEST_F(LooperLock, AutolockHoldsTheLooperForAScope)
{
	fLooper->Run();
	{
		// Scope-bound lock: released when lock goes out of scope, as the check after the block
		// shows.
		BAutolock lock(fLooper);
		ASSERT_TRUE(lock.IsLocked());
		EXPECT_TRUE(fLooper->IsLocked());
	}
	EXPECT_FALSE(fLooper->IsLocked());

	// The messenger's lock is the looper's lock.
	ASSERT_TRUE(fMessenger.LockTarget());
	EXPECT_TRUE(fLooper->IsLocked());
	EXPECT_EQ(B_OK, fMessenger.LockTargetWithTimeout(0));
	EXPECT_EQ(2, fLooper->CountLocks());
	fLooper->Unlock();
	fLooper->Unlock();
}
