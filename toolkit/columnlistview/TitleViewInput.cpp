/*
 * The mouse in the header: pressing a title sorts by its column, an edge
 * resizes, a title dragged sideways moves its column and one dragged out
 * of the header hides it, and a secondary click opens the column menu.
 */
#include <toolkit/columnlistview/TitleView.h>

#include <toolkit/ColumnListView.h>
#include <toolkit/columnlistview/ColumnListLayout.h>
#include <toolkit/columnlistview/OutlineView.h>

#include <app/Message.h>
#include <interface/Cursor.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/Window.h>

#include <algorithm>
#include <math.h>
#include <stdlib.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

//! How near a column's right edge, in pixels, a press resizes it.
const float kResizeZone = 5;
//! How far, in whole pixels, a pressed title moves before it drags.
const int32 kDragThreshold = 10;
//! The area around a secondary click where a release keeps the menu open.
const float kClickToOpenSlop = 5;

} // namespace


// A press sorts, resizes or starts a move only through the states set here. MouseMoved and MouseUp
// act on fCurrentState and fSelectedColumn, and MouseUp resets both.
void
TitleView::MouseDown(BPoint where)
{
	if (fEditMode)
		return;
	// The buttons come from the current message. Without one, the press counts as primary.
	int32 buttons = B_PRIMARY_MOUSE_BUTTON;
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr)
		Window()->CurrentMessage()->FindInt32("buttons", &buttons);

	if ((buttons & B_SECONDARY_MOUSE_BUTTON) != 0
		&& (fColumnFlags & CLV_ALLOW_COLUMN_POPUP) != 0) {
		_OpenColumnMenu(where);
		return;
	}

	float x = fMasterView->LatchWidth();
	for (BColumn* column : *fColumns) {
		if (!column->IsVisible())
			continue;
		// The walk stops once a column starts more than kResizeZone pixels right of the pointer,
		// since no later column can be hit.
		if (where.x + kResizeZone < x)
			break;
		float right = x + column->Width();
		if (column->ShowHeading()) {
			BRect rect(x, 0, right, Bounds().Height());
			// The resize zone is tested before the title itself, so a press within 5 pixels of a
			// right edge resizes even inside the title. Columns whose minimum and maximum widths
			// are equal cannot be resized.
			if (fabsf(where.x - right) < kResizeZone
				&& column->MinWidth() < column->MaxWidth()
				&& (fColumnFlags & CLV_ALLOW_COLUMN_RESIZE) != 0) {
				fCurrentState = TITLE_RESIZING;
				fSelectedColumn = column;
				fSelectedColumnRect = rect;
				// The event mask keeps the pointer events coming while the pointer is outside the
				// header. The drag out of the header, and the resize, depend on that.
				SetMouseEventMask(B_POINTER_EVENTS,
					B_LOCK_WINDOW_FOCUS | B_NO_POINTER_HISTORY);
				return;
			}
			if (where.x > x && where.x < right) {
				fCurrentState = TITLE_PRESSED;
				fSelectedColumn = column;
				fSelectedColumnRect = rect;
				fClickOffset = BPoint(where.x - x, where.y);
				fClickPoint = where;
				Invalidate(rect);
				SetMouseEventMask(B_POINTER_EVENTS,
					B_LOCK_WINDOW_FOCUS | B_NO_POINTER_HISTORY);
				return;
			}
		}
		// Columns without a heading cannot be pressed, but they still take up their width.
		x = right + 1;
	}
}


void
TitleView::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	if (fEditMode)
		return;
	switch (fCurrentState) {
		case TITLE_RESIZING:
			_ResizeSelectedColumn(where);
			break;

		case TITLE_PRESSED:
			// A press turns into a drag only after the pointer moves more than 10 whole pixels in
			// x or in y. Smaller moves leave it a press, which sorts on release.
			if (abs((int32)(where.x - fClickPoint.x)) <= kDragThreshold
				&& abs((int32)(where.y - fClickPoint.y)) <= kDragThreshold)
				break;
			// Leaving the header removes the column only when removal is allowed. Otherwise the
			// move is a drag inside, if moving is allowed. When neither is allowed, the state
			// stays pressed.
			if ((transit == B_EXITED_VIEW || transit == B_OUTSIDE_VIEW)
				&& (fColumnFlags & CLV_ALLOW_COLUMN_REMOVE) != 0) {
				_StartDragOutside(where);
			} else if ((fColumnFlags & CLV_ALLOW_COLUMN_MOVE) != 0) {
				fCurrentState = TITLE_DRAG_INSIDE;
				_ComputeDragBoundaries(fSelectedColumn);
				_SetCursor(fColumnMoveCursor);
				fCurrentDragPosition = where;
				Invalidate();
			}
			break;

		case TITLE_DRAG_INSIDE:
		{
			if ((transit == B_EXITED_VIEW || transit == B_OUTSIDE_VIEW)
				&& (fColumnFlags & CLV_ALLOW_COLUMN_REMOVE) != 0) {
				_StartDragOutside(where);
				break;
			}
			BRect oldRect = fSelectedColumnRect.OffsetToCopy(
				fCurrentDragPosition.x - fClickOffset.x, 0);
			// The column is moved only once the pointer crosses the boundaries from
			// _ComputeDragBoundaries. Between them, only the outline moves, and the old and new
			// outline rects are redrawn.
			if (where.x < fLeftDragBoundary || where.x > fRightDragBoundary)
				_DragSelectedColumn(where);
			fCurrentDragPosition = where;
			BRect newRect = fSelectedColumnRect.OffsetToCopy(
				where.x - fClickOffset.x, 0);
			Invalidate(oldRect | newRect);
			break;
		}

		case TITLE_DRAG_OUTSIDE:
			// Coming back into the header shows the column again and puts it at once under the
			// pointer.
			if (transit == B_ENTERED_VIEW || transit == B_INSIDE_VIEW) {
				_EndDragOutside();
				fCurrentState = TITLE_DRAG_INSIDE;
				fMasterView->SetColumnVisible(fSelectedColumn, true);
				_DragSelectedColumn(where);
				fCurrentDragPosition = where;
				_SetCursor(fColumnMoveCursor);
				Invalidate();
			}
			break;

		case TITLE_IDLE:
			_UpdateCursor(where);
			break;
	}
}


