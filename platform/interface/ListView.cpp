/*
 * BListView stacks its items vertically from y=0, each taking its own Height(), so item frames and
 * hit tests are found by summing heights in a linear pass. Selection state lives in the items
 * themselves. fAnchor and fLastSelected are index marks that inserts, removals and sorts keep in
 * step. Mouse and key input goes through _ToggleOrExtend() and _MoveSelection() into _Select(),
 * which reports whether anything changed. Callers then call _SelectionDidChange(), which runs the
 * SelectionChanged() hook and sends the selection message. Invoke() sends the invocation message
 * with "when", "source" and one "index" field per selected item. The destructor deletes only the
 * selection message, never the items.
 */
#include <interface/ListView.h>

#include <app/Message.h>
#include <interface/ScrollBar.h>
#include <interface/Window.h>
#include <kernel/OS.h>

#include <algorithm>
#include <math.h>

using namespace BPrivate;

namespace {

// A press must move this far before it becomes a drag.
const float kDragThreshold = 4;

} // namespace


// The invoker starts with no message and no target; AttachedToWindow() supplies the window as
// target if none was set. A mark of -1 means no item.
BListView::BListView(BRect frame, const char* name, list_view_type type,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	BInvoker(nullptr, nullptr, nullptr),
	fListType(type),
	fSelectMessage(nullptr),
	fAnchor(-1),
	fLastSelected(-1),
	fTracking(false),
	fPressIndex(-1),
	fPressWasSelected(false)
{
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
}


BListView::~BListView()
{
	delete fSelectMessage;
}


// #pragma mark - hooks


void
BListView::AttachedToWindow()
{
	// The window becomes the target only when the caller has not already set a valid one.
	if (!Messenger().IsValid())
		SetTarget(Window());
	// Re-measures every item with the view's font now that it is attached, and resizes the scroll
	// bar to match.
	_UpdateItems();
	BView::AttachedToWindow();
}


// Walks the items, accumulating their tops. It skips frames above updateRect and stops at the
// first frame below it. Each frame is Height() tall, so with 16-pixel items, item 0 spans 0–15 and
// item 1 spans 16–31.
void
BListView::Draw(BRect updateRect)
{
	float top = 0;
	for (BListItem* item : fItems) {
		BRect itemFrame(Bounds().left, top, Bounds().right,
			top + item->Height() - 1);
		top += item->Height();
		if (itemFrame.bottom < updateRect.top)
			continue;
		if (itemFrame.top > updateRect.bottom)
			break;
		item->DrawItem(this, itemFrame, false);
	}
	// Resets the drawing colours, since each DrawItem() may have changed them.
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
	SetLowColor(ViewColor());
}


void
BListView::MouseDown(BPoint where)
{
	// Takes the focus so that arrow keys act on the list after a click.
	if (!IsFocus())
		MakeFocus(true);
	int32 index = IndexOf(where);
	// A press below the last item, or on a disabled item, does nothing beyond taking the focus.
	if (index < 0 || !fItems[index]->IsEnabled())
		return;
	int32 clicks = 1;
	uint32 mods = modifiers();
	// Prefers the clicks and modifiers carried by the message being handled. Without a message,
	// clicks stays 1 and the current modifiers() are used.
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
		Window()->CurrentMessage()->FindInt32("clicks", &clicks);
		int32 held = 0;
		if (Window()->CurrentMessage()->FindInt32("modifiers", &held) == B_OK)
			mods = (uint32)held;
	}
	// A double click on an item that is already selected invokes it without changing the
	// selection. On an unselected item it acts as a single press.
	if (clicks >= 2 && IsItemSelected(index)) {
		Invoke();
		return;
	}
	// Read before _ToggleOrExtend() changes the selection; it is later handed to InitiateDrag().
	bool wasSelected = IsItemSelected(index);
	_ToggleOrExtend(index, mods);
	_ScrollToItem(index);
	fTracking = true;
	fPressPoint = where;
	fPressIndex = index;
	fPressWasSelected = wasSelected;
	// Asks for pointer events until release, so moves and the release arrive even outside the
	// view.
	SetMouseEventMask(B_POINTER_EVENTS, 0);
}


void
BListView::MouseUp(BPoint /*where*/)
{
	fTracking = false;
	fPressIndex = -1;
}


