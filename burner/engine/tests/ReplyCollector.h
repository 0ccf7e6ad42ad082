/*
 * ReplyCollector: a running looper that keeps a copy of every message it
 * receives, for tests that check the replies of a job in order.
 */
#ifndef _REPLY_COLLECTOR_H
#define _REPLY_COLLECTOR_H

#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>

#include "testing/WaitUntil.h"

#include <condition_variable>
#include <mutex>
#include <vector>

class ReplyCollector {
public:
	//! Starts the collecting looper.
							ReplyCollector();
	//! Quits it.
							~ReplyCollector();

							ReplyCollector(const ReplyCollector&) = delete;
	ReplyCollector&			operator=(const ReplyCollector&) = delete;

	//! A messenger to the collector, for the "messenger" field.
	BMessenger				Messenger() const;
	/*! Waits until at least `count` messages have come; false when they
		did not come within `timeout` microseconds. */
	bool					WaitForCount(size_t count,
								bigtime_t timeout = kTestPatience);
	/*! Waits until every message sent to the collector before this call
		has been received; false when that took too long. */
	bool					Sync(bigtime_t timeout = kTestPatience);
	//! Copies of the messages received so far, in order.
	std::vector<BMessage>	Messages();
	//! The codes of the messages received so far, in order.
	std::vector<uint32>		Codes();
	//! The codes with runs of one code shown once ("mbpm" x 300: once).
	std::vector<uint32>		DistinctCodes();

private:
	class Looper;

	Looper*					fLooper;
	std::mutex				fLock;
	std::condition_variable	fChanged;
	std::vector<BMessage>	fMessages;
	int32					fSyncsSent;
	int32					fSyncsSeen;
};

#endif // _REPLY_COLLECTOR_H
