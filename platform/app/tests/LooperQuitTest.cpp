// How a looper ends: from its own thread, from another thread, before it
// ever ran, and what happens to the messages it leaves behind.

#include "LooperTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageQueue.h>
#include <app/Messenger.h>

#include <gtest/gtest.h>

#include <atomic>

using namespace looper_test;


TEST(LooperQuit, FromInsideMessageReceivedEndsAfterTheCurrentMessage)
{
	MessageLog log;
	std::atomic<bool> deleted(false);
	RecordingLooper* looper = new RecordingLooper(&log, "quitter",
		B_LOOPER_PORT_DEFAULT_CAPACITY, &deleted);
	Semaphore entered;
	Semaphore proceed;
	std::atomic<bool> wentOn(false);
	looper->onMessage = [&](BMessage* message) {
		if (message->what != 'quit')
			return;
		entered.Release();
		proceed.Acquire();
		// Called on the looper thread while 'late' and 'lat2' wait behind 'quit'.
		looper->Quit();
		// Quit() from the looper's thread returns; the rest of the
		// handler still runs.
		wentOn = true;
	};
	BMessenger messenger(looper);
	thread_id thread = looper->Run();

	ASSERT_EQ(B_OK, messenger.SendMessage('quit'));
	ASSERT_TRUE(entered.Acquire());

	// Queued behind the quit: never handled; a waiting sender learns that
	// nobody will answer.
	BMessage reply;
	std::atomic<status_t> status(B_ERROR);
	TestThread waiter([&] {
		status = messenger.SendMessage('late', &reply);
	});
	ASSERT_EQ(B_OK, messenger.SendMessage('lat2'));
	// Two queued messages: 'late' and 'lat2'. Both are queued before the handler is let go.
	ASSERT_TRUE(WaitFor([&] {
		return looper->MessageQueue()->CountMessages() == 2;
	}));

	proceed.Release();
	waiter.Join();
	EXPECT_EQ(B_OK, status.load());
	// The synchronous sender still gets B_OK, but its reply is B_NO_REPLY.
	EXPECT_EQ((uint32)B_NO_REPLY, reply.what);
	ASSERT_TRUE(WaitFor([&] { return deleted.load(); }));
	EXPECT_TRUE(wentOn.load());
	// Only 'quit' was handled; the queued messages were dropped.
	EXPECT_EQ(std::vector<uint32>{'quit'}, log.Whats());

	EXPECT_FALSE(messenger.IsValid());
	// After deletion, sends fail with B_BAD_PORT_ID.
	EXPECT_EQ(B_BAD_PORT_ID, messenger.SendMessage('gone'));
	ASSERT_TRUE(WaitFor([&] {
		return BLooper::LooperForThread(thread) == nullptr;
	}));
}


TEST(LooperQuit, FromAnotherThreadWaitsUntilTheLooperIsGone)
{
	MessageLog log;
	std::atomic<bool> deleted(false);
	RecordingLooper* looper = new RecordingLooper(&log, "quit me",
		B_LOOPER_PORT_DEFAULT_CAPACITY, &deleted);
	BMessenger messenger(looper);
	looper->Run();
	ASSERT_EQ(B_OK, messenger.SendMessage('work'));
	ASSERT_TRUE(log.WaitForCount(1));

	// The caller holds the lock, twice even: Quit() gives it all up.
	ASSERT_TRUE(looper->Lock());
	ASSERT_TRUE(looper->Lock());
	// Quit from another thread returns only after the looper is deleted, so deleted is already
	// true without any waiting.
	looper->Quit();
	EXPECT_TRUE(deleted.load());
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_FALSE(messenger.LockTarget());
}


TEST(LooperQuit, FromAnotherThreadTakesTheLockWhenTheCallerForgot)
{
	MessageLog log;
	std::atomic<bool> deleted(false);
	RecordingLooper* looper = new RecordingLooper(&log, "unlocked quit",
		B_LOOPER_PORT_DEFAULT_CAPACITY, &deleted);
	looper->Run();
	// No Lock before Quit; the test expects the looper to be deleted anyway.
	looper->Quit();
	EXPECT_TRUE(deleted.load());
}


