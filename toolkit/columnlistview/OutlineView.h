/*
 * OutlineView: the rows area of a column list view. It holds the rows
 * (the top-level container and, through it, every child list), the
 * selection, the focus row and the sort thread, draws the rows it shows
 * and takes the mouse over them.
 *
 * The model (adding, removing, expanding, selection and focus) is in
 * OutlineView.cpp, sorting in OutlineViewSorting.cpp, drawing in
 * OutlineViewDrawing.cpp and the mouse in OutlineViewInput.cpp.
 */
#ifndef _TOOLKIT_OUTLINE_VIEW_H
#define _TOOLKIT_OUTLINE_VIEW_H

#include <interface/ListView.h>
#include <interface/View.h>
#include <kernel/OS.h>
#include <orvane/SafeArray.h>
#include <toolkit/columnlistview/ColumnListTypes.h>
#include <toolkit/columnlistview/DisplayedRows.h>
#include <toolkit/columnlistview/Row.h>
#include <toolkit/columnlistview/RowContainer.h>

#include <atomic>
#include <vector>

class BLooper;
class BMessageRunner;

namespace Orv {
namespace Experimental {
namespace Interface {

class BColumn;
class BColumnListView;
class BField;

namespace Private {

//! What the mouse is doing in the rows area.
enum rows_state {
	ROWS_IDLE,
	ROWS_LATCH_PRESSED,
	ROWS_ROW_CLICKED,
	ROWS_DRAGGING
};

//! The message of the timer that tells a click from a drag.
static const uint32 kDragTimerMessage = 'drti';

class OutlineView : public BView {
public:
							OutlineView(BRect frame,
								std::vector<BColumn*>* columns,
								std::vector<BColumn*>* sortColumns,
								BColumnListView* master);
	//! Stops the sort thread and deletes every row.
	virtual					~OutlineView();

