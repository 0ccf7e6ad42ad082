// Message filters: skipping, retargeting, and which messages they see.

#include "LooperTestSupport.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/MessageFilter.h>
#include <app/Messenger.h>
#include <support/List.h>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace looper_test;

namespace {

// Shared by the filters of one test: who saw which message, in order.
struct FilterTrace {
	// Guards seen, because filters add entries on the looper thread while the test thread reads
	// them through Seen.
	std::mutex lock;
	std::vector<std::string> seen;

	// Appends under the lock, so entries keep the order in which the filters ran.
	void Add(const std::string& entry)
	{
		std::lock_guard<std::mutex> guard(lock);
		seen.push_back(entry);
	}

	// Returns a copy made under the lock, so the caller can compare it while the looper keeps
	// running.
	std::vector<std::string> Seen()
	{
		std::lock_guard<std::mutex> guard(lock);
		return seen;
	}
};

// Records what it sees and answers with a fixed result and target.
class TracingFilter : public BMessageFilter {
public:
	// Matches only the given command. When retarget is true, Filter writes newTarget into the
	// target, even if newTarget is null, and then returns result.
	TracingFilter(const char* name, FilterTrace* trace, uint32 command,
			filter_result result = B_DISPATCH_MESSAGE,
			BHandler* newTarget = nullptr, bool retarget = false)
		: BMessageFilter(command), fName(name), fTrace(trace),
		  fResult(result), fNewTarget(newTarget), fRetarget(retarget) {}

	// Matches by delivery kind and source rather than by command. It always dispatches and never
	// changes the target.
	TracingFilter(const char* name, FilterTrace* trace,
			message_delivery delivery, message_source source)
		: BMessageFilter(delivery, source), fName(name), fTrace(trace),
		  fResult(B_DISPATCH_MESSAGE), fNewTarget(nullptr), fRetarget(false)
		{}

	// Logs "name:code". The code is what split high byte first into four characters, so 'thru'
	// logs as "thru", and the trailing zero ends the string.
	filter_result Filter(BMessage* message, BHandler** target) override
	{
		char code[5] = {(char)(message->what >> 24),
			(char)(message->what >> 16), (char)(message->what >> 8),
			(char)message->what, 0};
		fTrace->Add(fName + ":" + code);
		// The separate flag lets a filter set a null target on purpose, which differs from leaving
		// the target as it was.
		if (fRetarget)
			*target = fNewTarget;
		return fResult;
	}

private:
	std::string		fName;
	FilterTrace*	fTrace;
	filter_result	fResult;
	BHandler*		fNewTarget;
	bool			fRetarget;
};


// One running looper with two recording handlers; all three write to fLog, and filters write to
// fTrace.
class LooperFilter : public ::testing::Test {
protected:
	void SetUp() override
	{
		fLooper = new RecordingLooper(&fLog, "filtered");
		fFirst = new RecordingHandler("first", &fLog);
		fSecond = new RecordingHandler("second", &fLog);
		// No Lock call is needed here: a new looper stays locked by the thread that made it until
		// Run, as LooperLockTest checks.
		fLooper->AddHandler(fFirst);
		fLooper->AddHandler(fSecond);
		fLooper->Run();
	}

	void TearDown() override
	{
		// The handlers are deleted and Quit is called while the lock is held, so the looper thread
		// cannot be dispatching to them at the same time.
		fLooper->Lock();
		delete fFirst;
		delete fSecond;
		fLooper->Quit();
	}

	// Formats each record as "handler:code", using the same byte split as TracingFilter, so the
	// two traces hold strings of the same form.
	std::vector<std::string> Handled()
	{
		std::vector<std::string> handled;
		for (const Record& record : fLog.Records()) {
			char code[5] = {(char)(record.what >> 24),
				(char)(record.what >> 16), (char)(record.what >> 8),
				(char)record.what, 0};
			handled.push_back(record.handler + ":" + code);
		}
		return handled;
	}

	MessageLog			fLog;
	FilterTrace			fTrace;
	RecordingLooper*	fLooper = nullptr;
	RecordingHandler*	fFirst = nullptr;
	RecordingHandler*	fSecond = nullptr;
};


// Has the filter hook's signature, ignores every argument and skips every message.
filter_result
SkipEverything(BMessage*, BHandler**, BMessageFilter*)
{
	return B_SKIP_MESSAGE;
}

} // namespace


