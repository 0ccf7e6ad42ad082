/*
 * BMenuBar is a BMenu laid out in a row whose titles open their submenus through BMenu's
 * _OpenSubmenu and _CloseSubmenu, with fOpenItem naming the title whose menu is open. Presses and
 * moves over titles that have submenus are handled here, and everything else falls through to
 * BMenu. When fResizeToFit is set, attaching takes the preferred height.
 */
#include <interface/MenuBar.h>

#include <interface/MenuItem.h>
#include <interface/MenuWindow.h>
#include <interface/Window.h>

using namespace BPrivate;

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode,
	menu_layout layout, bool resizeToFit)
	:
	BMenu(name, layout),
	fResizeToFit(resizeToFit)
{
	// BMenu's constructor takes only a name and a layout, so the frame and resizing mode are
	// applied to the view afterwards.
	MoveTo(frame.LeftTop());
	ResizeTo(frame.Width(), frame.Height());
	SetResizingMode(resizingMode);
}


BMenuBar::~BMenuBar()
{
}


void
BMenuBar::AttachedToWindow()
{
	BMenu::AttachedToWindow();
	if (fResizeToFit) {
		float width, height;
		GetPreferredSize(&width, &height);
		// Only the height follows the preferred size; the width stays as the frame gave it.
		ResizeTo(Bounds().Width(), height);
	}
}


void
BMenuBar::Draw(BRect updateRect)
{
	BMenu::Draw(updateRect);
	BRect bounds = Bounds();
	SetHighColor(tint_color(ui_color(B_MENU_BACKGROUND_COLOR),
		B_DARKEN_2_TINT));
	// The darker line along the bottom edge is drawn after the items so it stays on top of them.
	StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
}


void
BMenuBar::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	// Only titles with submenus are handled here; a press on a plain item or on empty space
	// reaches BMenu::MouseDown.
	for (int32 i = 0; i < CountItems(); i++) {
		BMenuItem* item = ItemAt(i);
		if (item->Frame().Contains(where) && item->Submenu() != nullptr) {
			// A second click on the open title closes its menu.
			if (item == fOpenItem) {
				_CloseSubmenu();
				SelectItem(nullptr);
			} else if (item->IsEnabled())
				_OpenSubmenu(item, false);
			// A press on a disabled title with a submenu also returns here, so it neither opens
			// anything nor reaches the base class.
			return;
		}
	}
	BMenu::MouseDown(where);
}


void
BMenuBar::MouseMoved(BPoint where, uint32 transit,
	const BMessage* dragMessage)
{
	// With a menu open, the pointer moving to another title opens its.
	if (fOpenItem != nullptr) {
		for (int32 i = 0; i < CountItems(); i++) {
			BMenuItem* item = ItemAt(i);
			if (item != fOpenItem && item->Frame().Contains(where)
				&& item->Submenu() != nullptr && item->IsEnabled()) {
				_OpenSubmenu(item, false);
				return;
			}
		}
		// While a menu is open, moves that do not reach another title stop here and never reach
		// BMenu::MouseMoved.
		return;
	}
	BMenu::MouseMoved(where, transit, dragMessage);
}


void
BMenuBar::KeyDown(const char* bytes, int32 numBytes)
{
	BMenuItem* item = CurrentSelection();
	// selectFirst is true here, so opening from the keyboard lights the menu's first item; the
	// mouse paths pass false.
	if (numBytes == 1 && item != nullptr && item->Submenu() != nullptr
		&& (bytes[0] == B_DOWN_ARROW || bytes[0] == B_ENTER)) {
		_OpenSubmenu(item, true);
		return;
	}
	BMenu::KeyDown(bytes, numBytes);
}


bool
BMenuBar::OpenItem(BMenuItem* item)
{
	BMenu* menu = item != nullptr ? item->Submenu() : nullptr;
	// Refuses items that are not the bar's own, menus that are already in a window, and a bar that
	// is not in a window yet.
	if (menu == nullptr || IndexOf(item) < 0 || menu->Window() != nullptr
		|| Window() == nullptr) {
		return false;
	}
	_OpenSubmenu(item, false);
	// The result reports whether the submenu really ended up in a window.
	return menu->Window() != nullptr;
}
