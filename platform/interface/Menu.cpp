/*
 * Lays out menu items in a row (a bar) or a column and tracks selection, choosing, marking and
 * shortcuts for them. The menu owns its items, and every submenu opens in its own MenuWindow.
 * Menus in different windows coordinate through messages: keys and kMenuSelectFirst travel down
 * the cascade, while kMenuCloseSubmenu, kMenuBarStep and kItemChosenBelow travel up to the menu
 * that holds the item. The shortcuts of the whole tree are registered with the window this menu is
 * attached to. They are removed and added again around every insertion or removal, so the window's
 * table always matches the items.
 */
#include <interface/Menu.h>

#include <app/Message.h>
#include <interface/ControlDrawing.h>
#include <interface/DisplayBackend.h>
#include <interface/MenuItem.h>
#include <interface/MenuWindow.h>
#include <interface/SeparatorItem.h>
#include <interface/Window.h>

#include <algorithm>
#include <ctype.h>
#include <math.h>
#include <string.h>

using namespace BPrivate;

namespace {

// Posted by the window when an item's shortcut is pressed.
const uint32 kShortcutPressed = '_MSC';
// Sent to a supermenu in another window when an item below was chosen.
const uint32 kItemChosenBelow = '_MIC';
// Column menus inset their items by this amount, and Draw strokes a frame in that margin.
const float kBorder = 1;

} // namespace


BMenu::BMenu(const char* name, menu_layout layout)
	:
	BView(BRect(0, 0, 9, 9), name, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE),
	fSuperitem(nullptr),
	fSelected(nullptr),
	fLayout(layout),
	fRadioMode(false),
	fLabelFromMarked(false),
	fEnabled(true),
	fTracking(false),
	fLaidOut(false),
	fDeliversMessages(true),
	fWidth(0),
	fHeight(0),
	fOpenItem(nullptr)
{
	SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_MENU_BACKGROUND_COLOR));
}


BMenu::~BMenu()
{
	for (BMenuItem* item : fItems) {
		// The back pointer is cleared before deletion, so the item no longer refers to this menu
		// while it is destroyed.
		item->fSuper = nullptr;
		delete item;
	}
}


void
BMenu::AttachedToWindow()
{
	BView::AttachedToWindow();
	// Shortcuts can be registered only once a window exists. Layout waits for the window too,
	// since line height comes from the view's font.
	_AddShortcuts(true);
	InvalidateLayout();
}


void
BMenu::DetachedFromWindow()
{
	// Any open submenu is closed before the shortcuts and the window go away.
	_CloseSubmenu();
	_AddShortcuts(false);
	BView::DetachedFromWindow();
}


void
BMenu::Draw(BRect updateRect)
{
	// Frames are computed lazily and are needed both for the intersection test and for drawing.
	_Layout();
	for (BMenuItem* item : fItems) {
		if (item->Frame().Intersects(updateRect)) {
			// Each item runs inside its own pushed state, so colours or fonts it sets do not leak
			// into the next item.
			PushState();
			item->Draw();
			PopState();
		}
	}
	if (fLayout == B_ITEMS_IN_COLUMN) {
		SetHighColor(tint_color(ui_color(B_MENU_BACKGROUND_COLOR),
			B_DARKEN_2_TINT));
		StrokeRect(Bounds());
	}
}


void
BMenu::MouseDown(BPoint where)
{
	if (!fEnabled)
		return;
	fTracking = true;
	// A disabled item or an empty spot gives null here, which clears the selection.
	BMenuItem* item = _ChoosableAt(where);
	SelectItem(item);
	if (item != nullptr && item->Submenu() != nullptr)
		_OpenSubmenu(item, false);
	// Pointer events keep arriving while the button is held, even outside the view, so dragging
	// across items and releasing anywhere are seen.
	SetMouseEventMask(B_POINTER_EVENTS, B_NO_POINTER_HISTORY);
}


void
BMenu::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	// Hover also runs for a menu shown in its own window with no press, so the highlight follows
	// the pointer.
	if (fTracking || MenuWindow::IsOpen(this))
		_Hover(where);
}


void
BMenu::MouseUp(BPoint where)
{
	if (!fTracking) {
		// A press elsewhere dragged into the open menu ends here.
		if (MenuWindow::IsOpen(this))
			_Release(where);
		return;
	}
	fTracking = false;
	BMenuItem* item = _ChoosableAt(where);
	// Releasing on a leaf chooses it. Releasing on a submenu item only selects it and leaves its
	// submenu open.
	if (item != nullptr && item->Submenu() == nullptr)
		ChooseItem(item);
	else
		SelectItem(item);
}


