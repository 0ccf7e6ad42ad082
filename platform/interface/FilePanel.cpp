/*
 * Gives a file panel its public interface while the work is done by a FilePanelWindow. The panel
 * creates the window and sets it up while it is still locked, and afterwards reaches it only
 * through LockedWindow, which locks it through a messenger so that a window that is already gone
 * is detected instead of touched; calls then do nothing or give empty answers. Selected refs are
 * handed out one at a time from a cursor that Rewind resets.
 */
#include <interface/FilePanel.h>

#include <app/Application.h>
#include <app/Message.h>
#include <interface/FilePanelWindow.h>
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>
#include <support/BootPath.h>

using BPrivate::FilePanelWindow;

namespace {

//! Locks the panel's window for the scope, when it still exists.
class LockedWindow {
public:
	// LockTarget fails once the window has quit, so fWindow is only kept, and later unlocked, when
	// the lock was taken.
	LockedWindow(FilePanelWindow* window, const BMessenger& messenger)
		:
		fWindow(messenger.LockTarget() ? window : nullptr)
	{
	}

	~LockedWindow()
	{
		if (fWindow != nullptr)
			fWindow->Unlock();
	}

	FilePanelWindow* operator->() const { return fWindow; }
	explicit operator bool() const { return fWindow != nullptr; }

private:
	FilePanelWindow*	fWindow;
};

} // namespace


BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target,
	const entry_ref* directory, uint32 nodeFlavors,
	bool allowMultipleSelection, BMessage* message, BRefFilter* filter,
	bool modal, bool hideWhenDone)
	:
	fWindow(new FilePanelWindow(this, mode, nodeFlavors,
		allowMultipleSelection, modal)),
	fWindowMessenger(fWindow),
	fMode(mode),
	fNextSelected(0)
{
	// The window stays locked by this thread until it is first shown.
	fWindow->SetTarget(target != nullptr ? *target : be_app_messenger);
	fWindow->SetMessage(message);
	fWindow->SetHideWhenDone(hideWhenDone);
	fWindow->SetRefFilter(filter);
	if (directory != nullptr)
		SetPanelDirectory(directory);
	// Without a usable directory from the caller the panel opens the home folder, and the root
	// when that cannot be entered.
	if (fWindow->Model().Directory()[0] == '\0'
		&& fWindow->GoTo(boot_path("/boot/home").String()) != B_OK) {
		fWindow->GoTo("/");
	}
}


BFilePanel::~BFilePanel()
{
	// The window may have gone already, with the application.
	if (fWindowMessenger.LockTarget())
		fWindow->Quit();
}


void
BFilePanel::Show()
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->ShowPanel();
}


void
BFilePanel::Hide()
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->HidePanel();
}


bool
BFilePanel::IsShowing() const
{
	LockedWindow window(fWindow, fWindowMessenger);
	return window && !window->IsHidden();
}


void
BFilePanel::WasHidden()
{
}


void
BFilePanel::SelectionChanged()
{
}


void
BFilePanel::SendMessage(const BMessenger* target, BMessage* message)
{
	if (target != nullptr && message != nullptr)
		target->SendMessage(message);
}


BWindow*
BFilePanel::Window() const
{
	return fWindow;
}


BMessenger
BFilePanel::Messenger() const
{
	LockedWindow window(fWindow, fWindowMessenger);
	// An empty messenger when the window is gone.
	return window ? window->Target() : BMessenger();
}


file_panel_mode
BFilePanel::PanelMode() const
{
	return fMode;
}


void
BFilePanel::SetTarget(BMessenger target)
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->SetTarget(target);
}


void
BFilePanel::SetMessage(BMessage* message)
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->SetMessage(message);
}


void
BFilePanel::SetRefFilter(BRefFilter* filter)
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->SetRefFilter(filter);
}


BRefFilter*
BFilePanel::RefFilter() const
{
	LockedWindow window(fWindow, fWindowMessenger);
	return window ? window->Model().RefFilter() : nullptr;
}


void
BFilePanel::SetSaveText(const char* text)
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->SetSaveText(text);
}


void
BFilePanel::SetButtonLabel(file_panel_button button, const char* label)
{
	LockedWindow window(fWindow, fWindowMessenger);
	// The window takes a flag: true labels the default button, false the other one.
	if (window)
		window->SetButtonLabel(button == B_DEFAULT_BUTTON, label);
}


// Each overload resolves its argument to a path and ends in SetPanelDirectory(const char*); a null
// or unresolvable argument changes nothing.
void
BFilePanel::SetPanelDirectory(const BEntry* directory)
{
	BPath path;
	if (directory != nullptr && directory->GetPath(&path) == B_OK)
		SetPanelDirectory(path.Path());
}


void
BFilePanel::SetPanelDirectory(const BDirectory* directory)
{
	BEntry entry;
	if (directory != nullptr && directory->GetEntry(&entry) == B_OK)
		SetPanelDirectory(&entry);
}


void
BFilePanel::SetPanelDirectory(const entry_ref* directory)
{
	BPath path;
	if (directory != nullptr && path.SetTo(directory) == B_OK)
		SetPanelDirectory(path.Path());
}


void
BFilePanel::SetPanelDirectory(const char* directory)
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window && directory != nullptr)
		window->GoTo(directory);
}


void
BFilePanel::GetPanelDirectory(entry_ref* directory) const
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window && directory != nullptr)
		window->Model().GetDirectoryRef(directory);
}


void
BFilePanel::SetHideWhenDone(bool hide)
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->SetHideWhenDone(hide);
}


bool
BFilePanel::HidesWhenDone() const
{
	LockedWindow window(fWindow, fWindowMessenger);
	return window && window->HidesWhenDone();
}


void
BFilePanel::Refresh()
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (window)
		window->Refresh();
}


status_t
BFilePanel::GetNextSelectedRef(entry_ref* ref)
{
	LockedWindow window(fWindow, fWindowMessenger);
	if (!window || ref == nullptr)
		return B_BAD_VALUE;
	// The selection is read afresh on each call, so a selection that changes between calls shifts
	// what the cursor points at.
	std::vector<int32> selection = window->Model().Selection();
	// Past the end, or before the start when the cursor is negative, gives B_ENTRY_NOT_FOUND until
	// Rewind.
	if (fNextSelected < 0 || fNextSelected >= (int32)selection.size())
		return B_ENTRY_NOT_FOUND;
	*ref = window->Model().EntryAt(selection[fNextSelected++])->ref;
	return B_OK;
}


void
BFilePanel::Rewind()
{
	// Starts the next walk through GetNextSelectedRef from the first selected entry.
	fNextSelected = 0;
}
