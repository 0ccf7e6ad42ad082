/*
 * Keeps a process-wide list of registered windows, in registration order, with each entry's shown
 * flag and feel. The list is guarded by one mutex, so any thread may query it without locking a
 * window. A separate atomic counter goes up on registration and down in window_destroyed, and it
 * is never touched by unregister_window. shown_modal_window reads this list to decide which
 * windows input is blocked for.
 */
#include <interface/WindowList.h>

#include <app/Message.h>
#include <app/Messenger.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

struct WindowEntry {
	BWindow*	window;
	bool		shown;
	window_feel	feel;
};

std::mutex sListLock;
// Created on first use inside windows(), always under sListLock, and never freed here.
std::vector<WindowEntry>* sWindows = nullptr;
// Longer than the list: a window leaves the list as its destructor starts.
std::atomic<int32> sLiveWindows(0);


std::vector<WindowEntry>&
windows()
{
	if (sWindows == nullptr)
		sWindows = new std::vector<WindowEntry>;
	return *sWindows;
}

} // namespace


void
BPrivate::register_window(BWindow* window)
{
	std::lock_guard<std::mutex> guard(sListLock);
	// A new entry starts hidden, with the normal feel, until set_window_state changes it.
	windows().push_back(WindowEntry { window, false, B_NORMAL_WINDOW_FEEL });
	sLiveWindows++;
}


void
BPrivate::window_destroyed(BWindow* /*window*/)
{
	sLiveWindows--;
}


int32
BPrivate::count_live_windows()
{
	return sLiveWindows.load();
}


void
BPrivate::unregister_window(BWindow* window)
{
	std::lock_guard<std::mutex> guard(sListLock);
	auto& list = windows();
	// Removes every entry for the window, so a duplicate registration goes too; an unknown window
	// changes nothing.
	list.erase(std::remove_if(list.begin(), list.end(),
		[window](const WindowEntry& entry) { return entry.window == window; }),
		list.end());
}


void
BPrivate::set_window_state(BWindow* window, bool shown, window_feel feel)
{
	std::lock_guard<std::mutex> guard(sListLock);
	for (WindowEntry& entry : windows()) {
		if (entry.window == window) {
			entry.shown = shown;
			entry.feel = feel;
		}
	}
}


BWindow*
BPrivate::shown_modal_window(const BWindow* except)
{
	std::lock_guard<std::mutex> guard(sListLock);
	// The newest modal window is the one on top.
	auto& list = windows();
	for (auto entry = list.rbegin(); entry != list.rend(); entry++) {
		// Only app-wide and all-window modal feels count here, so a subset-modal window blocks no
		// input through this check.
		if (entry->window != except && entry->shown
			&& (entry->feel == B_MODAL_APP_WINDOW_FEEL
				|| entry->feel == B_MODAL_ALL_WINDOW_FEEL))
			return entry->window;
	}
	return nullptr;
}


bool
BPrivate::is_window_registered(const BWindow* window)
{
	std::lock_guard<std::mutex> guard(sListLock);
	for (const WindowEntry& entry : windows()) {
		if (entry.window == window)
			return true;
	}
	return false;
}


std::vector<BWindow*>
BPrivate::registered_windows()
{
	std::lock_guard<std::mutex> guard(sListLock);
	std::vector<BWindow*> result;
	for (const WindowEntry& entry : windows())
		result.push_back(entry.window);
	return result;
}


std::vector<BMessenger>
BPrivate::registered_window_messengers()
{
	std::lock_guard<std::mutex> guard(sListLock);
	std::vector<BMessenger> result;
	for (const WindowEntry& entry : windows())
		result.push_back(BMessenger(entry.window));
	return result;
}


int32
BPrivate::count_registered_windows()
{
	std::lock_guard<std::mutex> guard(sListLock);
	return (int32)windows().size();
}


BWindow*
BPrivate::registered_window_at(int32 index)
{
	std::lock_guard<std::mutex> guard(sListLock);
	// An out-of-range index gives null. Size and entry are read under one lock, but another thread
	// may change the list between a count and this call.
	if (index < 0 || index >= (int32)windows().size())
		return nullptr;
	return windows()[index].window;
}