void
BListView::MouseMoved(BPoint where, uint32 /*transit*/,
	const BMessage* /*dragMessage*/)
{
	if (!fTracking || fPressIndex < 0)
		return;
	// A drag starts once the pointer has moved 4 or more pixels on either axis. A move of (3,3)
	// does nothing; a move of (4,0) starts the drag.
	if (fabsf(where.x - fPressPoint.x) < kDragThreshold
		&& fabsf(where.y - fPressPoint.y) < kDragThreshold) {
		return;
	}
	// Only one chance per press to start a drag.
	int32 index = fPressIndex;
	fPressIndex = -1;
	// The return value is ignored; fPressIndex is already cleared whatever the subclass does.
	InitiateDrag(fPressPoint, index, fPressWasSelected);
}


void
BListView::KeyDown(const char* bytes, int32 numBytes)
{
	// Multi-byte keys, and any key on an empty list, go to BView.
	if (numBytes != 1 || fItems.empty()) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	uint32 mods = modifiers();
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
		int32 held = 0;
		if (Window()->CurrentMessage()->FindInt32("modifiers", &held) == B_OK)
			mods = (uint32)held;
	}
	// Shift extends the selection only in multiple-selection lists.
	bool extend = fListType == B_MULTIPLE_SELECTION_LIST
		&& (mods & B_SHIFT_KEY) != 0;
	int32 last = (int32)fItems.size() - 1;
	// With nothing selected (-1), up goes to the last item and down to the first.
	int32 current = fLastSelected;
	float page = Bounds().Height();
	switch (bytes[0]) {
		case B_UP_ARROW:
			_MoveSelection(current < 0 ? last : std::max(0, current - 1),
				extend);
			break;
		case B_DOWN_ARROW:
			_MoveSelection(current < 0 ? 0 : std::min(last, current + 1),
				extend);
			break;
		case B_HOME:
			_MoveSelection(0, extend);
			break;
		case B_END:
			_MoveSelection(last, extend);
			break;
		case B_PAGE_UP:
		case B_PAGE_DOWN:
		{
			// Pages from the current item, or item 0 when none is selected, by one view height.
			// The target y is clamped inside the data. For example, with 16-pixel items and a view
			// height of 99, page down from item 10 (160–175) gives y=274, which is item 17.
			BRect frame = ItemFrame(std::max(0, current));
			float y = bytes[0] == B_PAGE_UP ? frame.top - page
				: frame.bottom + page;
			int32 index = IndexOf(BPoint(0, std::max(0.0f,
				std::min(y, _DataHeight() - 1))));
			// IndexOf() can still miss when the total data height is 0; paging then falls back to
			// the first or last item.
			_MoveSelection(index < 0 ? (bytes[0] == B_PAGE_UP ? 0 : last)
				: index, extend);
			break;
		}
		case B_ENTER:
			// Enter invokes only when some item is selected.
			if (CurrentSelection() >= 0)
				Invoke();
			break;
		default:
			BView::KeyDown(bytes, numBytes);
	}
}


void
BListView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// Redraws the whole view, because items may draw differently with and without focus.
	Invalidate();
}


void
BListView::FrameResized(float /*width*/, float /*height*/)
{
	// The scroll bar's proportion and range depend on the view's height.
	_FixupScrollBars();
	Invalidate();
}


void
BListView::ScrollTo(BPoint where)
{
	BView::ScrollTo(where);
	// Keeps the scroll bars in step with scrolling done in code, not only through the bars.
	sync_scroll_bars(this);
}


void
BListView::SelectionChanged()
{
}


bool
BListView::InitiateDrag(BPoint /*where*/, int32 /*index*/,
	bool /*wasSelected*/)
{
	// By default no drag starts; subclasses override this and return whether they began one.
	return false;
}


// #pragma mark - items


bool
BListView::AddItem(BListItem* item)
{
	return AddItem(item, (int32)fItems.size());
}


bool
BListView::AddItem(BListItem* item, int32 atIndex)
{
	// atIndex may equal the item count, which appends.
	if (item == nullptr || atIndex < 0 || atIndex > (int32)fItems.size())
		return false;
	fItems.insert(fItems.begin() + atIndex, item);
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
	// Marks at or after the insertion point move up by one so they still name the same items. For
	// example, an anchor at 3 becomes 4 after an insert at 2.
	if (fAnchor >= atIndex)
		fAnchor++;
	if (fLastSelected >= atIndex)
		fLastSelected++;
	_FixupScrollBars();
	Invalidate();
	if (item->IsSelected())
		_SelectionDidChange();
	return true;
}


bool
BListView::RemoveItem(BListItem* item)
{
	// An item not in the list gives index -1, so the call returns false.
	return RemoveItem(IndexOf(item)) != nullptr;
}


