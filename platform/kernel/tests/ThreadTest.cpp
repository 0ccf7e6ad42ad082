// Kernel threads: spawned suspended, resumed, waited for, named.

#include <kernel/OS.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// An upper bound on polling loops, so a test that hangs fails instead of blocking forever.
const bigtime_t kPatience = 10 * 1000000;


// started and release are atomic because the test thread polls and sets them while the job runs;
// seenId and answer are only read after a wait.
struct Job {
	std::atomic<bool> started{false};
	std::atomic<bool> release{false};
	thread_id seenId = -1;
	status_t answer = 0;
};


// Records the id the thread sees for itself, reports that it started, then polls release every
// millisecond until it is set or kPatience runs out, and returns answer.
status_t
RunJob(void* data)
{
	Job* job = (Job*)data;
	job->seenId = find_thread(nullptr);
	job->started = true;
	bigtime_t end = system_time() + kPatience;
	while (!job->release && system_time() < end)
		snooze(1000);
	return job->answer;
}


status_t
ReturnArgument(void* data)
{
	// The integer to return is carried in the pointer argument.
	return (status_t)(intptr_t)data;
}


// Ends the thread through exit_thread, whose status becomes the value that wait_for_thread
// reports.
status_t
ExitEarly(void* data)
{
	exit_thread((status_t)(intptr_t)data);
}

} // namespace


// release is set in advance, so the job returns as soon as it runs; the 50 ms pause shows it does
// not run before resume_thread.
TEST(Thread, SpawnedThreadWaitsForResume)
{
	Job job;
	job.answer = 1234;
	job.release = true;
	thread_id thread = spawn_thread(RunJob, "suspended job",
		B_NORMAL_PRIORITY, &job);
	ASSERT_GT(thread, 0);

	thread_info info;
	ASSERT_EQ(B_OK, get_thread_info(thread, &info));
	EXPECT_EQ(B_THREAD_SUSPENDED, info.state);
	EXPECT_STREQ("suspended job", info.name);
	EXPECT_EQ(B_NORMAL_PRIORITY, info.priority);
	EXPECT_EQ(current_team(), info.team);
	// Not started, however long we look.
	snooze(50000);
	EXPECT_FALSE(job.started.load());

	ASSERT_EQ(B_OK, resume_thread(thread));
	// A thread that was already resumed cannot be resumed again.
	EXPECT_EQ(B_BAD_THREAD_STATE, resume_thread(thread));
	status_t result = 0;
	ASSERT_EQ(B_OK, wait_for_thread(thread, &result));
	EXPECT_EQ(1234, result);
	EXPECT_TRUE(job.started.load());
	// The id the thread finds for itself matches the one spawn_thread returned.
	EXPECT_EQ(thread, job.seenId);

	// Once waited for, the id is gone.
	EXPECT_EQ(B_BAD_THREAD_ID, wait_for_thread(thread, &result));
	EXPECT_EQ(B_BAD_THREAD_ID, resume_thread(thread));
	EXPECT_EQ(B_BAD_THREAD_ID, get_thread_info(thread, &info));
}


// The thread is never resumed; wait_for_thread starts it itself and then collects -77.
TEST(Thread, WaitingStartsAnUnresumedThread)
{
	thread_id thread = spawn_thread(ReturnArgument, "never resumed",
		B_LOW_PRIORITY, (void*)(intptr_t)-77);
	ASSERT_GT(thread, 0);
	status_t result = 0;
	ASSERT_EQ(B_OK, wait_for_thread(thread, &result));
	EXPECT_EQ(-77, result);
}


TEST(Thread, ExitThreadHandsOverItsValue)
{
	thread_id thread = spawn_thread(ExitEarly, "exits", B_NORMAL_PRIORITY,
		(void*)(intptr_t)99);
	ASSERT_EQ(B_OK, resume_thread(thread));
	status_t result = 0;
	ASSERT_EQ(B_OK, wait_for_thread(thread, &result));
	EXPECT_EQ(99, result);
}


// Two hundred fillers come and go while early stays unwaited; the record of its ended run must
// keep the value 5.
TEST(Thread, EndedThreadKeepsItsValueForALaterWait)
{
	thread_id early = spawn_thread(ReturnArgument, "ends early",
		B_NORMAL_PRIORITY, (void*)(intptr_t)5);
	ASSERT_EQ(B_OK, resume_thread(early));
	// Let it end, and let many other threads come and go meanwhile.
	for (int i = 0; i < 200; i++) {
		thread_id other = spawn_thread(ReturnArgument, "filler",
			B_NORMAL_PRIORITY, (void*)(intptr_t)i);
		ASSERT_GT(other, 0);
		status_t result = -1;
		ASSERT_EQ(B_OK, wait_for_thread(other, &result));
		ASSERT_EQ(i, result);
	}
	status_t result = 0;
	ASSERT_EQ(B_OK, wait_for_thread(early, &result));
	EXPECT_EQ(5, result);
}


