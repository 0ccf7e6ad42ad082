/*
 * Maps kernel-style thread, semaphore, time and team calls onto POSIX threads, standard mutexes
 * and condition variables, and Linux clocks. spawn_thread() starts a pthread whose entry stores
 * its Linux task id in a shared record and then blocks until resume_thread() or wait_for_thread()
 * sets the record's resumed flag. spawn_thread() itself waits for that id before it files the
 * record in an id-keyed table. All thread state is read and changed under one table mutex, and one
 * condition variable is signalled for every change. Semaphores use a second table with its own
 * mutex and condition variable, and each waiter rechecks its own condition after every wake.
 */
#include <kernel/OS.h>

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Shared by the creating thread, the new thread and the table; id stays -1 until the new thread
// stores its task id, and resumed, finished, joined and result are only changed under
// ThreadTable::lock.
struct ThreadRecord {
	thread_func function = nullptr;
	void* data = nullptr;
	std::string name;
	int32 priority = B_NORMAL_PRIORITY;
	pthread_t handle;
	thread_id id = -1;
	bool resumed = false;
	bool finished = false;
	bool joined = false;
	status_t result = B_OK;
};

// One condition variable carries id assignment, resume and finish events alike, so every waiter
// must recheck its own predicate.
struct ThreadTable {
	std::mutex lock;
	std::condition_variable changed;
	std::map<thread_id, std::shared_ptr<ThreadRecord>> threads;
};

ThreadTable&
Threads()
{
	// Never destroyed: threads may still look themselves up while the
	// program's static objects go away.
	static ThreadTable* sTable = new ThreadTable;
	return *sTable;
}

// The calling thread's record while its function runs; it is null in threads not made by
// spawn_thread(), so they never match in wait_for_thread()'s self-check and exit_thread() skips
// the bookkeeping.
thread_local std::shared_ptr<ThreadRecord> tCurrentThread;


void
SetSystemName(pthread_t handle, const std::string& name)
{
	// The system keeps at most 15 bytes of a thread's name.
	std::string shortName = name.substr(0, 15);
	pthread_setname_np(handle, shortName.c_str());
}


void*
ThreadEntry(void* argument)
{
	// The heap shared_ptr from spawn_thread() is copied and then freed, so this thread holds its
	// own reference to the record.
	std::shared_ptr<ThreadRecord> record
		= *static_cast<std::shared_ptr<ThreadRecord>*>(argument);
	delete static_cast<std::shared_ptr<ThreadRecord>*>(argument);
	tCurrentThread = record;

	ThreadTable& table = Threads();
	{
		std::unique_lock<std::mutex> guard(table.lock);
		// Storing the id and notifying releases spawn_thread()'s wait; the thread then sleeps on
		// the same lock until it is resumed.
		record->id = (thread_id)syscall(SYS_gettid);
		table.changed.notify_all();
		table.changed.wait(guard, [&] { return record->resumed; });
	}

	// Runs without the lock so other calls are not blocked while the thread works.
	status_t result = record->function(record->data);

	{
		std::lock_guard<std::mutex> guard(table.lock);
		record->result = result;
		record->finished = true;
		table.changed.notify_all();
	}
	tCurrentThread.reset();
	return nullptr;
}


// The caller must hold Threads().lock, as every caller here does; an unknown id gives null.
std::shared_ptr<ThreadRecord>
FindThread(thread_id id)
{
	ThreadTable& table = Threads();
	auto found = table.threads.find(id);
	return found != table.threads.end() ? found->second : nullptr;
}


// deleted lets a waiter that kept its own shared_ptr see the deletion after the map entry is gone.
struct Semaphore {
	int32 count = 0;
	std::string name;
	bool deleted = false;
	int32 waiters = 0;
};

struct SemaphoreTable {
	std::mutex lock;
	std::condition_variable changed;
	std::map<sem_id, std::shared_ptr<Semaphore>> semaphores;
	sem_id nextId = 1;
};

SemaphoreTable&
Semaphores()
{
	static SemaphoreTable* sTable = new SemaphoreTable;
	return *sTable;
}

} // namespace


extern "C" thread_id
spawn_thread(thread_func function, const char* name, int32 priority,
	void* data)
{
	if (function == nullptr)
		return B_BAD_VALUE;

	auto record = std::make_shared<ThreadRecord>();
	record->function = function;
	record->data = data;
	record->name = name != nullptr ? name : "unnamed thread";
	record->priority = priority;

	// The record must outlive this frame until ThreadEntry takes it, so a heap copy is passed; it
	// is freed here only when no thread was created.
	auto* argument = new std::shared_ptr<ThreadRecord>(record);
	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	int error = pthread_create(&record->handle, &attributes, ThreadEntry,
		argument);
	pthread_attr_destroy(&attributes);
	if (error != 0) {
		delete argument;
		return B_NO_MORE_THREADS;
	}
	SetSystemName(record->handle, record->name);

	ThreadTable& table = Threads();
	std::unique_lock<std::mutex> guard(table.lock);
	// The map key and the returned id are the real task id; the thread cannot run its function
	// before this point because nobody can resume an id not yet in the table.
	table.changed.wait(guard, [&] { return record->id >= 0; });
	table.threads[record->id] = record;
	return record->id;
}