void
BMenu::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1 || !fEnabled) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	_HandleKey(bytes[0]);
}


void
BMenu::GetPreferredSize(float* width, float* height)
{
	_Layout();
	if (width != nullptr)
		*width = fWidth;
	if (height != nullptr)
		*height = fHeight;
}


void
BMenu::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kItemChosenBelow:
		{
			void* item = nullptr;
			// The pointer is used only if _Holds finds it in this tree, since the item may have
			// been removed before the message arrived.
			if (message->FindPointer("item", &item) == B_OK && item != nullptr
				&& _Holds(static_cast<BMenuItem*>(item))) {
				ItemChosen(static_cast<BMenuItem*>(item));
			}
			return;
		}
		case kMenuLayoutChanged:
			InvalidateLayout();
			return;
		case kMenuWindowClosed:
		{
			void* menu = nullptr;
			message->FindPointer("menu", &menu);
			// The open item is forgotten only when the closed window is the one this menu opened.
			if (fOpenItem != nullptr && menu == fOpenItem->Submenu()) {
				fOpenItem = nullptr;
				fSubmenuWindow = BMessenger();
			}
			// A bar lets go of its title; a menu keeps the item lit, for
			// the keys to go on from there.
			if (fLayout == B_ITEMS_IN_ROW && fOpenItem == nullptr)
				SelectItem(nullptr);
			// A label from a marked item may have changed meanwhile.
			InvalidateLayout();
			return;
		}
		case kMenuKey:
		{
			int8 key;
			if (message->FindInt8("byte", &key) == B_OK)
				_HandleKey((char)key);
			return;
		}
		case kMenuCloseSubmenu:
			_CloseSubmenu();
			return;
		case kMenuCloseAll:
			_CloseSubmenu();
			if (MenuWindow::IsOpen(this))
				Window()->PostMessage(kCloseMenuWindow);
			else
				SelectItem(nullptr);
			return;
		case kMenuSelectFirst:
			SelectItem(nullptr);
			_Step(1);
			return;
		case kMenuBarStep:
		{
			int32 step = 1;
			message->FindInt32("step", &step);
			// Starts from the open item, or else the selected one, and wraps around, trying each
			// item at most once. It opens the first enabled item that has a submenu. For example,
			// with count 4, index 0 and step -1, the next index is (0 - 1 + 4) % 4 = 3.
			int32 count = CountItems();
			int32 index = IndexOf(fOpenItem != nullptr ? fOpenItem
				: fSelected);
			for (int32 tries = 0; tries < count; tries++) {
				index = index < 0 ? 0 : (index + step + count) % count;
				BMenuItem* item = ItemAt(index);
				if (item->IsEnabled() && item->Submenu() != nullptr) {
					_OpenSubmenu(item, true);
					break;
				}
			}
			return;
		}
		case kShortcutPressed:
		{
			// The item may have gone since the shortcut was added.
			void* pointer = nullptr;
			message->FindPointer("item", &pointer);
			BMenuItem* item = static_cast<BMenuItem*>(pointer);
			// The item is chosen through its own menu, so radio marking and the chosen chain start
			// where the item lives.
			if (item != nullptr && _Holds(item) && item->IsEnabled()
				&& item->Submenu() == nullptr) {
				item->Menu()->ChooseItem(item);
			}
			return;
		}
	}
	BView::MessageReceived(message);
}


bool
BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}


bool
BMenu::AddItem(BMenuItem* item, int32 index)
{
	// Rejects null, an item that is already in a menu, and indexes outside 0..count (an index
	// equal to count appends).
	if (item == nullptr || item->fSuper != nullptr || index < 0
		|| index > CountItems()) {
		return false;
	}
	// Removing every shortcut and adding them all back keeps the window's table equal to the whole
	// tree, including the new item.
	bool attached = Window() != nullptr;
	if (attached)
		_AddShortcuts(false);
	fItems.insert(fItems.begin() + index, item);
	item->fSuper = this;
	if (attached)
		_AddShortcuts(true);
	// A marked item entering a radio menu unmarks the others and may relabel the superitem.
	if (item->IsMarked())
		_ItemMarked(item);
	InvalidateLayout();
	return true;
}