	virtual void			Draw(BRect updateRect);
	virtual void			FrameResized(float width, float height);
	virtual void			ScrollTo(BPoint where);
	using BView::ScrollTo;
	virtual void			MouseDown(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	virtual void			MouseUp(BPoint where);
	virtual void			MessageReceived(BMessage* message);
	virtual void			DetachedFromWindow();

	BRowContainer*			RowList();

	// The model
	void					AddRow(BRow* row, int32 index, BRow* parent);
	void					AddRows(
								Orv::Experimental::Support::BSafeArray<BRow*>&
									rows, int32 index, BRow* parent);
	void					RemoveRow(BRow* row);
	void					UpdateRow(BRow* row);
	void					Clear();
	int32					IndexOf(BRow* row) const;
	bool					FindParent(BRow* row, BRow** parent,
								bool* isVisible) const;
	//! Whether `row` is shown: every ancestor is expanded.
	bool					IsShown(const BRow* row) const;
	void					ExpandOrCollapse(BRow* row, bool expand);
	//! The sum of height + 1 over the shown rows.
	float					ItemsHeight() const;

	// Geometry
	/*! The shown row whose lines hold `y`, with its depth and top; null
		when none. */
	BRow*					FindRow(float y, int32* depth, float* top);
	//! The shown row's rectangle across the visible width.
	bool					FindRect(const BRow* row, BRect* rect);
	//! As FindRect(), for a row that reaches into the visible area only.
	bool					FindVisibleRect(BRow* row, BRect* rect);
	void					ScrollTo(const BRow* row);
	//! The part of the rows the view shows, in its own coordinates.
	BRect					VisibleRect() const;
	//! Redraws the row when it is shown.
	void					InvalidateRow(BRow* row);
	//! Redraws `column` in every row from `left` to the right edge.
	void					RedrawColumn(BColumn* column, float left,
								bool isFirstColumn);
	void					FixScrollBar(bool scrollToFit);
	//! The displayed rows, brought up to date.
	DisplayedRows&			Displayed();

	// Selection and focus
	BRow*					CurrentSelection(BRow* lastSelected) const;
	void					AddToSelection(BRow* row);
	void					Deselect(BRow* row);
	void					DeselectAll();
	void					SetSelectionMode(list_view_type type);
	list_view_type			SelectionMode() const;
	//! Selects every row from `from` to `to`, also in closed branches.
	void					SelectRange(BRow* from, BRow* to);
	BRow*					FocusRow() const;
	void					SetFocusRow(BRow* row, bool select);
	void					ChangeFocusRow(bool up, bool updateSelection,
								bool extend);
	void					MoveFocusToVisibleRect();
	void					ToggleFocusRowSelection(bool selectRange);
	void					ToggleFocusRowOpen();

	// Sorting
	//! Sorts every list on the sort thread.
	void					StartSorting();
	//! Stops a running sort and waits for its thread to end.
	void					StopSorting();
	int						CompareRows(BRow* row1, BRow* row2);
	/*! Sorts one list of siblings, keeping equal rows in order. With
		`fromSortThread` the window's lock is let go and taken again
		afterwards; false when it cannot be taken again. */
	bool					SortList(BRowContainer* list, bool isVisible,
								bool fromSortThread);
	//! Whether a sort started and has not finished or stopped yet.
	bool					IsSorting() const;

	void					SetEditMode(bool enabled);
	void					SetMouseTrackingEnabled(bool enabled);
	//! What the mouse is doing (for tests).
	rows_state				State() const;

private:
	friend class Orv::Experimental::Interface::BColumnListView;

	static	status_t		_SortThreadEntry(void* data);
			void			_DeepSort();

	//! Where `row` goes in `list` by the sort keys: after its equals.
			int32			_SortedIndex(BRowContainer* list, BRow* row);
			bool			_InsertRow(BRow* row, int32 index, BRow* parent);
			void			_Attach(BRow* row);
			void			_Detach(BRow* row);
	//! The sum of height + 1 over `row` and its shown descendants.
			float			_ShownHeight(BRow* row) const;
			bool			_IsInSubtree(const BRow* row,
								const BRow* root) const;
			void			_ForgetRow(BRow* row);
			void			_DeleteRows(BRowContainer* list);
			void			_LinkSelected(BRow* row);
			void			_UnlinkSelected(BRow* row);
			BRect			_FocusRect();
			void			_InvalidateFocus();
			void			_InvalidateFrom(float top);

	// The mouse
			BColumn*		_ColumnAt(float x, int32 depth, float* left,
								float* right) const;
			BRect			_LatchRect(int32 depth, float top,
								float height) const;
			void			_SetHover(BRow* row);
			void			_DragTimer();
	//! A plain press ended without a drag: only its row stays selected.
			void			_SettleClick();
			void			_ResetDragTimer();
	/*! The field under `where` for the mouse hooks: the row, and the
		column under the pointer (null outside every column) with the
		row's field there and the cell's rectangle. False without a row
		or when neither the row nor the column wants events. */
			bool			_FieldAt(BPoint where, BRow** row,
								BColumn** column, BField** field,
								BRect* fieldRect);
			void			_TrackField(BPoint where, uint32 buttons,
								const BMessage* dragMessage);
			void			_SendFieldMoved(BColumn* column, BRow* row,
								BField* field, BRect fieldRect,
								BPoint where, uint32 buttons, int32 transit,
								const BMessage* dragMessage);

	std::vector<BColumn*>*	fColumns;
	std::vector<BColumn*>*	fSortColumns;
	BColumnListView*		fMasterView;
	float					fItemsHeight;
	BRowContainer			fRows;
	DisplayedRows			fDisplayed;
	BRect					fVisibleRect;

	BRow*					fFocusRow;
	BRow*					fHoverRow;
	BRow					fSelectionListDummyHead;
	BRow*					fLastSelectedItem;
	BRow*					fFirstSelectedItem;
	list_view_type			fSelectionMode;

	thread_id				fSortThread;
	BLooper*				fSortWindow;
	std::atomic<bool>		fSortCancelled;
	std::atomic<bool>		fSortRunning;

	bool					fTrackMouse;
	bool					fEditMode;

	// The field the mouse pressed, or tracks while hovering
	BField*					fCurrentField;
	BRow*					fCurrentRow;
	BColumn*				fCurrentColumn;
	BRect					fFieldRect;
	bool					fMouseDown;
	int32					fCurrentTransit;

	int32					fClickCount;
	BRow*					fTargetRow;
	float					fTargetRowTop;
	BRect					fLatchRect;
	BRow*					fLastClickRow;
	BPoint					fLastClickPoint;
	BPoint					fClickPoint;
	BMessageRunner*			fDragTimer;
	bool					fDragRowWasSelected;
	//! Whether the pressed latch is drawn pressed (the pointer is on it).
	bool					fLatchHighlighted;
	rows_state				fCurrentState;
};

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_OUTLINE_VIEW_H
