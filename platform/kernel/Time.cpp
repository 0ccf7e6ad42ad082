// Clocks and sleeping.

#include <kernel/OS.h>

#include <errno.h>
#include <time.h>


// Splits the delay into seconds and nanoseconds, for example 1500000 µs into 1 s and 500000000 ns;
// nanosleep writes the time left back into delay, so a sleep cut short by a signal resumes with
// only the rest.
extern "C" status_t
snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	struct timespec delay;
	delay.tv_sec = microseconds / 1000000;
	delay.tv_nsec = (microseconds % 1000000) * 1000;
	while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
	}
	return B_OK;
}


// The time base is ignored; the target is read against the monotonic system_time.
extern "C" status_t
snooze_until(bigtime_t time, int /*timeBase*/)
{
	bigtime_t now = system_time();
	if (time <= now)
		return B_OK;
	return snooze(time - now);
}


extern "C" bigtime_t
system_time(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}


extern "C" uint32
real_time_clock(void)
{
	return (uint32)time(nullptr);
}


extern "C" bigtime_t
real_time_clock_usecs(void)
{
	struct timespec now;
	clock_gettime(CLOCK_REALTIME, &now);
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}
