// Replies: waiting for an answer, answers that never come, answers to a
// handler, and the rules that keep one request from being answered twice.

#include "LooperTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>

#include <gtest/gtest.h>

#include <atomic>

using namespace looper_test;

namespace {

class MessengerReply : public ::testing::Test {
protected:
	// The messenger is bound to the looper before Run starts it, so each test can send at once.
	void SetUp() override
	{
		fLooper = new RecordingLooper(&fLog, "server");
		fMessenger = BMessenger(fLooper);
		fLooper->Run();
	}

	void TearDown() override
	{
		// onMessage is cleared while the lock is held, so no lambda that captured a finished
		// test's locals runs afterwards. Quit is then called on the locked looper.
		fLooper->Lock();
		fLooper->onMessage = nullptr;
		fLooper->Quit();
	}

	MessageLog			fLog;
	RecordingLooper*	fLooper = nullptr;
	BMessenger			fMessenger;
};

} // namespace


TEST_F(MessengerReply, SynchronousSendGetsTheAnswer)
{
	// This runs on the looper thread while the sender is blocked in SendMessage. The request
	// counts as source-waiting only until the first SendReply.
	fLooper->onMessage = [](BMessage* message) {
		EXPECT_TRUE(message->WasDelivered());
		EXPECT_TRUE(message->IsSourceWaiting());
		EXPECT_FALSE(message->IsReply());
		BMessage answer('pong');
		answer.AddInt32("value", message->GetInt32("value", 0) * 2);
		EXPECT_EQ(B_OK, message->SendReply(&answer));
		EXPECT_FALSE(message->IsSourceWaiting());
		// One request, one answer.
		EXPECT_EQ(B_DUPLICATE_REPLY, message->SendReply('agan'));
	};

	bigtime_t before = system_time();
	BMessage request('ping');
	request.AddInt32("value", 21);
	// The pre-filled reply shows that the answer replaces all the old content instead of merging
	// with it.
	BMessage reply('old ');
	reply.AddString("stale", "replaced by the answer");
	ASSERT_EQ(B_OK, fMessenger.SendMessage(&request, &reply));
	EXPECT_EQ((uint32)'pong', reply.what);
	EXPECT_EQ(42, reply.GetInt32("value", 0));
	EXPECT_FALSE(reply.HasString("stale"));
	EXPECT_TRUE(reply.IsReply());
	EXPECT_TRUE(reply.WasDelivered());
	EXPECT_FALSE(reply.IsSourceWaiting());
	// When() must be stamped during the trip, between the two clock reads.
	EXPECT_GE(reply.When(), before);
	EXPECT_LE(reply.When(), system_time());
	// The caller's message is its own: untouched by the trip.
	EXPECT_FALSE(request.WasDelivered());
	EXPECT_EQ(21, request.GetInt32("value", 0));

	// Only the request reaches the looper; the answer goes straight to the waiting sender.
	ASSERT_EQ(1u, fLog.Count());
	EXPECT_GE(fLog.Records()[0].when, before);
}


TEST_F(MessengerReply, UnansweredRequestGetsNoReply)
{
	// The looper handles the message and deletes it without an answer.
	BMessage reply;
	// SendMessage still returns B_OK, because a missing answer arrives as a B_NO_REPLY reply and
	// not as an error.
	ASSERT_EQ(B_OK, fMessenger.SendMessage('drop', &reply));
	EXPECT_EQ((uint32)B_NO_REPLY, reply.what);
	EXPECT_TRUE(reply.IsReply());
}


TEST_F(MessengerReply, CopyOfARequestCannotAnswerIt)
{
	// The value is atomic because it is written on the looper thread and read on the test thread.
	std::atomic<status_t> copyStatus(B_OK);
	fLooper->onMessage = [&](BMessage* message) {
		// Copy construction and assignment take the data but not the pending reply, so only the
		// delivered original can answer.
		BMessage copy(*message);
		EXPECT_FALSE(copy.IsSourceWaiting());
		EXPECT_EQ(42, copy.GetInt32("value", 0));
		copyStatus = copy.SendReply('copy');
		BMessage assigned;
		assigned = *message;
		EXPECT_FALSE(assigned.IsSourceWaiting());
		message->SendReply('orig');
	};
	BMessage request('ask ');
	request.AddInt32("value", 42);
	BMessage reply;
	ASSERT_EQ(B_OK, fMessenger.SendMessage(&request, &reply));
	EXPECT_EQ((uint32)'orig', reply.what);
	EXPECT_EQ(B_BAD_REPLY, copyStatus.load());
}


