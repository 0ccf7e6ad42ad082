/*
 * A program-wide table under one mutex that maps integer tokens to entries (a handler pointer, the
 * token of the looper owning it, and a port) and maps thread ids to the looper running on each.
 * Handler tokens and port tokens come from one counter that starts at 1, so both kinds share one
 * number sequence. SetPort() attaches a port to an existing handler token, which is how a looper's
 * token comes to find its port. Lookups copy the result out under the lock; shared_ptr ports that
 * are being dropped are released only after the lock is let go.
 */
#include <app/TokenSpace.h>

#include <app/Messenger.h>

namespace BPrivate {


TokenSpace&
TokenSpace::Default()
{
	// Never destroyed: looper threads may still look tokens up while the
	// program's static objects go away.
	static TokenSpace* sSpace = new TokenSpace;
	return *sSpace;
}


TokenSpace::TokenSpace()
	:
	fNextToken(1)
{
}


int32
TokenSpace::NewHandlerToken(BHandler* handler)
{
	std::lock_guard<std::mutex> guard(fLock);
	int32 token = fNextToken++;
	// Handler entries start with no looper and no port; SetHandlerLooper() and SetPort() fill
	// those in later.
	fEntries[token] = Entry{handler, B_NULL_TOKEN, nullptr};
	return token;
}


int32
TokenSpace::NewPortToken(std::shared_ptr<LooperPort> port)
{
	std::lock_guard<std::mutex> guard(fLock);
	int32 token = fNextToken++;
	// Port entries have a null handler and no looper, so HandlerFor() never returns anything for a
	// port token.
	fEntries[token] = Entry{nullptr, B_NULL_TOKEN, std::move(port)};
	return token;
}


void
TokenSpace::RemoveToken(int32 token)
{
	std::shared_ptr<LooperPort> port;
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fEntries.find(token);
		if (found == fEntries.end())
			return;
		// Moving the port out keeps a reference beyond erase(), so the final release happens after
		// the lock is dropped.
		port = std::move(found->second.port);
		fEntries.erase(found);
	}
	// The last reference to a port may go here; its queue's messages are
	// deleted outside our lock.
	port.reset();
}


void
TokenSpace::SetPort(int32 token, std::shared_ptr<LooperPort> port)
{
	std::shared_ptr<LooperPort> old;
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fEntries.find(token);
		if (found == fEntries.end())
			return;
		// The previous port is kept in `old` until the function returns, so it is released after
		// the lock is dropped, as in RemoveToken().
		old = std::move(found->second.port);
		found->second.port = std::move(port);
	}
}


void
TokenSpace::SetHandlerLooper(int32 handlerToken, int32 looperToken)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(handlerToken);
	if (found != fEntries.end())
		found->second.looperToken = looperToken;
}


std::shared_ptr<LooperPort>
TokenSpace::PortFor(int32 token) const
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(token);
	return found != fEntries.end() ? found->second.port : nullptr;
}


int32
TokenSpace::LooperTokenOf(int32 handlerToken) const
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(handlerToken);
	return found != fEntries.end() ? found->second.looperToken : B_NULL_TOKEN;
}


BHandler*
TokenSpace::HandlerFor(int32 handlerToken, int32 looperToken) const
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fEntries.find(handlerToken);
	// A handler that belongs to no looper is never found: with looperToken B_NULL_TOKEN, the
	// looper check fails even though the stored value also equals B_NULL_TOKEN.
	if (found == fEntries.end() || found->second.looperToken != looperToken
		|| looperToken == B_NULL_TOKEN)
		return nullptr;
	return found->second.handler;
}


bool
TokenSpace::IsHandlerOf(int32 handlerToken, int32 looperToken) const
{
	return HandlerFor(handlerToken, looperToken) != nullptr;
}


void
TokenSpace::SetThreadLooper(thread_id thread, BLooper* looper)
{
	std::lock_guard<std::mutex> guard(fLock);
	fThreadLoopers[thread] = looper;
}


void
TokenSpace::RemoveThreadLooper(thread_id thread, BLooper* looper)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fThreadLoopers.find(thread);
	// The looper is compared so that a call for a looper no longer registered on `thread` does not
	// erase the entry of the looper that replaced it there.
	if (found != fThreadLoopers.end() && found->second == looper)
		fThreadLoopers.erase(found);
}


BLooper*
TokenSpace::LooperForThread(thread_id thread) const
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fThreadLoopers.find(thread);
	return found != fThreadLoopers.end() ? found->second : nullptr;
}

} // namespace BPrivate