extern "C" status_t
resume_thread(thread_id thread)
{
	ThreadTable& table = Threads();
	std::lock_guard<std::mutex> guard(table.lock);
	std::shared_ptr<ThreadRecord> record = FindThread(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	// A second resume is refused, including after wait_for_thread() has started the thread.
	if (record->resumed)
		return B_BAD_THREAD_STATE;
	record->resumed = true;
	table.changed.notify_all();
	return B_OK;
}


extern "C" status_t
wait_for_thread(thread_id thread, status_t* returnValue)
{
	ThreadTable& table = Threads();
	std::shared_ptr<ThreadRecord> record;
	{
		std::lock_guard<std::mutex> guard(table.lock);
		record = FindThread(thread);
		if (record == nullptr)
			return B_BAD_THREAD_ID;
		// A second waiter and a thread waiting on itself both get B_BAD_THREAD_ID instead of
		// joining.
		if (record->joined)
			return B_BAD_THREAD_ID;
		if (tCurrentThread == record)
			return B_BAD_THREAD_ID;
		record->joined = true;
		// A still-suspended thread is started, or the join below would never finish.
		if (!record->resumed) {
			record->resumed = true;
			table.changed.notify_all();
		}
	}

	// Joined without the lock, because the ending thread takes the lock to store its result.
	pthread_join(record->handle, nullptr);

	std::lock_guard<std::mutex> guard(table.lock);
	table.threads.erase(thread);
	if (returnValue != nullptr)
		*returnValue = record->result;
	return B_OK;
}


extern "C" void
exit_thread(status_t status)
{
	// Stores the status as a normal return would, then ends through pthread_exit(), so
	// ThreadEntry's own result store never runs.
	std::shared_ptr<ThreadRecord> record = tCurrentThread;
	if (record != nullptr) {
		ThreadTable& table = Threads();
		std::lock_guard<std::mutex> guard(table.lock);
		record->result = status;
		record->finished = true;
		table.changed.notify_all();
	}
	tCurrentThread.reset();
	pthread_exit(nullptr);
}


extern "C" thread_id
find_thread(const char* name)
{
	// The caller's task id, the same kind of id that spawn_thread() returns.
	if (name == nullptr)
		return (thread_id)syscall(SYS_gettid);

	ThreadTable& table = Threads();
	std::lock_guard<std::mutex> guard(table.lock);
	for (const auto& entry : table.threads) {
		// Finished but unjoined threads are skipped; with equal names the lowest id wins, since
		// the map is ordered.
		if (entry.second->name == name && !entry.second->finished)
			return entry.first;
	}
	return B_NAME_NOT_FOUND;
}


extern "C" status_t
rename_thread(thread_id thread, const char* newName)
{
	if (newName == nullptr)
		return B_BAD_VALUE;
	ThreadTable& table = Threads();
	std::lock_guard<std::mutex> guard(table.lock);
	std::shared_ptr<ThreadRecord> record = FindThread(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	record->name = newName;
	if (!record->finished)
		SetSystemName(record->handle, record->name);
	return B_OK;
}


extern "C" status_t
set_thread_priority(thread_id thread, int32 newPriority)
{
	// Linux gives ordinary programs no real-time classes; the priority is
	// kept so that it can be read back, and the scheduler decides.
	ThreadTable& table = Threads();
	std::lock_guard<std::mutex> guard(table.lock);
	std::shared_ptr<ThreadRecord> record = FindThread(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	// The old priority is returned as the status; for example, raising 10 to 15 returns 10.
	int32 old = record->priority;
	record->priority = newPriority;
	return old;
}


extern "C" status_t
get_thread_info(thread_id thread, thread_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	ThreadTable& table = Threads();
	std::lock_guard<std::mutex> guard(table.lock);
	std::shared_ptr<ThreadRecord> record = FindThread(thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
	memset(info, 0, sizeof(*info));
	info->thread = thread;
	info->team = getpid();
	// After the memset, copying at most 31 bytes keeps the terminating zero; a 40-byte name is cut
	// to 31.
	strncpy(info->name, record->name.c_str(), B_OS_NAME_LENGTH - 1);
	info->priority = record->priority;
	// Only two states are reported, chosen from resumed alone.
	info->state = !record->resumed ? B_THREAD_SUSPENDED
		: B_THREAD_RUNNING;
	return B_OK;
}


extern "C" sem_id
create_sem(int32 count, const char* name)
{
	if (count < 0)
		return B_BAD_VALUE;
	SemaphoreTable& table = Semaphores();
	std::lock_guard<std::mutex> guard(table.lock);
	auto semaphore = std::make_shared<Semaphore>();
	semaphore->count = count;
	semaphore->name = name != nullptr ? name : "";
	// Ids start at 1 and only grow here.
	sem_id id = table.nextId++;
	table.semaphores[id] = semaphore;
	return id;
}


extern "C" status_t
delete_sem(sem_id id)
{
	SemaphoreTable& table = Semaphores();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.semaphores.find(id);
	if (found == table.semaphores.end())
		return B_BAD_SEM_ID;
	// Marked before erasing, so woken waiters holding their own pointer return B_BAD_SEM_ID.
	found->second->deleted = true;
	table.semaphores.erase(found);
	table.changed.notify_all();
	return B_OK;
}


extern "C" status_t
acquire_sem(sem_id id)
{
	return acquire_sem_etc(id, 1, 0, 0);
}


extern "C" status_t
acquire_sem_etc(sem_id id, int32 count, uint32 flags, bigtime_t timeout)
{
	if (count <= 0)
		return B_BAD_VALUE;
	SemaphoreTable& table = Semaphores();
	std::unique_lock<std::mutex> guard(table.lock);
	auto found = table.semaphores.find(id);
	if (found == table.semaphores.end())
		return B_BAD_SEM_ID;
	// This copy keeps the semaphore alive even if delete_sem() erases it during the wait.
	std::shared_ptr<Semaphore> semaphore = found->second;

	auto ready = [&] { return semaphore->deleted || semaphore->count >= count; };
	if ((flags & (B_RELATIVE_TIMEOUT | B_ABSOLUTE_TIMEOUT)) != 0
		&& timeout != B_INFINITE_TIMEOUT) {
		// A deadline in system_time() microseconds; a relative 500 at time 1000 gives 1500.
		bigtime_t deadline = (flags & B_ABSOLUTE_TIMEOUT) != 0 ? timeout
			: system_time() + timeout;
		while (!ready()) {
			bigtime_t left = deadline - system_time();
			if (left <= 0)
				return timeout == 0 ? B_WOULD_BLOCK : B_TIMED_OUT;
			// Early or spurious wakes are handled by the loop recomputing the time left.
			table.changed.wait_for(guard, std::chrono::microseconds(left));
		}
	} else
		table.changed.wait(guard, ready);

	if (semaphore->deleted)
		return B_BAD_SEM_ID;
	// The check and the deduction happen under one hold of the lock, so no other acquirer can take
	// the same units.
	semaphore->count -= count;
	return B_OK;
}


extern "C" status_t
release_sem(sem_id id)
{
	return release_sem_etc(id, 1, 0);
}


extern "C" status_t
release_sem_etc(sem_id id, int32 count, uint32 /*flags*/)
{
	if (count <= 0)
		return B_BAD_VALUE;
	SemaphoreTable& table = Semaphores();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.semaphores.find(id);
	if (found == table.semaphores.end())
		return B_BAD_SEM_ID;
	found->second->count += count;
	// Every waiter is woken, since each may need a different count.
	table.changed.notify_all();
	return B_OK;
}


extern "C" status_t
get_sem_count(sem_id id, int32* count)
{
	if (count == nullptr)
		return B_BAD_VALUE;
	SemaphoreTable& table = Semaphores();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.semaphores.find(id);
	if (found == table.semaphores.end())
		return B_BAD_SEM_ID;
	*count = found->second->count;
	return B_OK;
}


extern "C" status_t
snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	struct timespec delay;
	delay.tv_sec = microseconds / 1000000;
	// For example, 2500000 microseconds becomes 2 s and 500000000 ns.
	delay.tv_nsec = (microseconds % 1000000) * 1000;
	// nanosleep() writes the time still left into delay, so a signal only resumes the remaining
	// part.
	while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
	}
	return B_OK;
}


extern "C" status_t
snooze_until(bigtime_t time, int /*timeBase*/)
{
	// A time already past gives a non-positive delay, which returns at once; the time base is not
	// used.
	return snooze(time - system_time());
}


extern "C" bigtime_t
system_time(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	// For example, 3 s and 250000 ns give 3000250 microseconds.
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


extern "C" team_id
current_team(void)
{
	return getpid();
}


extern "C" int
send_signal(thread_id thread, unsigned int signal)
{
	bool ownThread;
	{
		std::lock_guard<std::mutex> guard(Threads().lock);
		ownThread = FindThread(thread) != nullptr;
	}
	int result;
	// The process id and ids not in the table go to kill(); a thread of this program gets tgkill()
	// so only that thread receives the signal.
	if (thread == getpid() || !ownThread)
		result = kill(thread, signal);
	else
		result = (int)syscall(SYS_tgkill, getpid(), thread, signal);
	return result == 0 ? B_OK : status_from_last_errno();
}
