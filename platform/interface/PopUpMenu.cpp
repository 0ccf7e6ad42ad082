/*
 * Opens a BMenu in its own MenuWindow and reports the user's choice. ItemChosen records the chosen
 * item in fChosen. When the window gives the menu back it calls _Closed. For a synchronous Go,
 * _Closed releases the semaphore Go is waiting on; for an asynchronous one it may delete the menu.
 */
#include <interface/PopUpMenu.h>

#include <app/Looper.h>
#include <app/Message.h>
#include <interface/MenuWindow.h>
#include <interface/ModalWait.h>

using namespace BPrivate;

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode,
	bool labelFromMarked, menu_layout layout)
	:
	BMenu(name, layout),
	fChosen(nullptr),
	fClosed(-1),
	fAsynchronous(false),
	fAutoDestruct(false)
{
	// Label-from-marked takes precedence, so radioMode is applied only when labelFromMarked is
	// false.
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
	BRect clickToOpen, bool asynchronous)
{
	// A menu already in a window or attached to a view is not opened again, and null is returned.
	if (Window() != nullptr || Parent() != nullptr)
		return nullptr;
	fChosen = nullptr;
	fAsynchronous = asynchronous;
	SetDeliversMessages(deliversMessage);
	// Each synchronous Go gets a fresh semaphore with a count of zero, so the wait below lasts
	// until _Closed releases it.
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
	MenuWindow* window = new MenuWindow(this, where, BMessenger(), true,
		clickToOpen);
	window->Show();
	if (asynchronous)
		return nullptr;

	wait_repainting(fClosed);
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