TEST_F(LooperFilter, CommonFiltersRunBeforeTheHandlersAndMaySkip)
{
	ASSERT_TRUE(fLooper->Lock());
	// Common filters are added to the looper itself. This one sees only 'skip' and stops it before
	// any handler filter runs.
	fLooper->AddCommonFilter(new TracingFilter("common-skip", &fTrace, 'skip',
		B_SKIP_MESSAGE));
	fLooper->AddCommonFilter(new TracingFilter("common", &fTrace, 'thru'));
	fFirst->AddFilter(new TracingFilter("first", &fTrace, 'thru'));
	fFirst->AddFilter(new TracingFilter("first-skip", &fTrace, 'skp2',
		B_SKIP_MESSAGE));
	fLooper->Unlock();

	BMessenger first(fFirst);
	// Expected paths: 'skip' stops at common-skip; 'thru' passes common and then first; 'skp2' is
	// seen only by first-skip; 'othr' matches no filter and is handled.
	for (uint32 what : {'skip', 'thru', 'skp2', 'othr'})
		ASSERT_EQ(B_OK, first.SendMessage(what));
	ASSERT_TRUE(Flush(BMessenger(fLooper)));

	EXPECT_EQ((std::vector<std::string>{"common-skip:skip", "common:thru",
		"first:thru", "first-skip:skp2"}), fTrace.Seen());
	EXPECT_EQ((std::vector<std::string>{"first:thru", "first:othr"}),
		Handled());
}


TEST_F(LooperFilter, FilterHandsTheMessageToAnotherHandlerOfTheLooper)
{
	// stranger is never added to the looper, so it stands for a target outside the looper.
	RecordingHandler stranger("stranger", &fLog);
	ASSERT_TRUE(fLooper->Lock());
	fFirst->AddFilter(new TracingFilter("to-second", &fTrace, 'move',
		B_DISPATCH_MESSAGE, fSecond, true));
	fSecond->AddFilter(new TracingFilter("second", &fTrace, 'move'));
	fFirst->AddFilter(new TracingFilter("to-null", &fTrace, 'null',
		B_DISPATCH_MESSAGE, nullptr, true));
	fFirst->AddFilter(new TracingFilter("to-stranger", &fTrace, 'strg',
		B_DISPATCH_MESSAGE, &stranger, true));
	fLooper->Unlock();

	BMessenger first(fFirst);
	// 'move' is retargeted to second, 'null' to no handler, 'strg' to stranger, and 'stay' matches
	// no filter.
	for (uint32 what : {'move', 'null', 'strg', 'stay'})
		ASSERT_EQ(B_OK, first.SendMessage(what));
	ASSERT_TRUE(Flush(BMessenger(fLooper)));

	// The new target's own filters see the message too; a target outside
	// the looper, or none, drops it.
	EXPECT_EQ((std::vector<std::string>{"to-second:move", "second:move",
		"to-null:null", "to-stranger:strg"}), fTrace.Seen());
	// Only the moved message and the unfiltered 'stay' reach a handler. Nobody handles 'null' or
	// 'strg'.
	EXPECT_EQ((std::vector<std::string>{"second:move", "first:stay"}),
		Handled());
}


TEST_F(LooperFilter, HookFunctionDecidesInsteadOfFilter)
{
	// This filter has no command, so it matches every command; the hook, not Filter, decides the
	// result.
	BMessageFilter* hooked = new BMessageFilter(B_ANY_DELIVERY, B_ANY_SOURCE,
		SkipEverything);
	EXPECT_TRUE(hooked->FiltersAnyCommand());
	ASSERT_TRUE(fLooper->Lock());
	fSecond->AddFilter(hooked);
	// Once the filter is added to a handler, Looper() reports that handler's looper.
	EXPECT_EQ(fLooper, hooked->Looper());
	fLooper->Unlock();

	ASSERT_EQ(B_OK, BMessenger(fSecond).SendMessage('hook'));
	ASSERT_EQ(B_OK, BMessenger(fFirst).SendMessage('free'));
	ASSERT_TRUE(Flush(BMessenger(fLooper)));
	// 'hook' goes to second and the hook skips it. 'free' goes to first, which has no filters, so
	// only it is handled.
	EXPECT_EQ((std::vector<std::string>{"first:free"}), Handled());
}


