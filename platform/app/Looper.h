/*
 * BLooper: a thread that handles messages one at a time, in the order they
 * arrive, each on behalf of one of the looper's handlers.
 *
 * A new looper is locked by the thread that constructs it; Run() starts its
 * thread and gives up that lock. For every message the thread takes the
 * lock, runs the common filters and the target handler's filters, hands the
 * message to DispatchMessage(), gives the lock up and deletes the message.
 * The lock is recursive; other threads take it to touch the looper's
 * handlers and state safely.
 *
 * A looper ends with Quit(): from its own thread, after the current
 * message; from another thread (which holds its lock), by waiting for its
 * thread to end. Either way the looper deletes itself, and messages still
 * queued are deleted unanswered (waiting senders get B_NO_REPLY). Never
 * delete a running looper with `delete`.
 */
#ifndef _LOOPER_H
#define _LOOPER_H

#include <app/Handler.h>
#include <kernel/OS.h>

#include <atomic>
#include <memory>
#include <vector>

class BMessage;
class BMessageQueue;

namespace BPrivate {
	class LooperPort;
}

//! How many messages from other threads a looper's port holds by default.
#define B_LOOPER_PORT_DEFAULT_CAPACITY 200

class BLooper : public BHandler {
public:
	/*! A looper whose thread will be called `name`, run at `priority`,
		and whose port holds `portCapacity` messages. */
							BLooper(const char* name = nullptr,
								int32 priority = B_NORMAL_PRIORITY,
								int32 portCapacity
									= B_LOOPER_PORT_DEFAULT_CAPACITY);
	virtual					~BLooper();

	// Messages
	/*! Posts a copy of a message to the preferred handler (or to `target`,
		which must be a handler of this looper), with answers going to
		`replyTo`. Waits while the port is full, except on the looper's own
		thread or with its lock held, where the message is always taken.
		B_MISMATCHED_VALUES for a target of another looper, B_BAD_PORT_ID
		once the looper has quit. */
	status_t				PostMessage(uint32 command);
	status_t				PostMessage(BMessage* message);
	status_t				PostMessage(uint32 command, BHandler* target,
								BHandler* replyTo = nullptr);
	status_t				PostMessage(BMessage* message, BHandler* target,
								BHandler* replyTo = nullptr);

	/*! Hands a message to its handler. B_QUIT_REQUESTED for the looper
		itself asks QuitRequested() and quits when it agrees (a waiting
		sender gets a B_REPLY with the bool "result"); everything else goes
		to the handler's MessageReceived(). */
	virtual void			DispatchMessage(BMessage* message,
								BHandler* handler);
	virtual void			MessageReceived(BMessage* message);

	//! The message being handled, on the looper's thread; null otherwise.
	BMessage*				CurrentMessage() const;
	/*! Takes the current message over: the looper will not delete it. */
	BMessage*				DetachCurrentMessage();
	//! The looper's port.
	BMessageQueue*			MessageQueue() const;
	bool					IsMessageWaiting() const;

	// Handlers (the looper must be locked)
	/*! Adds a handler, which must belong to no other looper; the looper
		becomes its next handler. */
	void					AddHandler(BHandler* handler);
	bool					RemoveHandler(BHandler* handler);
	int32					CountHandlers() const;
	BHandler*				HandlerAt(int32 index) const;
	int32					IndexOf(BHandler* handler) const;

	//! The handler for messages without a target (the looper when null).
	BHandler*				PreferredHandler() const;
	void					SetPreferredHandler(BHandler* handler);

	// Running
	/*! Starts the looper's thread and gives up the constructor's lock.
		Returns the thread id, or an error (B_ALREADY_RUNNING on a second
		call). */
	virtual thread_id		Run();
	virtual void			Quit();
	//! Whether the looper agrees to quit; true by default.
	virtual bool			QuitRequested();
	thread_id				Thread() const;
	team_id					Team() const;
	//! The looper that runs on `thread`, or null.
	static BLooper*			LooperForThread(thread_id thread);

	// Locking
	/*! Takes the looper's lock (recursively); false when the looper is
		gone. Call it only while the looper object is known to exist; use
		BMessenger::LockTarget() otherwise. */
	bool					Lock();
	void					Unlock();
	//! Whether the calling thread holds the lock.
	bool					IsLocked() const;
	status_t				LockWithTimeout(bigtime_t timeout);
	thread_id				LockingThread() const;
	//! The holder's nesting depth.
	int32					CountLocks() const;
	//! The holder (if any) plus the threads waiting for the lock.
	int32					CountLockRequests() const;
	/*! Gives up every level of the lock the calling thread holds, to let
		the looper run while the caller waits for something; returns how
		many levels that were. */
	int32					UnlockFully();
	//! Takes back the levels UnlockFully() returned.
	status_t				RelockFully(int32 count);

	// Common filters: they see every message, before the handler's filters
	virtual void			AddCommonFilter(BMessageFilter* filter);
	virtual bool			RemoveCommonFilter(BMessageFilter* filter);
	virtual void			SetCommonFilterList(BList* filters);
	BList*					CommonFilterList() const;

protected:
	/*! Runs `target`'s own filters (and those of the handlers they hand
		the message on to) over `message`: the handler that gets it, or
		null when a filter skipped it or handed it outside this looper.
		A window runs it for the view an input message reaches. */
	BHandler*				_FilterForHandler(BMessage* message,
								BHandler* target);

private:
	friend class BApplication;

	//! Handles messages until the looper quits; true when it was asked to.
	void					_Loop();
	void					_HandleMessage(BMessage* message);
	BHandler*				_TargetFor(BMessage* message);
	BHandler*				_ApplyFilters(BList* filters, BMessage* message,
								BHandler* target);
	//! Stops the loop: no more messages are taken, the queued are dropped.
	void					_RequestQuit();
	static status_t			_ThreadEntry(void* data);

	std::shared_ptr<BPrivate::LooperPort> fPort;
	std::vector<BHandler*>	fHandlers;
	BHandler*				fPreferred;
	BList*					fCommonFilters;
	BMessage*				fCurrentMessage;
	std::atomic<thread_id>	fThread;
	int32					fPriority;
	bool					fQuitting;
	bool					fRunCalled;
};

#endif // _LOOPER_H
