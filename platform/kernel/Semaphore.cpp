// Semaphores inside this program: counted, with timeouts, on one table
// guarded by a mutex.

#include <kernel/OS.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Timed waits are cut into slices of at most this length, so that a huge
// timeout never overflows the clock's arithmetic.
const bigtime_t kLongestWaitSlice = 3600LL * 1000000;

// deleted tells a waiter that kept a shared_ptr that the semaphore was deleted after its entry was
// erased.
struct Semaphore {
	int32 count = 0;
	std::string name;
	bool deleted = false;
};

// One mutex covers every semaphore, and notify_all() wakes all waiters of all semaphores to
// recheck.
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


// A free id; ids wrap around after INT32_MAX and skip those in use.
sem_id
NextId(SemaphoreTable& table)
{
	// The caller holds the table lock; ids are never 0 or negative. With nextId at INT32_MAX, that
	// id is returned and nextId becomes 1; if 1 is then in use, the next call moves on to 2.
	while (true) {
		sem_id id = table.nextId;
		table.nextId = id == INT32_MAX ? 1 : id + 1;
		if (table.semaphores.find(id) == table.semaphores.end())
			return id;
	}
}

} // namespace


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
	sem_id id = NextId(table);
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
	found->second->deleted = true;
	table.semaphores.erase(found);
	table.changed.notify_all();
	return B_OK;
}


extern "C" status_t
acquire_sem(sem_id id)
{
	// No timeout flag is passed, so this waits without limit.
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
	std::shared_ptr<Semaphore> semaphore = found->second;

	auto ready = [&] { return semaphore->deleted || semaphore->count >= count; };
	bool timed = (flags & (B_RELATIVE_TIMEOUT | B_ABSOLUTE_TIMEOUT)) != 0
		&& timeout != B_INFINITE_TIMEOUT;
	if (timed) {
		bigtime_t deadline;
		if ((flags & B_ABSOLUTE_TIMEOUT) != 0)
			deadline = timeout;
		else {
			bigtime_t now = system_time();
			// The comparison is made by subtraction, so now + timeout is computed only when it
			// cannot pass B_INFINITE_TIMEOUT; larger timeouts are clamped to it.
			deadline = timeout > B_INFINITE_TIMEOUT - now
				? B_INFINITE_TIMEOUT : now + timeout;
		}
		while (!ready()) {
			bigtime_t now = system_time();
			if (deadline <= now) {
				// Only a relative timeout of 0 gives B_WOULD_BLOCK; an absolute deadline already
				// past gives B_TIMED_OUT.
				return (flags & B_RELATIVE_TIMEOUT) != 0 && timeout == 0
					? B_WOULD_BLOCK : B_TIMED_OUT;
			}
			bigtime_t left = deadline - now;
			// With ten hours left, the wait runs in one-hour slices, and the time left is
			// recomputed after each wake.
			if (left > kLongestWaitSlice)
				left = kLongestWaitSlice;
			table.changed.wait_for(guard, std::chrono::microseconds(left));
		}
	} else
		table.changed.wait(guard, ready);

	// Deletion wins even when the count would have been enough.
	if (semaphore->deleted)
		return B_BAD_SEM_ID;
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
	// Checked without forming the sum; with a count of INT32_MAX - 1, releasing 2 is refused and
	// the count stays unchanged.
	if (found->second->count > INT32_MAX - count)
		return B_BAD_VALUE;
	found->second->count += count;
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
