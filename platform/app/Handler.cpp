/*
 * Gives each BHandler a token from the default TokenSpace, registered at construction and removed
 * at destruction. It also keeps an owned name copy, an atomic looper pointer set by BLooper
 * through _SetLooper(), a next-handler link and an owned filter list. Whenever the looper or the
 * filter list changes, the handler passes its looper on to every filter. LockLooperWithTimeout()
 * finds the looper through the token space rather than through the pointer.
 */
#include <app/Handler.h>

#include <app/Looper.h>
#include <app/Message.h>
#include <app/MessageFilter.h>
#include <app/TokenSpace.h>
#include <support/List.h>

#include <stdlib.h>
#include <string.h>

using BPrivate::TokenSpace;


BHandler::BHandler(const char* name)
	:
	fToken(TokenSpace::Default().NewHandlerToken(this)),
	fName(name != nullptr ? strdup(name) : nullptr),
	fLooper(nullptr),
	fNextHandler(nullptr),
	fFilters(nullptr)
{
}


BHandler::BHandler(BMessage* archive)
	:
	BArchivable(archive),
	fToken(TokenSpace::Default().NewHandlerToken(this)),
	fName(nullptr),
	fLooper(nullptr),
	fNextHandler(nullptr),
	fFilters(nullptr)
{
	const char* name = nullptr;
	// An archive without "_name" gives a nameless handler.
	if (archive != nullptr && archive->FindString("_name", &name) == B_OK)
		fName = strdup(name);
}


status_t
BHandler::Archive(BMessage* into, bool deep) const
{
	status_t status = BArchivable::Archive(into, deep);
	// The name is added only when base archiving succeeded and there is a name.
	if (status == B_OK && fName != nullptr)
		status = into->AddString("_name", fName);
	return status;
}


BHandler::~BHandler()
{
	// Messages still addressed to this handler find no target from here on.
	TokenSpace::Default().RemoveToken(fToken);

	// A looper has already left itself by now; any other handler still in
	// a looper leaves it (whose lock the deleting thread must hold).
	BLooper* looper = fLooper.load();
	if (looper != nullptr && static_cast<BHandler*>(looper) != this)
		looper->RemoveHandler(this);

	// Passing null deletes every filter.
	SetFilterList(nullptr);
	free(fName);
}


void
BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != nullptr) {
		fNextHandler->MessageReceived(message);
		return;
	}
	// A message that no handler in the chain takes, and whose sender does not wait, is dropped.
	if (message->IsSourceWaiting())
		message->SendReply(B_MESSAGE_NOT_UNDERSTOOD);
}


BLooper*
BHandler::Looper() const
{
	return fLooper.load();
}


void
BHandler::SetName(const char* name)
{
	// The copy is made before freeing, so SetName(Name()) still works.
	char* copy = name != nullptr ? strdup(name) : nullptr;
	free(fName);
	fName = copy;
}


const char*
BHandler::Name() const
{
	return fName;
}


void
BHandler::SetNextHandler(BHandler* handler)
{
	// Only a direct self-link is refused.
	if (handler == this)
		return;
	fNextHandler = handler;
}


BHandler*
BHandler::NextHandler() const
{
	return fNextHandler;
}


void
BHandler::AddFilter(BMessageFilter* filter)
{
	if (filter == nullptr)
		return;
	if (fFilters == nullptr)
		fFilters = new BList;
	// Adding a filter that is already here does nothing.
	if (fFilters->HasItem(filter))
		return;
	fFilters->AddItem(filter);
	filter->_SetLooper(fLooper.load());
}


bool
BHandler::RemoveFilter(BMessageFilter* filter)
{
	if (fFilters == nullptr || !fFilters->RemoveItem(filter))
		return false;
	// The removed filter is no longer owned and loses its looper.
	filter->_SetLooper(nullptr);
	return true;
}


void
BHandler::SetFilterList(BList* filters)
{
	// Passing the current list must not delete the filters that stay.
	if (filters == fFilters)
		return;
	if (fFilters != nullptr) {
		for (int32 i = 0; i < fFilters->CountItems(); i++)
			delete static_cast<BMessageFilter*>(fFilters->ItemAt(i));
		delete fFilters;
	}
	fFilters = filters;
	if (fFilters != nullptr) {
		for (int32 i = 0; i < fFilters->CountItems(); i++) {
			static_cast<BMessageFilter*>(fFilters->ItemAt(i))
				->_SetLooper(fLooper.load());
		}
	}
}


BList*
BHandler::FilterList()
{
	return fFilters;
}


bool
BHandler::LockLooper()
{
	return LockLooperWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


status_t
BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	// The looper is found by token, not through fLooper, so that a looper
	// deleted meanwhile is noticed instead of touched.
	TokenSpace& tokens = TokenSpace::Default();
	int32 looperToken = tokens.LooperTokenOf(fToken);
	if (looperToken == B_NULL_TOKEN)
		return B_BAD_VALUE;
	std::shared_ptr<BPrivate::LooperPort> port = tokens.PortFor(looperToken);
	if (port == nullptr)
		return B_BAD_VALUE;
	// The port's lock is the looper's lock; the wait honours `timeout`.
	status_t status = port->Lock().Lock(timeout);
	if (status != B_OK)
		return status;
	// While this thread waited, the handler may have moved to another looper; the lock is given
	// back then.
	if (fLooper.load() != port->Looper()) {
		port->Lock().Unlock();
		return B_MISMATCHED_VALUES;
	}
	return B_OK;
}


void
BHandler::UnlockLooper()
{
	BLooper* looper = fLooper.load();
	if (looper != nullptr)
		looper->Unlock();
}


void
BHandler::_SetLooper(BLooper* looper)
{
	fLooper.store(looper);
	// Filters always follow the handler's looper.
	if (fFilters != nullptr) {
		for (int32 i = 0; i < fFilters->CountItems(); i++) {
			static_cast<BMessageFilter*>(fFilters->ItemAt(i))
				->_SetLooper(looper);
		}
	}
}