TEST_F(MessengerReply, ReplyWithoutReturnAddressIsRefused)
{
	std::atomic<status_t> status(B_OK);
	std::atomic<bool> hasAddress(true);
	fLooper->onMessage = [&](BMessage* message) {
		// A PostMessage with no reply target leaves no return address.
		hasAddress = message->ReturnAddress().IsValid();
		status = message->SendReply('nope');
	};
	ASSERT_EQ(B_OK, fLooper->PostMessage('post'));
	ASSERT_TRUE(Flush(fMessenger));
	EXPECT_FALSE(hasAddress.load());
	EXPECT_EQ(B_BAD_REPLY, status.load());

	// A message that was never sent has no one to answer, and a null reply is B_BAD_VALUE.
	BMessage unsent('free');
	EXPECT_EQ(B_BAD_REPLY, unsent.SendReply('nope'));
	EXPECT_FALSE(unsent.WasDelivered());
	EXPECT_EQ(B_BAD_VALUE, unsent.SendReply((BMessage*)nullptr));
}


TEST_F(MessengerReply, AnswerGoesToTheReplyHandlerWithTheRequestAsPrevious)
{
	MessageLog clientLog;
	RecordingLooper* client = new RecordingLooper(&clientLog, "client");
	RecordingHandler* replyHandler = new RecordingHandler("replies",
		&clientLog);
	client->AddHandler(replyHandler);
	client->Run();

	// With a reply handler given, the sender does not wait, and the return address names that
	// handler inside the client looper.
	fLooper->onMessage = [&](BMessage* message) {
		EXPECT_FALSE(message->IsSourceWaiting());
		BLooper* looper = nullptr;
		EXPECT_EQ(replyHandler, message->ReturnAddress().Target(&looper));
		EXPECT_EQ(client, looper);
		EXPECT_EQ(B_OK, message->SendReply('ack '));
		EXPECT_EQ(B_DUPLICATE_REPLY, message->SendReply('ack2'));
	};

	BMessage request('job ');
	request.AddInt32("value", 7);
	ASSERT_EQ(B_OK, fMessenger.SendMessage(&request, replyHandler));
	BMessage second('job2');
	// PostMessage with a reply handler takes the same route as SendMessage with one.
	ASSERT_EQ(B_OK, fLooper->PostMessage(&second, nullptr, replyHandler));
	ASSERT_TRUE(clientLog.WaitForCount(2));

	std::vector<Record> replies = clientLog.Records();
	for (const Record& reply : replies) {
		EXPECT_EQ("replies", reply.handler);
		EXPECT_EQ((uint32)'ack ', reply.what);
		EXPECT_TRUE(reply.isReply);
	}
	// The replies arrive in request order, and each carries its own request as Previous().
	EXPECT_EQ((uint32)'job ', replies[0].previousWhat);
	EXPECT_EQ((uint32)'job2', replies[1].previousWhat);

	// A reply handler that belongs to no looper cannot take answers.
	RecordingHandler loose("loose", &clientLog);
	// loose lives on the stack and was never added to a looper.
	EXPECT_EQ(B_BAD_HANDLER, fMessenger.SendMessage('job3', &loose));
	EXPECT_EQ(B_BAD_HANDLER, fLooper->PostMessage('job3', nullptr, &loose));

	// The handler is deleted and the client quit only while the client's lock is held.
	ASSERT_TRUE(client->Lock());
	delete replyHandler;
	client->Quit();
}


