// How a looper takes, orders and hands out messages.

#include "LooperTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageQueue.h>
#include <app/Messenger.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

using namespace looper_test;

namespace {

// Runs a RecordingLooper for the life of the fixture and quits it after.
class LooperMessaging : public ::testing::Test {
protected:
	// Separate from SetUp so each test picks the port capacity. Run must return a thread id of 0
	// or more.
	void Start(int32 capacity = B_LOOPER_PORT_DEFAULT_CAPACITY)
	{
		fLooper = new RecordingLooper(&fLog, "test looper", capacity);
		fMessenger = BMessenger(fLooper);
		ASSERT_GE(fLooper->Run(), 0);
	}

	void TearDown() override
	{
		// The messenger is invalid once a test has quit the looper itself, so TearDown does not
		// touch a deleted looper.
		if (fLooper != nullptr && fMessenger.IsValid()) {
			fLooper->Lock();
			fLooper->onMessage = nullptr;
			fLooper->Quit();
		}
	}

	MessageLog			fLog;
	RecordingLooper*	fLooper = nullptr;
	BMessenger			fMessenger;
};

} // namespace


TEST_F(LooperMessaging, EverySenderKeepsItsOrderAndNothingIsLost)
{
	// A small port makes the senders wait for room now and then.
	Start(5);
	const int32 kSenders = 4;
	// 4 senders × 300 messages = 1200 records in total.
	const int32 kEach = 300;

	std::vector<std::unique_ptr<TestThread>> senders;
	for (int32 sender = 0; sender < kSenders; sender++) {
		senders.emplace_back(new TestThread([this, sender] {
			for (int32 i = 0; i < kEach; i++) {
				BMessage message('ordr');
				message.AddInt32("sender", sender);
				message.AddInt32("value", i);
				EXPECT_EQ(B_OK, fMessenger.SendMessage(&message));
			}
		}));
	}
	for (auto& sender : senders)
		sender->Join();
	ASSERT_TRUE(fLog.WaitForCount(kSenders * kEach));

	// next[s] is the value expected next from sender s. Missing keys start at 0. For example,
	// after value 7 from sender 2, next[2] becomes 8.
	std::map<int32, int32> next;
	for (const Record& record : fLog.Records()) {
		ASSERT_GE(record.sender, 0);
		EXPECT_EQ(next[record.sender], record.value)
			<< "sender " << record.sender;
		next[record.sender] = record.value + 1;
		// Every message is handled on the looper's own thread.
		EXPECT_EQ(fLooper->Thread(), record.thread);
	}
	for (int32 sender = 0; sender < kSenders; sender++)
		EXPECT_EQ(kEach, next[sender]);
	EXPECT_EQ((size_t)(kSenders * kEach), fLog.Count());
}


TEST_F(LooperMessaging, FullPortBlocksTheSenderUntilTheLooperDrainsIt)
{
	const int32 kCapacity = 2;
	Start(kCapacity);
	Semaphore entered;
	Semaphore proceed;
	fLooper->onMessage = [&](BMessage* message) {
		if (message->what == 'blck') {
			entered.Release();
			// Holds the looper thread inside this handler until the test releases proceed, so
			// nothing drains the port.
			proceed.Acquire();
		}
	};

	ASSERT_EQ(B_OK, fMessenger.SendMessage('blck'));
	ASSERT_TRUE(entered.Acquire());

	// The looper is busy: the port takes its capacity, then refuses.
	for (int32 i = 0; i < kCapacity; i++) {
		BMessage message('fill');
		message.AddInt32("value", i);
		// A timeout of 0 means the sender never waits for room.
		ASSERT_EQ(B_OK, fMessenger.SendMessage(&message, (BHandler*)nullptr, 0));
	}
	BMessage extra('fill');
	extra.AddInt32("value", kCapacity);
	EXPECT_EQ(B_WOULD_BLOCK,
		fMessenger.SendMessage(&extra, (BHandler*)nullptr, 0));
	EXPECT_EQ(B_TIMED_OUT,
		fMessenger.SendMessage(&extra, (BHandler*)nullptr, 20000));
	// Exactly the two accepted 'fill' messages are queued; both refused sends added nothing.
	EXPECT_EQ(kCapacity, fLooper->MessageQueue()->CountMessages());

	// A sender without a time limit waits as long as the port stays full.
	std::atomic<bool> sent(false);
	TestThread sender([&] {
		EXPECT_EQ(B_OK, fMessenger.SendMessage(&extra));
		sent = true;
	});
	// 100 ms is long enough to show that the unlimited sender is still blocked.
	snooze(100000);
	EXPECT_FALSE(sent.load());

	proceed.Release();
	sender.Join();
	EXPECT_TRUE(sent.load());
	// 1 'blck' + 2 'fill' + the extra message = 4 records.
	ASSERT_TRUE(fLog.WaitForCount(1 + kCapacity + 1));
	std::vector<Record> records = fLog.Records();
	// Records 1 to 3 hold values 0, 1 and 2 in the order they were sent, the extra message last.
	for (int32 i = 0; i <= kCapacity; i++) {
		EXPECT_EQ((uint32)'fill', records[1 + i].what);
		EXPECT_EQ(i, records[1 + i].value);
	}
}