bool
BMenu::AddItem(BMenu* submenu)
{
	if (submenu == nullptr)
		return false;
	BMenuItem* item = new BMenuItem(submenu);
	if (!AddItem(item)) {
		// On failure the item is cut off from the submenu before it is deleted, so the submenu
		// stays with the caller.
		item->fSubmenu = nullptr;
		delete item;
		return false;
	}
	return true;
}


bool
BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem());
}


bool
BMenu::RemoveItem(BMenuItem* item)
{
	int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != nullptr;
}


BMenuItem*
BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	bool attached = Window() != nullptr;
	if (attached)
		_AddShortcuts(false);
	// The removed item goes back to the caller with no menu and no highlight. fSelected is cleared
	// if it pointed at the item, so it never names an item outside the list.
	BMenuItem* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	item->fSuper = nullptr;
	item->fSelected = false;
	if (fSelected == item)
		fSelected = nullptr;
	if (attached)
		_AddShortcuts(true);
	InvalidateLayout();
	return item;
}


int32
BMenu::CountItems() const
{
	return (int32)fItems.size();
}


BMenuItem*
BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	return fItems[index];
}


int32
BMenu::IndexOf(const BMenuItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : (int32)(found - fItems.begin());
}


BMenuItem*
BMenu::FindItem(const char* label) const
{
	if (label == nullptr)
		return nullptr;
	// Searches depth first: each item is compared before its submenu, so the first match in that
	// order wins.
	for (BMenuItem* item : fItems) {
		if (strcmp(item->Label(), label) == 0)
			return item;
		if (item->Submenu() != nullptr) {
			BMenuItem* found = item->Submenu()->FindItem(label);
			if (found != nullptr)
				return found;
		}
	}
	return nullptr;
}


BMenuItem*
BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fItems) {
		// Items without a message have no command and are skipped.
		if (item->Message() != nullptr && item->Command() == command)
			return item;
		if (item->Submenu() != nullptr) {
			BMenuItem* found = item->Submenu()->FindItem(command);
			if (found != nullptr)
				return found;
		}
	}
	return nullptr;
}


BMenuItem*
BMenu::FindMarked() const
{
	for (BMenuItem* item : fItems) {
		if (item->IsMarked())
			return item;
	}
	return nullptr;
}


int32
BMenu::FindMarkedIndex() const
{
	return IndexOf(FindMarked());
}


status_t
BMenu::SetTargetForItems(BHandler* target)
{
	status_t result = B_OK;
	for (BMenuItem* item : fItems) {
		status_t status = item->SetTarget(target);
		// Only this menu's own items count toward the result, which is the last failing status.
		// Results from submenus are not included.
		if (status != B_OK)
			result = status;
		if (item->Submenu() != nullptr)
			item->Submenu()->SetTargetForItems(target);
	}
	return result;
}


void
BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
	// Label-from-marked depends on radio mode, so turning radio mode off turns it off too.
	if (!on)
		fLabelFromMarked = false;
	else {
		// Keep only the first marked item.
		BMenuItem* marked = FindMarked();
		// Marks are cleared directly, without _ItemMarked, so the superitem's label does not
		// change here.
		for (BMenuItem* item : fItems) {
			if (item != marked)
				item->fMarked = false;
		}
		Invalidate();
	}
}


bool
BMenu::IsRadioMode() const
{
	return fRadioMode;
}


void
BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
	if (on) {
		// Radio mode is forced on, then the superitem takes the current mark's label at once.
		SetRadioMode(true);
		if (FindMarked() != nullptr)
			MarkedItemChanged(FindMarked());
	}
}


bool
BMenu::IsLabelFromMarked() const
{
	return fLabelFromMarked;
}


void
BMenu::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (!enabled)
		SelectItem(nullptr);
	// The superitem mirrors this menu's enabled state, and the supermenu is redrawn to show it.
	if (fSuperitem != nullptr && fSuperitem->fEnabled != enabled) {
		fSuperitem->fEnabled = enabled;
		if (fSuperitem->fSuper != nullptr)
			fSuperitem->fSuper->Invalidate();
	}
	Invalidate();
}


bool
BMenu::IsEnabled() const
{
	if (!fEnabled)
		return false;
	// A menu counts as enabled only if every menu above it is enabled as well.
	BMenu* super = Supermenu();
	return super == nullptr || super->IsEnabled();
}


menu_layout
BMenu::Layout() const
{
	return fLayout;
}


BMenuItem*
BMenu::Superitem() const
{
	return fSuperitem;
}


