#include <interface/PopUpMenu.h>

#include <app/Looper.h>
#include <app/Message.h>
#include <interface/MenuWindow.h>

using namespace BPrivate;

namespace {

// How often a waiting window repaints while its pop-up is open.
const bigtime_t kUpdateInterval = 30000;

} // namespace


BPopUpMenu::BPopUpMenu(const char* name, bool radioMode,
	bool labelFromMarked, menu_layout layout)
	:
	BMenu(name, layout),
	fChosen(nullptr),
	fClosed(-1),
	fAsynchronous(false),
	fAutoDestruct(false)
{
	if (labelFromMarked)
		SetLabelFromMarked(true);
	else
		SetRadioMode(radioMode);
}


BPopUpMenu::~BPopUpMenu()
{
	if (fClosed >= 0)
		delete_sem(fClosed);
}


BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway,
	bool asynchronous)
{
	return Go(where, deliversMessage, openAnyway, BRect(), asynchronous);
}


BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool /*openAnyway*/,
	BRect /*clickToOpen*/, bool asynchronous)
{
	if (Window() != nullptr || Parent() != nullptr)
		return nullptr;
	fChosen = nullptr;
	fAsynchronous = asynchronous;
	SetDeliversMessages(deliversMessage);
	if (!asynchronous) {
		if (fClosed >= 0)
			delete_sem(fClosed);
		fClosed = create_sem(0, "pop-up closed");
		if (fClosed < 0)
			return nullptr;
	}
	BWindow* caller = dynamic_cast<BWindow*>(
		BLooper::LooperForThread(find_thread(nullptr)));
	fHome = caller != nullptr ? BMessenger(caller) : BMessenger();
	MenuWindow* window = new MenuWindow(this, where, BMessenger());
	window->Show();
	if (asynchronous)
		return nullptr;

	// A window waiting for its pop-up still repaints.
	status_t status;
	while ((status = acquire_sem_etc(fClosed, 1, B_RELATIVE_TIMEOUT,
			kUpdateInterval)) == B_TIMED_OUT || status == B_INTERRUPTED) {
		if (caller != nullptr)
			caller->UpdateIfNeeded();
	}
	return fChosen;
}


void
BPopUpMenu::SetAsyncAutoDestruct(bool on)
{
	fAutoDestruct = on;
}


bool
BPopUpMenu::AsyncAutoDestruct() const
{
	return fAutoDestruct;
}


void
BPopUpMenu::ItemChosen(BMenuItem* item)
{
	fChosen = item;
	BMenu::ItemChosen(item);
}


void
BPopUpMenu::_Closed()
{
	if (fAsynchronous) {
		if (fAutoDestruct)
			delete this;
		return;
	}
	release_sem(fClosed);
}