TEST(LooperQuit, LooperThatNeverRanIsDeletedAtOnce)
{
	MessageLog log;
	std::atomic<bool> deleted(false);
	RecordingLooper* looper = new RecordingLooper(&log, "never run",
		B_LOOPER_PORT_DEFAULT_CAPACITY, &deleted);
	BMessenger messenger(looper);
	// Messages wait in the port until the looper runs, or goes.
	BMessage request('wait');
	request.AddString("payload", "dropped with the looper");
	ASSERT_EQ(B_OK, messenger.SendMessage(&request));
	EXPECT_TRUE(messenger.IsValid());

	// A looper that never ran is deleted at once, along with the message waiting in its port.
	looper->Quit();
	EXPECT_TRUE(deleted.load());
	EXPECT_FALSE(messenger.IsValid());

	deleted = false;
	looper = new RecordingLooper(&log, "deleted", 10, &deleted);
	// Deleting a looper directly also sets the flag. Across both loopers the log stays at 0, so
	// nothing was handled.
	delete looper;
	EXPECT_TRUE(deleted.load());
	EXPECT_EQ(0u, log.Count());
}


TEST(LooperQuit, QuitRequestedDecidesAndTheWaitingSenderLearnsTheAnswer)
{
	MessageLog log;
	std::atomic<bool> deleted(false);
	RecordingLooper* looper = new RecordingLooper(&log, "asked",
		B_LOOPER_PORT_DEFAULT_CAPACITY, &deleted);
	std::atomic<bool> agree(false);
	std::atomic<int32> asked(0);
	looper->onQuitRequested = [&] {
		asked++;
		return agree.load();
	};
	BMessenger messenger(looper);
	looper->Run();

	BMessage reply;
	ASSERT_EQ(B_OK, messenger.SendMessage(B_QUIT_REQUESTED, &reply));
	// The hook returned false, so the reply's "result" is false and the looper stays alive.
	EXPECT_EQ((uint32)B_REPLY, reply.what);
	EXPECT_FALSE(reply.GetBool("result", true));
	EXPECT_TRUE(messenger.IsValid());
	EXPECT_EQ(1, asked.load());

	// To another handler, a quit request is just a message.
	RecordingHandler* handler = new RecordingHandler("handler", &log);
	ASSERT_TRUE(looper->Lock());
	looper->AddHandler(handler);
	looper->Unlock();
	ASSERT_EQ(B_OK, BMessenger(handler).SendMessage(B_QUIT_REQUESTED));
	ASSERT_TRUE(log.WaitForCount(1));
	EXPECT_EQ("handler", log.Records()[0].handler);
	// Sent to a handler, the quit request is logged by that handler and the hook is not asked
	// again.
	EXPECT_EQ(1, asked.load());
	ASSERT_TRUE(looper->Lock());
	delete handler;
	looper->Unlock();

	agree = true;
	ASSERT_EQ(B_OK, messenger.SendMessage(B_QUIT_REQUESTED, &reply));
	EXPECT_EQ((uint32)B_REPLY, reply.what);
	// The hook now agrees: the reply carries true and then the looper is deleted.
	EXPECT_TRUE(reply.GetBool("result", false));
	ASSERT_TRUE(WaitFor([&] { return deleted.load(); }));
	EXPECT_EQ(2, asked.load());
}


TEST(LooperQuit, PostedQuitRequestEndsTheLooper)
{
	MessageLog log;
	std::atomic<bool> deleted(false);
	RecordingLooper* looper = new RecordingLooper(&log, "posted",
		B_LOOPER_PORT_DEFAULT_CAPACITY, &deleted);
	looper->Run();
	// A quit request with no reply wanted, and no hook set, still ends the looper.
	ASSERT_EQ(B_OK, looper->PostMessage(B_QUIT_REQUESTED));
	ASSERT_TRUE(WaitFor([&] { return deleted.load(); }));
}
