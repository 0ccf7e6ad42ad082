/*
 * Gives each looper a thread that takes messages one by one from a shared LooperPort, routes each
 * to a handler through filters, and tears the looper down once asked to quit. The constructor
 * locks the port's lock and registers the port and the looper under the looper's token in the
 * default TokenSpace. Run() starts a thread whose entry runs _Loop(): pop a message, lock, resolve
 * the target, run the common filters and the target's filter chain, call DispatchMessage(), unlock
 * and delete the message. Quit() sets fQuitting and closes the port; the thread then deletes the
 * looper, still holding the lock, and marks the port finished, which a Quit() from another thread
 * waits for. Handler membership is kept both in fHandlers and in the token space, and AddHandler()
 * and RemoveHandler() update both.
 */
#include <app/Looper.h>

#include <app/LooperPort.h>
#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <app/MessageFilter.h>
#include <app/MessageSending.h>
#include <app/ThreadReaper.h>
#include <app/TokenSpace.h>
#include <support/List.h>

#include <algorithm>

using namespace BPrivate;

namespace {

// A filter may hand a message on to a handler whose own filters hand it
// on again; this many hops end such a circle.
const int32 kMaxRetargets = 16;

} // namespace


BLooper::BLooper(const char* name, int32 priority, int32 portCapacity)
	:
	BHandler(name),
	fPort(std::make_shared<LooperPort>(this,
		portCapacity > 0 ? portCapacity : B_LOOPER_PORT_DEFAULT_CAPACITY)),
	fPreferred(nullptr),
	fCommonFilters(nullptr),
	fCurrentMessage(nullptr),
	fThread(-1),
	fPriority(priority),
	fQuitting(false),
	fRunCalled(false)
{
	// Held by the constructing thread until Run() releases it, so no other thread can lock the
	// looper before its thread exists.
	fPort->Lock().Lock();

	TokenSpace& tokens = TokenSpace::Default();
	tokens.SetPort(_Token(), fPort);
	// The looper's token maps to itself as its looper, so _TargetFor() can resolve messages
	// addressed to the looper as a handler.
	tokens.SetHandlerLooper(_Token(), _Token());
	_SetLooper(this);
	// The looper is always a member of its own list; RemoveHandler() refuses it and the destructor
	// skips it.
	fHandlers.push_back(this);
}


BLooper::~BLooper()
{
	// From here on nothing reaches the looper; what is still queued is
	// dropped, which answers waiting senders with B_NO_REPLY.
	fPort->Close();

	TokenSpace& tokens = TokenSpace::Default();
	// Each other handler is detached: looper pointer, token mapping and a next-handler link to
	// this looper are cleared, so none still points at the looper being deleted.
	for (BHandler* handler : fHandlers) {
		if (handler == this)
			continue;
		handler->_SetLooper(nullptr);
		tokens.SetHandlerLooper(handler->_Token(), B_NULL_TOKEN);
		if (handler->NextHandler() == this)
			handler->SetNextHandler(nullptr);
	}
	fHandlers.clear();
	// Passing null deletes every common filter and the list itself.
	SetCommonFilterList(nullptr);

	tokens.SetPort(_Token(), nullptr);
	tokens.SetHandlerLooper(_Token(), B_NULL_TOKEN);
	thread_id thread = fThread.load();
	// Only a looper that Run() started has a thread entry to remove.
	if (thread >= 0)
		tokens.RemoveThreadLooper(thread, this);
	_SetLooper(nullptr);

	// Threads waiting for the lock give up now.
	fPort->LooperDeleted();
}


status_t
BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return PostMessage(&message, nullptr, nullptr);
}


status_t
BLooper::PostMessage(BMessage* message)
{
	return PostMessage(message, nullptr, nullptr);
}


status_t
BLooper::PostMessage(uint32 command, BHandler* target, BHandler* replyTo)
{
	BMessage message(command);
	return PostMessage(&message, target, replyTo);
}


