/*
 * Runs the header view of the column list: it builds and frees the sort-arrow bitmaps and cursors,
 * and it keeps fColumnsWidth, the total width of the visible columns. It works on column and
 * sort-key vectors it is handed by pointer, and it forwards visibility changes and sideways
 * scrolling to the rows area through fOutlineView. fColumnsWidth feeds FixScrollBar, so each
 * change to widths or visibility recounts the total before the scroll bar is fixed. Column menu
 * items send kToggleColumn back here, and the toggle goes through the master view.
 */
#include <toolkit/columnlistview/TitleView.h>

#include <toolkit/ColumnListView.h>
#include <toolkit/columnlistview/ColumnListLayout.h>
#include <toolkit/columnlistview/HeaderArtwork.h>
#include <toolkit/columnlistview/OutlineView.h>

#include <app/Message.h>
#include <interface/Bitmap.h>
#include <interface/Cursor.h>
#include <interface/PopUpMenu.h>
#include <interface/ScrollBar.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {


TitleView::TitleView(BRect frame, OutlineView* outlineView,
	std::vector<BColumn*>* columns, std::vector<BColumn*>* sortColumns,
	BColumnListView* master, uint32 resizingMode)
	:
	BView(frame, "title_view", resizingMode,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fOutlineView(outlineView),
	fColumns(columns),
	fSortColumns(sortColumns),
	fMasterView(master),
	fColumnsWidth(0),
	fVisibleRect(Bounds()),
	fCurrentState(TITLE_IDLE),
	fColumnPop(nullptr),
	fColumnFlags((column_flags)(CLV_ALLOW_COLUMN_MOVE
		| CLV_ALLOW_COLUMN_RESIZE | CLV_ALLOW_COLUMN_POPUP
		| CLV_ALLOW_COLUMN_REMOVE)),
	fEditMode(false),
	fSelectedColumn(nullptr),
	fLeftDragBoundary(0),
	fRightDragBoundary(0),
	fTrackingRect(false),
	fUpSortArrow(make_sort_arrow(kUpSortArrow8x8)),
	fDownSortArrow(make_sort_arrow(kDownSortArrow8x8)),
	fResizeCursor(new BCursor(kResizeCursorData.data())),
	fMinResizeCursor(new BCursor(kMinResizeCursorData.data())),
	fMaxResizeCursor(new BCursor(kMaxResizeCursorData.data())),
	fColumnMoveCursor(new BCursor(kColumnMoveCursorData.data())),
	fShownCursor(nullptr)
{
	// Draw paints every pixel itself: the titles, the latch strip and the filler past the last
	// column. So no view colour is filled in first.
	SetViewColor(B_TRANSPARENT_COLOR);
}


TitleView::~TitleView()
{
	// fShownCursor is not deleted. It points at one of these cursors or at the system default.
	delete fColumnPop;
	delete fUpSortArrow;
	delete fDownSortArrow;
	delete fResizeCursor;
	delete fMinResizeCursor;
	delete fMaxResizeCursor;
	delete fColumnMoveCursor;
}


void
TitleView::ColumnAdded(BColumn*)
{
	RecountColumnsWidth();
	FixScrollBar(false);
	Invalidate();
}


void
TitleView::ColumnRemoved(BColumn* column)
{
	// When a column is removed in the middle of a drag, any drag out of the header ends and the
	// state returns to idle. Later mouse events then do not touch the removed column.
	if (fSelectedColumn == column) {
		if (fTrackingRect)
			_EndDragOutside();
		fSelectedColumn = nullptr;
		fCurrentState = TITLE_IDLE;
	}
}


float
TitleView::ColumnsWidth() const
{
	return fColumnsWidth;
}


void
TitleView::RecountColumnsWidth()
{
	// Counted from the columns rather than kept by adding and taking
	// away, so that hiding, showing and removing never let it drift.
	fColumnsWidth = 0;
	// Each visible column adds its width plus one separator pixel, so widths 100 and 50 give 152.
	for (const BColumn* column : *fColumns) {
		if (column->IsVisible())
			fColumnsWidth += column->Width() + 1;
	}
}


void
TitleView::SetColumnVisible(BColumn* column, bool visible)
{
	// Asking for the state the column already has does nothing.
	if (column == nullptr || column->fVisible == visible)
		return;
	// Where it starts while shown: the columns right of it move.
	BRect rect = _TitleRect(column);
	column->fVisible = visible;
	// When a column is shown, its rect is taken again after fVisible is set. Its left edge is then
	// the place it now occupies.
	if (visible)
		rect = _TitleRect(column);
	RecountColumnsWidth();

	// Everything from the column's left edge to the right edge of the visible area is redrawn, in
	// both views, because the columns to its right shift. Without a valid rect, the redraw starts
	// at 0.
	float left = rect.IsValid() ? rect.left : 0;
	Invalidate(BRect(left, fVisibleRect.top, fVisibleRect.right,
		fVisibleRect.bottom));
	fOutlineView->RedrawColumn(column, left, false);
	FixScrollBar(false);
}


void
TitleView::SetColumnFlags(column_flags flags)
{
	fColumnFlags = flags;
}


column_flags
TitleView::ColumnFlags() const
{
	return fColumnFlags;
}


void
TitleView::SetEditMode(bool enabled)
{
	fEditMode = enabled;
}


title_state
TitleView::State() const
{
	return fCurrentState;
}


BPopUpMenu*
TitleView::ColumnMenu() const
{
	return fColumnPop;
}


BRect
TitleView::_TitleRect(BColumn* column) const
{
	float left, right;
	if (column == nullptr || !column_span(*fColumns,
			fMasterView->LatchWidth(), column, 0, &left, &right))
		return BRect();
	return BRect(left, 0, right, Bounds().Height());
}


void
TitleView::ScrollTo(BPoint where)
{
	BView::ScrollTo(BPoint(where.x, 0));
	// fVisibleRect follows the scroll position, because FixScrollBar and the invalidations use it.
	fVisibleRect = Bounds();
	// The rows scroll sideways with the header.
	BRect rows = fOutlineView->Bounds();
	// The rows area is scrolled only when its left edge differs, so a call that finds it already
	// in place does nothing.
	if (rows.left != where.x)
		fOutlineView->ScrollTo(BPoint(where.x, rows.top));
}


void
TitleView::FrameResized(float width, float height)
{
	// The visible rect is refreshed before FixScrollBar reads its width.
	fVisibleRect = Bounds();
	FixScrollBar(true);
	BView::FrameResized(width, height);
}


void
TitleView::FixScrollBar(bool scrollToFit)
{
	BScrollBar* bar = fMasterView->fHorizontalScrollBar;
	if (bar == nullptr)
		return;
	float visible = fVisibleRect.Width();
	scroll_range range = horizontal_scroll_range(fMasterView->LatchWidth(),
		fColumnsWidth, visible);
	// When the columns scroll, the proportion is always updated. Without scrollToFit, a bar
	// already past the new maximum keeps its old range. Line steps are 50 pixels, and page steps
	// are the visible width.
	if (range.scrolls) {
		bar->SetProportion(range.proportion);
		if (!scrollToFit && bar->Value() > range.maximum)
			return;
		bar->SetRange(0, range.maximum);
		bar->SetSteps(50, visible);
	} else if (bar->Value() == 0)
		bar->SetRange(0, 0);
}


void
TitleView::MessageReceived(BMessage* message)
{
	if (message->what == kToggleColumn) {
		int32 fieldNumber;
		if (message->FindInt32("be:field_num", &fieldNumber) == B_OK) {
			// Copied first: showing and hiding do not reorder the list,
			// but a subclass's hooks might.
			std::vector<BColumn*> columns = *fColumns;
			for (BColumn* column : columns) {
				// Every column with that logical field number is toggled, through the master
				// view's SetColumnVisible.
				if (column->LogicalFieldNum() == fieldNumber)
					fMasterView->SetColumnVisible(column,
						!column->IsVisible());
			}
		}
		return;
	}
	BView::MessageReceived(message);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
