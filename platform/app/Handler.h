/*
 * BHandler: an object that handles messages on a looper's thread.
 *
 * A handler belongs to at most one looper (BLooper::AddHandler()), which
 * hands it the messages targeted at it. Each handler has a token, unique
 * for the life of the program, by which messengers name it. Handlers form
 * a chain: what one does not understand, it passes to its next handler.
 * Filters added to a handler look at its messages before it does.
 */
#ifndef _HANDLER_H
#define _HANDLER_H

#include <support/Archivable.h>
#include <support/SupportDefs.h>

#include <atomic>

class BList;
class BLooper;
class BMessage;
class BMessageFilter;

class BHandler : public BArchivable {
public:
	//! A handler that belongs to no looper yet.
							BHandler(const char* name = nullptr);
	//! A handler named as in `archive` (its "_name").
							BHandler(BMessage* archive);
	//! Deletes the handler's filters; it leaves its looper first.
	virtual					~BHandler();

							BHandler(const BHandler&) = delete;
	BHandler&				operator=(const BHandler&) = delete;

	//! Adds the handler's name as "_name" to the class names.
	virtual status_t		Archive(BMessage* into, bool deep = true) const;

	/*! Handles one message. The default passes it to the next handler;
		at the end of the chain, a sender that waits for an answer gets
		B_MESSAGE_NOT_UNDERSTOOD. */
	virtual void			MessageReceived(BMessage* message);

	//! The looper the handler belongs to, or null.
	BLooper*				Looper() const;

	void					SetName(const char* name);
	const char*				Name() const;

	//! Where messages this handler does not handle go next.
	virtual void			SetNextHandler(BHandler* handler);
	BHandler*				NextHandler() const;

	/*! Filters see the handler's messages before it does, in the order
		they were added. The handler owns them; its looper must be locked
		while they change. */
	virtual void			AddFilter(BMessageFilter* filter);
	//! Takes a filter out without deleting it; false when it is not here.
	virtual bool			RemoveFilter(BMessageFilter* filter);
	/*! Replaces (and deletes) the filters by those in `filters`, a list
		of BMessageFilter* that the handler then owns; null for none. */
	virtual void			SetFilterList(BList* filters);
	//! The handler's filters (BMessageFilter*), or null when it has none.
	BList*					FilterList();

	/*! Locks the handler's looper, when it has one: false when it has
		none, when the looper went away, or when the handler moved to
		another looper meanwhile. */
	bool					LockLooper();
	status_t				LockLooperWithTimeout(bigtime_t timeout);
	void					UnlockLooper();

private:
	friend class BLooper;
	friend class BMessenger;

	void					_SetLooper(BLooper* looper);
	int32					_Token() const { return fToken; }

	int32					fToken;
	char*					fName;
	std::atomic<BLooper*>	fLooper;
	BHandler*				fNextHandler;
	BList*					fFilters;
};

#endif // _HANDLER_H