status_t
BLooper::PostMessage(BMessage* message, BHandler* target, BHandler* replyTo)
{
	if (message == nullptr)
		return B_BAD_VALUE;

	int32 handlerToken = B_PREFERRED_TOKEN;
	if (target != nullptr) {
		// A handler of another looper is refused before anything is sent.
		if (target->Looper() != this)
			return B_MISMATCHED_VALUES;
		handlerToken = target->_Token();
	}
	BMessenger replyAddress;
	if (replyTo != nullptr) {
		status_t status;
		// A failing reply address aborts the post with that status.
		replyAddress = BMessenger(replyTo, nullptr, &status);
		if (status != B_OK)
			return status;
	}

	BMessenger self;
	// The message is addressed to this looper's token with the handler token, or B_PREFERRED_TOKEN
	// so _TargetFor() picks the preferred handler.
	MessageDelivery::SetMessengerData(&self, current_team(), _Token(),
		handlerToken);
	return send_message(self, *message, replyAddress, 0, B_INFINITE_TIMEOUT);
}


void
BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Only a quit request aimed at the looper itself is intercepted; aimed at another handler it
	// reaches that handler's MessageReceived().
	if (message->what == B_QUIT_REQUESTED && handler == this) {
		bool quit = QuitRequested();
		// The reply carries the answer either way, so a waiting sender also learns of a refusal.
		if (message->IsSourceWaiting()) {
			BMessage reply(B_REPLY);
			reply.AddBool("result", quit);
			message->SendReply(&reply);
		}
		if (quit)
			Quit();
		return;
	}
	handler->MessageReceived(message);
}


void
BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}


BMessage*
BLooper::CurrentMessage() const
{
	return fCurrentMessage;
}


BMessage*
BLooper::DetachCurrentMessage()
{
	// _Loop() deletes whatever fCurrentMessage holds after handling; clearing it here leaves the
	// message to the caller to delete.
	BMessage* message = fCurrentMessage;
	fCurrentMessage = nullptr;
	return message;
}


BMessageQueue*
BLooper::MessageQueue() const
{
	return &fPort->Queue();
}


bool
BLooper::IsMessageWaiting() const
{
	return !fPort->Queue().IsEmpty();
}


void
BLooper::AddHandler(BHandler* handler)
{
	// A handler already in a looper, this one included, is ignored without an error.
	if (handler == nullptr || handler->Looper() != nullptr)
		return;
	fHandlers.push_back(handler);
	handler->_SetLooper(this);
	TokenSpace::Default().SetHandlerLooper(handler->_Token(), _Token());
	// Messages the handler does not take pass on to the looper.
	handler->SetNextHandler(this);
}


bool
BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == nullptr || handler == this)
		return false;
	auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
	if (found == fHandlers.end())
		return false;
	fHandlers.erase(found);
	handler->_SetLooper(nullptr);
	TokenSpace::Default().SetHandlerLooper(handler->_Token(), B_NULL_TOKEN);
	if (handler->NextHandler() == this)
		handler->SetNextHandler(nullptr);
	// Keeps _TargetFor() from handing untargeted messages to a handler that has left.
	if (fPreferred == handler)
		fPreferred = nullptr;
	return true;
}


int32
BLooper::CountHandlers() const
{
	return (int32)fHandlers.size();
}


BHandler*
BLooper::HandlerAt(int32 index) const
{
	if (index < 0 || index >= (int32)fHandlers.size())
		return nullptr;
	return fHandlers[index];
}


int32
BLooper::IndexOf(BHandler* handler) const
{
	auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
	if (found == fHandlers.end())
		return -1;
	return (int32)(found - fHandlers.begin());
}


BHandler*
BLooper::PreferredHandler() const
{
	return fPreferred;
}


void
BLooper::SetPreferredHandler(BHandler* handler)
{
	// Null is allowed and makes the looper itself take untargeted messages.
	if (handler != nullptr && handler->Looper() != this)
		return;
	fPreferred = handler;
}


thread_id
BLooper::Run()
{
	if (fRunCalled)
		return B_ALREADY_RUNNING;

	const char* name = Name() != nullptr ? Name() : "looper";
	thread_id thread = spawn_thread(_ThreadEntry, name, fPriority, this);
	// On failure fRunCalled stays false, so Run() may be called again.
	if (thread < 0)
		return thread;
	fRunCalled = true;
	// Recorded before the thread is resumed, so from its first message the thread is known as the
	// looper's thread to Quit() and the port.
	fThread.store(thread);
	fPort->SetThread(thread);
	TokenSpace::Default().SetThreadLooper(thread, this);
	resume_thread(thread);

	// The constructor's lock goes to the new thread.
	fPort->Lock().Unlock();
	return thread;
}


