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
	StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
}


void
BMenuBar::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	for (int32 i = 0; i < CountItems(); i++) {
		BMenuItem* item = ItemAt(i);
		if (item->Frame().Contains(where) && item->Submenu() != nullptr) {
			if (item->IsEnabled())
				OpenItem(item);
			return;
		}
	}
	BMenu::MouseDown(where);
}


void
BMenuBar::KeyDown(const char* bytes, int32 numBytes)
{
	BMenuItem* item = CurrentSelection();
	if (numBytes == 1 && item != nullptr && item->Submenu() != nullptr
		&& (bytes[0] == B_DOWN_ARROW || bytes[0] == B_ENTER)) {
		OpenItem(item);
		return;
	}
	BMenu::KeyDown(bytes, numBytes);
}


bool
BMenuBar::OpenItem(BMenuItem* item)
{
	BMenu* menu = item != nullptr ? item->Submenu() : nullptr;
	if (menu == nullptr || IndexOf(item) < 0 || menu->Window() != nullptr
		|| Window() == nullptr) {
		return false;
	}
	SelectItem(item);
	BPoint where = ConvertToScreen(item->Frame().LeftBottom()
		+ BPoint(0, 1));
	MenuWindow* window = new MenuWindow(menu, where, BMessenger(this));
	window->Show();
	return true;
}