BListItem*
BListView::RemoveItem(int32 index)
{
	if (index < 0 || index >= (int32)fItems.size())
		return nullptr;
	// The removed item is returned, not deleted; it becomes the caller's to dispose of.
	BListItem* item = fItems[index];
	RemoveItems(index, 1);
	return item;
}


bool
BListView::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || count < 0 || index >= (int32)fItems.size())
		return false;
	// Count is clamped to the items that remain. For example, with 5 items, index 3 and count 10
	// remove 2.
	count = std::min(count, (int32)fItems.size() - index);
	bool selectionChanged = false;
	for (int32 i = index; i < index + count; i++)
		selectionChanged |= fItems[i]->IsSelected();
	fItems.erase(fItems.begin() + index, fItems.begin() + index + count);
	// Marks past the removed range slide down by count; marks inside it become -1. For example,
	// with index 2 and count 2, mark 5 becomes 3, mark 3 becomes -1, and mark 1 stays.
	auto shift = [index, count](int32& mark) {
		if (mark >= index + count)
			mark -= count;
		else if (mark >= index)
			mark = -1;
	};
	shift(fAnchor);
	shift(fLastSelected);
	_FixupScrollBars();
	Invalidate();
	if (selectionChanged)
		_SelectionDidChange();
	return true;
}


void
BListView::MakeEmpty()
{
	// Empties the list without deleting any item.
	if (!fItems.empty())
		RemoveItems(0, (int32)fItems.size());
}


int32 BListView::CountItems() const { return (int32)fItems.size(); }
bool BListView::IsEmpty() const { return fItems.empty(); }


BListItem*
BListView::ItemAt(int32 index) const
{
	if (index < 0 || index >= (int32)fItems.size())
		return nullptr;
	return fItems[index];
}


BListItem*
BListView::FirstItem() const
{
	return ItemAt(0);
}


BListItem*
BListView::LastItem() const
{
	return ItemAt((int32)fItems.size() - 1);
}


int32
BListView::IndexOf(const BListItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return found == fItems.end() ? -1 : (int32)(found - fItems.begin());
}


int32
BListView::IndexOf(BPoint point) const
{
	// Only y is tested. Points above 0 or below the last item give -1.
	if (point.y < 0)
		return -1;
	float top = 0;
	for (size_t i = 0; i < fItems.size(); i++) {
		top += fItems[i]->Height();
		if (point.y < top)
			return (int32)i;
	}
	return -1;
}


bool
BListView::HasItem(const BListItem* item) const
{
	return IndexOf(item) >= 0;
}


bool
BListView::SwapItems(int32 a, int32 b)
{
	if (ItemAt(a) == nullptr || ItemAt(b) == nullptr)
		return false;
	std::swap(fItems[a], fItems[b]);
	InvalidateItem(a);
	InvalidateItem(b);
	// Different heights shift every row between the two items, so the whole view is redrawn.
	if (fItems[a]->Height() != fItems[b]->Height())
		Invalidate();
	return true;
}


bool
BListView::MoveItem(int32 from, int32 to)
{
	// Both indices must name existing items. The item is erased and then inserted, so it ends up
	// at `to` in the new order: [A,B,C] with 0→2 gives [B,C,A].
	if (ItemAt(from) == nullptr || ItemAt(to) == nullptr)
		return false;
	BListItem* item = fItems[from];
	fItems.erase(fItems.begin() + from);
	fItems.insert(fItems.begin() + to, item);
	Invalidate();
	return true;
}


BListItem*
BListView::ReplaceItem(int32 index, BListItem* item)
{
	if (item == nullptr || ItemAt(index) == nullptr)
		return nullptr;
	BListItem* old = fItems[index];
	fItems[index] = item;
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
	_FixupScrollBars();
	Invalidate();
	if (old->IsSelected() != item->IsSelected())
		_SelectionDidChange();
	return old;
}


void
BListView::SortItems(int (*compare)(const void*, const void*))
{
	if (compare == nullptr)
		return;
	// The comparator receives pointers to the BListItem* entries. The stable sort keeps equal
	// items in their current order.
	std::stable_sort(fItems.begin(), fItems.end(),
		[compare](BListItem* a, BListItem* b) {
			return compare(&a, &b) < 0;
		});
	// The anchor is dropped; the last-selected mark becomes the first selected item after sorting.
	fAnchor = -1;
	fLastSelected = CurrentSelection();
	Invalidate();
}


void
BListView::InvalidateItem(int32 index)
{
	if (ItemAt(index) != nullptr)
		Invalidate(ItemFrame(index));
}


