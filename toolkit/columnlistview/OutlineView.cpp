/*
 * Holds the rows of a column list as a tree of row containers and keeps three derived states in
 * step with it. These are the total shown height in fItemsHeight, the index of shown rows in
 * fDisplayed, and a circular doubly linked list of selected rows threaded through the rows around
 * a sentinel head. Adding or removing a row attaches or detaches its whole subtree, adjusts the
 * height, and either appends to the displayed index or invalidates it. Geometry lookups rebuild
 * that index on demand through Displayed. Click, hover, focus and drag state hold row pointers,
 * and _ForgetRow clears these when a row leaves.
 */
#include <toolkit/columnlistview/OutlineView.h>

#include <toolkit/ColumnListView.h>
#include <toolkit/columnlistview/OutlineIterator.h>

#include <app/MessageRunner.h>
#include <interface/ScrollBar.h>
#include <interface/Window.h>

#include <algorithm>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

using Orv::Experimental::Support::BSafeArray;

//! The focus rectangle reaches this far right so that it spans any width.
static const float kFocusRectRight = 10000;


OutlineView::OutlineView(BRect frame, std::vector<BColumn*>* columns,
	std::vector<BColumn*>* sortColumns, BColumnListView* master)
	:
	BView(frame, "outline_view", B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fColumns(columns),
	fSortColumns(sortColumns),
	fMasterView(master),
	fItemsHeight(0),
	fVisibleRect(Bounds()),
	fFocusRow(nullptr),
	fHoverRow(nullptr),
	fSelectionListDummyHead(16),
	fLastSelectedItem(nullptr),
	fFirstSelectedItem(nullptr),
	fSelectionMode(B_MULTIPLE_SELECTION_LIST),
	fSortThread(-1),
	fSortWindow(nullptr),
	fSortCancelled(false),
	fSortRunning(false),
	fTrackMouse(false),
	fEditMode(false),
	fCurrentField(nullptr),
	fCurrentRow(nullptr),
	fCurrentColumn(nullptr),
	fMouseDown(false),
	fCurrentTransit(B_OUTSIDE_VIEW),
	fClickCount(0),
	fTargetRow(nullptr),
	fTargetRowTop(0),
	fLastClickRow(nullptr),
	fDragTimer(nullptr),
	fDragRowWasSelected(false),
	fLatchHighlighted(false),
	fCurrentState(ROWS_IDLE)
{
	// An empty selection is the head linked to itself, and an unselected row has a null
	// fNextSelected; the link, unlink and deselect code all rely on both rules.
	fSelectionListDummyHead.fNextSelected = &fSelectionListDummyHead;
	fSelectionListDummyHead.fPrevSelected = &fSelectionListDummyHead;
	SetViewColor(B_TRANSPARENT_COLOR);
}


OutlineView::~OutlineView()
{
	// Sorting is stopped before any row is deleted, because the sort thread works on the row
	// lists.
	StopSorting();
	delete fDragTimer;
	fDragTimer = nullptr;
	Clear();
}


BRowContainer*
OutlineView::RowList()
{
	return &fRows;
}


// #pragma mark - Adding and removing


void
OutlineView::_Attach(BRow* row)
{
	// A row taken out of a view earlier comes back with its children.
	row->fList = fMasterView;
	row->_ValidateFields();
	if (row->fChildList != nullptr) {
		for (int32 i = 0; i < row->fChildList->CountItems(); i++) {
			BRow* child = row->fChildList->ItemAt(i);
			// Each child gets this row as its parent again, because IsShown and RemoveRow walk
			// fParent.
			child->fParent = row;
			_Attach(child);
		}
	}
}


void
OutlineView::_Detach(BRow* row)
{
	row->fList = nullptr;
	// A row leaving the view is taken out of the selection ring, so the ring only ever links rows
	// of this view.
	_UnlinkSelected(row);
	_ForgetRow(row);
	if (row->fChildList != nullptr) {
		for (int32 i = 0; i < row->fChildList->CountItems(); i++)
			_Detach(row->fChildList->ItemAt(i));
	}
}


int32
OutlineView::_SortedIndex(BRowContainer* list, BRow* row)
{
	// After the last row that does not sort after the new one, so that
	// rows added with equal keys stay in the order they came.
	int32 low = 0;
	int32 high = list->CountItems();
	// Example: keys 1, 2, 2, 3 and a new 2. At middle 2 the key is equal, so low becomes 3. At
	// middle 3 the key 3 sorts after, so high becomes 3. The row goes at 3, after both 2s.
	while (low < high) {
		int32 middle = low + (high - low) / 2;
		if (CompareRows(row, list->ItemAt(middle)) < 0)
			high = middle;
		else
			low = middle + 1;
	}
	return low;
}


bool
OutlineView::_InsertRow(BRow* row, int32 index, BRow* parent)
{
	row->fParent = parent;
	// A parent gets its child container when its first child arrives.
	if (parent != nullptr && parent->fChildList == nullptr)
		parent->fChildList = new BRowContainer;
	BRowContainer* list = parent != nullptr ? parent->fChildList : &fRows;

	// With sorting on, the caller's index is ignored. Otherwise any out-of-range index, including
	// -1, means the end.
	if (fMasterView->fSortingEnabled && !fSortColumns->empty())
		index = _SortedIndex(list, row);
	else if (index < 0 || index > list->CountItems())
		index = list->CountItems();

	// A top-level row appended after everything shown extends the index
	// of shown rows; anything else rebuilds it when it is next needed.
	bool last = parent == nullptr && index == list->CountItems()
		&& (!row->fIsExpanded || row->fChildList == nullptr
			|| row->fChildList->IsEmpty());
	list->AddItem(row, index);
	// If the index is invalid, Append does nothing and the next lookup rebuilds the index, which
	// then includes the row.
	if (last)
		fDisplayed.Append(row, 0);
	else if (IsShown(row))
		fDisplayed.Invalidate();
	return last;
}


void
OutlineView::AddRow(BRow* row, int32 index, BRow* parent)
{
	if (row == nullptr)
		return;
	// A parent is redrawn when it gets its first child, so this is checked before the child is
	// inserted.
	bool firstChild = parent != nullptr
		&& (parent->fChildList == nullptr || parent->fChildList->IsEmpty());
	_Attach(row);
	bool appended = _InsertRow(row, index, parent);

	if (IsShown(row)) {
		// The row counts with its expanded descendants, each as its height plus one.
		float height = _ShownHeight(row);
		fItemsHeight += height;
		FixScrollBar(false);

		// A row inserted above the target of a click or drag pushes it down. The click points,
		// latch rect and scroll value all move by the same delta so the target stays under the
		// pointer; for example, a row of height 19 inserted above gives a delta of 20.
		if (fCurrentState != ROWS_IDLE && fTargetRow != nullptr) {
			// Keep the row being clicked under the pointer.
			BRect targetRect;
			if (FindRect(fTargetRow, &targetRect)
				&& targetRect.top != fTargetRowTop) {
				float delta = targetRect.top - fTargetRowTop;
				fTargetRowTop += delta;
				fClickPoint.y += delta;
				fLastClickPoint.y += delta;
				fLatchRect.OffsetBy(0, delta);
				BScrollBar* bar = fMasterView->fVerticalScrollBar;
				if (bar != nullptr)
					bar->SetValue(bar->Value() + delta);
			}
		}

		BRect rect;
		// An appended row is redrawn alone, and only if it starts within the visible rect. Any
		// other insertion may shift every row below it, so the whole visible rect is redrawn.
		if (appended && FindRect(row, &rect)) {
			if (rect.top <= fVisibleRect.bottom)
				Invalidate(rect);
		} else
			Invalidate(fVisibleRect);
	}

	if (firstChild && IsShown(parent))
		InvalidateRow(parent);
}


void
OutlineView::AddRows(BSafeArray<BRow*>& rows, int32 index, BRow* parent)
{
	if (parent != nullptr && parent->fChildList == nullptr)
		parent->fChildList = new BRowContainer;
	bool shown = parent == nullptr || IsShown(parent);
	float height = 0;
	for (uint32 i = 0; i < rows.CountItems(); i++) {
		BRow* row = rows.ItemAt(i);
		if (row == nullptr)
			continue;
		_Attach(row);
		// A given index advances with each row so the batch keeps its order; with sorting on,
		// _InsertRow places each row by key instead.
		_InsertRow(row, index >= 0 ? index + (int32)i : -1, parent);
		// Heights are added only for rows that will show: top-level rows, or children of a parent
		// that is shown and expanded.
		if (shown && (parent == nullptr || parent->fIsExpanded))
			height += _ShownHeight(row);
	}
	fItemsHeight += height;
	FixScrollBar(false);
	Invalidate();
}


void
OutlineView::RemoveRow(BRow* row)
{
	// Only rows of this view are removed, and only if the parent's list still holds them.
	if (row == nullptr || row->fList != fMasterView)
		return;
	BRow* parent = row->fParent;
	BRowContainer* list = parent != nullptr ? parent->fChildList : &fRows;
	if (list == nullptr || list->IndexOf(row) < 0)
		return;

	// The sort thread holds pointers into the lists: it stops for the
	// removal and starts again after it, so that the list still ends up
	// sorted.
	bool wasSorting = IsSorting();
	StopSorting();

	bool shown = IsShown(row);
	if (shown) {
		// The height is subtracted while fParent still decides whether the row is shown, and the
		// result is clamped at zero.
		fItemsHeight = std::max(0.0f, fItemsHeight - _ShownHeight(row));
		fDisplayed.Invalidate();
	}
	list->RemoveItem(row);
	row->fParent = nullptr;
	// An emptied child container is deleted, so the former parent goes back to a null fChildList.
	if (parent != nullptr && list->IsEmpty()) {
		delete parent->fChildList;
		parent->fChildList = nullptr;
	}

	bool wasSelected = false;
	// The removed row keeps its own fChildList, so the subtree is walked, collapsed branches
	// included, to learn whether any selected row leaves with it.
	for (RecursiveOutlineIterator iterator(row->fChildList, false);
			BRow* child = iterator.CurrentRow(); iterator.GoToNext()) {
		if (child->fNextSelected != nullptr)
			wasSelected = true;
	}
	if (row->fNextSelected != nullptr)
		wasSelected = true;

	// This is checked before detaching, because _Detach clears fParent links nowhere but does
	// leave fFocusRow alone. Focus moves to the parent, which is null for a top-level row.
	bool focusGone = fFocusRow != nullptr && _IsInSubtree(fFocusRow, row);
	_Detach(row);
	if (focusGone)
		fFocusRow = parent;

	FixScrollBar(false);
	if (shown)
		Invalidate();
	if (wasSelected)
		fMasterView->SelectionChanged();
	if (wasSorting)
		StartSorting();
}


void
OutlineView::UpdateRow(BRow* row)
{
	if (row == nullptr || row->fList != fMasterView)
		return;
	BRowContainer* list = row->fParent != nullptr
		? row->fParent->fChildList : &fRows;
	bool shown = IsShown(row);
	// With sorting on, a changed row is re-sorted only when it is now out of order with a
	// neighbour; otherwise it is just redrawn.
	if (fMasterView->fSortingEnabled && !fSortColumns->empty()
		&& list != nullptr) {
		int32 index = list->IndexOf(row);
		BRow* previous = list->ItemAt(index - 1);
		BRow* next = list->ItemAt(index + 1);
		if ((previous != nullptr && CompareRows(previous, row) > 0)
			|| (next != nullptr && CompareRows(row, next) > 0)) {
			SortList(list, shown, false);
			return;
		}
	}
	if (shown)
		InvalidateRow(row);
}


void
OutlineView::_DeleteRows(BRowContainer* list)
{
	std::vector<BRow*> rows;
	// The rows are copied out and the container emptied before any deletion, so the container
	// never holds a deleted row during the recursion.
	list->GetRows(rows);
	list->MakeEmpty();
	for (BRow* row : rows) {
		if (row->fChildList != nullptr) {
			_DeleteRows(row->fChildList);
			delete row->fChildList;
			row->fChildList = nullptr;
		}
		// Clear empties the selection before this runs, so the links are only nulled and no
		// neighbours are touched.
		row->fNextSelected = row->fPrevSelected = nullptr;
		delete row;
	}
}


void
OutlineView::Clear()
{
	StopSorting();
	DeselectAll();
	_DeleteRows(&fRows);
	fDisplayed.Invalidate();
	fItemsHeight = 0;
	// All rows are gone, so every row pointer and every interaction is reset.
	fFocusRow = nullptr;
	fHoverRow = nullptr;
	fCurrentField = nullptr;
	fCurrentRow = nullptr;
	fCurrentColumn = nullptr;
	fMouseDown = false;
	fTargetRow = nullptr;
	fLastClickRow = nullptr;
	fLastSelectedItem = nullptr;
	fFirstSelectedItem = nullptr;
	if (fCurrentState != ROWS_IDLE) {
		fCurrentState = ROWS_IDLE;
		_ResetDragTimer();
	}
	// Redrawing and the scroll bar are touched only while attached to a window, since the
	// destructor also reaches this point.
	if (Window() != nullptr) {
		Invalidate();
		FixScrollBar(true);
	}
}


void
OutlineView::_ForgetRow(BRow* row)
{
	// Nothing may point at a row that left the view.
	if (fHoverRow == row)
		fHoverRow = nullptr;
	// Losing the current row also drops its field, its column and the pressed-mouse flag.
	if (fCurrentRow == row) {
		fCurrentRow = nullptr;
		fCurrentField = nullptr;
		fCurrentColumn = nullptr;
		fMouseDown = false;
	}
	if (fTargetRow == row) {
		fTargetRow = nullptr;
		// Losing the click or drag target returns the view to idle and resets its drag timer.
		if (fCurrentState != ROWS_IDLE) {
			fCurrentState = ROWS_IDLE;
			_ResetDragTimer();
		}
	}
	if (fLastClickRow == row)
		fLastClickRow = nullptr;
	if (fLastSelectedItem == row)
		fLastSelectedItem = nullptr;
	if (fFirstSelectedItem == row)
		fFirstSelectedItem = nullptr;
}


int32
OutlineView::IndexOf(BRow* row) const
{
	if (row == nullptr)
		return -1;
	// The index is the row's place among its siblings, not among the shown rows.
	const BRowContainer* list = row->fParent != nullptr
		? row->fParent->fChildList : &fRows;
	return list != nullptr ? list->IndexOf(row) : -1;
}


bool
OutlineView::FindParent(BRow* row, BRow** parent, bool* isVisible) const
{
	if (row == nullptr) {
		if (parent != nullptr)
			*parent = nullptr;
		if (isVisible != nullptr)
			*isVisible = false;
		return false;
	}
	if (parent != nullptr)
		*parent = row->fParent;
	if (isVisible != nullptr)
		*isVisible = IsShown(row);
	return row->fParent != nullptr;
}


bool
OutlineView::IsShown(const BRow* row) const
{
	if (row == nullptr)
		return false;
	// A row shows when every ancestor is expanded; its own flag does not matter, so top-level rows
	// always show.
	for (const BRow* ancestor = row->fParent; ancestor != nullptr;
			ancestor = ancestor->fParent) {
		if (!ancestor->fIsExpanded)
			return false;
	}
	return true;
}


bool
OutlineView::_IsInSubtree(const BRow* row, const BRow* root) const
{
	for (; row != nullptr; row = row->fParent) {
		if (row == root)
			return true;
	}
	return false;
}


float
OutlineView::_ShownHeight(BRow* row) const
{
	// Example: a row of height 10, expanded over two unexpanded children of height 10, gives 11 +
	// 11 + 11 = 33.
	float height = row->fHeight + 1;
	if (row->fIsExpanded && row->fChildList != nullptr) {
		for (int32 i = 0; i < row->fChildList->CountItems(); i++)
			height += _ShownHeight(row->fChildList->ItemAt(i));
	}
	return height;
}


float
OutlineView::ItemsHeight() const
{
	return fItemsHeight;
}


void
OutlineView::ExpandOrCollapse(BRow* row, bool expand)
{
	if (row == nullptr || row->fIsExpanded == expand)
		return;
	row->fIsExpanded = expand;
	// A hidden row's flag still changes, but the total height and the index are not affected.
	if (!IsShown(row))
		return;

	// Only the children's shown heights change the total; the row itself keeps its place.
	float height = 0;
	if (row->fChildList != nullptr) {
		for (int32 i = 0; i < row->fChildList->CountItems(); i++)
			height += _ShownHeight(row->fChildList->ItemAt(i));
	}
	fItemsHeight = std::max(0.0f, fItemsHeight + (expand ? height : -height));
	fDisplayed.Invalidate();

	// Focus on a row that is now hidden moves to the collapsed row, and a hidden hover row is
	// dropped.
	if (fFocusRow != nullptr && !IsShown(fFocusRow))
		fFocusRow = row;
	if (fHoverRow != nullptr && !IsShown(fHoverRow))
		fHoverRow = nullptr;

	BRect rect;
	// Everything from the row's top to the bottom of the visible rect is redrawn, because the rows
	// below it moved.
	if (FindRect(row, &rect))
		Invalidate(BRect(fVisibleRect.left, rect.top, fVisibleRect.right,
			std::max(rect.top, fVisibleRect.bottom)));
	FixScrollBar(false);
}


// #pragma mark - Geometry


DisplayedRows&
OutlineView::Displayed()
{
	fDisplayed.Update(&fRows);
	return fDisplayed;
}


BRow*
OutlineView::FindRow(float y, int32* depth, float* top)
{
	DisplayedRows& displayed = Displayed();
	int32 index = displayed.IndexAt(y);
	if (index < 0)
		return nullptr;
	if (depth != nullptr)
		*depth = displayed.DepthAt(index);
	if (top != nullptr)
		*top = displayed.TopAt(index);
	return displayed.RowAt(index);
}


bool
OutlineView::FindRect(const BRow* row, BRect* rect)
{
	DisplayedRows& displayed = Displayed();
	int32 index = displayed.IndexOf(row);
	if (index < 0)
		return false;
	// The rect covers the row's own lines across the visible width, without the one-line gap after
	// it.
	float top = displayed.TopAt(index);
	*rect = BRect(fVisibleRect.left, top, fVisibleRect.right,
		top + row->fHeight);
	return true;
}


bool
OutlineView::FindVisibleRect(BRow* row, BRect* rect)
{
	BRect found;
	// Any overlap with the visible rect counts as visible.
	if (!FindRect(row, &found) || found.top > fVisibleRect.bottom
		|| found.bottom < fVisibleRect.top)
		return false;
	*rect = found;
	return true;
}


void
OutlineView::ScrollTo(const BRow* row)
{
	BRect rect;
	if (!FindRect(row, &rect))
		return;
	BScrollBar* bar = fMasterView->fVerticalScrollBar;
	if (bar != nullptr)
		bar->SetValue(rect.top);
	else
		ScrollTo(BPoint(fVisibleRect.left, rect.top));
}


BRect
OutlineView::VisibleRect() const
{
	return fVisibleRect;
}


void
OutlineView::InvalidateRow(BRow* row)
{
	BRect rect;
	if (Window() != nullptr && FindVisibleRect(row, &rect))
		Invalidate(rect);
}


void
OutlineView::RedrawColumn(BColumn*, float left, bool)
{
	Invalidate(BRect(left, fVisibleRect.top, fVisibleRect.right,
		fVisibleRect.bottom));
}


void
OutlineView::FixScrollBar(bool scrollToFit)
{
	BScrollBar* bar = fMasterView->fVerticalScrollBar;
	if (bar == nullptr)
		return;
	float visible = fVisibleRect.Height();
	if (fItemsHeight > visible) {
		// Example: rows 500 high in a view 200 high give a range of 0 to 315 and a proportion of
		// 200/515.
		float maximum = fItemsHeight + 15 - visible;
		bar->SetProportion(visible / (fItemsHeight + 15));
		// Unless asked to fit, a value beyond the new maximum leaves range and steps as they were,
		// so the bar does not clamp the value and move the view.
		if (!scrollToFit && bar->Value() > maximum)
			return;
		bar->SetRange(0, maximum);
		bar->SetSteps(20, visible);
	} else
		bar->SetRange(0, 0);
}


void
OutlineView::FrameResized(float width, float height)
{
	// fVisibleRect caches Bounds after each resize and scroll; all geometry and invalidation here
	// uses it.
	fVisibleRect = Bounds();
	FixScrollBar(true);
	BView::FrameResized(width, height);
}


void
OutlineView::ScrollTo(BPoint where)
{
	BView::ScrollTo(where);
	fVisibleRect = Bounds();
}


// #pragma mark - Selection


void
OutlineView::_LinkSelected(BRow* row)
{
	// A row that is already linked is left alone, so linking it twice changes nothing.
	if (row->fNextSelected != nullptr)
		return;
	// New rows go right after the head, so walking from the head with CurrentSelection yields the
	// newest first.
	row->fNextSelected = fSelectionListDummyHead.fNextSelected;
	row->fPrevSelected = &fSelectionListDummyHead;
	row->fNextSelected->fPrevSelected = row;
	fSelectionListDummyHead.fNextSelected = row;
}


void
OutlineView::_UnlinkSelected(BRow* row)
{
	if (row->fNextSelected == nullptr)
		return;
	row->fPrevSelected->fNextSelected = row->fNextSelected;
	row->fNextSelected->fPrevSelected = row->fPrevSelected;
	row->fNextSelected = nullptr;
	row->fPrevSelected = nullptr;
}


BRow*
OutlineView::CurrentSelection(BRow* lastSelected) const
{
	// Null starts from the head. Each call returns the row after lastSelected, or null when the
	// walk is back at the head or lastSelected is not linked.
	const BRow* from = lastSelected != nullptr
		? lastSelected : &fSelectionListDummyHead;
	BRow* next = from->fNextSelected;
	if (next == nullptr || next == &fSelectionListDummyHead)
		return nullptr;
	return next;
}


void
OutlineView::AddToSelection(BRow* row)
{
	if (row == nullptr || row->fNextSelected != nullptr)
		return;
	if (fSelectionMode == B_SINGLE_SELECTION_LIST)
		DeselectAll();
	_LinkSelected(row);
	InvalidateRow(row);
}


void
OutlineView::Deselect(BRow* row)
{
	if (row == nullptr || row->fNextSelected == nullptr)
		return;
	_UnlinkSelected(row);
	Invalidate();
}


void
OutlineView::DeselectAll()
{
	// Each row is redrawn while it is still linked, and the loop runs until the head points at
	// itself.
	while (fSelectionListDummyHead.fNextSelected
			!= &fSelectionListDummyHead) {
		BRow* row = fSelectionListDummyHead.fNextSelected;
		InvalidateRow(row);
		_UnlinkSelected(row);
	}
}


void
OutlineView::SetSelectionMode(list_view_type type)
{
	DeselectAll();
	fSelectionMode = type;
}


list_view_type
OutlineView::SelectionMode() const
{
	return fSelectionMode;
}


void
OutlineView::SelectRange(BRow* from, BRow* to)
{
	if (from == nullptr || to == nullptr || from == to)
		return;
	// Every row is walked in tree order, collapsed branches included. The range opens at whichever
	// end comes first and closes, inclusive, at the other.
	bool inRange = false;
	for (RecursiveOutlineIterator iterator(&fRows, false);
			BRow* row = iterator.CurrentRow(); iterator.GoToNext()) {
		bool end = false;
		if (row == from || row == to) {
			end = inRange;
			inRange = true;
		}
		if (inRange)
			_LinkSelected(row);
		if (end)
			break;
	}
	Invalidate();
}


// #pragma mark - Focus


BRow*
OutlineView::FocusRow() const
{
	return fFocusRow;
}


BRect
OutlineView::_FocusRect()
{
	BRect rect;
	if (fFocusRow == nullptr || !FindRect(fFocusRow, &rect))
		return BRect();
	return BRect(0, rect.top, kFocusRectRight, rect.bottom);
}


void
OutlineView::_InvalidateFocus()
{
	BRect rect = _FocusRect();
	if (rect.IsValid() && Window() != nullptr)
		Invalidate(rect);
}


void
OutlineView::SetFocusRow(BRow* row, bool select)
{
	if (row == nullptr)
		return;
	if (select)
		AddToSelection(row);
	// Re-focusing the same row changes nothing more. Otherwise the old focus is redrawn, then the
	// new one, which also becomes the click target.
	if (fFocusRow == row)
		return;
	_InvalidateFocus();
	fFocusRow = row;
	fTargetRow = row;
	_InvalidateFocus();
	fMasterView->SelectionChanged();
}


void
OutlineView::ChangeFocusRow(bool up, bool updateSelection, bool extend)
{
	BScrollBar* bar = fMasterView->fVerticalScrollBar;
	float visibleHeight = fVisibleRect.Height();
	float y;
	bool scroll = false;
	float scrollTo = fVisibleRect.top;
	BRect focusRect = _FocusRect();
	if (fFocusRow != nullptr && focusRect.IsValid()) {
		// The probe lands 4 pixels past the focus row, inside its neighbour. Within 20 pixels of
		// an edge the view scrolls to keep that margin: for a visible span of 0 to 200 and a focus
		// bottom of 190, y is 194 and the scroll target is 14.
		y = up ? focusRect.top - 4 : focusRect.bottom + 4;
		if (y < fVisibleRect.top + 20) {
			scroll = true;
			scrollTo = y - 20;
		} else if (y > fVisibleRect.bottom - 20) {
			scroll = true;
			scrollTo = y - visibleHeight + 20;
		}
	} else
		y = fVisibleRect.top + 2;

	int32 depth;
	float top;
	BRow* row = FindRow(y, &depth, &top);
	// With no row at the probe, past either end of the list, the focus stays where it was.
	if (row == nullptr) {
		_InvalidateFocus();
		return;
	}
	_InvalidateFocus();
	fFocusRow = row;
	_InvalidateFocus();

	if (updateSelection) {
		// Only extending in multiple-selection mode keeps the earlier selection.
		if (!extend || fSelectionMode == B_SINGLE_SELECTION_LIST)
			DeselectAll();
		if (row->fNextSelected == nullptr) {
			_LinkSelected(row);
			InvalidateRow(row);
		}
		fLastSelectedItem = row;
	}

	if (scroll && bar != nullptr) {
		float minimum, maximum;
		bar->GetRange(&minimum, &maximum);
		// The scroll target is clamped to the bar's current range.
		bar->SetValue(std::max(minimum, std::min(scrollTo, maximum)));
	}

	if (updateSelection)
		fMasterView->SelectionChanged();
}


void
OutlineView::MoveFocusToVisibleRect()
{
	// With focus cleared, ChangeFocusRow probes just below the visible top, focuses that row and
	// selects only it.
	fFocusRow = nullptr;
	ChangeFocusRow(true, true, false);
}


void
OutlineView::ToggleFocusRowSelection(bool selectRange)
{
	if (fFocusRow == nullptr)
		return;
	// A range runs from the last selected row to the focus; otherwise the focus row's selection is
	// toggled.
	if (selectRange && fSelectionMode == B_MULTIPLE_SELECTION_LIST)
		SelectRange(fLastSelectedItem, fFocusRow);
	else if (fFocusRow->fNextSelected != nullptr)
		_UnlinkSelected(fFocusRow);
	else {
		if (fSelectionMode == B_SINGLE_SELECTION_LIST)
			DeselectAll();
		_LinkSelected(fFocusRow);
	}
	fLastSelectedItem = fFocusRow;
	fMasterView->SelectionChanged();
	_InvalidateFocus();
}


void
OutlineView::ToggleFocusRowOpen()
{
	if (fFocusRow != nullptr)
		fMasterView->ExpandOrCollapse(fFocusRow, !fFocusRow->fIsExpanded);
}


void
OutlineView::SetEditMode(bool enabled)
{
	fEditMode = enabled;
}


void
OutlineView::SetMouseTrackingEnabled(bool enabled)
{
	fTrackMouse = enabled;
	// The hover row is redrawn without its hover look and then forgotten.
	if (!enabled && fHoverRow != nullptr) {
		InvalidateRow(fHoverRow);
		fHoverRow = nullptr;
	}
}


rows_state
OutlineView::State() const
{
	return fCurrentState;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