BMenu*
BMenu::Supermenu() const
{
	return fSuperitem != nullptr ? fSuperitem->fSuper : nullptr;
}


BMenuItem*
BMenu::CurrentSelection() const
{
	return fSelected;
}


void
BMenu::ItemChosen(BMenuItem* item)
{
	// Each level clears its selection and closes its own window. The report then goes up until it
	// reaches a menu with no supermenu.
	SelectItem(nullptr);
	if (MenuWindow::IsOpen(this))
		Window()->PostMessage(kCloseMenuWindow);
	BMenu* super = Supermenu();
	if (super == nullptr)
		return;
	if (super->Window() != nullptr && super->Window() != Window()) {
		// The supermenu runs on its own window's thread.
		BMessage chosen(kItemChosenBelow);
		chosen.AddPointer("item", item);
		BMessenger(super).SendMessage(&chosen);
	} else
		super->ItemChosen(item);
}


void
BMenu::MarkedItemChanged(BMenuItem* item)
{
	// Only a label-from-marked menu that has a superitem renames it.
	if (fLabelFromMarked && fSuperitem != nullptr && item != nullptr)
		fSuperitem->SetLabel(item->Label());
}


void
BMenu::InvalidateLayout()
{
	fLaidOut = false;
	Invalidate();
}


void
BMenu::SelectItem(BMenuItem* item)
{
	if (item == fSelected)
		return;
	if (fSelected != nullptr)
		fSelected->Highlight(false);
	fSelected = item;
	if (item != nullptr)
		item->Highlight(true);
}


void
BMenu::ChooseItem(BMenuItem* item)
{
	// The item must belong to this menu directly, not to one of its submenus.
	if (item == nullptr || IndexOf(item) < 0)
		return;
	if (fRadioMode)
		item->SetMarked(true);
	// A pop-up's choice to deliver or not holds for its submenus too.
	if (_Top()->fDeliversMessages)
		item->Invoke();
	ItemChosen(item);
}


void
BMenu::SetDeliversMessages(bool deliver)
{
	fDeliversMessages = deliver;
}


void
BMenu::_Layout()
{
	if (fLaidOut)
		return;
	fLaidOut = true;
	// Row layout gives each item its content width plus 16. For example, widths 30 and 40 give
	// frames 0..45 and 46..101, and fWidth is 102.
	float pad = BMenuItem::_VerticalPad();
	if (fLayout == B_ITEMS_IN_ROW) {
		float x = 0;
		float height = ceilf(line_height(this)) + 2 * pad;
		for (BMenuItem* item : fItems) {
			float width = 0;
			item->GetContentSize(&width, nullptr);
			item->fFrame = BRect(x, 0, x + width + 16 - 1, height - 1);
			x += width + 16;
		}
		fWidth = x;
		fHeight = height;
		return;
	}
	// Every item in a column shares the widest content plus extra width. Separators get no
	// vertical pad. For example, two items 20 high give rows 1..20 and 21..40, and fHeight is 42.
	float width = 0;
	for (BMenuItem* item : fItems) {
		float contentWidth = 0;
		item->GetContentSize(&contentWidth, nullptr);
		width = std::max(width, contentWidth + item->_ExtraWidth());
	}
	float y = kBorder;
	for (BMenuItem* item : fItems) {
		float contentHeight = 0;
		item->GetContentSize(nullptr, &contentHeight);
		float height = dynamic_cast<BSeparatorItem*>(item) != nullptr
			? contentHeight : contentHeight + 2 * pad;
		item->fFrame = BRect(kBorder, y, kBorder + width - 1,
			y + height - 1);
		y += height;
	}
	fWidth = width + 2 * kBorder;
	fHeight = y + kBorder;
}


BMenuItem*
BMenu::_ItemAt(BPoint where) const
{
	// The const_cast is needed because layout is computed lazily on first use and writes the item
	// frames.
	const_cast<BMenu*>(this)->_Layout();
	for (BMenuItem* item : fItems) {
		if (item->Frame().Contains(where))
			return item;
	}
	return nullptr;
}


BMenuItem*
BMenu::_ChoosableAt(BPoint where) const
{
	BMenuItem* item = _ItemAt(where);
	return item != nullptr && item->IsEnabled() ? item : nullptr;
}


