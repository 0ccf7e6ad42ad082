/*
 * Private to the app kit: the program's register of handler tokens.
 *
 * Every handler gets a token for its life; messengers name their target by
 * looper token and handler token, so a target that has gone away is found
 * missing instead of being used. A looper's token also finds its port, and
 * a synchronous sender's reply port gets a token of its own. Tokens are
 * never handed out twice. All calls are safe from any thread.
 */
#ifndef _APP_TOKEN_SPACE_H
#define _APP_TOKEN_SPACE_H

#include <app/LooperPort.h>

#include <memory>
#include <mutex>
#include <unordered_map>

class BHandler;
class BLooper;

namespace BPrivate {

class TokenSpace {
public:
	//! The one register of the program; it lives until the program ends.
	static TokenSpace&		Default();

	//! A new token for `handler`, which belongs to no looper yet.
	int32					NewHandlerToken(BHandler* handler);
	//! A new token for a reply port.
	int32					NewPortToken(std::shared_ptr<LooperPort> port);
	//! Forgets a token (handler and port alike).
	void					RemoveToken(int32 token);

	//! Makes `port` the port of the looper whose handler token is `token`.
	void					SetPort(int32 token,
								std::shared_ptr<LooperPort> port);
	//! Records which looper (by token, B_NULL_TOKEN for none) owns a handler.
	void					SetHandlerLooper(int32 handlerToken,
								int32 looperToken);

	//! The port behind a looper or reply-port token, or null.
	std::shared_ptr<LooperPort> PortFor(int32 token) const;
	//! The looper token of a handler, or B_NULL_TOKEN.
	int32					LooperTokenOf(int32 handlerToken) const;
	/*! The handler with `handlerToken` when it belongs to the looper
		`looperToken`, else null. The pointer is safe to use by a thread
		that holds that looper's lock. */
	BHandler*				HandlerFor(int32 handlerToken,
								int32 looperToken) const;
	//! Whether `handlerToken` is a handler of the looper `looperToken`.
	bool					IsHandlerOf(int32 handlerToken,
								int32 looperToken) const;

	// Which looper runs on which thread
	void					SetThreadLooper(thread_id thread,
								BLooper* looper);
	void					RemoveThreadLooper(thread_id thread,
								BLooper* looper);
	BLooper*				LooperForThread(thread_id thread) const;

private:
							TokenSpace();

	struct Entry {
		BHandler*					handler;
		int32						looperToken;
		std::shared_ptr<LooperPort>	port;
	};

	mutable std::mutex		fLock;
	std::unordered_map<int32, Entry> fEntries;
	std::unordered_map<thread_id, BLooper*> fThreadLoopers;
	int32					fNextToken;
};

} // namespace BPrivate

#endif // _APP_TOKEN_SPACE_H
