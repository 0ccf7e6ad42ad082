/*
 * Shared by the file panel's tests: a window that receives what a panel
 * sends.
 */
#ifndef _FILE_PANEL_TEST_SUPPORT_H
#define _FILE_PANEL_TEST_SUPPORT_H

#include "ControlsTestSupport.h"

#include <interface/FilePanel.h>

#include <string>

//! A window that keeps a copy of the messages a panel sends it.
class TargetWindow : public BWindow {
public:
	TargetWindow()
		:
		BWindow(BRect(20, 20, 119, 69), "target", B_TITLED_WINDOW,
			B_AVOID_FOCUS)
	{
	}

	//! Keeps what a panel sends: its three codes and the programs' own.
	virtual void MessageReceived(BMessage* message)
	{
		char first = (char)(message->what >> 24);
		if (message->what != B_REFS_RECEIVED
			&& message->what != B_SAVE_REQUESTED
			&& message->what != B_CANCEL && (first < 'a' || first > 'z')) {
			BWindow::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> guard(fLock);
		fReceived.push_back(*message);
	}

	//! Waits for `count` messages and takes what came.
	std::vector<BMessage> Take(size_t count = 1)
	{
		wait_until([&] {
			std::lock_guard<std::mutex> guard(fLock);
			return fReceived.size() >= count;
		});
		HeadlessDisplay::Sync(this);
		std::lock_guard<std::mutex> guard(fLock);
		std::vector<BMessage> received;
		received.swap(fReceived);
		return received;
	}

private:
	std::mutex				fLock;
	std::vector<BMessage>	fReceived;
};


//! The names of the entry_refs in `field`, joined by blanks.
inline std::string
ref_names(const BMessage& message, const char* field = "refs")
{
	std::string names;
	entry_ref ref;
	for (int32 i = 0; message.FindRef(field, i, &ref) == B_OK; i++) {
		if (!names.empty())
			names += " ";
		names += ref.name;
	}
	return names;
}

#endif // _FILE_PANEL_TEST_SUPPORT_H
