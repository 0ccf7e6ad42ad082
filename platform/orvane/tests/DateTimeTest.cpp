// BDateTime: times written in the local time zone.

#include <orvane/DateTime.h>

#include <kernel/OS.h>

#include "support/tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using Orv::Support::BDateTime;


TEST(DateTime, FormatsInTheLocalZone)
{
	struct Case {
		const char* zone;
		time_t time;
		const char* format;
		const char* text;
	};
	// "CET-1" is a POSIX zone string, whose sign is inverted, so it means one hour east of UTC.
	// The 1704065400 rows show a moment in the last hour of 2023 in UTC that is already in 2024
	// one hour ahead.
	const Case kCases[] = {
		{ "UTC", 0, "%d %B %Y", "01 January 1970" },
		{ "UTC", 1700000000, "%Y-%m-%d %H:%M:%S", "2023-11-14 22:13:20" },
		{ "UTC", 1700000000, "%Y", "2023" },
		// Central Europe, an hour ahead in winter.
		{ "CET-1", 1700000000, "%H:%M", "23:13" },
		{ "CET-1", 1704065400, "%d %B %Y", "01 January 2024" },
		{ "UTC", 1704065400, "%d %B %Y", "31 December 2023" },
		{ "UTC", 1709596800, "%A, %B %d %Y, %I:%M:%S %p",
			"Tuesday, March 05 2024, 12:00:00 AM" },
		{ "UTC", 1709596800, "%m/%d/%y", "03/05/24" },
		{ "UTC", 0, "100%% at %H", "100% at 00" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::string(test.zone) + " " + test.format);
		// Each case sets TZ for its own iteration only, so the test expects the zone to be read at
		// the moment Format runs.
		ScopedEnvironment zone("TZ", test.zone);
		EXPECT_STREQ(test.text, BDateTime(test.time).Format(test.format)
			.String());
	}
}


TEST(DateTime, EmptyAndHugeFormats)
{
	ScopedEnvironment zone("TZ", "UTC");
	BDateTime time(0);
	EXPECT_STREQ("", time.Format("").String());
	EXPECT_STREQ("", time.Format(nullptr).String());
	// A format whose text is empty: "%p" is not, but a lone blank is.
	EXPECT_STREQ(" ", time.Format(" ").String());

	std::string longFormat;
	for (int i = 0; i < 500; i++)
		longFormat += "%Y";
	// 500 copies of "%Y", each giving the four digits of 1970, make 2000 characters.
	EXPECT_EQ(2000, time.Format(longFormat.c_str()).Length());
}


TEST(DateTime, NowIsTheRealTimeClock)
{
	uint32 before = real_time_clock();
	BDateTime now;
	uint32 after = real_time_clock();
	EXPECT_GE(now.Time(), (time_t)before);
	EXPECT_LE(now.Time(), (time_t)after);
	// Now() is taken after the constructor, so the difference is small and not negative; five
	// seconds of slack are allowed.
	EXPECT_LE(BDateTime::Now().Time() - now.Time(), 5);

	BDateTime earlier(100);
	EXPECT_TRUE(earlier < now);
	earlier.SetTime(now.Time());
	EXPECT_TRUE(earlier == now);
}
