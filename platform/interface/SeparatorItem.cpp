/*
 * A menu item with an empty label that stays disabled, asks for zero width and 8 pixels of height,
 * and draws a dark line above a light line across the middle of its frame in its menu.
 */
#include <interface/SeparatorItem.h>

#include <interface/Menu.h>

BSeparatorItem::BSeparatorItem()
	:
	BMenuItem("", nullptr)
{
	// The base version is called directly, because this class's own SetEnabled ignores every call.
	BMenuItem::SetEnabled(false);
}


BSeparatorItem::~BSeparatorItem()
{
}


void
BSeparatorItem::SetEnabled(bool /*enabled*/)
{
}


void
BSeparatorItem::GetContentSize(float* width, float* height)
{
	if (width != nullptr)
		*width = 0;
	if (height != nullptr)
		*height = 8;
}


void
BSeparatorItem::Draw()
{
	BMenu* menu = Menu();
	// Without an owning menu there is nothing to draw into.
	if (menu == nullptr)
		return;
	BRect frame = Frame();
	float y = floorf((frame.top + frame.bottom) / 2);
	rgb_color background = ui_color(B_MENU_BACKGROUND_COLOR);
	menu->BeginLineArray(2);
	menu->AddLine(BPoint(frame.left + 1, y), BPoint(frame.right - 1, y),
		tint_color(background, B_DARKEN_2_TINT));
	menu->AddLine(BPoint(frame.left + 1, y + 1),
		BPoint(frame.right - 1, y + 1), tint_color(background,
			B_LIGHTEN_2_TINT));
	menu->EndLineArray();
}
