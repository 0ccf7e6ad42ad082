/*
 * BMessageRunner: sends a message to a target again and again, at a fixed
 * interval, a given number of times or until it is deleted.
 *
 * The first message goes out one interval after the runner is made. All
 * runners of the program share one timer thread. A message that finds the
 * target's queue full is skipped (the next comes one interval later); a
 * runner whose target has gone away stops by itself. Deleting the runner
 * stops it: no message of it is sent after the destructor returns.
 */
#ifndef _MESSAGE_RUNNER_H
#define _MESSAGE_RUNNER_H

#include <app/Messenger.h>

class BMessage;

class BMessageRunner {
public:
	/*! Sends copies of `message` to `target` every `interval`
		microseconds, `count` times (forever when negative); answers go
		to be_app_messenger when there is an application. */
							BMessageRunner(BMessenger target,
								const BMessage* message, bigtime_t interval,
								int32 count = -1);
	//! The same, with answers going to `replyTo`.
							BMessageRunner(BMessenger target,
								const BMessage* message, bigtime_t interval,
								int32 count, BMessenger replyTo);
	virtual					~BMessageRunner();

							BMessageRunner(const BMessageRunner&) = delete;
	BMessageRunner&			operator=(const BMessageRunner&) = delete;

	/*! B_OK when the runner runs; B_BAD_VALUE for a missing message, an
		interval that is not positive, a count of 0 or an invalid target. */
	status_t				InitCheck() const;

	//! A new interval; the next message comes one interval from now.
	status_t				SetInterval(bigtime_t interval);
	//! How many messages are still to be sent (negative: forever).
	status_t				SetCount(int32 count);
	/*! The interval and the number of messages still to come (-1 for
		forever). B_BAD_VALUE once the runner has stopped. */
	status_t				GetInfo(bigtime_t* interval, int32* count) const;

private:
	void					_Init(const BMessenger& target,
								const BMessage* message, bigtime_t interval,
								int32 count, const BMessenger& replyTo);

	int32					fId;
	status_t				fStatus;
};

#endif // _MESSAGE_RUNNER_H
