// Clocks and sleeping.

#include <kernel/OS.h>

#include <gtest/gtest.h>

#include <time.h>


// 100000 successive readings must never decrease, as expected of a monotonic clock.
TEST(Time, SystemTimeNeverGoesBack)
{
	bigtime_t last = system_time();
	EXPECT_GT(last, 0);
	for (int i = 0; i < 100000; i++) {
		bigtime_t now = system_time();
		ASSERT_GE(now, last);
		last = now;
	}
}


// Both the relative and the absolute form must sleep for at least 20 ms.
TEST(Time, SnoozeSleepsAtLeastAsAsked)
{
	bigtime_t start = system_time();
	EXPECT_EQ(B_OK, snooze(20000));
	EXPECT_GE(system_time() - start, 20000);

	start = system_time();
	EXPECT_EQ(B_OK, snooze_until(start + 20000, B_SYSTEM_TIMEBASE));
	EXPECT_GE(system_time() - start, 20000);

	// Times in the past return at once, even absurd ones.
	EXPECT_EQ(B_OK, snooze(-1));
	// INT64_MIN is earlier than now, so snooze_until returns before subtracting anything.
	EXPECT_EQ(B_OK, snooze_until(INT64_MIN, B_SYSTEM_TIMEBASE));
}


// Each reading is bracketed by time() calls made before and after; the microseconds are compared
// as whole seconds.
TEST(Time, RealTimeClockIsTheWallClock)
{
	time_t before = time(nullptr);
	uint32 seconds = real_time_clock();
	bigtime_t microseconds = real_time_clock_usecs();
	time_t after = time(nullptr);
	EXPECT_GE((time_t)seconds, before);
	EXPECT_LE((time_t)seconds, after);
	EXPECT_GE(microseconds / 1000000, (bigtime_t)before);
	EXPECT_LE(microseconds / 1000000, (bigtime_t)after);
}