void
BLooper::Quit()
{
	// A looper that never ran has no thread to delete it.
	if (!fRunCalled) {
		delete this;
		return;
	}
	if (find_thread(nullptr) == fThread.load()) {
		// On its own thread Quit() only asks; the loop stops after the current message and
		// _ThreadEntry() deletes the looper.
		_RequestQuit();
		return;
	}

	// Another thread: it should hold the lock; it gets it if it does not.
	std::shared_ptr<LooperPort> port = fPort;
	// When the lock cannot be taken (the looper is already gone) Quit() returns without waiting.
	if (!port->Lock().IsLockedByCaller() && port->Lock().Lock() != B_OK)
		return;
	_RequestQuit();
	// Every level is released so the looper thread can lock, see fQuitting and end; the local port
	// copy keeps the wait valid after the looper is deleted.
	port->Lock().UnlockFully();
	port->WaitUntilFinished();
}


bool
BLooper::QuitRequested()
{
	return true;
}


thread_id
BLooper::Thread() const
{
	return fThread.load();
}


team_id
BLooper::Team() const
{
	return current_team();
}


BLooper*
BLooper::LooperForThread(thread_id thread)
{
	return TokenSpace::Default().LooperForThread(thread);
}


bool
BLooper::Lock()
{
	// With an infinite timeout this fails only when the lock is dead.
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


void
BLooper::Unlock()
{
	fPort->Lock().Unlock();
}


bool
BLooper::IsLocked() const
{
	return fPort->Lock().IsLockedByCaller();
}


status_t
BLooper::LockWithTimeout(bigtime_t timeout)
{
	// The port outlives the looper while we wait: a looper deleted
	// meanwhile makes the wait fail instead of touching freed memory.
	std::shared_ptr<LooperPort> port = fPort;
	return port->Lock().Lock(timeout);
}


thread_id
BLooper::LockingThread() const
{
	return fPort->Lock().Owner();
}


int32
BLooper::CountLocks() const
{
	return fPort->Lock().Count();
}


int32
BLooper::CountLockRequests() const
{
	return fPort->Lock().Requests();
}


int32
BLooper::UnlockFully()
{
	return fPort->Lock().UnlockFully();
}


status_t
BLooper::RelockFully(int32 count)
{
	std::shared_ptr<LooperPort> port = fPort;
	return port->Lock().RelockFully(count);
}


void
BLooper::AddCommonFilter(BMessageFilter* filter)
{
	if (filter == nullptr)
		return;
	// The list is created on the first filter.
	if (fCommonFilters == nullptr)
		fCommonFilters = new BList;
	// Adding the same filter twice is a no-op.
	if (fCommonFilters->HasItem(filter))
		return;
	fCommonFilters->AddItem(filter);
	filter->_SetLooper(this);
}


bool
BLooper::RemoveCommonFilter(BMessageFilter* filter)
{
	if (fCommonFilters == nullptr || !fCommonFilters->RemoveItem(filter))
		return false;
	filter->_SetLooper(nullptr);
	return true;
}


void
BLooper::SetCommonFilterList(BList* filters)
{
	// Installing a new list deletes the old filters, not just detaches them.
	if (filters == fCommonFilters)
		return;
	if (fCommonFilters != nullptr) {
		for (int32 i = 0; i < fCommonFilters->CountItems(); i++)
			delete static_cast<BMessageFilter*>(fCommonFilters->ItemAt(i));
		delete fCommonFilters;
	}
	fCommonFilters = filters;
	if (fCommonFilters != nullptr) {
		for (int32 i = 0; i < fCommonFilters->CountItems(); i++) {
			static_cast<BMessageFilter*>(fCommonFilters->ItemAt(i))
				->_SetLooper(this);
		}
	}
}


BList*
BLooper::CommonFilterList() const
{
	return fCommonFilters;
}


void
BLooper::_Loop()
{
	while (true) {
		status_t status;
		// Blocks until a message arrives; returns null once the port is closed.
		BMessage* message = fPort->Pop(B_INFINITE_TIMEOUT, &status);
		// Lock() fails only when the lock was killed, so the message is dropped and the thread
		// leaves without the lock.
		if (!Lock()) {
			delete message;
			return;
		}
		// Stopping keeps the lock held; _ThreadEntry() deletes the looper under it.
		if (message == nullptr || fQuitting) {
			delete message;
			break;
		}

		_HandleMessage(message);
		// Read after handling: null when the handler detached the message, so the delete below
		// leaves it alone.
		BMessage* handled = fCurrentMessage;
		fCurrentMessage = nullptr;
		// Quit was requested while handling; the lock stays held for the teardown.
		if (fQuitting) {
			delete handled;
			break;
		}
		// The lock is released before the message is deleted, so a deletion that answers a waiting
		// sender happens outside the lock.
		Unlock();
		delete handled;
	}
	// The loop ends with the lock held, for whoever ends the looper.
}


void
BLooper::_HandleMessage(BMessage* message)
{
	// Set before filtering, so filters and handler can see it through CurrentMessage().
	fCurrentMessage = message;
	BHandler* handler = _TargetFor(message);
	// Each stage may return null, which drops the message before dispatch.
	if (handler != nullptr)
		handler = _ApplyFilters(fCommonFilters, message, handler);
	if (handler != nullptr)
		handler = _FilterForHandler(message, handler);
	if (handler != nullptr)
		DispatchMessage(message, handler);
}


BHandler*
BLooper::_TargetFor(BMessage* message)
{
	int32 token = MessageDelivery::TargetToken(message);
	// An untargeted message goes to the preferred handler, or to the looper when there is none.
	if (MessageDelivery::UsesPreferredTarget(message) || token == B_NULL_TOKEN)
		return fPreferred != nullptr ? fPreferred : this;
	// A handler that left the looper (or died) since the message was sent
	// gets nothing.
	return TokenSpace::Default().HandlerFor(token, _Token());
}


BHandler*
BLooper::_ApplyFilters(BList* filters, BMessage* message, BHandler* target)
{
	if (filters == nullptr)
		return target;
	// Index by index: a filter may remove itself while it runs.
	for (int32 i = 0; i < filters->CountItems(); i++) {
		BMessageFilter* filter
			= static_cast<BMessageFilter*>(filters->ItemAt(i));
		BHandler* newTarget = target;
		// A filter may replace the target through newTarget as well as skip the message.
		if (filter->_Run(message, &newTarget) == B_SKIP_MESSAGE)
			return nullptr;
		if (newTarget != target) {
			// Only a handler of this looper can take the message over.
			if (newTarget == nullptr || newTarget->Looper() != this)
				return nullptr;
			target = newTarget;
		}
	}
	return target;
}


BHandler*
BLooper::_FilterForHandler(BMessage* message, BHandler* target)
{
	// Each hop runs the new target's own filters; the chain ends when a filter keeps the target or
	// drops the message. With A's filter handing to B and B's back to A, the loop stops after
	// kMaxRetargets hops and returns the last target.
	for (int32 hops = 0; hops < kMaxRetargets; hops++) {
		BHandler* next = _ApplyFilters(target->FilterList(), message, target);
		if (next == nullptr || next == target)
			return next;
		target = next;
	}
	return target;
}


void
BLooper::_RequestQuit()
{
	// fQuitting is read by _Loop() under the lock; closing the port makes a blocked Pop() return
	// null so the loop wakes.
	fQuitting = true;
	fPort->Close();
}


status_t
BLooper::_ThreadEntry(void* data)
{
	BLooper* looper = static_cast<BLooper*>(data);
	// This copy keeps the port alive after the looper is deleted, since MarkFinished() must still
	// run.
	std::shared_ptr<LooperPort> port = looper->fPort;
	thread_id thread = find_thread(nullptr);

	looper->_Loop();
	// _Loop() returned holding the lock; the destructor kills it, so threads still waiting fail.
	delete looper;

	port->MarkFinished();
	port.reset();
	reap_thread(thread);
	return B_OK;
}
