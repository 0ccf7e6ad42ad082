/*
 * BMenuItem is a BInvoker that holds a label, shortcut, mark, enabled flag and an owned submenu,
 * plus fSuper, the menu it is in, which BMenu sets as a friend. Setters change the item's own
 * state and then ask fSuper to redraw, lay out again or re-register shortcuts. Draw paints the
 * background, the check mark, then the content through DrawContent at the pen, then an arrow or a
 * shortcut. _ExtraWidth gives the room beside the content that a column needs. Invoke stamps a
 * copy of the message and sends it to the item's target, or else to the top menu's window or the
 * pop-up's home.
 */
#include <interface/MenuItem.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <interface/Menu.h>
#include <interface/MenuWindow.h>
#include <interface/PopUpMenu.h>
#include <interface/Window.h>
#include <kernel/OS.h>

#include <ctype.h>
#include <math.h>

using namespace BPrivate;

namespace {

// Room left of the label for the check mark, and right of it for the
// shortcut or the submenu's arrow.
const float kMarkRoom = 18;
const float kRightRoom = 14;
const float kShortcutGap = 20;
const float kVerticalPad = 3;

} // namespace


BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut,
	uint32 modifiers)
	:
	BInvoker(message, nullptr),
	fLabel(label != nullptr ? label : ""),
	fSubmenu(nullptr),
	fSuper(nullptr),
	fModifiers(modifiers),
	fShortcut(shortcut),
	fEnabled(true),
	fMarked(false),
	fSelected(false)
{
}


// The submenu learns its superitem here; the label is the menu's name.
BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
	:
	BInvoker(message, nullptr),
	fLabel(submenu != nullptr ? submenu->Name() : ""),
	fSubmenu(submenu),
	fSuper(nullptr),
	fModifiers(0),
	fShortcut(0),
	fEnabled(true),
	fMarked(false),
	fSelected(false)
{
	if (fSubmenu != nullptr)
		fSubmenu->fSuperitem = this;
}


BMenuItem::~BMenuItem()
{
	// The item owns its submenu, so deleting the item deletes the submenu as well.
	delete fSubmenu;
}


void
BMenuItem::SetLabel(const char* label)
{
	BString newLabel(label != nullptr ? label : "");
	// An unchanged label returns early, with no relayout.
	if (newLabel == fLabel)
		return;
	fLabel = newLabel;
	if (fSuper == nullptr)
		return;
	BWindow* window = fSuper->Window();
	// With no window, or with that window's lock already held, the menu lays out directly;
	// otherwise the change is posted to the menu's window as kMenuLayoutChanged.
	if (window == nullptr || window->IsLocked())
		fSuper->InvalidateLayout();
	else {
		// A menu open in its own window labels the item that opened it.
		BMessenger(fSuper).SendMessage(kMenuLayoutChanged);
	}
}


const char*
BMenuItem::Label() const
{
	return fLabel.String();
}


void
BMenuItem::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// Enabling or disabling also passes to the submenu.
	if (fSubmenu != nullptr)
		fSubmenu->SetEnabled(enabled);
	if (fSuper != nullptr)
		fSuper->Invalidate();
}


bool
BMenuItem::IsEnabled() const
{
	// A disabled menu greys all of its items without changing their own flags.
	return fEnabled && (fSuper == nullptr || fSuper->IsEnabled());
}


void
BMenuItem::SetMarked(bool marked)
{
	if (marked == fMarked)
		return;
	fMarked = marked;
	if (fSuper != nullptr) {
		// Only marking is reported to the menu through _ItemMarked; unmarking just redraws.
		if (marked)
			fSuper->_ItemMarked(this);
		fSuper->Invalidate();
	}
}


bool
BMenuItem::IsMarked() const
{
	return fMarked;
}


void
BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	// The menu registers shortcuts with its window, so the old one is removed before the change
	// and the new one added after it. Removing afterwards would look for the new key instead of
	// the old one.
	bool attached = fSuper != nullptr && fSuper->Window() != nullptr;
	if (attached)
		fSuper->_AddShortcuts(false);
	fShortcut = shortcut;
	fModifiers = modifiers;
	if (attached)
		fSuper->_AddShortcuts(true);
	// A different shortcut changes _ExtraWidth and so the column width, which is why the menu lays
	// out again.
	if (fSuper != nullptr)
		fSuper->InvalidateLayout();
}


char
BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != nullptr)
		*modifiers = fModifiers;
	return fShortcut;
}


BMenu*
BMenuItem::Submenu() const
{
	return fSubmenu;
}


BMenu*
BMenuItem::Menu() const
{
	return fSuper;
}


BRect
BMenuItem::Frame() const
{
	return fFrame;
}


bool
BMenuItem::IsSelected() const
{
	return fSelected;
}


status_t
BMenuItem::Invoke(BMessage* message)
{
	BMessage copy;
	if (!StampedMessage(message, this, &copy))
		return B_BAD_VALUE;
	// "index" is -1 when the item is in no menu.
	copy.AddInt32("index", fSuper != nullptr ? fSuper->IndexOf(this) : -1);
	if (!Messenger().IsValid()) {
		// Without a target of its own the item sends to the window its
		// top menu is in, or for a pop-up to the window that opened it.
		BMenu* root = fSuper;
		// Walks up the supermenus to the top of the cascade.
		while (root != nullptr && root->Supermenu() != nullptr)
			root = root->Supermenu();
		if (root == nullptr)
			return B_BAD_VALUE;
		BMessenger home;
		// While open, a pop-up sits in a MenuWindow rather than in the window that opened it, so
		// its stored home is used instead.
		if (BPopUpMenu* popUp = dynamic_cast<BPopUpMenu*>(root))
			home = popUp->fHome;
		else if (root->Window() != nullptr)
			home = BMessenger(root->Window());
		// With no usable destination the message is not sent and B_BAD_VALUE is returned.
		if (!home.IsValid())
			return B_BAD_VALUE;
		return home.SendMessage(&copy);
	}
	return BInvoker::Invoke(&copy);
}