void
BMenu::_ItemMarked(BMenuItem* item)
{
	if (fRadioMode) {
		for (BMenuItem* other : fItems) {
			if (other != item && other->fMarked) {
				other->fMarked = false;
				Invalidate(other->Frame());
			}
		}
	}
	MarkedItemChanged(item);
}


void
BMenu::_AddShortcuts(bool add)
{
	if (Window() != nullptr)
		_AddShortcutsTo(Window(), this, add);
}


void
BMenu::_AddShortcutsTo(BWindow* window, BMenu* target, bool add)
{
	// Submenus are in no window while closed, so the menu in the window
	// takes their shortcuts too.
	for (BMenuItem* item : fItems) {
		if (item->Submenu() != nullptr)
			item->Submenu()->_AddShortcutsTo(window, target, add);
		uint32 modifiers;
		char key = item->Shortcut(&modifiers);
		if (key == 0)
			continue;
		// Keys are registered lowercased. Every message names its item and targets the attached
		// menu, which checks the item with _Holds when the shortcut arrives.
		uint32 lower = (uint32)tolower((uint8)key);
		if (!add) {
			window->RemoveShortcut(lower, modifiers);
			continue;
		}
		BMessage* message = new BMessage(kShortcutPressed);
		message->AddPointer("item", item);
		window->AddShortcut(lower, modifiers, message, target);
	}
}


bool
BMenu::_Holds(const BMenuItem* item) const
{
	for (BMenuItem* own : fItems) {
		if (own == item)
			return true;
		if (own->Submenu() != nullptr && own->Submenu()->_Holds(item))
			return true;
	}
	return false;
}


// #pragma mark - cascading


void
BMenu::_OpenSubmenu(BMenuItem* item, bool selectFirst)
{
	BMenu* submenu = item != nullptr ? item->Submenu() : nullptr;
	// Opens only for an enabled item of this menu that has a submenu, and only while this menu is
	// in a window.
	if (submenu == nullptr || !item->IsEnabled() || Window() == nullptr
		|| IndexOf(item) < 0)
		return;
	SelectItem(item);
	// When the submenu is already open, only the first-item request is passed on to it.
	if (fOpenItem == item) {
		if (selectFirst)
			BMessenger(submenu).SendMessage(kMenuSelectFirst);
		return;
	}
	_CloseSubmenu();
	// A submenu already shown in some window is not opened a second time.
	if (submenu->Window() != nullptr)
		return;

	_Layout();
	BRect itemFrame = ConvertToScreen(item->Frame());
	bool row = fLayout == B_ITEMS_IN_ROW;
	BPoint where;
	BRect clickToOpen;
	if (row) {
		// Below the title; a click on the title leaves it open.
		where = itemFrame.LeftBottom() + BPoint(0, 1);
		clickToOpen = itemFrame;
	} else {
		// Beside the menu, or on its left where the screen ends.
		BRect own = Window()->Frame();
		float width;
		submenu->GetPreferredSize(&width, nullptr);
		where = BPoint(own.right + 1, itemFrame.top - 1);
		// For example, with own.right 800, width 150 and screen right 900, 801 + 150 > 900, so the
		// submenu opens left of the menu at own.left - 150.
		if (where.x + width > DisplayBackend::Default()->ScreenFrame().right)
			where.x = own.left - ceilf(width);
	}
	// The top menu keeps the keys and hands them down the cascade.
	bool takesFocus = row || !MenuWindow::IsOpen(this);
	MenuWindow* window = new MenuWindow(submenu, where, BMessenger(this),
		takesFocus, clickToOpen);
	fOpenItem = item;
	fSubmenuWindow = BMessenger(window);
	window->Show();
	if (selectFirst)
		BMessenger(submenu).SendMessage(kMenuSelectFirst);
}


void
BMenu::_CloseSubmenu()
{
	if (fOpenItem == nullptr)
		return;
	// The fields are cleared before the waiting send, so this menu no longer refers to the closing
	// window.
	BMessenger window = fSubmenuWindow;
	fOpenItem = nullptr;
	fSubmenuWindow = BMessenger();
	// Waiting keeps the submenu from being closed twice or deleted while
	// its window still shows it. Waits only go down the cascade.
	BMessage reply;
	if (window.IsValid())
		window.SendMessage(kCloseMenuWindow, &reply);
}


void
BMenu::_Hover(BPoint where)
{
	BMenuItem* item = _ChoosableAt(where);
	if (item == nullptr) {
		// Leaving for an open submenu keeps its item lit.
		if (fOpenItem == nullptr)
			SelectItem(nullptr);
		return;
	}
	SelectItem(item);
	if (item->Submenu() != nullptr)
		_OpenSubmenu(item, false);
	else
		_CloseSubmenu();
}