TEST_F(LooperMessaging, OwnThreadAndLockHolderNeverWaitForRoom)
{
	const int32 kCapacity = 3;
	const int32 kMany = 20;
	Start(kCapacity);
	std::atomic<int32> postStatus(B_OK);
	fLooper->onMessage = [&](BMessage* message) {
		if (message->what != 'many')
			return;
		for (int32 i = 0; i < kMany; i++) {
			BMessage self('self');
			self.AddInt32("value", i);
			// Twenty posts from the looper's own thread into a port of 3. The test expects each to
			// succeed and all of them to be queued.
			status_t status = fLooper->PostMessage(&self);
			if (status != B_OK)
				postStatus = status;
		}
		EXPECT_GE(fLooper->MessageQueue()->CountMessages(), kMany);
	};

	ASSERT_EQ(B_OK, fMessenger.SendMessage('many'));
	ASSERT_TRUE(fLog.WaitForCount(1 + kMany));
	EXPECT_EQ(B_OK, postStatus.load());

	// Another thread that holds the lock could wait forever: the looper
	// cannot drain its port while the lock is held.
	ASSERT_TRUE(fLooper->Lock());
	for (int32 i = 0; i < kMany; i++)
		ASSERT_EQ(B_OK, fLooper->PostMessage('lckd'));
	fLooper->Unlock();
	// 1 'many' + 20 'self' + 20 'lckd' = 41 records.
	ASSERT_TRUE(fLog.WaitForCount(1 + 2 * kMany));
}


TEST(LooperThread, IsNamedAfterTheLooperAndKeepsItsPriority)
{
	// The burner's job looper: "makelooper", priority 10, port of 100.
	MessageLog log;
	RecordingLooper* looper = new RecordingLooper(&log, "makelooper", 100);
	// Thread() is -1 before Run. A second Run gives B_ALREADY_RUNNING.
	EXPECT_EQ(-1, looper->Thread());
	thread_id thread = looper->Run();
	ASSERT_GE(thread, 0);
	EXPECT_EQ(thread, looper->Thread());
	EXPECT_EQ(B_ALREADY_RUNNING, looper->Run());
	EXPECT_EQ(100, looper->MessageQueue()->Capacity());

	thread_info info;
	ASSERT_EQ(B_OK, get_thread_info(thread, &info));
	EXPECT_STREQ("makelooper", info.name);
	EXPECT_EQ(10, info.priority);
	EXPECT_EQ(looper, BLooper::LooperForThread(thread));
	// LooperForThread maps only the looper's thread to the looper; the test thread maps to null.
	EXPECT_EQ(nullptr, BLooper::LooperForThread(find_thread(nullptr)));
	EXPECT_EQ(current_team(), looper->Team());

	looper->onMessage = [&](BMessage*) {
		EXPECT_EQ(looper, BLooper::LooperForThread(find_thread(nullptr)));
		EXPECT_EQ((uint32)'what', looper->CurrentMessage()->what);
		EXPECT_TRUE(looper->IsLocked());
	};
	BMessenger(looper).SendMessage('what');
	ASSERT_TRUE(log.WaitForCount(1));

	ASSERT_TRUE(looper->Lock());
	looper->Quit();
	// Quit with the lock held returns after the thread's mapping is gone.
	EXPECT_EQ(nullptr, BLooper::LooperForThread(thread));
}


