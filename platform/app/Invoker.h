/*
 * BInvoker: a message and a target, and the way to send the one to the
 * other. Controls, menu items and list views are invokers: when the user
 * acts on them they send a copy of their message to their target.
 */
#ifndef _INVOKER_H
#define _INVOKER_H

#include <app/AppDefs.h>
#include <app/Messenger.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
	//! An invoker with no message and no target.
							BInvoker();
	/*! An invoker that sends `message` (which it takes over) to `handler`,
		or to `looper`'s preferred handler when `handler` is null. */
							BInvoker(BMessage* message,
								const BHandler* handler,
								const BLooper* looper = nullptr);
							BInvoker(BMessage* message, BMessenger target);
	virtual					~BInvoker();

							BInvoker(const BInvoker&) = delete;
	BInvoker&				operator=(const BInvoker&) = delete;

	//! Replaces the message (deleting the old one); null for none.
	virtual status_t		SetMessage(BMessage* message);
	BMessage*				Message() const;
	//! The message's `what`, or 0 without a message.
	uint32					Command() const;

	/*! Sends to `handler` (which must already belong to a looper), or to
		`looper`'s preferred handler when `handler` is null. B_BAD_VALUE
		when the handler is in no looper, or in another than `looper`. */
	virtual status_t		SetTarget(const BHandler* handler,
								const BLooper* looper = nullptr);
	virtual status_t		SetTarget(BMessenger messenger);
	bool					IsTargetLocal() const;
	//! The target handler when it is in this program, else null.
	BHandler*				Target(BLooper** looper = nullptr) const;
	BMessenger				Messenger() const;

	//! The handler replies to invocations go to (the application's if null).
	status_t				SetHandlerForReply(BHandler* handler);
	BHandler*				HandlerForReply() const;

	/*! Sends a copy of `message`, or of the invoker's own message when
		null. B_BAD_VALUE without any message, B_BAD_PORT_ID when the
		target has gone. */
	virtual status_t		Invoke(BMessage* message = nullptr);
	/*! Like Invoke(), but for the notification `kind` (B_CONTROL_INVOKED
		for the normal action); the message carries it as "be:which". */
	status_t				InvokeNotify(BMessage* message,
								uint32 kind = B_CONTROL_INVOKED);

	//! How long Invoke() waits for room in a full queue.
	status_t				SetTimeout(bigtime_t timeout);
	bigtime_t				Timeout() const;

protected:
	//! The kind of the InvokeNotify() running now (0 outside one).
	uint32					InvokeKind(bool* notify = nullptr);
	/*! Makes `copy` the message an invocation sends: `message`, or the
		invoker's own when null, stamped with "when" and "source". False
		when there is no message. */
	bool					StampedMessage(BMessage* message,
								const void* source, BMessage* copy);

private:
	BMessage*				fMessage;
	BMessenger				fMessenger;
	BHandler*				fReplyTo;
	bigtime_t				fTimeout;
	uint32					fNotifyKind;
};

#endif // _INVOKER_H
