/*
 * BMessageFilter: looks at messages before their handler does.
 *
 * A filter matches by command (or any), by how the message came (dropped
 * or programmed) and by where it came from (this program or another). For
 * each matching message its hook function, or else its Filter() method,
 * decides whether the message goes on (B_DISPATCH_MESSAGE) or is dropped
 * (B_SKIP_MESSAGE), and may give it another target handler of the same
 * looper. Common filters of a looper see every message; a handler's
 * filters see the messages for that handler.
 */
#ifndef _MESSAGE_FILTER_H
#define _MESSAGE_FILTER_H

#include <support/SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;
class BMessageFilter;

enum filter_result {
	B_SKIP_MESSAGE,
	B_DISPATCH_MESSAGE
};

enum message_delivery {
	B_ANY_DELIVERY,
	B_DROPPED_DELIVERY,
	B_PROGRAMMED_DELIVERY
};

enum message_source {
	B_ANY_SOURCE,
	B_REMOTE_SOURCE,
	B_LOCAL_SOURCE
};

typedef filter_result (*filter_hook)(BMessage* message, BHandler** target,
	BMessageFilter* filter);

class BMessageFilter {
public:
	//! Matches messages with `command`, from anywhere.
							BMessageFilter(uint32 command,
								filter_hook filter = nullptr);
	//! Matches every command with the given delivery and source.
							BMessageFilter(message_delivery delivery,
								message_source source,
								filter_hook filter = nullptr);
							BMessageFilter(message_delivery delivery,
								message_source source, uint32 command,
								filter_hook filter = nullptr);
	//! A filter that matches what `other` matches; it belongs to no looper.
							BMessageFilter(const BMessageFilter& other);
							BMessageFilter(const BMessageFilter* other);
	virtual					~BMessageFilter();

	BMessageFilter&			operator=(const BMessageFilter& other);

	/*! Called for matching messages when there is no hook function. May
		change `*target` to another handler of the same looper. The default
		lets every message through. */
	virtual filter_result	Filter(BMessage* message, BHandler** target);

	message_delivery		MessageDelivery() const { return fDelivery; }
	message_source			MessageSource() const { return fSource; }
	uint32					Command() const { return fCommand; }
	bool					FiltersAnyCommand() const { return fAnyCommand; }
	//! The looper of the handler or looper the filter is attached to.
	BLooper*				Looper() const { return fLooper; }

private:
	friend class BHandler;
	friend class BLooper;

	void					_SetLooper(BLooper* looper) { fLooper = looper; }
	//! Whether `message` is one this filter looks at.
	bool					_Matches(const BMessage* message) const;
	//! Runs the hook or Filter() on a matching message.
	filter_result			_Run(BMessage* message, BHandler** target);

	uint32					fCommand;
	bool					fAnyCommand;
	message_delivery		fDelivery;
	message_source			fSource;
	filter_hook				fHook;
	BLooper*				fLooper;
};

#endif // _MESSAGE_FILTER_H