TEST_F(LooperMessaging, PostMessageReachesPreferredHandlerOrTheGivenTarget)
{
	Start();
	RecordingHandler* first = new RecordingHandler("first", &fLog);
	RecordingHandler* second = new RecordingHandler("second", &fLog);
	RecordingHandler stranger("stranger", &fLog);
	{
		ASSERT_TRUE(fLooper->Lock());
		fLooper->AddHandler(first);
		fLooper->AddHandler(second);
		fLooper->Unlock();
	}

	// Without a preferred handler the looper takes untargeted messages.
	EXPECT_EQ(B_OK, fLooper->PostMessage('nopr'));
	EXPECT_EQ(B_OK, fLooper->PostMessage('trgt', second));
	BMessage message('msg2');
	EXPECT_EQ(B_OK, fLooper->PostMessage(&message, first));
	// A target outside this looper is refused with B_MISMATCHED_VALUES and never logged.
	EXPECT_EQ(B_MISMATCHED_VALUES, fLooper->PostMessage('strg', &stranger));
	ASSERT_TRUE(Flush(fMessenger));

	ASSERT_TRUE(fLooper->Lock());
	fLooper->SetPreferredHandler(&stranger);
	// A handler outside the looper cannot become the preferred handler, so it stays null.
	EXPECT_EQ(nullptr, fLooper->PreferredHandler());
	fLooper->SetPreferredHandler(second);
	EXPECT_EQ(second, fLooper->PreferredHandler());
	fLooper->Unlock();
	EXPECT_EQ(B_OK, fLooper->PostMessage('pref'));
	// A messenger with a null handler aims at the preferred handler, so 'prf2' reaches second.
	BMessenger preferred(nullptr, fLooper);
	EXPECT_EQ(B_OK, preferred.SendMessage('prf2'));
	ASSERT_TRUE(fLog.WaitForCount(5));

	// Order: 'nopr' to the looper, 'trgt' to second, 'msg2' to first, then 'pref' and 'prf2' to
	// second.
	std::vector<Record> records = fLog.Records();
	ASSERT_EQ(5u, records.size());
	EXPECT_EQ("test looper", records[0].handler);
	EXPECT_EQ("second", records[1].handler);
	EXPECT_EQ("first", records[2].handler);
	EXPECT_EQ("second", records[3].handler);
	EXPECT_EQ((uint32)'pref', records[3].what);
	EXPECT_EQ("second", records[4].handler);

	// A removed preferred handler is forgotten; a deleted handler leaves.
	ASSERT_TRUE(fLooper->Lock());
	EXPECT_TRUE(fLooper->RemoveHandler(second));
	EXPECT_EQ(nullptr, fLooper->PreferredHandler());
	delete second;
	delete first;
	// Only the looper itself is left; deleting first took it out of the list.
	EXPECT_EQ(1, fLooper->CountHandlers());
	fLooper->Unlock();
}


TEST_F(LooperMessaging, HandlersJoinAndLeaveTheLooper)
{
	Start();
	RecordingHandler a("a", &fLog);
	RecordingHandler b("b", &fLog);

	ASSERT_TRUE(fLooper->Lock());
	EXPECT_EQ(1, fLooper->CountHandlers());
	// The looper is its own handler at index 0 and its own Looper().
	EXPECT_EQ(fLooper, fLooper->HandlerAt(0));
	EXPECT_EQ(fLooper, fLooper->Looper());

	fLooper->AddHandler(&a);
	fLooper->AddHandler(&b);
	EXPECT_EQ(3, fLooper->CountHandlers());
	EXPECT_EQ(1, fLooper->IndexOf(&a));
	EXPECT_EQ(2, fLooper->IndexOf(&b));
	EXPECT_EQ(nullptr, fLooper->HandlerAt(3));
	EXPECT_EQ(nullptr, fLooper->HandlerAt(-1));
	EXPECT_EQ(fLooper, a.Looper());
	// An added handler's next handler is the looper, until it is removed.
	EXPECT_EQ(fLooper, a.NextHandler());

	EXPECT_TRUE(fLooper->RemoveHandler(&a));
	EXPECT_FALSE(fLooper->RemoveHandler(&a));
	// The looper cannot remove itself.
	EXPECT_FALSE(fLooper->RemoveHandler(fLooper));
	EXPECT_EQ(nullptr, a.Looper());
	EXPECT_EQ(nullptr, a.NextHandler());
	EXPECT_EQ(-1, fLooper->IndexOf(&a));
	EXPECT_EQ(2, fLooper->CountHandlers());
	// b lives on the stack, so it must leave the looper before the test ends.
	EXPECT_TRUE(fLooper->RemoveHandler(&b));
	fLooper->Unlock();
}