TEST_F(MessengerReply, ReplyTimeoutsAndTheLateAnswer)
{
	// entered tells the test that the handler has started. proceed holds the handler until the
	// sender has given up.
	Semaphore entered;
	Semaphore proceed;
	std::atomic<status_t> lateStatus(B_OK);
	fLooper->onMessage = [&](BMessage* message) {
		if (message->what != 'slow')
			return;
		entered.Release();
		proceed.Acquire();
		lateStatus = message->SendReply('late');
	};

	BMessage request('slow');
	BMessage reply;
	// The delivery wait is unbounded, but the reply wait is 20000 µs, or 20 ms. The handler is
	// held on proceed, so the reply wait always runs out first.
	EXPECT_EQ(B_TIMED_OUT, fMessenger.SendMessage(&request, &reply,
		B_INFINITE_TIMEOUT, 20000));
	ASSERT_TRUE(entered.Acquire());
	proceed.Release();
	ASSERT_TRUE(WaitFor([&] { return lateStatus.load() != B_OK; }));
	// Nobody waits any more: the answer finds its port gone.
	EXPECT_EQ(B_BAD_PORT_ID, lateStatus.load());

	lateStatus = B_OK;
	// A reply timeout of 0 fails at once with B_WOULD_BLOCK instead of B_TIMED_OUT.
	EXPECT_EQ(B_WOULD_BLOCK, fMessenger.SendMessage(&request, &reply,
		B_INFINITE_TIMEOUT, 0));
	ASSERT_TRUE(entered.Acquire());
	proceed.Release();
	ASSERT_TRUE(WaitFor([&] { return lateStatus.load() != B_OK; }));
	EXPECT_EQ(B_BAD_PORT_ID, lateStatus.load());
}


TEST_F(MessengerReply, AnswerCanAskForAnAnswerInTurn)
{
	std::atomic<status_t> status(B_ERROR);
	std::atomic<uint32> thanks(0);
	fLooper->onMessage = [&](BMessage* message) {
		BMessage answer('answ');
		BMessage replyToReply;
		// The looper thread blocks here until the test thread answers the answer.
		status = message->SendReply(&answer, &replyToReply);
		thanks = replyToReply.what;
	};

	BMessage reply;
	ASSERT_EQ(B_OK, fMessenger.SendMessage('ques', &reply));
	EXPECT_EQ((uint32)'answ', reply.what);
	// The answer itself awaits a reply, so the test side can call SendReply on it.
	EXPECT_TRUE(reply.IsSourceWaiting());
	ASSERT_EQ(B_OK, reply.SendReply('thx '));
	ASSERT_TRUE(WaitFor([&] { return thanks.load() != 0; }));
	EXPECT_EQ((uint32)'thx ', thanks.load());
	EXPECT_EQ(B_OK, status.load());
}


TEST_F(MessengerReply, LooperWaitingForItselfIsRefused)
{
	std::atomic<status_t> status(B_OK);
	fLooper->onMessage = [&](BMessage* message) {
		if (message->what != 'self')
			return;
		BMessage reply;
		// A synchronous send from the looper's own thread could only be answered by that same
		// blocked thread, so it is refused with B_MESSAGE_TO_SELF.
		status = fMessenger.SendMessage('echo', &reply);
	};
	// This send is asynchronous, so the test thread does not wait on the handler's own send.
	ASSERT_EQ(B_OK, fMessenger.SendMessage('self'));
	ASSERT_TRUE(Flush(fMessenger));
	EXPECT_EQ(B_MESSAGE_TO_SELF, status.load());
}


TEST(MessageDeliveryInfo, SystemCodesStartWithAnUnderscore)
{
	// 'QRQ_' has its underscore last and 0 has none, so both count as non-system.
	struct {
		uint32	what;
		bool	system;
	} cases[] = {
		{B_QUIT_REQUESTED, true},
		{B_REFS_RECEIVED, true},
		{B_NO_REPLY, true},
		{'mfbm', false},
		{'QRQ_', false},
		{0, false},
	};
	for (const auto& entry : cases) {
		BMessage message(entry.what);
		EXPECT_EQ(entry.system, message.IsSystem()) << entry.what;
		// A freshly built message carries no delivery state at all.
		EXPECT_FALSE(message.WasDelivered());
		EXPECT_FALSE(message.IsReply());
		EXPECT_FALSE(message.WasDropped());
		EXPECT_FALSE(message.IsSourceRemote());
		EXPECT_EQ(nullptr, message.Previous());
	}
}
