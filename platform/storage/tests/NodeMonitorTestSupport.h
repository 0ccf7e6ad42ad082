// A looper that keeps the node monitor messages it gets, for the node
// monitor tests.
#ifndef _NODE_MONITOR_TEST_SUPPORT_H
#define _NODE_MONITOR_TEST_SUPPORT_H

#include <app/AppDefs.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <storage/Entry.h>
#include <storage/NodeMonitor.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace node_monitor_test {

//! Generous: the tests also run under sanitizers on a busy machine.
const std::chrono::seconds kPatience(20);

class MonitorLooper : public BLooper {
public:
	MonitorLooper() : BLooper("monitor test") {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_NODE_MONITOR) {
			BLooper::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.push_back(*message);
		fChanged.notify_all();
	}

	//! Waits for a message that `match` accepts and copies it to `found`.
	bool WaitFor(const std::function<bool(const BMessage&)>& match,
		BMessage* found = nullptr)
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, kPatience, [&] {
			for (const BMessage& message : fMessages) {
				if (match(message)) {
					if (found != nullptr)
						*found = message;
					return true;
				}
			}
			return false;
		});
	}

	bool WaitForOpcode(int32 opcode, BMessage* found = nullptr)
	{
		return WaitFor([opcode](const BMessage& message) {
			return message.GetInt32("opcode", -1) == opcode;
		}, found);
	}

	//! Waits until at least `count` messages with `opcode` came.
	bool WaitForCount(int32 opcode, int32 count)
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, kPatience, [&] {
			int32 found = 0;
			for (const BMessage& message : fMessages)
				found += message.GetInt32("opcode", -1) == opcode ? 1 : 0;
			return found >= count;
		});
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fMessages;
	}

	int32 Count(int32 opcode)
	{
		int32 count = 0;
		for (const BMessage& message : Messages())
			count += message.GetInt32("opcode", -1) == opcode ? 1 : 0;
		return count;
	}

	void Clear()
	{
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.clear();
	}

private:
	std::mutex				fLock;
	std::condition_variable	fChanged;
	std::vector<BMessage>	fMessages;
};


//! A running MonitorLooper that quits with the object.
class RunningMonitor {
public:
	RunningMonitor() : fLooper(new MonitorLooper) { fLooper->Run(); }
	~RunningMonitor()
	{
		stop_watching(Messenger());
		fLooper->Lock();
		fLooper->Quit();
	}

	MonitorLooper* operator->() const { return fLooper; }
	BMessenger Messenger() const { return BMessenger(fLooper); }

private:
	MonitorLooper*	fLooper;
};


inline node_ref
NodeRefFor(const std::string& path)
{
	node_ref ref;
	BEntry(path.c_str()).GetNodeRef(&ref);
	return ref;
}

} // namespace node_monitor_test

#endif // _NODE_MONITOR_TEST_SUPPORT_H
