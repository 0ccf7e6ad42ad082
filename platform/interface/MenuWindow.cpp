#include <interface/MenuWindow.h>

#include <app/Message.h>
#include <app/MessageRunner.h>
#include <interface/DisplayBackend.h>
#include <interface/Menu.h>
#include <interface/MenuBar.h>
#include <interface/PopUpMenu.h>

#include <algorithm>
#include <math.h>

namespace BPrivate {

namespace {

// How often the window looks at the pointer while the button is down.
const bigtime_t kTrackInterval = 20000;
const uint32 kTrackPointer = '_MTP';

} // namespace


BRect
MenuWindow::FrameFor(BMenu* menu, BPoint where)
{
	float width, height;
	menu->GetPreferredSize(&width, &height);
	BRect frame(where.x, where.y, where.x + ceilf(width) - 1,
		where.y + ceilf(height) - 1);
	BRect screen = DisplayBackend::Default()->ScreenFrame();
	if (frame.right > screen.right)
		frame.OffsetBy(screen.right - frame.right, 0);
	if (frame.bottom > screen.bottom)
		frame.OffsetBy(0, screen.bottom - frame.bottom);
	frame.OffsetBy(std::max(0.0f, screen.left - frame.left),
		std::max(0.0f, screen.top - frame.top));
	return frame;
}


MenuWindow::MenuWindow(BMenu* menu, BPoint where, BMessenger opener,
	bool takesFocus, BRect clickToOpen)
	:
	BWindow(FrameFor(menu, where), "menu", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL, B_NOT_MOVABLE | B_NOT_RESIZABLE
			| B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE
			| (takesFocus ? 0 : B_AVOID_FOCUS)),
	fMenu(menu),
	fOpener(opener),
	fClickToOpen(clickToOpen),
	fTracker(nullptr),
	fTakesFocus(takesFocus),
	fWasActive(false),
	fButtonSeen(false)
{
	// A menu bar's menus drop down from it; the others pop up.
	DisplayBackend::Default()->SetWindowKind(this,
		dynamic_cast<BMenuBar*>(menu->Supermenu()) != nullptr
			? kDropDownMenuWindow : kPopUpMenuWindow);
	menu->MoveTo(0, 0);
	menu->ResizeTo(Bounds().Width(), Bounds().Height());
	AddChild(menu);
	menu->MakeFocus(true);
	BMessage track(kTrackPointer);
	fTracker = new BMessageRunner(BMessenger(this), &track, kTrackInterval);
}


MenuWindow::~MenuWindow()
{
	delete fTracker;
}


void
MenuWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kCloseMenuWindow:
			_Close();
			return;
		case kTrackPointer:
			_TrackPointer();
			return;
	}
	BWindow::MessageReceived(message);
}


void
MenuWindow::WindowActivated(bool active)
{
	BWindow::WindowActivated(active);
	// Going to another window closes the menu without a choice.
	if (active)
		fWasActive = true;
	else if (fWasActive)
		_Close();
}


bool
MenuWindow::IsOpen(const BMenu* menu)
{
	return dynamic_cast<MenuWindow*>(menu->Window()) != nullptr;
}


void
MenuWindow::_Close()
{
	if (fMenu == nullptr)
		return;
	delete fTracker;
	fTracker = nullptr;
	BMenu* menu = fMenu;
	fMenu = nullptr;
	// The submenus open from this one go first; the menu opens afresh
	// next time.
	menu->_CloseSubmenu();
	menu->SelectItem(nullptr);
	RemoveChild(menu);
	BPopUpMenu* popUp = dynamic_cast<BPopUpMenu*>(menu);
	// Whoever hears of the close may delete the menu right away (its
	// window quitting, an auto-destructing pop-up, Go()'s caller): nothing
	// here touches it after that, the opener only compares the pointer.
	if (popUp != nullptr)
		popUp->_Closed();
	if (fOpener.IsValid()) {
		BMessage closed(kMenuWindowClosed);
		closed.AddPointer("menu", menu);
		fOpener.SendMessage(&closed);
	}
	Quit();
}


void
MenuWindow::_TrackPointer()
{
	if (fMenu == nullptr)
		return;
	BPoint where;
	uint32 buttons;
	fMenu->GetMouse(&where, &buttons, false);
	if (buttons != 0) {
		fButtonSeen = true;
		fMenu->_Hover(where);
		return;
	}
	// The button is up: no more looking.
	delete fTracker;
	fTracker = nullptr;
	if (!fButtonSeen)
		return;
	BPoint screen = fMenu->ConvertToScreen(where);
	if (fClickToOpen.Contains(screen)) {
		// A click, not a drag: the menu waits for the second one.
		fMenu->SelectItem(nullptr);
		return;
	}
	if (fMenu->Bounds().Contains(where)) {
		fMenu->_Release(where);
		return;
	}
	// Over another menu's window, that window decides; off all menus, the
	// deepest open one does (a submenu may just have chosen).
	if (fMenu->fOpenItem != nullptr || dynamic_cast<MenuWindow*>(
			DisplayBackend::Default()->WindowAt(screen)) != nullptr)
		return;
	BMessenger(fMenu->_Top()).SendMessage(kMenuCloseAll);
}

} // namespace BPrivate