BRect
BListView::ItemFrame(int32 index) const
{
	// Callers such as _ScrollToItem() check IsValid() on the default BRect returned for a bad
	// index.
	if (index < 0 || index >= (int32)fItems.size())
		return BRect();
	float top = 0;
	for (int32 i = 0; i < index; i++)
		top += fItems[i]->Height();
	BRect bounds = Bounds();
	return BRect(bounds.left, top, bounds.right,
		top + fItems[index]->Height() - 1);
}


// #pragma mark - selection


void
BListView::SetListType(list_view_type type)
{
	if (type == fListType)
		return;
	fListType = type;
	// Switching to single selection keeps only the first selected item, since Select(first)
	// deselects the rest.
	if (type == B_SINGLE_SELECTION_LIST) {
		int32 first = CurrentSelection();
		if (first >= 0)
			Select(first);
	}
}


list_view_type
BListView::ListType() const
{
	return fListType;
}


void
BListView::Select(int32 index, bool extend)
{
	Select(index, index, extend);
}


void
BListView::Select(int32 from, int32 to, bool extend)
{
	if (from > to)
		std::swap(from, to);
	// The range is put in order; a range reaching outside the list is ignored entirely.
	if (from < 0 || to >= (int32)fItems.size())
		return;
	if (_Select(from, to, extend))
		_SelectionDidChange();
}


bool
BListView::_Select(int32 from, int32 to, bool extend)
{
	if (fListType == B_SINGLE_SELECTION_LIST) {
		// One item only: the last of the range asked for.
		from = to;
		extend = false;
	}
	bool changed = false;
	// Makes one pass: wanted items are selected, the others deselected unless extending. Only
	// items that actually change are redrawn.
	for (int32 i = 0; i < (int32)fItems.size(); i++) {
		bool wanted = i >= from && i <= to;
		if (wanted && !fItems[i]->IsSelected()) {
			fItems[i]->Select();
			InvalidateItem(i);
			changed = true;
		} else if (!wanted && !extend && fItems[i]->IsSelected()) {
			fItems[i]->Deselect();
			InvalidateItem(i);
			changed = true;
		}
	}
	fLastSelected = to;
	// The anchor moves to `from` unless an extension is building on an existing anchor. The caller
	// decides whether to notify, using the returned flag.
	if (!extend || fAnchor < 0)
		fAnchor = from;
	return changed;
}


bool
BListView::IsItemSelected(int32 index) const
{
	BListItem* item = ItemAt(index);
	return item != nullptr && item->IsSelected();
}


int32
BListView::CurrentSelection(int32 which) const
{
	if (which < 0)
		return -1;
	for (int32 i = 0; i < (int32)fItems.size(); i++) {
		// which counts down only on selected items. With items 1, 4 and 6 selected, which=1 gives
		// 4.
		if (fItems[i]->IsSelected() && which-- == 0)
			return i;
	}
	return -1;
}


void
BListView::Deselect(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == nullptr || !item->IsSelected())
		return;
	item->Deselect();
	InvalidateItem(index);
	_SelectionDidChange();
}


void
BListView::DeselectAll()
{
	// The range (0, -1) contains no index, so every item is deselected.
	DeselectExcept(0, -1);
}


void
BListView::DeselectExcept(int32 from, int32 to)
{
	bool changed = false;
	for (int32 i = 0; i < (int32)fItems.size(); i++) {
		if ((i < from || i > to) && fItems[i]->IsSelected()) {
			fItems[i]->Deselect();
			InvalidateItem(i);
			changed = true;
		}
	}
	if (changed)
		_SelectionDidChange();
}


void
BListView::ScrollToSelection()
{
	int32 index = CurrentSelection();
	if (index >= 0)
		_ScrollToItem(index);
}


void
BListView::_ToggleOrExtend(int32 index, uint32 mods)
{
	if (fListType == B_MULTIPLE_SELECTION_LIST) {
		// Shift selects anchor..index and replaces the rest. The anchor is restored because
		// _Select() would have moved it to the range's start. For example, with anchor 5 and a
		// click on 2, the anchor stays 5 and the last-selected mark becomes 2.
		if ((mods & B_SHIFT_KEY) != 0 && fAnchor >= 0) {
			int32 anchor = fAnchor;
			if (_Select(std::min(anchor, index), std::max(anchor, index),
					false)) {
				_SelectionDidChange();
			}
			fAnchor = anchor;
			fLastSelected = index;
			return;
		}
		// Command toggles just this item, keeps the others, and moves both marks to it. Plain
		// clicks, and every click in single lists, replace the selection.
		if ((mods & B_COMMAND_KEY) != 0) {
			if (IsItemSelected(index))
				Deselect(index);
			else
				Select(index, true);
			fAnchor = index;
			fLastSelected = index;
			return;
		}
	}
	Select(index);
}


