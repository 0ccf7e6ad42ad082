/*
 * Kernel calls: threads, semaphores, time and the team (process).
 *
 * Threads are POSIX threads. A thread id is the thread's Linux task id, so
 * ids match what the system's tools show. spawn_thread() creates a thread
 * that waits until resume_thread() (or wait_for_thread()) starts it.
 */
#ifndef _KERNEL_OS_H
#define _KERNEL_OS_H

#include <support/SupportDefs.h>

#define B_OS_NAME_LENGTH 32

// Flags of acquire_sem_etc() and release_sem_etc(), beside B_RELATIVE_TIMEOUT
// and B_ABSOLUTE_TIMEOUT.
enum {
	B_CAN_INTERRUPT = 0x01,
	B_DO_NOT_RESCHEDULE = 0x02
};

// The time base of snooze_until(): system_time().
enum {
	B_SYSTEM_TIMEBASE = 0
};

enum {
	B_IDLE_PRIORITY = 0,
	B_LOWEST_ACTIVE_PRIORITY = 1,
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120
};

typedef status_t (*thread_func)(void* data);

typedef enum {
	B_THREAD_RUNNING = 1,
	B_THREAD_READY,
	B_THREAD_RECEIVING,
	B_THREAD_ASLEEP,
	B_THREAD_SUSPENDED,
	B_THREAD_WAITING
} thread_state;

typedef struct {
	thread_id thread;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	thread_state state;
	int32 priority;
} thread_info;

#ifdef __cplusplus
extern "C" {
#endif

// Threads
/*! Creates a suspended thread that will run `function(data)`. The name is
	shown by the system (cut to its 15-byte limit there, kept whole here).
	Returns the thread id, or B_NO_MORE_THREADS. */
thread_id spawn_thread(thread_func function, const char* name,
	int32 priority, void* data);
/*! Starts a thread made by spawn_thread(). Resuming a running thread is
	B_BAD_THREAD_STATE. */
status_t resume_thread(thread_id thread);
/*! Waits for the thread to end (starting it first if it is still
	suspended) and gives its return value. A thread that ended before
	anybody waited keeps its return value for a later wait (the values of
	the last few thousand such threads are kept). Waiting for oneself is
	B_BAD_THREAD_ID; once a wait has returned, the id is no longer known. */
status_t wait_for_thread(thread_id thread, status_t* returnValue);
/*! Ends the calling thread (one made by spawn_thread) with `status`. */
void exit_thread(status_t status) __attribute__((noreturn));
/*! With a null name, the calling thread; otherwise the thread made by
	spawn_thread() with that name, or B_NAME_NOT_FOUND. */
thread_id find_thread(const char* name);
/*! Renames a thread made by spawn_thread(), or the calling thread. */
status_t rename_thread(thread_id thread, const char* newName);
status_t set_thread_priority(thread_id thread, int32 newPriority);
status_t get_thread_info(thread_id thread, thread_info* info);

// Semaphores (inside this program)
sem_id create_sem(int32 count, const char* name);
status_t delete_sem(sem_id semaphore);
status_t acquire_sem(sem_id semaphore);
status_t acquire_sem_etc(sem_id semaphore, int32 count, uint32 flags,
	bigtime_t timeout);
status_t release_sem(sem_id semaphore);
status_t release_sem_etc(sem_id semaphore, int32 count, uint32 flags);
status_t get_sem_count(sem_id semaphore, int32* count);
/* acquire_sem_etc() with B_RELATIVE_TIMEOUT or B_ABSOLUTE_TIMEOUT gives
   B_TIMED_OUT when the time passes, B_WOULD_BLOCK for a relative timeout of
   0 that cannot be met at once, and B_BAD_SEM_ID when the semaphore is
   deleted while the caller waits. A release that would take the count past
   INT32_MAX is B_BAD_VALUE. */

// Time
/*! Sleeps for `microseconds`. */
status_t snooze(bigtime_t microseconds);
/*! Sleeps until the system_time() value `time`. */
status_t snooze_until(bigtime_t time, int timeBase);
/*! Microseconds since boot, from a clock that never jumps. */
bigtime_t system_time(void);
/*! Seconds since 1970 (the wall clock). */
uint32 real_time_clock(void);
/*! Microseconds since 1970 (the wall clock). */
bigtime_t real_time_clock_usecs(void);

// Teams
team_id current_team(void);
/*! Starts the program argv[0] (looked up on PATH when it has no slash) as
	a new team with the given environment (null: this program's). Gives the
	team's id, which is its main thread's id, or a negative status when the
	program cannot be started. The child starts at once, in a process group
	of its own, with default signal handling and with none of this
	program's descriptors but 0, 1 and 2; resume_thread() on a team is
	accepted and does nothing. wait_for_thread() on the id waits for the
	team to end and reaps it: its return value is the exit status, or 128
	plus the signal that ended it. */
thread_id load_image(int32 argc, const char** argv, const char** environ);
/*! load_image() with the child's standard input, output and error set to
	the given descriptors (-1 keeps this program's). The descriptors are
	handed to the child directly; this program's own 0, 1 and 2 are never
	touched, so launches from several threads cannot interfere. */
thread_id load_image_etc(int32 argc, const char* const* argv,
	const char* const* environ, int inputFD, int outputFD, int errorFD);
/*! Sends `signal` to every process of a team's process group. */
status_t kill_team_group(team_id team, int signal);
/*! Ends a team at once (SIGKILL to its process group). */
status_t kill_team(team_id team);
/*! The exit status of a team that has ended, without waiting: B_OK and the
	status once it has ended (the team is then reaped), B_WOULD_BLOCK while
	it runs, B_BAD_TEAM_ID for a team this program did not start. */
status_t get_team_exit_status(team_id team, status_t* exitStatus);
/*! Sends a POSIX signal to a team (process) or to a thread of this team.
	Ids of 0 and below name no team or thread (B_BAD_THREAD_ID), so a failed
	launch's negative id never signals a whole process group. */
int send_signal(thread_id thread, unsigned int signal);

#ifdef __cplusplus
}
#endif

#endif // _KERNEL_OS_H