void
TitleView::MouseUp(BPoint where)
{
	if (fEditMode)
		return;
	switch (fCurrentState) {
		case TITLE_RESIZING:
			// The last move sets the final width. The scroll bar is fixed only here, not on every
			// move.
			_ResizeSelectedColumn(where);
			FixScrollBar(false);
			fCurrentState = TITLE_IDLE;
			_SetCursor(B_CURSOR_SYSTEM_DEFAULT);
			break;

		case TITLE_PRESSED:
		{
			fCurrentState = TITLE_IDLE;
			// A release without a drag sorts. The modifiers come from the current message, or from
			// modifiers() without one, and Control adds the column as a further sort key.
			if (fMasterView->SortingEnabled() && fSelectedColumn != nullptr) {
				uint32 modifierKeys = modifiers();
				int32 value;
				if (Window() != nullptr
					&& Window()->CurrentMessage() != nullptr
					&& Window()->CurrentMessage()->FindInt32("modifiers",
						&value) == B_OK)
					modifierKeys = (uint32)value;
				_Sort(fSelectedColumn,
					(modifierKeys & B_CONTROL_KEY) != 0);
			}
			Invalidate();
			break;
		}

		case TITLE_DRAG_INSIDE:
			fCurrentState = TITLE_IDLE;
			Invalidate();
			_SetCursor(B_CURSOR_SYSTEM_DEFAULT);
			break;

		case TITLE_DRAG_OUTSIDE:
			// A column dropped outside the header stays hidden, as _StartDragOutside left it.
			fCurrentState = TITLE_IDLE;
			_EndDragOutside();
			_SetCursor(B_CURSOR_SYSTEM_DEFAULT);
			break;

		case TITLE_IDLE:
			break;
	}
	// Every release ends with no selected column, whatever the state was.
	fSelectedColumn = nullptr;
}


void
TitleView::_Sort(BColumn* column, bool addKey)
{
	std::vector<BColumn*>& keys = *fSortColumns;
	auto found = std::find(keys.begin(), keys.end(), column);
	// An existing key flips its direction. Without addKey, a list of several keys shrinks to this
	// one: with keys A and B, a plain press on B flips B and leaves only B. With addKey, the other
	// keys stay.
	if (found != keys.end()) {
		column->fSortAscending = !column->fSortAscending;
		if (!addKey && keys.size() > 1) {
			keys.clear();
			keys.push_back(column);
		}
	} else {
		// A new key starts ascending. It replaces the others unless it is added.
		if (!addKey)
			keys.clear();
		keys.push_back(column);
		column->fSortAscending = true;
	}
	fOutlineView->StartSorting();
}


void
TitleView::_ResizeSelectedColumn(BPoint where)
{
	if (fSelectedColumn == nullptr)
		return;
	BRect rect = _TitleRect(fSelectedColumn);
	if (!rect.IsValid())
		return;
	float width = resized_width(rect.left, fSelectedColumn->MinWidth(),
		fSelectedColumn->MaxWidth(), where.x);
	// An unchanged width redraws nothing.
	if (width == fSelectedColumn->Width())
		return;
	fSelectedColumn->SetWidth(width);
	RecountColumnsWidth();
	// From the column's left edge rightwards, both views are redrawn, since the columns to its
	// right move with the new width.
	Invalidate(BRect(rect.left, fVisibleRect.top, fVisibleRect.right,
		fVisibleRect.bottom));
	fOutlineView->RedrawColumn(fSelectedColumn, rect.left, false);
}


void
TitleView::_ComputeDragBoundaries(BColumn* column)
{
	drag_boundaries(*fColumns, fMasterView->LatchWidth(), column,
		&fLeftDragBoundary, &fRightDragBoundary);
}