void
BMenuItem::GetContentSize(float* width, float* height)
{
	// Without a menu there is no font to measure, and the outputs are left as they were.
	if (fSuper == nullptr)
		return;
	if (width != nullptr)
		*width = ceilf(fSuper->StringWidth(fLabel.String()));
	if (height != nullptr)
		*height = ceilf(line_height(fSuper));
}


void
BMenuItem::DrawContent()
{
	if (fSuper == nullptr)
		return;
	font_height metrics;
	fSuper->GetFontHeight(&metrics);
	BPoint pen = fSuper->PenLocation();
	// Draw moves the pen to the content's top left, so the baseline is the pen's y plus the
	// ascent, rounded up.
	fSuper->DrawString(fLabel.String(),
		BPoint(pen.x, pen.y + ceilf(metrics.ascent)));
}


void
BMenuItem::Draw()
{
	BMenu* menu = fSuper;
	if (menu == nullptr)
		return;
	bool enabled = IsEnabled();
	// A disabled item is never drawn highlighted, even while selected.
	bool highlighted = fSelected && enabled;
	rgb_color background = highlighted
		? ui_color(B_MENU_SELECTION_BACKGROUND_COLOR)
		: ui_color(B_MENU_BACKGROUND_COLOR);
	rgb_color text = highlighted ? ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR)
		: ui_color(B_MENU_ITEM_TEXT_COLOR);
	if (!enabled)
		text = mix_color(text, background, 0.55f);

	menu->SetHighColor(background);
	menu->FillRect(fFrame);
	menu->SetLowColor(background);
	menu->SetHighColor(text);

	bool inRow = menu->Layout() == B_ITEMS_IN_ROW;
	float contentHeight = 0;
	GetContentSize(nullptr, &contentHeight);
	// Example: frame top 20, height 21 (22 pixels) and content 16 give top = floor(20 + 6 / 2) =
	// 23.
	float top = floorf(fFrame.top + (fFrame.Height() + 1 - contentHeight) / 2);
	// Row items (bar titles) get an 8-pixel inset and no room for a mark; column items leave
	// kMarkRoom for the check mark.
	float left = fFrame.left + (inRow ? 8 : kMarkRoom);

	if (fMarked && !inRow) {
		// A check mark in the room left of the label.
		float middle = floorf((fFrame.top + fFrame.bottom) / 2);
		// Saving the state keeps the 2-pixel pen from reaching the label.
		menu->PushState();
		menu->SetPenSize(2);
		menu->StrokeLine(BPoint(fFrame.left + 5, middle),
			BPoint(fFrame.left + 8, middle + 3));
		menu->StrokeLine(BPoint(fFrame.left + 8, middle + 3),
			BPoint(fFrame.left + 13, middle - 4));
		menu->PopState();
	}

	menu->MovePenTo(left, top);
	DrawContent();

	// Row items draw only their content: no arrow and no shortcut.
	if (inRow)
		return;
	float baseline = centered_baseline(menu, fFrame);
	// The submenu arrow wins over the shortcut, so an item with both shows only the arrow.
	if (fSubmenu != nullptr) {
		float middle = floorf((fFrame.top + fFrame.bottom) / 2);
		float right = fFrame.right - 5;
		menu->FillTriangle(BPoint(right - 4, middle - 4),
			BPoint(right, middle), BPoint(right - 4, middle + 4));
	} else if (fShortcut != 0) {
		BString shortcut = _ShortcutLabel();
		// The shortcut is right-aligned with its right edge at fFrame.right - kRightRoom + 6.
		menu->DrawString(shortcut.String(), BPoint(fFrame.right - kRightRoom
			- ceilf(menu->StringWidth(shortcut.String())) + 6, baseline));
	}
}


void
BMenuItem::Highlight(bool highlight)
{
	if (highlight == fSelected)
		return;
	fSelected = highlight;
	// Only the item's own frame is redrawn.
	if (fSuper != nullptr)
		fSuper->Invalidate(fFrame);
}


BString
BMenuItem::_ShortcutLabel() const
{
	// The Command key is Alt on this system, shown by its symbol.
	BString label;
	if ((fModifiers & B_CONTROL_KEY) != 0)
		label << "\xE2\x8C\x83";		// ⌃
	if ((fModifiers & B_SHIFT_KEY) != 0)
		label << "\xE2\x87\xA7";		// ⇧
	label << "\xE2\x8E\x87";			// ⎇
	// The cast to uint8 keeps toupper's argument in range for bytes above 127.
	char key[2] = { (char)toupper((uint8)fShortcut), 0 };
	label << key;
	return label;
}


float
BMenuItem::_ExtraWidth() const
{
	uint32 modifiers;
	// Example: a plain item needs 18 + 14 = 32; a submenu item needs 52; an item with a shortcut
	// needs 52 plus the shortcut label's width.
	float extra = kMarkRoom + kRightRoom;
	if (Shortcut(&modifiers) != 0 || fSubmenu != nullptr) {
		extra += kShortcutGap;
		if (fSubmenu == nullptr && fSuper != nullptr)
			extra += ceilf(fSuper->StringWidth(_ShortcutLabel().String()));
	}
	return extra;
}


float
BMenuItem::_VerticalPad()
{
	return kVerticalPad;
}
