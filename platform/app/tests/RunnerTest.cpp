// Message runners: their period, their count, and how they stop.

#include "LooperTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageRunner.h>
#include <app/Messenger.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace looper_test;

namespace {

// In microseconds: each runner fires every 20 ms.
const bigtime_t kInterval = 20000;

// Each test gets a running looper that records into fLog, plus a messenger to the looper itself.
// TearDown quits the looper only while fDeleted is still false.
class Runner : public ::testing::Test {
protected:
	void SetUp() override
	{
		fLooper = new RecordingLooper(&fLog, "runner target", 50, &fDeleted);
		fMessenger = BMessenger(fLooper);
		fLooper->Run();
	}

	void TearDown() override
	{
		if (!fDeleted.load()) {
			fLooper->Lock();
			// The callback that AnswersGoToTheGivenReplyTarget sets is cleared before shutdown.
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


TEST_F(Runner, KeepsItsPeriod)
{
	BMessage tick('tick');
	tick.AddInt32("value", 5);
	bigtime_t start = system_time();
	// No count is given here. GetInfo below reports it as -1.
	BMessageRunner runner(fMessenger, &tick, kInterval);
	ASSERT_EQ(B_OK, runner.InitCheck());
	ASSERT_TRUE(fLog.WaitForCount(10));

	// The k-th message cannot leave before k periods have passed, however
	// late the machine runs.
	std::vector<Record> records = fLog.Records();
	for (size_t k = 0; k < 10; k++) {
		EXPECT_EQ((uint32)'tick', records[k].what);
		EXPECT_EQ(5, records[k].value);
		// Message k, counting from 0, may not arrive before k+1 periods: at least start+20000 for
		// k=0 and start+200000 for k=9.
		EXPECT_GE(records[k].when, start + (bigtime_t)(k + 1) * kInterval)
			<< "message " << k;
	}

	bigtime_t interval = 0;
	int32 count = 0;
	ASSERT_EQ(B_OK, runner.GetInfo(&interval, &count));
	EXPECT_EQ(kInterval, interval);
	EXPECT_EQ(-1, count);
}


TEST_F(Runner, StopsAfterItsCount)
{
	BMessage tick('cnt ');
	BMessageRunner runner(fMessenger, &tick, kInterval, 3);
	ASSERT_EQ(B_OK, runner.InitCheck());
	ASSERT_TRUE(fLog.WaitForCount(3));
	// Once its count is used up, the runner answers GetInfo with B_BAD_VALUE.
	ASSERT_TRUE(WaitFor([&] {
		return runner.GetInfo(nullptr, nullptr) == B_BAD_VALUE;
	}));
	// Ten periods, 200 ms, pass with no further message before the count is checked.
	snooze(10 * kInterval);
	ASSERT_TRUE(Flush(fMessenger));
	EXPECT_EQ(3u, fLog.Count());
	// A finished runner also refuses new counts and intervals.
	EXPECT_EQ(B_BAD_VALUE, runner.SetCount(5));
	EXPECT_EQ(B_BAD_VALUE, runner.SetInterval(kInterval));
}


TEST_F(Runner, DeletingTheRunnerStopsIt)
{
	BMessage tick('del ');
	std::unique_ptr<BMessageRunner> runner(
		new BMessageRunner(fMessenger, &tick, kInterval));
	ASSERT_TRUE(fLog.WaitForCount(2));
	runner.reset();
	// What was sent before the runner went is handled; nothing comes after.
	ASSERT_TRUE(Flush(fMessenger));
	// The count is taken after a flush, so a message sent just before the reset is already
	// included.
	size_t count = fLog.Count();
	snooze(10 * kInterval);
	ASSERT_TRUE(Flush(fMessenger));
	EXPECT_EQ(count, fLog.Count());
}


TEST_F(Runner, StopsByItselfWhenItsTargetGoes)
{
	BMessage tick('gone');
	BMessageRunner runner(fMessenger, &tick, kInterval);
	ASSERT_TRUE(fLog.WaitForCount(1));
	ASSERT_TRUE(fLooper->Lock());
	// Quitting the locked looper deletes it, so TearDown leaves it alone. The runner must then end
	// itself.
	fLooper->Quit();
	ASSERT_TRUE(WaitFor([&] {
		return runner.GetInfo(nullptr, nullptr) == B_BAD_VALUE;
	}));
}


TEST_F(Runner, CountAndIntervalCanChange)
{
	BMessage tick('chng');
	// The 10 s period keeps anything from arriving before the count and interval are changed.
	BMessageRunner runner(fMessenger, &tick, 10000000);
	ASSERT_EQ(B_OK, runner.SetCount(2));
	bigtime_t interval = 0;
	int32 count = 0;
	ASSERT_EQ(B_OK, runner.GetInfo(&interval, &count));
	EXPECT_EQ(10000000, interval);
	EXPECT_EQ(2, count);
	// Zero is refused for both the interval and the count.
	EXPECT_EQ(B_BAD_VALUE, runner.SetInterval(0));
	EXPECT_EQ(B_BAD_VALUE, runner.SetCount(0));

	// A shorter period takes effect from now on.
	ASSERT_EQ(B_OK, runner.SetInterval(kInterval));
	ASSERT_TRUE(fLog.WaitForCount(2));
	ASSERT_TRUE(WaitFor([&] {
		return runner.GetInfo(nullptr, nullptr) == B_BAD_VALUE;
	}));
	ASSERT_TRUE(Flush(fMessenger));
	EXPECT_EQ(2u, fLog.Count());
}


TEST_F(Runner, AnswersGoToTheGivenReplyTarget)
{
	MessageLog replyLog;
	RecordingLooper* replies = new RecordingLooper(&replyLog, "replies");
	replies->Run();
	// The looper answers each message with 'echo'. Those answers go to the reply target given to
	// the runner.
	fLooper->onMessage = [](BMessage* message) {
		message->SendReply('echo');
	};

	BMessage tick('ask ');
	BMessageRunner runner(fMessenger, &tick, kInterval, 2,
		BMessenger(replies));
	ASSERT_TRUE(replyLog.WaitForCount(2));
	for (const Record& record : replyLog.Records()) {
		EXPECT_EQ((uint32)'echo', record.what);
		// Each answer records the 'ask ' it replied to.
		EXPECT_EQ((uint32)'ask ', record.previousWhat);
	}
	ASSERT_TRUE(replies->Lock());
	replies->Quit();
}


TEST_F(Runner, RefusesWhatCannotRun)
{
	BMessage tick('bad ');
	struct {
		const char*			what;
		BMessenger			target;
		const BMessage*		message;
		bigtime_t			interval;
		int32				count;
	} cases[] = {
		{"no message", fMessenger, nullptr, kInterval, -1},
		{"no interval", fMessenger, &tick, 0, -1},
		{"negative interval", fMessenger, &tick, -5, -1},
		{"no count", fMessenger, &tick, kInterval, 0},
		{"no target", BMessenger(), &tick, kInterval, -1},
	};
	// Each case must fail InitCheck with B_BAD_VALUE, and the runner must then refuse GetInfo and
	// SetCount as well.
	for (const auto& entry : cases) {
		BMessageRunner runner(entry.target, entry.message, entry.interval,
			entry.count);
		EXPECT_EQ(B_BAD_VALUE, runner.InitCheck()) << entry.what;
		EXPECT_NE(B_OK, runner.GetInfo(nullptr, nullptr)) << entry.what;
		EXPECT_NE(B_OK, runner.SetCount(3)) << entry.what;
	}
}
