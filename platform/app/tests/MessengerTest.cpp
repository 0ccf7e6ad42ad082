// Messengers: addressing handlers by token, what becomes of a messenger
// whose target goes away, and delivery at a given time.

#include "LooperTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/Messenger.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>

using namespace looper_test;

namespace {

class Messenger : public ::testing::Test {
protected:
	void SetUp() override
	{
		fLooper = new RecordingLooper(&fLog, "target", 50, &fDeleted);
		fHandler = new RecordingHandler("handler", &fLog);
		fLooper->AddHandler(fHandler);
		fLooper->Run();
	}

	void TearDown() override
	{
		if (!fDeleted.load()) {
			fLooper->Lock();
			fLooper->onMessage = nullptr;
			delete fHandler;
			fLooper->Quit();
		} else
			delete fHandler;
	}

	MessageLog			fLog;
	std::atomic<bool>	fDeleted{false};
	RecordingLooper*	fLooper = nullptr;
	RecordingHandler*	fHandler = nullptr;
};

} // namespace


// Each constructor writes its verdict into `status`, and `status` is reused for every case. A
// messenger that could not be built is never valid.
TEST_F(Messenger, ConstructorsReportWhatTheyCannotAddress)
{
	status_t status = B_OK;
	// With neither handler nor looper there is nothing to address, which gives B_BAD_VALUE.
	BMessenger none(nullptr, nullptr, &status);
	EXPECT_EQ(B_BAD_VALUE, status);
	EXPECT_FALSE(none.IsValid());

	RecordingHandler loose("loose", &fLog);
	// `loose` was never added to a looper, so no looper can be found for it and the result is
	// B_BAD_HANDLER.
	BMessenger toLoose(&loose, nullptr, &status);
	EXPECT_EQ(B_BAD_HANDLER, status);
	EXPECT_FALSE(toLoose.IsValid());

	MessageLog otherLog;
	RecordingLooper* other = new RecordingLooper(&otherLog, "other");
	// fHandler belongs to fLooper, so naming `other` as its looper gives B_MISMATCHED_VALUES.
	BMessenger mismatched(fHandler, other, &status);
	EXPECT_EQ(B_MISMATCHED_VALUES, status);
	EXPECT_FALSE(mismatched.IsValid());
	other->Quit();

	BMessenger toHandler(fHandler, fLooper, &status);
	EXPECT_EQ(B_OK, status);
	EXPECT_TRUE(toHandler.IsValid());
	// A target in this process counts as local, and its team is this process's id.
	EXPECT_TRUE(toHandler.IsTargetLocal());
	EXPECT_EQ(getpid(), toHandler.Team());
	BLooper* looper = nullptr;
	EXPECT_EQ(fHandler, toHandler.Target(&looper));
	EXPECT_EQ(fLooper, looper);

	// A messenger to a looper without handler means its preferred handler.
	BMessenger preferred(nullptr, fLooper, &status);
	EXPECT_EQ(B_OK, status);
	// A null handler comes back from Target while `looper` is still filled in; that is how the
	// preferred handler shows.
	EXPECT_EQ(nullptr, preferred.Target(&looper));
	EXPECT_EQ(fLooper, looper);
	BMessenger looperItself(fLooper);
	EXPECT_EQ(fLooper, looperItself.Target(nullptr));
	// Both point at fLooper, yet one means its preferred handler and the other the looper as a
	// handler, so they must differ.
	EXPECT_NE(preferred, looperItself);

	// A default-built messenger has no port. Target clears `looper` even though it still held
	// fLooper from above, and both SendMessage forms fail with B_BAD_PORT_ID.
	BMessenger empty;
	EXPECT_FALSE(empty.IsValid());
	EXPECT_FALSE(empty.IsTargetLocal());
	EXPECT_EQ(nullptr, empty.Target(&looper));
	EXPECT_EQ(nullptr, looper);
	EXPECT_EQ(B_BAD_PORT_ID, empty.SendMessage('none'));
	BMessage reply;
	EXPECT_EQ(B_BAD_PORT_ID, empty.SendMessage('none', &reply));
	EXPECT_FALSE(empty.LockTarget());
}


TEST_F(Messenger, CopiesCompareByAddress)
{
	BMessenger a(fHandler);
	BMessenger b(a);
	BMessenger c(fLooper);
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a != b);
	EXPECT_TRUE(a != c);
	// Differing messengers have a strict order: exactly one of a<c and c<a holds.
	EXPECT_TRUE((a < c) != (c < a));
	b = c;
	EXPECT_EQ(c, b);
}


TEST_F(Messenger, MessengerToADeletedLooperFailsCleanly)
{
	BMessenger toLooper(fLooper);
	BMessenger toHandler(fHandler);
	// Quit is called on a locked looper, and fDeleted is already true on return. So the looper is
	// gone before the loop below, and TearDown skips it.
	ASSERT_TRUE(fLooper->Lock());
	fLooper->Quit();
	ASSERT_TRUE(fDeleted.load());

	// Messengers to the looper and to its handler must fail the same way once the looper is gone.
	for (const BMessenger* messenger : {&toLooper, &toHandler}) {
		EXPECT_FALSE(messenger->IsValid());
		EXPECT_EQ(B_BAD_PORT_ID, messenger->SendMessage('gone'));
		BMessage message('gone');
		message.AddString("text", "nobody reads this");
		EXPECT_EQ(B_BAD_PORT_ID, messenger->SendMessage(&message));
		BMessage reply;
		EXPECT_EQ(B_BAD_PORT_ID, messenger->SendMessage(&message, &reply));
		EXPECT_EQ(B_BAD_PORT_ID,
			messenger->SendMessageAtTime(&message, system_time()));
		EXPECT_FALSE(messenger->LockTarget());
		// `looper` is preset to a non-null value so the check shows that Target overwrites it with
		// nullptr.
		BLooper* looper = fLooper;
		EXPECT_EQ(nullptr, messenger->Target(&looper));
		EXPECT_EQ(nullptr, looper);
	}
}


