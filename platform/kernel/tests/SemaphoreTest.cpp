// Semaphores: counts, timeouts and deletion while threads wait.

#include <kernel/OS.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// An upper bound on waits, so that a hanging test fails instead of blocking forever.
const bigtime_t kPatience = 10 * 1000000;

} // namespace


// Traced count: it starts at 2, two single acquires bring it to 0, a third would block, releasing
// 3 gives 3, asking for 4 would block, and taking 3 brings it back to 0.
TEST(Semaphore, CountsGoUpAndDown)
{
	sem_id sem = create_sem(2, "counter");
	ASSERT_GT(sem, 0);
	int32 count = -1;
	ASSERT_EQ(B_OK, get_sem_count(sem, &count));
	EXPECT_EQ(2, count);

	EXPECT_EQ(B_OK, acquire_sem(sem));
	EXPECT_EQ(B_OK, acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0));
	EXPECT_EQ(B_WOULD_BLOCK, acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 0));
	EXPECT_EQ(B_OK, release_sem_etc(sem, 3, 0));
	EXPECT_EQ(B_WOULD_BLOCK, acquire_sem_etc(sem, 4, B_RELATIVE_TIMEOUT, 0));
	EXPECT_EQ(B_OK, acquire_sem_etc(sem, 3, B_RELATIVE_TIMEOUT, 0));
	ASSERT_EQ(B_OK, get_sem_count(sem, &count));
	EXPECT_EQ(0, count);

	// A count of 0 is refused; releasing INT32_MAX onto 0 fits, but one more release would go past
	// the int32 range and is refused.
	EXPECT_EQ(B_BAD_VALUE, acquire_sem_etc(sem, 0, 0, 0));
	EXPECT_EQ(B_BAD_VALUE, release_sem_etc(sem, -1, 0));
	EXPECT_EQ(B_OK, release_sem_etc(sem, INT32_MAX, 0));
	EXPECT_EQ(B_BAD_VALUE, release_sem(sem));
	// Once deleted, the id is refused by every call.
	EXPECT_EQ(B_OK, delete_sem(sem));
	EXPECT_EQ(B_BAD_SEM_ID, delete_sem(sem));
	EXPECT_EQ(B_BAD_SEM_ID, acquire_sem(sem));
	EXPECT_EQ(B_BAD_SEM_ID, release_sem(sem));
	EXPECT_EQ(B_BAD_SEM_ID, get_sem_count(sem, &count));
	EXPECT_EQ(B_BAD_VALUE, create_sem(-1, "negative"));
}


TEST(Semaphore, TimeoutsExpireWithoutTakingAnything)
{
	sem_id sem = create_sem(0, "empty");
	bigtime_t start = system_time();
	EXPECT_EQ(B_TIMED_OUT, acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, 30000));
	EXPECT_GE(system_time() - start, 30000);

	start = system_time();
	EXPECT_EQ(B_TIMED_OUT, acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT,
		system_time() + 20000));
	EXPECT_GE(system_time() - start, 20000);
	// Absolute times already past, including INT64_MIN, and a negative relative timeout all give
	// B_TIMED_OUT.
	EXPECT_EQ(B_TIMED_OUT, acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT, 0));
	EXPECT_EQ(B_TIMED_OUT, acquire_sem_etc(sem, 1, B_ABSOLUTE_TIMEOUT,
		INT64_MIN));
	EXPECT_EQ(B_TIMED_OUT, acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT, -5));

	// A timeout close to forever waits (and does not overflow) until the
	// count is there.
	std::thread releaser([&] {
		snooze(20000);
		release_sem(sem);
	});
	// Adding a nearly infinite timeout to the current time must not wrap into the past; the
	// releaser's unit after 20 ms ends the wait.
	EXPECT_EQ(B_OK, acquire_sem_etc(sem, 1, B_RELATIVE_TIMEOUT,
		B_INFINITE_TIMEOUT - 1));
	releaser.join();
	delete_sem(sem);
}


// The waiter asks for 2 units: one release is not enough, so it still has nothing 10 ms later. The
// second release completes the acquire, and the count of 0 shows both units were taken.
TEST(Semaphore, ReleaseWakesAWaiter)
{
	sem_id sem = create_sem(0, "handover");
	std::atomic<int> got(0);
	std::thread waiter([&] {
		if (acquire_sem_etc(sem, 2, B_RELATIVE_TIMEOUT, kPatience) == B_OK)
			got = 1;
	});
	release_sem(sem);
	snooze(10000);
	EXPECT_EQ(0, got.load());
	release_sem(sem);
	waiter.join();
	EXPECT_EQ(1, got.load());
	int32 count = -1;
	get_sem_count(sem, &count);
	EXPECT_EQ(0, count);
	delete_sem(sem);
}


// The three waiters block on a count of 0; deleting the semaphore must wake each of them with
// B_BAD_SEM_ID.
TEST(Semaphore, DeletingWakesWaitersWithAnError)
{
	sem_id sem = create_sem(0, "doomed");
	const int kWaiters = 3;
	std::atomic<int> badIds(0);
	std::thread waiters[kWaiters];
	for (std::thread& waiter : waiters) {
		waiter = std::thread([&] {
			if (acquire_sem(sem) == B_BAD_SEM_ID)
				badIds++;
		});
	}
	snooze(20000);
	ASSERT_EQ(B_OK, delete_sem(sem));
	for (std::thread& waiter : waiters)
		waiter.join();
	EXPECT_EQ(kWaiters, badIds.load());
}


// A semaphore created after a deletion gets a new id, not the freed one.
TEST(Semaphore, IdsAreNotReused)
{
	sem_id first = create_sem(0, "a");
	delete_sem(first);
	sem_id second = create_sem(0, "b");
	EXPECT_NE(first, second);
	delete_sem(second);
}
