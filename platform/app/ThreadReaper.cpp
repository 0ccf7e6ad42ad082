#include <app/ThreadReaper.h>

#include <kernel/OS.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace BPrivate {

namespace {

struct Reaper {
	std::mutex lock;
	std::condition_variable changed;
	std::deque<thread_id> threads;
	bool started = false;
};


Reaper&
TheReaper()
{
	// Never destroyed: the reaper thread runs until the program ends.
	static Reaper* sReaper = new Reaper;
	return *sReaper;
}


status_t
ReaperLoop(void* data)
{
	Reaper& reaper = *static_cast<Reaper*>(data);
	std::unique_lock<std::mutex> guard(reaper.lock);
	while (true) {
		reaper.changed.wait(guard, [&] { return !reaper.threads.empty(); });
		thread_id thread = reaper.threads.front();
		reaper.threads.pop_front();
		guard.unlock();
		wait_for_thread(thread, nullptr);
		guard.lock();
	}
	return B_OK;
}

} // namespace


void
reap_thread(thread_id thread)
{
	Reaper& reaper = TheReaper();
	std::lock_guard<std::mutex> guard(reaper.lock);
	if (!reaper.started) {
		thread_id reaperThread = spawn_thread(ReaperLoop, "thread reaper",
			B_LOW_PRIORITY, &reaper);
		// Without a reaper the thread's resources stay with the program,
		// which is all that can be done.
		if (reaperThread < 0)
			return;
		resume_thread(reaperThread);
		reaper.started = true;
	}
	reaper.threads.push_back(thread);
	reaper.changed.notify_one();
}

} // namespace BPrivate
