/*
 * The mouse in the rows area: selecting, the latch, double clicks, the
 * timer that tells a click from a drag, hovering, and the rows' and
 * columns' own mouse hooks.
 */
#include <toolkit/columnlistview/OutlineView.h>

#include <toolkit/ColumnListView.h>
#include <toolkit/columnlistview/ColumnListLayout.h>

#include <app/Message.h>
#include <app/MessageRunner.h>
#include <app/Messenger.h>
#include <interface/ScrollBar.h>
#include <interface/Window.h>

#include <stdlib.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

//! How often the drag timer looks at the pointer, in microseconds.
const bigtime_t kDragTimerInterval = 50000;
//! How far the pointer moves, in whole pixels, before a press drags.
const int32 kDragDistance = 5;
//! How close the release of a double click stays to its press.
const int32 kDoubleClickDistance = 4;


// Reads the buttons, modifier keys and click count from the message the window is handling. If
// there is no window, no current message or no such field, buttons fall back to the primary
// button, modifiers to the global modifiers() state, and clicks to 1.
void
current_input(BView* view, uint32* buttons, uint32* modifierKeys,
	int32* clicks)
{
	int32 value;
	BMessage* message = view->Window() != nullptr
		? view->Window()->CurrentMessage() : nullptr;
	if (buttons != nullptr) {
		*buttons = B_PRIMARY_MOUSE_BUTTON;
		if (message != nullptr && message->FindInt32("buttons", &value)
				== B_OK)
			*buttons = (uint32)value;
	}
	if (modifierKeys != nullptr) {
		if (message != nullptr && message->FindInt32("modifiers", &value)
				== B_OK)
			*modifierKeys = (uint32)value;
		else
			*modifierKeys = modifiers();
	}
	if (clicks != nullptr) {
		*clicks = 1;
		if (message != nullptr && message->FindInt32("clicks", &value)
				== B_OK)
			*clicks = value;
	}
}

} // namespace


BColumn*
OutlineView::_ColumnAt(float x, int32 depth, float* left, float* right) const
{
	return column_at(*fColumns, fMasterView->LatchWidth(), x, depth, left,
		right);
}


BRect
OutlineView::_LatchRect(int32 depth, float top, float height) const
{
	return latch_rect(fMasterView->LatchWidth(), depth, top, top + height);
}


bool
OutlineView::_FieldAt(BPoint where, BRow** _row, BColumn** _column,
	BField** _field, BRect* _fieldRect)
{
	int32 depth;
	float top;
	BRow* row = FindRow(where.y, &depth, &top);
	if (row == nullptr)
		return false;
	float left = 0;
	float right = 0;
	// A pointer left of or above the view's origin hits no column, so only the row can take the
	// event there. Without a column, the rectangle spans the row from 0 to the visible right edge.
	BColumn* column = where.x >= 0 && where.y >= 0
		? _ColumnAt(where.x, depth, &left, &right) : nullptr;
	bool columnWants = column != nullptr && column->WantsEvents();
	if (!columnWants && !row->fWantsEvents)
		return false;
	*_row = row;
	*_column = column;
	*_field = column != nullptr ? row->GetField(column->fFieldID) : nullptr;
	*_fieldRect = column != nullptr
		? BRect(left, top, right, top + row->fHeight)
		: BRect(0, top, fVisibleRect.right, top + row->fHeight);
	return true;
}


