// Threads on POSIX threads. A thread id is the thread's Linux task id.
// Every thread made by spawn_thread() has a record in one table; the record
// outlives the thread until somebody has waited for it, so a thread that
// ends early still hands its return value to a later wait_for_thread().

#include <kernel/OS.h>
#include <kernel/TeamTable.h>

#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// How many of the most recently ended threads keep their return value.
const size_t kKeptEndedThreads = 4096;

struct ThreadRecord {
	thread_func function = nullptr;
	void* data = nullptr;
	std::string name;
	int32 priority = B_NORMAL_PRIORITY;
	pthread_t handle;
	thread_id id = -1;
	bool resumed = false;
	bool finished = false;
	status_t result = B_OK;
};

typedef std::shared_ptr<ThreadRecord> ThreadRef;

struct ThreadTable {
	std::mutex lock;
	std::condition_variable changed;
	std::map<thread_id, ThreadRef> threads;
	// Ended threads in the order they ended (waited for or not).
	std::deque<ThreadRef> ended;
};

ThreadTable&
Threads()
{
	// Never destroyed: threads may still look themselves up while the
	// program's static objects go away.
	static ThreadTable* sTable = new ThreadTable;
	return *sTable;
}

thread_local ThreadRef tCurrentThread;
thread_local thread_id tOwnId = -1;


void
ForgetOwnIdInChild()
{
	// The child of a fork() is a new task with an id of its own.
	tOwnId = -1;
}


thread_id
OwnThreadId()
{
	if (tOwnId < 0) {
		static std::once_flag sAtFork;
		std::call_once(sAtFork,
			[] { pthread_atfork(nullptr, nullptr, ForgetOwnIdInChild); });
		tOwnId = (thread_id)syscall(SYS_gettid);
	}
	return tOwnId;
}


void
SetSystemName(pthread_t handle, const std::string& name)
{
	// The system keeps at most 15 bytes of a thread's name.
	std::string shortName = name.substr(0, 15);
	pthread_setname_np(handle, shortName.c_str());
}


ThreadRef
FindThread(ThreadTable& table, thread_id id)
{
	auto found = table.threads.find(id);
	return found != table.threads.end() ? found->second : nullptr;
}


// Called with the table locked. The oldest ended threads that nobody waited
// for are forgotten, so that a program that never waits does not grow.
void
MarkFinished(ThreadTable& table, const ThreadRef& record, status_t result)
{
	if (record->finished)
		return;
	record->result = result;
	record->finished = true;
	table.ended.push_back(record);
	while (table.ended.size() > kKeptEndedThreads) {
		ThreadRef oldest = table.ended.front();
		table.ended.pop_front();
		auto found = table.threads.find(oldest->id);
		if (found != table.threads.end() && found->second == oldest)
			table.threads.erase(found);
	}
	table.changed.notify_all();
}


void
Forget(ThreadTable& table, const ThreadRef& record)
{
	auto found = table.threads.find(record->id);
	if (found != table.threads.end() && found->second == record)
		table.threads.erase(found);
}


void*
ThreadEntry(void* argument)
{
	ThreadRef record = *static_cast<ThreadRef*>(argument);
	delete static_cast<ThreadRef*>(argument);
	tCurrentThread = record;

	ThreadTable& table = Threads();
	{
		std::unique_lock<std::mutex> guard(table.lock);
		record->id = OwnThreadId();
		table.changed.notify_all();
		table.changed.wait(guard, [&] { return record->resumed; });
	}

	status_t result = record->function(record->data);

	{
		std::lock_guard<std::mutex> guard(table.lock);
		MarkFinished(table, record, result);
	}
	tCurrentThread.reset();
	return nullptr;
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

	// Threads are detached: a wait is for the record's "finished", and the
	// system frees an ended thread's stack by itself.
	auto* argument = new ThreadRef(record);
	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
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
	table.changed.wait(guard, [&] { return record->id >= 0; });
	// Linux reuses task ids; an ended thread with this id that nobody
	// waited for is forgotten.
	ThreadRef previous = FindThread(table, record->id);
	if (previous != nullptr)
		Forget(table, previous);
	table.threads[record->id] = record;
	return record->id;
}


extern "C" status_t
resume_thread(thread_id thread)
{
	ThreadTable& table = Threads();
	std::lock_guard<std::mutex> guard(table.lock);
	ThreadRef record = FindThread(table, thread);
	if (record == nullptr)
		return is_loaded_team(thread) ? B_OK : B_BAD_THREAD_ID;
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
	std::unique_lock<std::mutex> guard(table.lock);
	ThreadRef record = FindThread(table, thread);
	if (record == nullptr && is_loaded_team(thread)) {
		guard.unlock();
		return wait_for_team(thread, returnValue);
	}
	if (record == nullptr || record == tCurrentThread)
		return B_BAD_THREAD_ID;
	if (!record->resumed) {
		record->resumed = true;
		table.changed.notify_all();
	}
	table.changed.wait(guard, [&] { return record->finished; });
	Forget(table, record);
	if (returnValue != nullptr)
		*returnValue = record->result;
	return B_OK;
}


extern "C" void
exit_thread(status_t status)
{
	ThreadRef record = tCurrentThread;
	if (record != nullptr) {
		ThreadTable& table = Threads();
		std::lock_guard<std::mutex> guard(table.lock);
		MarkFinished(table, record, status);
	}
	tCurrentThread.reset();
	pthread_exit(nullptr);
}


extern "C" thread_id
find_thread(const char* name)
{
	if (name == nullptr)
		return OwnThreadId();

	ThreadTable& table = Threads();
	std::lock_guard<std::mutex> guard(table.lock);
	for (const auto& entry : table.threads) {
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
	ThreadRef record = FindThread(table, thread);
	if (record == nullptr) {
		if (thread != OwnThreadId())
			return B_BAD_THREAD_ID;
		SetSystemName(pthread_self(), newName);
		return B_OK;
	}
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
	ThreadRef record = FindThread(table, thread);
	if (record == nullptr)
		return B_BAD_THREAD_ID;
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
	ThreadRef record = FindThread(table, thread);
	if (record == nullptr || record->finished)
		return B_BAD_THREAD_ID;
	memset(info, 0, sizeof(*info));
	info->thread = thread;
	info->team = getpid();
	strncpy(info->name, record->name.c_str(), B_OS_NAME_LENGTH - 1);
	info->priority = record->priority;
	info->state = !record->resumed ? B_THREAD_SUSPENDED : B_THREAD_RUNNING;
	return B_OK;
}


extern "C" team_id
current_team(void)
{
	return getpid();
}


extern "C" int
send_signal(thread_id thread, unsigned int signal)
{
	// kill() reads 0 and negative ids as process groups; nothing of ours is
	// named that way.
	if (thread <= 0)
		return B_BAD_THREAD_ID;

	bool ownThread;
	{
		ThreadTable& table = Threads();
		std::lock_guard<std::mutex> guard(table.lock);
		ThreadRef record = FindThread(table, thread);
		ownThread = record != nullptr && !record->finished;
	}
	int result;
	if (thread == getpid() || !ownThread)
		result = kill(thread, signal);
	else
		result = (int)syscall(SYS_tgkill, getpid(), thread, signal);
	return result == 0 ? B_OK : status_from_last_errno();
}
