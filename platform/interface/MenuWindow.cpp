#include <interface/MenuWindow.h>

#include <app/Message.h>
#include <interface/Menu.h>
#include <interface/PopUpMenu.h>

#include <math.h>

namespace BPrivate {

namespace {

BRect
menu_frame(BMenu* menu, BPoint where)
{
	float width, height;
	menu->GetPreferredSize(&width, &height);
	return BRect(where.x, where.y, where.x + ceilf(width) - 1,
		where.y + ceilf(height) - 1);
}

} // namespace


MenuWindow::MenuWindow(BMenu* menu, BPoint where, BMessenger opener)
	:
	BWindow(menu_frame(menu, where), "menu", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL, B_NOT_MOVABLE | B_NOT_RESIZABLE
			| B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	fMenu(menu),
	fOpener(opener),
	fWasActive(false)
{
	menu->MoveTo(0, 0);
	menu->ResizeTo(Bounds().Width(), Bounds().Height());
	AddChild(menu);
	menu->MakeFocus(true);
}


void
MenuWindow::MessageReceived(BMessage* message)
{
	if (message->what == kCloseMenuWindow) {
		_Close();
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
	BMenu* menu = fMenu;
	fMenu = nullptr;
	RemoveChild(menu);
	if (fOpener.IsValid())
		fOpener.SendMessage(kMenuWindowClosed);
	// A pop-up learns last: an auto-destructing one deletes itself there.
	if (BPopUpMenu* popUp = dynamic_cast<BPopUpMenu*>(menu))
		popUp->_Closed();
	Quit();
}

} // namespace BPrivate