TEST_F(LooperMessaging, WhatNobodyUnderstandsWalksTheChainToTheLooper)
{
	Start();
	RecordingHandler* inner = new RecordingHandler("inner", &fLog);
	RecordingHandler* outer = new RecordingHandler("outer", &fLog);
	ASSERT_TRUE(fLooper->Lock());
	fLooper->AddHandler(inner);
	fLooper->AddHandler(outer);
	inner->SetNextHandler(outer);
	fLooper->Unlock();

	// inner → outer → looper ('pass' goes on from there) → not understood.
	BMessage reply;
	ASSERT_EQ(B_OK, BMessenger(inner).SendMessage('pass', &reply));
	// After the looper, nobody understands 'pass', so the waiting sender gets
	// B_MESSAGE_NOT_UNDERSTOOD as a reply.
	EXPECT_EQ((uint32)B_MESSAGE_NOT_UNDERSTOOD, reply.what);
	EXPECT_TRUE(reply.IsReply());

	std::vector<Record> records = fLog.Records();
	ASSERT_EQ(3u, records.size());
	EXPECT_EQ("inner", records[0].handler);
	EXPECT_EQ("outer", records[1].handler);
	EXPECT_EQ("test looper", records[2].handler);

	// Messages nobody waits for just end.
	ASSERT_EQ(B_OK, BMessenger(outer).SendMessage('pass'));
	ASSERT_TRUE(Flush(fMessenger));
	// 3 earlier records + outer + looper = 5.
	EXPECT_EQ(5u, fLog.Count());

	ASSERT_TRUE(fLooper->Lock());
	delete inner;
	delete outer;
	fLooper->Unlock();
}


TEST_F(LooperMessaging, DetachedMessageOutlivesItsDispatchAndIsAnsweredLater)
{
	Start();
	std::atomic<BMessage*> detached(nullptr);
	fLooper->onMessage = [&](BMessage* message) {
		if (message->what != 'keep')
			return;
		// Detaching clears CurrentMessage and hands the message to the test, which deletes it at
		// the end.
		EXPECT_EQ(message, fLooper->DetachCurrentMessage());
		EXPECT_EQ(nullptr, fLooper->CurrentMessage());
		detached = message;
	};

	BMessage reply;
	std::atomic<status_t> status(B_ERROR);
	TestThread waiter([&] {
		BMessage request('keep');
		request.AddInt32("value", 42);
		status = fMessenger.SendMessage(&request, &reply);
	});

	ASSERT_TRUE(WaitFor([&] { return detached.load() != nullptr; }));
	// The looper goes on with other work meanwhile.
	ASSERT_EQ(B_OK, fMessenger.SendMessage('othr'));
	// Two records: 'keep' and 'othr'. The looper went on while 'keep' was still unanswered.
	ASSERT_TRUE(fLog.WaitForCount(2));

	BMessage* kept = detached.load();
	EXPECT_EQ(42, kept->GetInt32("value", 0));
	EXPECT_TRUE(kept->IsSourceWaiting());
	BMessage answer('done');
	// Replying to the detached message unblocks the waiting sender.
	EXPECT_EQ(B_OK, kept->SendReply(&answer));
	waiter.Join();
	EXPECT_EQ(B_OK, status.load());
	EXPECT_EQ((uint32)'done', reply.what);
	delete kept;
}


TEST_F(LooperMessaging, JobRequestsCarryTheMessengerTheirRepliesGoTo)
{
	// A job looper answers each request, synchronously, to the messenger
	// inside it; requests queue and run one at a time, in arrival order.
	Start();
	MessageLog windowLog;
	RecordingLooper* window = new RecordingLooper(&windowLog, "window");
	window->Run();
	fLooper->onMessage = [&](BMessage* request) {
		BMessenger replyTo;
		// If the field is missing, replyTo stays default-built; the send's result is ignored, so
		// the request is still logged.
		request->FindMessenger("messenger", &replyTo);
		BMessage progress('mbpm');
		progress.AddInt32("value", request->GetInt32("value", -1));
		BMessage ignored;
		replyTo.SendMessage(&progress, &ignored);
	};

	for (int32 i = 0; i < 5; i++) {
		BMessage request('mfbm');
		request.AddInt32("value", i);
		request.AddMessenger("messenger", BMessenger(window));
		ASSERT_EQ(B_OK, fMessenger.SendMessage(&request));
	}
	// A request without a messenger still runs; its reply goes nowhere.
	ASSERT_EQ(B_OK, fMessenger.SendMessage('mfbm'));
	// 5 requests with a messenger + 1 without = 6 records.
	ASSERT_TRUE(fLog.WaitForCount(6));
	ASSERT_TRUE(windowLog.WaitForCount(5));
	std::vector<Record> replies = windowLog.Records();
	for (int32 i = 0; i < 5; i++) {
		EXPECT_EQ((uint32)'mbpm', replies[i].what);
		EXPECT_EQ(i, replies[i].value);
	}

	// The window looper belongs to the test, which must lock and quit it.
	ASSERT_TRUE(window->Lock());
	window->Quit();
}
