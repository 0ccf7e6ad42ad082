/*
 * TitleView: the header of a column list view. It draws the column
 * titles with their sort arrows and takes the mouse over them: a press
 * sorts, dragging an edge resizes, dragging a title moves its column (or
 * hides it when dragged out), and a secondary click opens the column
 * menu ('BTCL' toggles a column's visibility). It scrolls the rows area
 * horizontally along with itself.
 *
 * Drawing is in TitleViewDrawing.cpp, the mouse in TitleViewInput.cpp.
 */
#ifndef _TOOLKIT_TITLE_VIEW_H
#define _TOOLKIT_TITLE_VIEW_H

#include <interface/View.h>
#include <toolkit/columnlistview/ColumnListTypes.h>

#include <vector>

class BBitmap;
class BCursor;
class BPopUpMenu;

namespace Orv {
namespace Experimental {
namespace Interface {

class BColumn;
class BColumnListView;

namespace Private {

class OutlineView;

//! What the mouse is doing in the header.
enum title_state {
	TITLE_IDLE,
	TITLE_RESIZING,
	TITLE_PRESSED,
	TITLE_DRAG_INSIDE,
	TITLE_DRAG_OUTSIDE
};

//! The message of the column menu's items.
static const uint32 kToggleColumn = 'BTCL';

class TitleView : public BView {
public:
							TitleView(BRect frame, OutlineView* outlineView,
								std::vector<BColumn*>* columns,
								std::vector<BColumn*>* sortColumns,
								BColumnListView* master,
								uint32 resizingMode);
	virtual					~TitleView();

	//! A column was appended: its width counts towards the total.
	void					ColumnAdded(BColumn* column);
	//! A column is about to leave the list.
	void					ColumnRemoved(BColumn* column);
	//! Shows or hides `column` and redraws what moved.
	void					SetColumnVisible(BColumn* column, bool visible);
	void					SetColumnFlags(column_flags flags);
	column_flags			ColumnFlags() const;
	void					SetEditMode(bool enabled);
	//! The width of the visible columns, each with its separating line.
	float					ColumnsWidth() const;
	//! Counts the columns' widths anew (after a layout was restored).
	void					RecountColumnsWidth();

	virtual void			Draw(BRect updateRect);
	virtual void			ScrollTo(BPoint where);
	using BView::ScrollTo;
	virtual void			MessageReceived(BMessage* message);
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	virtual void			FrameResized(float width, float height);

	void					FixScrollBar(bool scrollToFit);
	/*! Draws a title face into `rect` of `view`: the column's title and
		sort indicator, or an empty face without a column. */
	void					DrawTitle(BView* view, BRect rect,
								BColumn* column, bool pressed);

	//! What the mouse is doing (for tests).
	title_state				State() const;
	//! The column menu, once it was first opened (for tests).
	BPopUpMenu*				ColumnMenu() const;

private:
			BRect			_TitleRect(BColumn* column) const;
			void			_ResizeSelectedColumn(BPoint where);
			void			_DragSelectedColumn(BPoint where);
			void			_ComputeDragBoundaries(BColumn* column);
			void			_OpenColumnMenu(BPoint where);
			void			_Sort(BColumn* column, bool addKey);
			void			_StartDragOutside(BPoint where);
			void			_EndDragOutside();
	//! Shows `rect` (header coordinates) following the pointer.
			void			_BeginRectTracking(BRect rect);
			void			_EndRectTracking();
			void			_UpdateCursor(BPoint where);
			void			_SetCursor(const BCursor* cursor);

	OutlineView*			fOutlineView;
	std::vector<BColumn*>*	fColumns;
	std::vector<BColumn*>*	fSortColumns;
	BColumnListView*		fMasterView;
	float					fColumnsWidth;
	BRect					fVisibleRect;
	title_state				fCurrentState;
	BPopUpMenu*				fColumnPop;
	column_flags			fColumnFlags;
	bool					fEditMode;

	BColumn*				fSelectedColumn;
	BRect					fSelectedColumnRect;
	//! Where the press landed, relative to the pressed title's left-top.
	BPoint					fClickOffset;
	BPoint					fClickPoint;
	float					fLeftDragBoundary;
	float					fRightDragBoundary;
	BPoint					fCurrentDragPosition;
	bool					fTrackingRect;

	BBitmap*				fUpSortArrow;
	BBitmap*				fDownSortArrow;
	BCursor*				fResizeCursor;
	BCursor*				fMinResizeCursor;
	BCursor*				fMaxResizeCursor;
	BCursor*				fColumnMoveCursor;
	const BCursor*			fShownCursor;
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_TITLE_VIEW_H