void
BListView::_MoveSelection(int32 to, bool extend)
{
	// Mirrors a Shift-click: the selection spans anchor..to and the anchor is kept.
	if (extend && fAnchor >= 0) {
		int32 anchor = fAnchor;
		if (_Select(std::min(anchor, to), std::max(anchor, to), false))
			_SelectionDidChange();
		fAnchor = anchor;
		fLastSelected = to;
	} else
		Select(to);
	_ScrollToItem(to);
}


void
BListView::_ScrollToItem(int32 index)
{
	BRect frame = ItemFrame(index);
	BRect bounds = Bounds();
	if (!frame.IsValid())
		return;
	// Scrolls the least amount that shows the whole item. For example, with bounds 0–99 and a
	// frame at 100–115, the view scrolls to y=16.
	if (frame.top < bounds.top)
		ScrollTo(BPoint(bounds.left, frame.top));
	else if (frame.bottom > bounds.bottom)
		ScrollTo(BPoint(bounds.left, frame.bottom - bounds.Height()));
}


void
BListView::_SelectionDidChange()
{
	// The hook runs even when there is no selection message. The stored message is copied each
	// time, so it stays an unchanged template.
	SelectionChanged();
	if (fSelectMessage == nullptr)
		return;
	BMessage message(*fSelectMessage);
	_AddInvokeFields(&message);
	BInvoker::Invoke(&message);
}


// #pragma mark - messages


void
BListView::SetSelectionMessage(BMessage* message)
{
	// Takes ownership of the message. Passing the same pointer again is ignored, so the message it
	// keeps is not deleted.
	if (message == fSelectMessage)
		return;
	delete fSelectMessage;
	fSelectMessage = message;
}


BMessage*
BListView::SelectionMessage() const
{
	return fSelectMessage;
}


uint32
BListView::SelectionCommand() const
{
	return fSelectMessage != nullptr ? fSelectMessage->what : 0;
}


void
BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}


BMessage*
BListView::InvocationMessage() const
{
	return Message();
}


uint32
BListView::InvocationCommand() const
{
	return Command();
}


status_t
BListView::Invoke(BMessage* message)
{
	// A null message falls back to the invocation message; with neither, the call fails with
	// B_BAD_VALUE.
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return B_BAD_VALUE;
	// Fields are added to a copy so the stored message does not collect them across calls.
	BMessage copy(*message);
	_AddInvokeFields(&copy);
	return BInvoker::Invoke(&copy);
}


void
BListView::_AddInvokeFields(BMessage* message) const
{
	message->AddInt64("when", system_time());
	message->AddPointer("source", this);
	// Adds one "index" field per selected item, in list order, and none when nothing is selected.
	for (int32 i = 0; i < (int32)fItems.size(); i++) {
		if (fItems[i]->IsSelected())
			message->AddInt32("index", i);
	}
}


// #pragma mark - measuring


void
BListView::_UpdateItems()
{
	BFont font;
	GetFont(&font);
	for (BListItem* item : fItems)
		item->Update(this, &font);
	_FixupScrollBars();
	Invalidate();
}


void
BListView::_ItemsReplaced(const std::vector<BListItem*>& added)
{
	BFont font;
	GetFont(&font);
	for (BListItem* item : added)
		item->Update(this, &font);
	// Only the added items are measured. Both marks are reset to the first selected item, or -1
	// when none is.
	fAnchor = fLastSelected = CurrentSelection();
	_FixupScrollBars();
	Invalidate();
}


float
BListView::_DataHeight() const
{
	float height = 0;
	for (BListItem* item : fItems)
		height += item->Height();
	return height;
}


void
BListView::_FixupScrollBars()
{
	BScrollBar* bar = scroll_bar_of(this, B_VERTICAL);
	if (bar == nullptr)
		return;
	// visible is the view's height in pixels. A small step is one line (the first item's height,
	// or 14 for an empty list); a page is visible minus one line but never less than a line. For
	// example, 20 items of 16 pixels in a 100-pixel view give steps 16 and 84, proportion 0.3125
	// and range 0–220.
	float visible = Bounds().Height() + 1;
	float data = _DataHeight();
	float step = fItems.empty() ? 14 : fItems[0]->Height();
	bar->SetSteps(step, std::max(step, visible - step));
	bar->SetProportion(data > 0 ? std::min(1.0f, visible / data) : 1);
	bar->SetRange(0, std::max(0.0f, data - visible));
}