TEST_F(LooperFilter, DeliveryAndSourceSelectTheMessagesAFilterSees)
{
	ASSERT_TRUE(fLooper->Lock());
	fFirst->AddFilter(new TracingFilter("dropped", &fTrace, B_DROPPED_DELIVERY,
		B_ANY_SOURCE));
	fFirst->AddFilter(new TracingFilter("programmed", &fTrace,
		B_PROGRAMMED_DELIVERY, B_ANY_SOURCE));
	fFirst->AddFilter(new TracingFilter("remote", &fTrace, B_ANY_DELIVERY,
		B_REMOTE_SOURCE));
	fFirst->AddFilter(new TracingFilter("local", &fTrace, B_ANY_DELIVERY,
		B_LOCAL_SOURCE));
	fLooper->Unlock();

	BMessenger first(fFirst);
	ASSERT_EQ(B_OK, first.SendMessage('prog'));
	BMessage drop('drop');
	// Marks drop as a dropped delivery, so the dropped filter sees it and the programmed filter
	// does not.
	BPrivate::MessageDelivery::SetDropPoint(&drop, BPoint(10, 20),
		BPoint(1, 2));
	ASSERT_EQ(B_OK, first.SendMessage(&drop));
	ASSERT_TRUE(Flush(BMessenger(fLooper)));

	// Both messages come from this same process, so the local filter sees each one and the remote
	// filter sees none. Per message, filters run in the order they were added.
	EXPECT_EQ((std::vector<std::string>{"programmed:prog", "local:prog",
		"dropped:drop", "local:drop"}), fTrace.Seen());
}


TEST_F(LooperFilter, FiltersComeAndGo)
{
	TracingFilter* filter = new TracingFilter("gone", &fTrace, 'gone',
		B_SKIP_MESSAGE);
	ASSERT_TRUE(fLooper->Lock());
	fLooper->AddCommonFilter(filter);
	// One filter object is reused on the looper, then on a handler, then inside a list. Each
	// removal works once and a second removal returns false.
	EXPECT_EQ(fLooper, filter->Looper());
	ASSERT_NE(nullptr, fLooper->CommonFilterList());
	EXPECT_EQ(1, fLooper->CommonFilterList()->CountItems());
	EXPECT_TRUE(fLooper->RemoveCommonFilter(filter));
	EXPECT_FALSE(fLooper->RemoveCommonFilter(filter));
	EXPECT_EQ(nullptr, filter->Looper());

	// A handler starts with no filter list at all, not with an empty list.
	EXPECT_EQ(nullptr, fSecond->FilterList());
	fSecond->AddFilter(filter);
	EXPECT_TRUE(fSecond->RemoveFilter(filter));
	EXPECT_FALSE(fSecond->RemoveFilter(filter));

	// A new list replaces (and deletes) the old one.
	BList* list = new BList;
	// The list holds the same filter that was just removed from second.
	list->AddItem(filter);
	fSecond->SetFilterList(list);
	EXPECT_EQ(list, fSecond->FilterList());
	fSecond->SetFilterList(nullptr);
	EXPECT_EQ(nullptr, fSecond->FilterList());
	fLooper->Unlock();

	// By now no filter is left on the looper or on second, so 'gone' reaches second although the
	// filter would skip it.
	ASSERT_EQ(B_OK, BMessenger(fSecond).SendMessage('gone'));
	ASSERT_TRUE(Flush(BMessenger(fLooper)));
	EXPECT_EQ((std::vector<std::string>{"second:gone"}), Handled());
}


TEST(MessageFilterMatching, CopiesMatchTheSameMessages)
{
	// Matches only dropped deliveries from a remote source with command 'cmd '. The copy
	// constructor, the pointer constructor and assignment must all keep these three settings.
	BMessageFilter original(B_DROPPED_DELIVERY, B_REMOTE_SOURCE, 'cmd ');
	BMessageFilter copy(original);
	BMessageFilter fromPointer(&original);
	for (const BMessageFilter* filter : {&original, &copy, &fromPointer}) {
		EXPECT_EQ(B_DROPPED_DELIVERY, filter->MessageDelivery());
		EXPECT_EQ(B_REMOTE_SOURCE, filter->MessageSource());
		EXPECT_EQ((uint32)'cmd ', filter->Command());
		EXPECT_FALSE(filter->FiltersAnyCommand());
		EXPECT_EQ(nullptr, filter->Looper());
	}
	BMessageFilter assigned('othr');
	assigned = original;
	EXPECT_EQ((uint32)'cmd ', assigned.Command());
	BMessage message('cmd ');
	BHandler* target = nullptr;
	// A plain BMessageFilter with no hook returns B_DISPATCH_MESSAGE from Filter.
	EXPECT_EQ(B_DISPATCH_MESSAGE, assigned.Filter(&message, &target));
}