void
OutlineView::MouseDown(BPoint where)
{
	// The steps run in this order: the list view takes focus, the last press's timer is dropped,
	// the field hooks hear of the press, selection or latch state changes, and the click count is
	// settled last.
	if (!fEditMode)
		fMasterView->MakeFocus(true);

	uint32 buttons;
	uint32 modifierKeys;
	int32 clicks;
	current_input(this, &buttons, &modifierKeys, &clicks);

	// A press ends whatever the last one's timer was waiting for.
	_ResetDragTimer();

	int32 depth;
	float top;
	BRow* row = FindRow(where.y, &depth, &top);
	// A press below the last row clears focus and selection. The focus row is null in both
	// branches, so fLastClickRow becomes null and the next press on a row never counts as a double
	// click.
	if (row == nullptr) {
		if (fFocusRow != nullptr) {
			_InvalidateFocus();
			fFocusRow = nullptr;
			DeselectAll();
		}
		fClickCount = 1;
		fLastClickRow = fFocusRow;
		fLastClickPoint = where;
		return;
	}

	// The rows' and columns' own hooks; with no column under the pointer
	// the row hears of the press with no column and no field.
	BRow* fieldRow;
	BColumn* column;
	BField* field;
	BRect fieldRect;
	if (_FieldAt(where, &fieldRow, &column, &field, &fieldRect)) {
		fCurrentRow = fieldRow;
		fCurrentColumn = column;
		fCurrentField = field;
		fFieldRect = fieldRect;
		// fMouseDown ties the later moves and the release to this field until MouseUp, even after
		// the pointer leaves it.
		fMouseDown = true;
		fCurrentTransit = B_INSIDE_VIEW;
		if (column != nullptr && column->WantsEvents())
			column->MouseDown(fMasterView, fieldRow, field, fieldRect, where,
				buttons);
		if (fieldRow->fWantsEvents)
			fieldRow->MouseDown(fMasterView, column, field, fieldRect, where,
				buttons);
	}

	bool resetClicks = false;
	if (!fEditMode) {
		fTargetRow = row;
		fTargetRowTop = top;
		fLatchRect = _LatchRect(depth, top, row->fHeight);
		// A row with an empty child list still has a latch. A latch press leaves focus and
		// selection as they are.
		if (fLatchRect.Contains(where) && row->HasLatch()) {
			fCurrentState = ROWS_LATCH_PRESSED;
			fLatchHighlighted = true;
			Invalidate(fLatchRect);
		} else {
			BRow* previousSelected = fLastSelectedItem;
			_InvalidateFocus();
			fFocusRow = row;
			_InvalidateFocus();

			bool control = (modifierKeys & B_CONTROL_KEY) != 0;
			bool shift = (modifierKeys & B_SHIFT_KEY) != 0;
			// A plain press on a selected row keeps the whole selection so that it can be dragged.
			// _SettleClick decides later whether the other rows are dropped. The row becomes the
			// anchor for later shift presses.
			if (!control && !shift) {
				bool wasSelected = row->fNextSelected != nullptr;
				if (!wasSelected) {
					DeselectAll();
					_LinkSelected(row);
				}
				fClickPoint = where;
				fDragRowWasSelected = wasSelected;
				_ResetDragTimer();
				BMessage tick(kDragTimerMessage);
				fDragTimer = new BMessageRunner(BMessenger(this), &tick,
					kDragTimerInterval);
				SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
				fFirstSelectedItem = row;
			} else if (shift && fFirstSelectedItem != nullptr
				&& fSelectionMode == B_MULTIPLE_SELECTION_LIST) {
				SelectRange(fFirstSelectedItem, row);
			} else {
				if (row->fNextSelected != nullptr) {
					if (control) {
						_UnlinkSelected(row);
						fFirstSelectedItem = nullptr;
					}
				} else {
					if (fSelectionMode == B_SINGLE_SELECTION_LIST)
						DeselectAll();
					_LinkSelected(row);
					fFirstSelectedItem = row;
				}
			}
			InvalidateRow(row);

			fCurrentState = ROWS_ROW_CLICKED;
			// A press on a row other than the last one selected restarts the count, so the
			// message's click count is not used for it.
			if (row != previousSelected) {
				fClickCount = 1;
				resetClicks = true;
			}
			fLastSelectedItem = row;
			fMasterView->SelectionChanged();
		}
	}

	SetMouseEventMask(B_POINTER_EVENTS,
		B_LOCK_WINDOW_FOCUS | B_NO_POINTER_HISTORY);

	// Otherwise the message's count holds only while the focus row is the one the last press left;
	// any other row gives 1.
	if (!resetClicks) {
		fClickCount = clicks;
		if (fClickCount > 1 && fFocusRow != fLastClickRow)
			fClickCount = 1;
	}
	fLastClickRow = fFocusRow;
	fLastClickPoint = where;
}


