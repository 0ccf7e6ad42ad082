/*
 * Waiting in tests for something another thread or program does: poll a
 * condition until it holds or the patience runs out.
 */
#ifndef _TEST_WAIT_UNTIL_H
#define _TEST_WAIT_UNTIL_H

#include <kernel/OS.h>

#include <functional>

//! How long a test waits for another program (generous: ASan, loaded CI).
const bigtime_t kTestPatience = 30000000;

/*! Polls `condition` every `step` microseconds until it holds; false when
	it does not within `patience`. */
inline bool
wait_until(const std::function<bool()>& condition,
	bigtime_t patience = kTestPatience, bigtime_t step = 10000)
{
	bigtime_t deadline = system_time() + patience;
	while (!condition()) {
		if (system_time() > deadline)
			return false;
		snooze(step);
	}
	return true;
}

#endif // _TEST_WAIT_UNTIL_H