void
BMenu::_Release(BPoint where)
{
	BMenuItem* item = _ChoosableAt(where);
	if (item != nullptr && item->Submenu() == nullptr)
		ChooseItem(item);
}


void
BMenu::_HandleKey(char key)
{
	bool column = fLayout == B_ITEMS_IN_COLUMN;
	if (column && fOpenItem != nullptr && fSubmenuWindow.IsValid()) {
		// The deepest open menu takes the keys. Waiting for it keeps the
		// keys in order with what it asks of this menu meanwhile.
		BMessage forwarded(kMenuKey);
		forwarded.AddInt8("byte", (int8)key);
		BMessage reply;
		BMessenger(fOpenItem->Submenu()).SendMessage(&forwarded, &reply);
		return;
	}
	// A disabled selected item is treated as if nothing were selected.
	BMenuItem* selected = fSelected != nullptr && fSelected->IsEnabled()
		? fSelected : nullptr;
	bool hasSubmenu = selected != nullptr && selected->Submenu() != nullptr;
	BMenu* super = Supermenu();

	// Column menus step with Down and Up, bars with Right and Left.
	if (key == (column ? B_DOWN_ARROW : B_RIGHT_ARROW))
		_Step(1);
	else if (key == (column ? B_UP_ARROW : B_LEFT_ARROW))
		_Step(-1);
	else if (column && key == B_RIGHT_ARROW) {
		if (hasSubmenu)
			_OpenSubmenu(selected, true);
		else
			_StepMenuBar(1);
	} else if (column && key == B_LEFT_ARROW) {
		if (super != nullptr && super->Layout() == B_ITEMS_IN_COLUMN
			&& MenuWindow::IsOpen(this))
			BMessenger(super).SendMessage(kMenuCloseSubmenu);
		else
			_StepMenuBar(-1);
	} else if (key == B_ENTER || key == B_SPACE
		|| (!column && key == B_DOWN_ARROW)) {
		if (hasSubmenu)
			_OpenSubmenu(selected, true);
		else if (selected != nullptr && (key != B_DOWN_ARROW))
			ChooseItem(selected);
	} else if (key == B_ESCAPE) {
		// A submenu is closed by the menu it hangs from, which knows.
		if (super != nullptr && super->Layout() == B_ITEMS_IN_COLUMN
			&& MenuWindow::IsOpen(this))
			BMessenger(super).SendMessage(kMenuCloseSubmenu);
		else if (MenuWindow::IsOpen(this))
			Window()->PostMessage(kCloseMenuWindow);
		else if (fOpenItem != nullptr) {
			// A bar still holding the keys closes its open menu.
			_CloseSubmenu();
			SelectItem(nullptr);
		} else if (fSelected != nullptr)
			SelectItem(nullptr);
		else {
			char bytes[2] = { key, 0 };
			BView::KeyDown(bytes, 1);
		}
	} else {
		char bytes[2] = { key, 0 };
		BView::KeyDown(bytes, 1);
	}
}


void
BMenu::_Step(int32 step)
{
	int32 count = CountItems();
	int32 index = IndexOf(fSelected);
	// Wraps around, skips disabled items and tries each item at most once; with no enabled item
	// the selection stays. For example, with count 3, no selection and step -1, the search starts
	// at index 2.
	for (int32 tries = 0; tries < count; tries++) {
		index = index < 0 ? (step > 0 ? 0 : count - 1)
			: (index + step + count) % count;
		BMenuItem* item = ItemAt(index);
		if (item->IsEnabled()) {
			// Moving the selection closes any submenu the old item opened.
			_CloseSubmenu();
			SelectItem(item);
			break;
		}
	}
}


BMenu*
BMenu::_Top()
{
	BMenu* top = this;
	while (top->Supermenu() != nullptr)
		top = top->Supermenu();
	return top;
}


void
BMenu::_StepMenuBar(int32 step)
{
	BMenu* top = _Top();
	// Acts only when a bar sits at the top of this cascade. The bar then opens the menu of the
	// neighbouring title.
	if (top == this || top->Layout() != B_ITEMS_IN_ROW)
		return;
	BMessage message(kMenuBarStep);
	message.AddInt32("step", step);
	BMessenger(top).SendMessage(&message);
}