void
TitleView::_DragSelectedColumn(BPoint where)
{
	if (fSelectedColumn == nullptr)
		return;
	float latchWidth = fMasterView->LatchWidth();
	BRect oldRect = _TitleRect(fSelectedColumn);

	// The place of the visible column under the pointer; right of the
	// last one the column goes to the end, over the latch strip to the
	// front.
	int32 index = 0;
	// The index is in the full column list, hidden columns included: the place of the visible
	// column under the pointer, the last place right of all columns, and 0 over the latch strip.
	BColumn* target = column_at(*fColumns, latchWidth, where.x, 0);
	if (target != nullptr) {
		index = (int32)(std::find(fColumns->begin(), fColumns->end(), target)
			- fColumns->begin());
	} else if (where.x >= latchWidth)
		index = (int32)fColumns->size() - 1;
	fMasterView->MoveColumn(fSelectedColumn, index);
	// The column counts as visible in the recount that follows and in its new rect.
	fSelectedColumn->fVisible = true;
	RecountColumnsWidth();

	// The boundaries and the title rect are taken again at the new place, so the next move
	// compares against them. The span of the old and new places is redrawn in both views.
	_ComputeDragBoundaries(fSelectedColumn);
	fSelectedColumnRect = _TitleRect(fSelectedColumn);
	BRect span = oldRect.IsValid() ? oldRect | fSelectedColumnRect
		: fSelectedColumnRect;
	Invalidate(BRect(span.left, fVisibleRect.top, span.right,
		fVisibleRect.bottom));
	fOutlineView->Invalidate(BRect(span.left,
		fOutlineView->VisibleRect().top, span.right,
		fOutlineView->VisibleRect().bottom));
}


void
TitleView::_StartDragOutside(BPoint where)
{
	fCurrentState = TITLE_DRAG_OUTSIDE;
	// rect is where the title would lie with the pointer at the same grab offset.
	BRect rect = fSelectedColumnRect.OffsetToCopy(where.x - fClickOffset.x,
		where.y - fClickOffset.y);
	// The column is hidden through the master view as soon as it leaves the header.
	fMasterView->SetColumnVisible(fSelectedColumn, false);
	_BeginRectTracking(rect);
	Invalidate();
}


void
TitleView::_EndDragOutside()
{
	_EndRectTracking();
}


void
TitleView::_BeginRectTracking(BRect rect)
{
	// The title follows the pointer as an outline while it is out of the
	// header. The outline is the window's to draw: hand `rect` to the
	// view's rectangle tracking here once views can track rectangles.
	(void)rect;
	fTrackingRect = true;
}


void
TitleView::_EndRectTracking()
{
	if (!fTrackingRect)
		return;
	// ... and end the view's rectangle tracking here.
	fTrackingRect = false;
}


void
TitleView::_UpdateCursor(BPoint where)
{
	const BCursor* cursor = B_CURSOR_SYSTEM_DEFAULT;
	float x = fMasterView->LatchWidth();
	for (BColumn* column : *fColumns) {
		if (!column->IsVisible())
			continue;
		float right = x + column->Width();
		// The cursor tells whether the column under the pointer's edge is at its minimum width, at
		// its maximum, or between them. Away from any edge, the system cursor is set.
		if (fabsf(where.x - right) < kResizeZone
			&& column->MinWidth() < column->MaxWidth()) {
			if (column->Width() == column->MinWidth())
				cursor = fMinResizeCursor;
			else if (column->Width() == column->MaxWidth())
				cursor = fMaxResizeCursor;
			else
				cursor = fResizeCursor;
			break;
		}
		x = right + 1;
	}
	_SetCursor(cursor);
}


void
TitleView::_SetCursor(const BCursor* cursor)
{
	// Setting the cursor again only when it changes keeps MouseMoved from resetting it on every
	// move.
	if (cursor == fShownCursor)
		return;
	fShownCursor = cursor;
	SetViewCursor(cursor);
}


void
TitleView::_OpenColumnMenu(BPoint where)
{
	// The menu is made once. Its items are rebuilt on every open, so their marks show which
	// columns are visible now.
	if (fColumnPop == nullptr)
		fColumnPop = new BPopUpMenu("Columns", false, false);
	while (BMenuItem* item = fColumnPop->RemoveItem((int32)0))
		delete item;

	for (BColumn* column : *fColumns) {
		BString name;
		column->GetColumnName(&name);
		BMessage* message = new BMessage(kToggleColumn);
		// Each item sends kToggleColumn with the column's logical field number to this view, where
		// MessageReceived toggles it.
		message->AddInt32("be:field_num", column->LogicalFieldNum());
		BMenuItem* item = new BMenuItem(name.String(), message);
		item->SetMarked(column->IsVisible());
		item->SetTarget(this);
		fColumnPop->AddItem(item);
	}

	BPoint screen = ConvertToScreen(where);
	// A release within 5 pixels of the click keeps the menu open. The menu runs asynchronously and
	// delivers its item's message.
	BRect clickToOpen(screen.x - kClickToOpenSlop, screen.y - kClickToOpenSlop,
		screen.x + kClickToOpenSlop, screen.y + kClickToOpenSlop);
	fColumnPop->Go(screen, true, false, clickToOpen, true);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