void
OutlineView::MouseMoved(BPoint where, uint32 transit,
	const BMessage* dragMessage)
{
	uint32 buttons;
	current_input(this, &buttons, nullptr, nullptr);

	// While a field is pressed, its transit is measured against the pressed cell rather than the
	// view. A pointer that leaves the cell gets B_EXITED_VIEW, then B_OUTSIDE_VIEW, and
	// B_ENTERED_VIEW when it comes back. The column hears about the pressed field, and the row
	// hears about the field now under the pointer.
	if (fMouseDown && fCurrentRow != nullptr) {
		bool inside = fFieldRect.Contains(where);
		bool wasInside = fCurrentTransit == B_INSIDE_VIEW
			|| fCurrentTransit == B_ENTERED_VIEW;
		int32 fieldTransit = inside
			? (wasInside ? B_INSIDE_VIEW : B_ENTERED_VIEW)
			: (wasInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW);
		fCurrentTransit = fieldTransit;
		if (fCurrentColumn != nullptr && fCurrentColumn->WantsEvents())
			fCurrentColumn->MouseMoved(fMasterView, fCurrentRow,
				fCurrentField, fFieldRect, where, buttons, fieldTransit,
				dragMessage);
		BRow* row;
		BColumn* column;
		BField* field;
		BRect fieldRect;
		if (_FieldAt(where, &row, &column, &field, &fieldRect)
			&& row->fWantsEvents) {
			row->MouseMoved(fMasterView, column, field, fieldRect, where,
				buttons, fieldTransit, dragMessage);
		}
	} else
		_TrackField(where, buttons, dragMessage);

	if (fEditMode)
		return;

	switch (fCurrentState) {
		case ROWS_LATCH_PRESSED:
		{
			bool inside = fLatchRect.Contains(where);
			if (inside != fLatchHighlighted) {
				fLatchHighlighted = inside;
				Invalidate(fLatchRect);
			}
			break;
		}
		case ROWS_DRAGGING:
			// A drag with mouse tracking on moves the focus onto each row it crosses and adds that
			// row to the selection.
			if (fTrackMouse && fVisibleRect.Contains(where)) {
				BRow* row = FindRow(where.y, nullptr, nullptr);
				if (row != nullptr && row != fFocusRow) {
					_InvalidateFocus();
					fFocusRow = row;
					_InvalidateFocus();
					AddToSelection(row);
				}
			}
			break;
		default:
			if (fTrackMouse) {
				// Hover follows the pointer only inside the visible rows, and it clears when the
				// pointer exits the view.
				BRow* row = fVisibleRect.Contains(where)
					&& transit != B_EXITED_VIEW
					? FindRow(where.y, nullptr, nullptr) : nullptr;
				_SetHover(row);
			}
			break;
	}
}


void
OutlineView::MouseUp(BPoint where)
{
	uint32 buttons;
	current_input(this, &buttons, nullptr, nullptr);

	// pressedRect stays a default rectangle when nothing was pressed. MouseUp goes to the row
	// under the release point, not the pressed row, together with the pressed column and field.
	BColumn* pressedColumn = nullptr;
	BField* pressedField = nullptr;
	BRect pressedRect;
	if (fMouseDown) {
		pressedColumn = fCurrentColumn;
		pressedField = fCurrentField;
		pressedRect = fFieldRect;
		if (pressedColumn != nullptr && pressedColumn->WantsEvents())
			pressedColumn->MouseUp(fMasterView, fCurrentRow, pressedField);
		fMouseDown = false;
		fCurrentRow = nullptr;
		fCurrentColumn = nullptr;
		fCurrentField = nullptr;
	}
	BRow* row = FindRow(where.y, nullptr, nullptr);
	if (row != nullptr && row->fWantsEvents)
		row->MouseUp(fMasterView, pressedColumn, pressedField, pressedRect,
			where, buttons);

	if (fEditMode)
		return;

	switch (fCurrentState) {
		case ROWS_LATCH_PRESSED:
			fLatchHighlighted = false;
			Invalidate(fLatchRect);
			// The latch toggles only if the release is still on it, so a press dragged off the
			// latch does nothing.
			if (fLatchRect.Contains(where) && fTargetRow != nullptr)
				fMasterView->ExpandOrCollapse(fTargetRow,
					!fTargetRow->fIsExpanded);
			break;
		case ROWS_ROW_CLICKED:
			// The press did not become a drag: settle the selection now
			// rather than at a tick that may come after the next press.
			if (fDragTimer != nullptr)
				_SettleClick();
			// The release must also stay within 3 pixels of the press on each axis. After a press
			// at (10, 10), a release at (13, 12) invokes the row, and one at (14, 10) does not.
			if (fClickCount >= 2
				&& abs((int32)(where.x - fLastClickPoint.x))
					< kDoubleClickDistance
				&& abs((int32)(where.y - fLastClickPoint.y))
					< kDoubleClickDistance)
				fMasterView->ItemInvoked();
			break;
		default:
			break;
	}
	fCurrentState = ROWS_IDLE;
}


void
OutlineView::MessageReceived(BMessage* message)
{
	// A drop goes to the list view with its point in this view's coordinates. Wheel messages go to
	// the vertical scroll bar when there is one, and to BView otherwise.
	if (message->WasDropped()) {
		fMasterView->MessageDropped(message,
			ConvertFromScreen(message->DropPoint()));
		return;
	}
	switch (message->what) {
		case kDragTimerMessage:
			_DragTimer();
			return;
		case B_MOUSE_WHEEL_CHANGED:
			if (fMasterView->fVerticalScrollBar != nullptr) {
				fMasterView->fVerticalScrollBar->MessageReceived(message);
				return;
			}
			break;
	}
	BView::MessageReceived(message);
}


