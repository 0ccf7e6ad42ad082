/*
 * Private to the app kit: the program's one timer thread, which delivers
 * messages sent with BMessenger::SendMessageAtTime() and the messages of
 * every BMessageRunner.
 *
 * Deliveries happen on the timer thread and never wait for room in a
 * queue: a message sent for a given time is always taken (the queue may
 * exceed its capacity), and a runner's message that finds its target's
 * queue full is skipped until the next period. A runner whose target has
 * gone away stops. Once RemoveRunner() returns, that runner delivers
 * nothing more.
 */
#ifndef _APP_MESSAGE_TIMER_H
#define _APP_MESSAGE_TIMER_H

#include <app/Message.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace BPrivate {

class MessageTimer {
public:
	static MessageTimer&	Default();

	/*! Delivers `message` (made by make_delivery_copy, now owned by the
		timer) to `target` at the system_time() `when`. */
	status_t				Schedule(const BMessenger& target,
								BMessage* message, bigtime_t when);

	/*! Starts a runner that sends copies of `message` to `target` every
		`interval` microseconds, `count` times (forever when negative).
		Returns its id (> 0) or an error. */
	int32					AddRunner(const BMessenger& target,
								const BMessage& message,
								const BMessenger& replyTo,
								bigtime_t interval, int32 count);
	void					RemoveRunner(int32 id);
	//! Restarts the runner's period from now.
	status_t				SetRunnerInterval(int32 id, bigtime_t interval);
	status_t				SetRunnerCount(int32 id, int32 count);
	/*! The runner's interval and remaining count; B_BAD_VALUE once it has
		stopped (count used up or target gone). */
	status_t				GetRunnerInfo(int32 id, bigtime_t* interval,
								int32* count);

private:
							MessageTimer();

	struct Job {
		BMessenger			target;
		BMessage*			message;
		BMessenger			replyTo;
		bigtime_t			interval;
		int32				remaining;
		bool				isRunner;
		bool				stopped;
		bigtime_t			next;
		uint64				sequence;
	};
	typedef std::tuple<bigtime_t, uint64, int32> Slot;

	void					_Start();
	static status_t			_ThreadEntry(void* data);
	void					_Run();
	void					_Enqueue(int32 id, Job& job, bigtime_t when);
	void					_Unschedule(const Job& job, int32 id);
	void					_Fire(int32 id, Job& job, bigtime_t now);

	std::mutex				fLock;
	std::condition_variable	fChanged;
	std::map<int32, Job>	fJobs;
	std::set<Slot>			fSchedule;
	int32					fNextId;
	uint64					fNextSequence;
	bool					fStarted;
};

} // namespace BPrivate

#endif // _APP_MESSAGE_TIMER_H
