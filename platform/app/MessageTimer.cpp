/*
 * Runs one thread, started on first use, that sleeps on fChanged until the earliest slot of
 * fSchedule is due, then fires the job that slot names. A slot is an ordered (time, sequence, id)
 * tuple, and jobs live in fJobs under that id. A one-shot job from Schedule is erased when fired.
 * A runner job re-enqueues itself each period until its count runs out or its target vanishes. It
 * then stays in fJobs, marked stopped, until RemoveRunner. fLock guards all state and _Fire runs
 * with it held, so a runner removed under the lock cannot fire afterwards.
 */
#include <app/MessageTimer.h>

#include <app/MessageDelivery.h>
#include <app/MessageSending.h>
#include <kernel/OS.h>

#include <chrono>
#include <new>

namespace BPrivate {


MessageTimer&
MessageTimer::Default()
{
	// Never destroyed: the timer thread runs until the program ends.
	static MessageTimer* sTimer = new MessageTimer;
	return *sTimer;
}


MessageTimer::MessageTimer()
	:
	fNextId(1),
	fNextSequence(0),
	fStarted(false)
{
}


status_t
MessageTimer::Schedule(const BMessenger& target, BMessage* message,
	bigtime_t when)
{
	if (message == nullptr)
		return B_BAD_VALUE;

	std::lock_guard<std::mutex> guard(fLock);
	// _Start runs on every scheduling call, so a failed spawn is retried next time; until a thread
	// exists nothing is queued.
	_Start();
	if (!fStarted)
		return B_NO_MORE_THREADS;
	int32 id = fNextId++;
	Job& job = fJobs[id];
	job.target = target;
	job.message = message;
	job.interval = 0;
	job.remaining = 1;
	job.isRunner = false;
	job.stopped = false;
	_Enqueue(id, job, when);
	return B_OK;
}


int32
MessageTimer::AddRunner(const BMessenger& target, const BMessage& message,
	const BMessenger& replyTo, bigtime_t interval, int32 count)
{
	if (interval <= 0 || count == 0)
		return B_BAD_VALUE;
	BMessage* copy = new (std::nothrow) BMessage(message);
	if (copy == nullptr)
		return B_NO_MEMORY;

	std::lock_guard<std::mutex> guard(fLock);
	_Start();
	if (!fStarted) {
		delete copy;
		return B_NO_MORE_THREADS;
	}
	int32 id = fNextId++;
	Job& job = fJobs[id];
	job.target = target;
	job.message = copy;
	job.replyTo = replyTo;
	job.interval = interval;
	// Any negative count is stored as -1, which means forever and is what GetRunnerInfo reports.
	job.remaining = count < 0 ? -1 : count;
	job.isRunner = true;
	job.stopped = false;
	// The first delivery comes one interval from now, never at once.
	_Enqueue(id, job, system_time() + interval);
	return id;
}


void
MessageTimer::RemoveRunner(int32 id)
{
	BMessage* message = nullptr;
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fJobs.find(id);
		if (found == fJobs.end() || !found->second.isRunner)
			return;
		// The slot leaves fSchedule before the job leaves fJobs; _Run also drops slots whose id is
		// no longer in fJobs.
		_Unschedule(found->second, id);
		message = found->second.message;
		fJobs.erase(found);
	}
	delete message;
}


status_t
MessageTimer::SetRunnerInterval(int32 id, bigtime_t interval)
{
	if (interval <= 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fJobs.find(id);
	if (found == fJobs.end() || !found->second.isRunner
		|| found->second.stopped)
		return B_BAD_VALUE;
	Job& job = found->second;
	_Unschedule(job, id);
	job.interval = interval;
	// The old slot was erased first because _Unschedule finds it only by its exact (next,
	// sequence, id); the new slot gets a fresh sequence.
	_Enqueue(id, job, system_time() + interval);
	return B_OK;
}


status_t
MessageTimer::SetRunnerCount(int32 id, int32 count)
{
	if (count == 0)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fJobs.find(id);
	if (found == fJobs.end() || !found->second.isRunner
		|| found->second.stopped)
		return B_BAD_VALUE;
	found->second.remaining = count < 0 ? -1 : count;
	return B_OK;
}


status_t
MessageTimer::GetRunnerInfo(int32 id, bigtime_t* interval, int32* count)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fJobs.find(id);
	if (found == fJobs.end() || !found->second.isRunner
		|| found->second.stopped)
		return B_BAD_VALUE;
	if (interval != nullptr)
		*interval = found->second.interval;
	if (count != nullptr)
		*count = found->second.remaining;
	return B_OK;
}