void
OutlineView::DetachedFromWindow()
{
	// The sort thread and the drag timer are both ended before the view leaves its window.
	StopSorting();
	_ResetDragTimer();
	BView::DetachedFromWindow();
}


void
OutlineView::_DragTimer()
{
	// A tick still queued when the timer went is ignored.
	if (fDragTimer == nullptr)
		return;
	BPoint where;
	uint32 buttons;
	GetMouse(&where, &buttons, false);
	// Each tick checks the pointer. While the primary button is held, moving more than 5 pixels on
	// either axis starts a drag: after a press at (100, 50), (106, 50) drags and (105, 54) does
	// not. Once the button is up, the click is settled.
	if ((buttons & B_PRIMARY_MOUSE_BUTTON) != 0) {
		if (abs((int32)(where.x - fClickPoint.x)) > kDragDistance
			|| abs((int32)(where.y - fClickPoint.y)) > kDragDistance) {
			_ResetDragTimer();
			fCurrentState = ROWS_DRAGGING;
			fMasterView->InitiateDrag(fClickPoint, fDragRowWasSelected);
		}
		return;
	}

	_SettleClick();
}


void
OutlineView::_SettleClick()
{
	// A click on a row of a larger selection that did not become a drag
	// leaves that row alone selected.
	_ResetDragTimer();
	// changed is computed before DeselectAll, while the old selection can still be read, and
	// SelectionChanged is sent only when it is true.
	bool changed = fFocusRow != nullptr
		&& (fFocusRow->fNextSelected == nullptr
			|| CurrentSelection(fFocusRow) != nullptr
			|| CurrentSelection(nullptr) != fFocusRow);
	DeselectAll();
	if (fFocusRow != nullptr) {
		_LinkSelected(fFocusRow);
		InvalidateRow(fFocusRow);
	}
	if (changed)
		fMasterView->SelectionChanged();
}


void
OutlineView::_ResetDragTimer()
{
	delete fDragTimer;
	fDragTimer = nullptr;
}


void
OutlineView::_SetHover(BRow* row)
{
	// Both the old and the new hover rows are redrawn, so the blend that Draw lays over the hover
	// row moves with it.
	if (row == fHoverRow)
		return;
	if (fHoverRow != nullptr)
		InvalidateRow(fHoverRow);
	fHoverRow = row;
	if (fHoverRow != nullptr)
		InvalidateRow(fHoverRow);
}


void
OutlineView::_SendFieldMoved(BColumn* column, BRow* row, BField* field,
	BRect fieldRect, BPoint where, uint32 buttons, int32 transit,
	const BMessage* dragMessage)
{
	if (column != nullptr && column->WantsEvents())
		column->MouseMoved(fMasterView, row, field, fieldRect, where,
			buttons, transit, dragMessage);
	if (row != nullptr && row->fWantsEvents)
		row->MouseMoved(fMasterView, column, field, fieldRect, where,
			buttons, (uint32)transit, dragMessage);
}


void
OutlineView::_TrackField(BPoint where, uint32 buttons,
	const BMessage* dragMessage)
{
	BRow* row;
	BColumn* column;
	BField* field;
	BRect fieldRect;
	// Without a press, leaving every field that wants events sends B_EXITED_VIEW to the last field
	// and forgets it. Staying on the same row and column sends B_INSIDE_VIEW. Moving to another
	// field sends B_EXITED_VIEW to the old one, then B_ENTERED_VIEW to the new one.
	if (!_FieldAt(where, &row, &column, &field, &fieldRect)) {
		if (fCurrentRow != nullptr) {
			_SendFieldMoved(fCurrentColumn, fCurrentRow, fCurrentField,
				fFieldRect, where, buttons, B_EXITED_VIEW, dragMessage);
			fCurrentRow = nullptr;
			fCurrentColumn = nullptr;
			fCurrentField = nullptr;
		}
		return;
	}
	if (row == fCurrentRow && column == fCurrentColumn) {
		_SendFieldMoved(column, row, field, fieldRect, where, buttons,
			B_INSIDE_VIEW, dragMessage);
		return;
	}
	if (fCurrentRow != nullptr)
		_SendFieldMoved(fCurrentColumn, fCurrentRow, fCurrentField,
			fFieldRect, where, buttons, B_EXITED_VIEW, dragMessage);
	fCurrentRow = row;
	fCurrentColumn = column;
	fCurrentField = field;
	fFieldRect = fieldRect;
	_SendFieldMoved(column, row, field, fieldRect, where, buttons,
		B_ENTERED_VIEW, dragMessage);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