TEST(Thread, NamesAreFoundAndChanged)
{
	Job job;
	// Priority 10 is the old value that set_thread_priority later reports.
	thread_id thread = spawn_thread(RunJob, "makelooper", 10, &job);
	ASSERT_GT(thread, 0);
	EXPECT_EQ(thread, find_thread("makelooper"));
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("imagelooper"));
	ASSERT_EQ(B_OK, rename_thread(thread, "imagelooper"));
	EXPECT_EQ(thread, find_thread("imagelooper"));
	EXPECT_EQ(B_NAME_NOT_FOUND, find_thread("makelooper"));

	// The system sees the name too, cut to its 15 bytes.
	ASSERT_EQ(B_OK, rename_thread(thread, "a very long thread name"));
	char systemName[32] = {};
	std::string commPath = "/proc/self/task/" + std::to_string(thread)
		+ "/comm";
	FILE* comm = fopen(commPath.c_str(), "r");
	ASSERT_NE(nullptr, comm);
	ASSERT_NE(nullptr, fgets(systemName, sizeof(systemName), comm));
	fclose(comm);
	EXPECT_STREQ("a very long thr\n", systemName);
	thread_info info;
	ASSERT_EQ(B_OK, get_thread_info(thread, &info));
	EXPECT_STREQ("a very long thread name", info.name);

	// set_thread_priority returns the previous priority, not a status.
	EXPECT_EQ(10, set_thread_priority(thread, 20));
	ASSERT_EQ(B_OK, get_thread_info(thread, &info));
	EXPECT_EQ(20, info.priority);

	job.release = true;
	ASSERT_EQ(B_OK, resume_thread(thread));
	ASSERT_EQ(B_OK, wait_for_thread(thread, nullptr));
	// After the wait the record is gone, so the thread can no longer be renamed.
	EXPECT_EQ(B_BAD_THREAD_ID, rename_thread(thread, "gone"));
	EXPECT_EQ(B_BAD_VALUE, rename_thread(find_thread(nullptr), nullptr));
}


TEST(Thread, BadCallsAreRefused)
{
	EXPECT_EQ(B_BAD_VALUE, spawn_thread(nullptr, "x", 10, nullptr));
	EXPECT_EQ(B_BAD_THREAD_ID, wait_for_thread(-1, nullptr));
	EXPECT_EQ(B_BAD_THREAD_ID, resume_thread(0));
	EXPECT_EQ(B_BAD_VALUE, get_thread_info(find_thread(nullptr), nullptr));

	// Ids of 0 and below never reach kill(), which would read them as
	// whole process groups.
	EXPECT_EQ(B_BAD_THREAD_ID, send_signal(0, SIGCONT));
	EXPECT_EQ(B_BAD_THREAD_ID, send_signal(-1, SIGCONT));
	EXPECT_EQ(B_OK, send_signal(current_team(), 0));
}


namespace {

// These are atomic because the handler writes them on the signalled thread while the test thread
// reads them.
std::atomic<int> sSignals{0};
std::atomic<pid_t> sSignalledThread{0};

void
CountSignal(int)
{
	// Records the task id of the thread the handler runs on, which must be the named thread.
	sSignalledThread = (pid_t)syscall(SYS_gettid);
	sSignals++;
}

} // namespace


// The handler is installed for the test and the old one is restored at the end. The test waits for
// the job to start before signalling, so the id is a live thread that send_signal can reach alone.
TEST(Thread, SignalReachesTheNamedThread)
{
	struct sigaction action = {};
	struct sigaction old;
	action.sa_handler = CountSignal;
	sigemptyset(&action.sa_mask);
	ASSERT_EQ(0, sigaction(SIGUSR1, &action, &old));

	Job job;
	thread_id thread = spawn_thread(RunJob, "signalled", 10, &job);
	ASSERT_EQ(B_OK, resume_thread(thread));
	bigtime_t end = system_time() + kPatience;
	while (!job.started && system_time() < end)
		snooze(1000);
	ASSERT_EQ(B_OK, send_signal(thread, SIGUSR1));
	while (sSignals.load() == 0 && system_time() < end)
		snooze(1000);
	EXPECT_EQ(1, sSignals.load());
	EXPECT_EQ(thread, sSignalledThread.load());
	job.release = true;
	wait_for_thread(thread, nullptr);
	sigaction(SIGUSR1, &old, nullptr);
}


namespace {

// The spawned thread stores the result of waiting for itself here.
struct WaitForSelf {
	thread_id self = -1;
	status_t result = 0;
};


status_t
WaitForItself(void* data)
{
	WaitForSelf* test = (WaitForSelf*)data;
	test->result = wait_for_thread(find_thread(nullptr), nullptr);
	return B_OK;
}

} // namespace


// The thread is not resumed before the wait; the outer wait starts it, and its own wait on itself
// must be refused.
TEST(Thread, WaitingForOneselfIsRefused)
{
	WaitForSelf test;
	thread_id thread = spawn_thread(WaitForItself, "self waiter", 10, &test);
	ASSERT_EQ(B_OK, wait_for_thread(thread, nullptr));
	EXPECT_EQ(B_BAD_THREAD_ID, test.result);
}