void
MessageTimer::_Start()
{
	if (fStarted)
		return;
	thread_id thread = spawn_thread(_ThreadEntry, "message timer",
		B_URGENT_DISPLAY_PRIORITY, this);
	if (thread < 0)
		return;
	resume_thread(thread);
	fStarted = true;
}


status_t
MessageTimer::_ThreadEntry(void* data)
{
	static_cast<MessageTimer*>(data)->_Run();
	return B_OK;
}


void
MessageTimer::_Run()
{
	std::unique_lock<std::mutex> guard(fLock);
	while (true) {
		if (fSchedule.empty()) {
			fChanged.wait(guard);
			continue;
		}
		bigtime_t now = system_time();
		Slot first = *fSchedule.begin();
		bigtime_t when = std::get<0>(first);
		if (when > now) {
			// Sleeps until the earliest slot is due; _Enqueue notifies fChanged, so an earlier new
			// slot cuts the wait short and the loop recomputes.
			fChanged.wait_for(guard, std::chrono::microseconds(when - now));
			continue;
		}
		fSchedule.erase(fSchedule.begin());
		int32 id = std::get<2>(first);
		auto found = fJobs.find(id);
		// A slot whose job has been erased is dropped without firing.
		if (found != fJobs.end())
			_Fire(id, found->second, now);
	}
}


void
MessageTimer::_Enqueue(int32 id, Job& job, bigtime_t when)
{
	job.next = when;
	// The sequence breaks ties between equal times, so jobs due together fire in the order they
	// were enqueued, and it keeps every slot unique in the set.
	job.sequence = fNextSequence++;
	fSchedule.insert(Slot(when, job.sequence, id));
	fChanged.notify_one();
}


void
MessageTimer::_Unschedule(const Job& job, int32 id)
{
	fSchedule.erase(Slot(job.next, job.sequence, id));
}


void
MessageTimer::_Fire(int32 id, Job& job, bigtime_t now)
{
	// Deliveries never wait, so holding our lock here cannot stall a
	// sender; it guarantees that a removed runner sends nothing more.
	if (!job.isRunner) {
		BMessage* message = job.message;
		BMessenger target = job.target;
		fJobs.erase(id);
		// Forced and without waiting: a one-shot message is queued whenever the target exists;
		// otherwise the timer still owns it and deletes it.
		if (deliver_message(target, message, 0, true) != B_OK)
			delete message;
		return;
	}

	// Timeout 0 without force: against a full queue the send returns at once without queueing,
	// which neither stops the runner nor uses up its count.
	status_t status = send_message(job.target, *job.message, job.replyTo, 0,
		0);
	if (status == B_BAD_PORT_ID || status == B_BAD_HANDLER) {
		job.stopped = true;
		return;
	}
	// Only delivered messages count, and -1 never reaches 0. Example: with remaining 2 the first
	// send leaves 1 and the second stops the runner.
	if (status == B_OK && job.remaining > 0 && --job.remaining == 0) {
		job.stopped = true;
		return;
	}
	// A late timer thread skips the beats it missed instead of bursting.
	bigtime_t next = job.next + job.interval;
	// Example: interval 100, the slot was due at 1000, now is 1250: 1100 has already passed, so
	// the next beat is 1350.
	if (next <= now)
		next = now + job.interval;
	_Enqueue(id, job, next);
}

} // namespace BPrivate