TEST_F(Messenger, MessengerToARemovedHandlerFailsButTheLooperLives)
{
	BMessenger toHandler(fHandler);
	ASSERT_TRUE(fLooper->Lock());
	// Removing the handler invalidates messengers to it, but messengers to the looper stay valid.
	fLooper->RemoveHandler(fHandler);
	fLooper->Unlock();

	EXPECT_FALSE(toHandler.IsValid());
	EXPECT_EQ(B_BAD_HANDLER, toHandler.SendMessage('gone'));
	EXPECT_EQ(nullptr, toHandler.Target(nullptr));
	EXPECT_TRUE(BMessenger(fLooper).IsValid());

	// Messages already on their way when the handler leaves are dropped.
	ASSERT_TRUE(fLooper->Lock());
	fLooper->AddHandler(fHandler);
	BMessenger again(fHandler);
	ASSERT_EQ(B_OK, again.SendMessage('lost'));
	fLooper->RemoveHandler(fHandler);
	fLooper->Unlock();
	// Flush must succeed before the count is read, so the looper has had its chance to handle
	// 'lost'. A zero count then shows the message was dropped.
	ASSERT_TRUE(Flush(BMessenger(fLooper)));
	EXPECT_EQ(0u, fLog.Count());
}


// Messages that do reach other programs are the roster tests' business
// (RosterLaunchTest); a program that does not run is simply not there.
TEST_F(Messenger, TargetsInProgramsThatDoNotRunFailCleanly)
{
	// SetMessengerData fills in a team id far from this process's, a port and the preferred token.
	// The result is a messenger that is neither local nor backed by a running program.
	BMessenger remote;
	BPrivate::MessageDelivery::SetMessengerData(&remote, getpid() + 100000,
		7, B_PREFERRED_TOKEN);
	EXPECT_FALSE(remote.IsTargetLocal());
	EXPECT_FALSE(remote.IsValid());
	EXPECT_EQ(B_BAD_PORT_ID, remote.SendMessage('away'));
	BMessage reply;
	EXPECT_EQ(B_BAD_PORT_ID, remote.SendMessage('away', &reply));
	EXPECT_FALSE(remote.LockTarget());
	EXPECT_EQ(nullptr, remote.Target(nullptr));
}


TEST_F(Messenger, SendMessageAtTimeDeliversInTimeOrder)
{
	BMessenger messenger(fHandler);
	bigtime_t now = system_time();
	struct Timed {
		uint32		what;
		bigtime_t	when;
	} timed[] = {
		{'thre', now + 300000},
		{'one ', now + 100000},
		{'past', now - 1000000},
		{'two ', now + 200000},
		{'twoB', now + 200000},
	};
	for (const Timed& entry : timed) {
		BMessage message(entry.what);
		ASSERT_EQ(B_OK, messenger.SendMessageAtTime(&message, entry.when));
	}
	// 'now ' goes out without a time. Its place among the others is not checked, and it is
	// filtered out below.
	ASSERT_EQ(B_OK, messenger.SendMessage('now '));
	// Six records are awaited: five timed messages plus 'now '.
	ASSERT_TRUE(fLog.WaitForCount(6));

	std::vector<Record> records = fLog.Records();
	std::vector<uint32> timedOrder;
	for (const Record& record : records) {
		if (record.what != 'now ')
			timedOrder.push_back(record.what);
		EXPECT_EQ("handler", record.handler);
	}
	EXPECT_EQ((std::vector<uint32>{'past', 'one ', 'two ', 'twoB', 'thre'}),
		timedOrder);
	// No timed message may be handled before its time. 'now ' matches no entry and escapes this
	// check.
	for (const Record& record : records) {
		for (const Timed& entry : timed) {
			if (entry.what == record.what) {
				EXPECT_GE(record.handledAt, entry.when);
			}
		}
	}
}


TEST_F(Messenger, MessageAtTimeIsDroppedWhenItsTargetGoesFirst)
{
	BMessage message('late');
	message.AddString("text", "freed with nobody to read it");
	// Sent to the looper's preferred target, due 50 ms from now. The looper is gone well before
	// then.
	ASSERT_EQ(B_OK, BMessenger(fLooper).SendMessageAtTime(&message,
		system_time() + 50000));
	ASSERT_TRUE(fLooper->Lock());
	delete fHandler;
	// Clearing fHandler makes TearDown's delete a no-op. Quit sets fDeleted, so TearDown does not
	// touch the looper.
	fHandler = nullptr;
	fLooper->Quit();
	// Nothing to see but that nothing crashes or leaks once it is due.
	snooze(100000);
}
