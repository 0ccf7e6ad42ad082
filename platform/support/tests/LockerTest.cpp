// BLocker and BAutolock across real threads.

#include <support/Autolock.h>
#include <support/Locker.h>

#include <kernel/OS.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Generous: tests run on loaded machines and under sanitizers.
const bigtime_t kPatience = 10 * 1000000;


// Waits until `condition` holds or the patience runs out.
template<typename Condition>
bool
Eventually(Condition condition)
{
	bigtime_t end = system_time() + kPatience;
	while (!condition()) {
		if (system_time() > end)
			return false;
		snooze(1000);
	}
	return true;
}

} // namespace


TEST(Locker, NestsForTheOwner)
{
	BLocker locker("nesting");
	EXPECT_STREQ("nesting", locker.Name());
	EXPECT_EQ(B_OK, locker.InitCheck());
	EXPECT_FALSE(locker.IsLocked());
	EXPECT_EQ(-1, locker.LockingThread());

	EXPECT_TRUE(locker.Lock());
	EXPECT_TRUE(locker.Lock());
	EXPECT_EQ(B_OK, locker.LockWithTimeout(0));
	EXPECT_TRUE(locker.IsLocked());
	EXPECT_EQ(find_thread(nullptr), locker.LockingThread());
	EXPECT_EQ(3, locker.CountLocks());
	EXPECT_EQ(1, locker.CountLockRequests());

	locker.Unlock();
	locker.Unlock();
	EXPECT_TRUE(locker.IsLocked());
	EXPECT_EQ(1, locker.CountLocks());
	locker.Unlock();
	EXPECT_FALSE(locker.IsLocked());
	EXPECT_EQ(0, locker.CountLocks());
	EXPECT_EQ(0, locker.CountLockRequests());

	// Unlocking a free lock changes nothing.
	locker.Unlock();
	EXPECT_EQ(0, locker.CountLocks());
	EXPECT_TRUE(locker.Lock());
	EXPECT_EQ(1, locker.CountLocks());
	locker.Unlock();
}


TEST(Locker, OtherThreadsWaitAndAreCounted)
{
	BLocker locker;
	ASSERT_TRUE(locker.Lock());
	ASSERT_TRUE(locker.Lock());

	std::atomic<int> state(0);
	std::atomic<bool> sawOwnLock(false);
	std::atomic<int32> depthSeen(0);
	std::thread other([&] {
		state = 1;
		if (!locker.Lock())
			return;
		sawOwnLock = locker.IsLocked();
		depthSeen = locker.CountLocks();
		state = 2;
		locker.Unlock();
	});

	// The other thread waits: it counts as a request, not as the owner.
	ASSERT_TRUE(Eventually([&] { return locker.CountLockRequests() == 2; }));
	EXPECT_EQ(1, state.load());
	EXPECT_EQ(find_thread(nullptr), locker.LockingThread());
	EXPECT_EQ(2, locker.CountLocks());

	// A timed attempt from a third thread gives up.
	std::thread third([&] {
		EXPECT_FALSE(locker.IsLocked());
		EXPECT_EQ(B_TIMED_OUT, locker.LockWithTimeout(20000));
		EXPECT_EQ(B_TIMED_OUT, locker.LockWithTimeout(0));
	});
	third.join();
	EXPECT_EQ(2, locker.CountLockRequests());

	// Only the last Unlock lets the waiter in.
	locker.Unlock();
	snooze(20000);
	EXPECT_EQ(1, state.load());
	locker.Unlock();
	other.join();
	EXPECT_EQ(2, state.load());
	EXPECT_TRUE(sawOwnLock.load());
	EXPECT_EQ(1, depthSeen.load());
	EXPECT_EQ(0, locker.CountLockRequests());
	EXPECT_EQ(-1, locker.LockingThread());
}


TEST(Locker, ExcludesUnderContention)
{
	BLocker locker;
	int64 counter = 0;
	const int kThreads = 4;
	const int kRounds = 20000;
	std::thread threads[kThreads];
	for (std::thread& thread : threads) {
		thread = std::thread([&] {
			for (int i = 0; i < kRounds; i++) {
				BAutolock lock(locker);
				ASSERT_TRUE(lock.IsLocked());
				// Not atomic on purpose: the lock is what protects it.
				int64 value = counter;
				counter = value + 1;
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ((int64)kThreads * kRounds, counter);
}


TEST(Locker, DeletingWakesTheWaiters)
{
	auto* locker = new BLocker("doomed");
	ASSERT_TRUE(locker->Lock());
	std::atomic<int> result(0);
	std::thread waiter([&] { result = locker->Lock() ? 1 : 2; });
	ASSERT_TRUE(Eventually([&] { return locker->CountLockRequests() == 2; }));
	delete locker;
	waiter.join();
	EXPECT_EQ(2, result.load());
}


namespace {

// Anything with Lock() and Unlock() works with BAutolock.
class FakeLooper {
public:
	bool Lock() { fLocks++; return fAllow; }
	void Unlock() { fUnlocks++; }

	bool fAllow = true;
	int fLocks = 0;
	int fUnlocks = 0;
};

} // namespace


TEST(Autolock, LocksForTheScope)
{
	BLocker locker;
	{
		BAutolock lock(&locker);
		EXPECT_TRUE(lock.IsLocked());
		EXPECT_TRUE(locker.IsLocked());
		{
			BAutolock again(locker);
			EXPECT_EQ(2, locker.CountLocks());
		}
		EXPECT_EQ(1, locker.CountLocks());
		lock.Unlock();
		EXPECT_FALSE(locker.IsLocked());
		EXPECT_FALSE(lock.IsLocked());
	}
	EXPECT_EQ(0, locker.CountLocks());

	BAutolock none((BLocker*)nullptr);
	EXPECT_FALSE(none.IsLocked());

	FakeLooper looper;
	{
		BAutolock lock(&looper);
		EXPECT_TRUE(lock.IsLocked());
	}
	EXPECT_EQ(1, looper.fLocks);
	EXPECT_EQ(1, looper.fUnlocks);

	// A lock that was not taken is not given back.
	looper.fAllow = false;
	{
		BAutolock lock(&looper);
		EXPECT_FALSE(lock.IsLocked());
	}
	EXPECT_EQ(2, looper.fLocks);
	EXPECT_EQ(1, looper.fUnlocks);
}
