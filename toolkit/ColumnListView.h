/*
 * BColumnListView: a list of rows in columns, with an outline dimension.
 * Rows carry one field per column and may carry child rows, shown or
 * hidden by a latch at their left. The user resizes, moves and hides
 * columns in the header, sorts by one or more of them, selects rows with
 * the mouse and the keyboard, opens latches, and drags rows out. The
 * column layout and sort keys can be saved to a message and restored.
 *
 * The view has four children, laid out at construction: the header
 * ("title_view") along the top, the rows area ("outline_view") under it,
 * and the vertical and horizontal scroll bars ("vertical_scroll_bar",
 * "horizontal_scroll_bar"). The rows area draws only the rows it shows;
 * finding the rows under a rectangle does not walk the list.
 *
 * The concrete column and field types are in <toolkit/ColumnTypes.h>;
 * BRow, BColumn and BField in <toolkit/columnlistview/...>. Sorting runs
 * on a thread of its own ("sort_thread") that holds the window's lock
 * while it sorts one list of siblings and lets the window run between
 * lists. Everything else is called with the window locked.
 */
#ifndef _TOOLKIT_COLUMN_LIST_VIEW_H
#define _TOOLKIT_COLUMN_LIST_VIEW_H

#include <app/Invoker.h>
#include <interface/ListView.h>
#include <interface/View.h>
#include <orvane/SafeArray.h>
#include <toolkit/columnlistview/Column.h>
#include <toolkit/columnlistview/ColumnListTypes.h>
#include <toolkit/columnlistview/Field.h>
#include <toolkit/columnlistview/Row.h>
#include <toolkit/columnlistview/RowContainer.h>

#include <vector>

class BScrollBar;

namespace Orv {
namespace Experimental {
namespace Interface {

namespace Private {
class OutlineView;
class TitleView;
}

class BColumnListView : public BView, public BInvoker {
public:
	/*! A column list view in `frame`. The border is drawn around the
		header, the rows and the scroll bars; without
		`showHorizontalScrollbar` the horizontal bar is hidden and the rows
		reach down to the bottom. The view always draws, gets frame events
		and redraws all of itself on resize, whatever `flags` says. */
							BColumnListView(BRect frame, const char* name,
								uint32 resizingMode, uint32 flags,
								border_style border = B_NO_BORDER,
								bool showHorizontalScrollbar = true);
	/*! Stops a running sort, deletes every row and the columns the view
		still holds. */
	virtual					~BColumnListView();

	// Hooks of this class
	/*! The user dragged rows starting at `point` (rows-area coordinates);
		`wasSelected` says whether the row under it was selected before
		the press. Return true when a drag was started; false here. */
	virtual bool			InitiateDrag(BPoint point, bool wasSelected);
	//! Something was dropped on the rows at `point`; nothing here.
	virtual void			MessageDropped(BMessage* message, BPoint point);
	//! Shows (`expand`) or hides the children of `row`.
	virtual void			ExpandOrCollapse(BRow* row, bool expand);
	//! A row was double-clicked or Enter pressed; invokes.
	virtual void			ItemInvoked();
	//! The invoker's message, sent by ItemInvoked().
	virtual void			SetInvocationMessage(BMessage* message);
	//! The selection changed by the user's hand; sends the selection message.
	virtual void			SelectionChanged();
	//! The message (taken over, may be null) SelectionChanged() sends.
	virtual void			SetSelectionMessage(BMessage* message);
	//! Draws the latch of `row` in `rect` of `view` as `state` says.
	virtual void			DrawLatch(BView* view, BRect rect,
								latch_state state, BRow* row);

	// Columns
	/*! Adds `column` (taken over) at the end, showing the rows' field
		`logicalFieldIndex`. A column already showing that field is
		removed (not deleted) first. Its width is clamped into its limits.
		A null column is a programming error. */
	void					AddColumn(BColumn* column,
								int32 logicalFieldIndex);
	//! Moves `column` to display `index` (the end for -1). No redraw.
	void					MoveColumn(BColumn* column, int32 index);
	/*! Takes `column` out; the caller owns it again. It is no longer a
		sort key. */
	void					RemoveColumn(BColumn* column);
	int32					CountColumns() const;
	//! The column at display `index`, or null.
	BColumn*				ColumnAt(int32 index) const;
	void					SetColumnVisible(BColumn* column, bool visible);
	void					SetColumnVisible(int32 index, bool visible);
	bool					IsColumnVisible(int32 index) const;
	//! What the header lets the user do (CLV_ALLOW_* bits).
	void					SetColumnFlags(column_flags flags);

	// Rows
	/*! Adds `row` (taken over) under `parent` (the top level for null):
		at its sorted place when sorting by keys, else at the end. */
	void					AddRow(BRow* row, BRow* parent = nullptr);
	/*! As AddRow(), at `index` among the parent's children when sorting
		by no key (the end for an index outside the list). */
	void					AddRow(BRow* row, int32 index, BRow* parent);
	/*! Adds every row of `list` as AddRow() would, the n-th at
		`index` + n; redraws once. */
	void					AddRowList(
								Orv::Experimental::Support::BSafeArray<BRow*>&
									list, int32 index, BRow* parent);
	/*! Takes `row` and its children out; the caller owns the row again
		(its children stay with it). A running sort is stopped first. */
	void					RemoveRow(BRow* row);
	/*! The row's fields changed: moves it to its sorted place or redraws
		it. The row must be in this view. */
	void					UpdateRow(BRow* row);
	//! Deletes every row.
	void					Clear();

	//! The children of `parent` (top-level rows for null).
	int32					CountRows(BRow* parent = nullptr) const;
	//! The child at `index` of `parent` (the top level for null), or null.
	BRow*					RowAt(int32 index, BRow* parent = nullptr) const;
	//! The shown row whose lines hold `point`.y (rows-area coordinates).
	BRow*					RowAt(BPoint point) const;
	//! The index of `row` among its siblings; -1 for null.
	int32					IndexOf(BRow* row) const;
	/*! The parent of `row` in `*parent` (null at the top level) and in
		`*isVisible` whether all its ancestors are expanded; returns
		whether there is a parent. Either pointer may be null. */
	bool					FindParent(BRow* row, BRow** parent,
								bool* isVisible) const;
	/*! The rectangle of a shown row across the visible width, in
		rows-area coordinates; `*rect` is left alone for a row not shown. */
	bool					GetRowRect(const BRow* row, BRect* rect) const;
	//! Scrolls the row's top to the top of the rows area.
	void					ScrollTo(const BRow* row);
	using BView::ScrollTo;

	// Focus and selection
	BRow*					FocusRow() const;
	//! Moves the focus to `row`, adding it to the selection with `select`.
	void					SetFocusRow(BRow* row, bool select = false);
	//! As SetFocusRow() with the top-level row at `index`.
	void					SetFocusRow(int32 index, bool select = false);
	//! B_SINGLE_SELECTION_LIST or B_MULTIPLE_SELECTION_LIST; deselects all.
	void					SetSelectionMode(list_view_type type);
	list_view_type			SelectionMode() const;
	//! Selects `row`; does not send the selection message.
	void					AddToSelection(BRow* row);
	void					Deselect(BRow* row);
	void					DeselectAll();
	/*! The selected rows, most recently selected first: null gives the
		first, a row the one after it; null at the end. */
	BRow*					CurrentSelection(BRow* lastSelected = nullptr)
								const;
	BMessage*				SelectionMessage();
	uint32					SelectionCommand() const;
	BMessage*				InvocationMessage() const;
	uint32					InvocationCommand() const;
	//! Invokes with `message`, or the invocation message when null.
	virtual status_t		Invoke(BMessage* message = nullptr);

	// Sorting
	//! Turns sorting by keys on or off; either way the keys are dropped.
	void					SetSortingEnabled(bool enabled);
	bool					SortingEnabled() const;
	/*! Makes `column` a sort key (the only one unless `add`) sorting in
		the direction given, and sorts. Ignored while sorting is off. */
	void					SetSortColumn(BColumn* column, bool add,
								bool ascending);
	//! Drops all sort keys; the rows keep their order.
	void					ClearSortColumns();

	// The status view, at the left of the horizontal scroll bar
	//! Puts `view` (taken over) beside the horizontal scroll bar.
	void					AddStatusView(BView* view);
	//! Takes the status view out and returns it; null when none.
	BView*					RemoveStatusView();

	// Fonts and colours
	//! Sets the font of both the rows and the titles.
	virtual void			SetFont(const BFont* font,
								uint32 mask = B_FONT_ALL);
	void					SetFont(clv_font_which which, const BFont* font,
								uint32 mask = B_FONT_ALL);
	void					GetFont(clv_font_which which, BFont* font) const;
	using BView::GetFont;
	/*! Sets an entry of the colour table (the index is clamped); from
		then on system colour changes leave the table alone. No redraw. */
	void					SetColor(clv_color_which which, rgb_color color);
	rgb_color				Color(clv_color_which which) const;
	//! The rows' background; redraws the rows.
	void					SetBackgroundColor(rgb_color color);
	rgb_color				BackgroundColor() const;
	void					SetSelectionColor(rgb_color color);
	rgb_color				SelectionColor() const;
	void					SetEditColor(rgb_color color);
	rgb_color				EditColor() const;
	virtual void			SetHighColor(rgb_color color);
	using BView::SetHighColor;

	//! The width of the latch strip, and of each level of indentation.
	void					SetLatchWidth(float width);
	float					LatchWidth() const;
	/*! Where text of `row` in `column` (the row's left without one) would
		start: its baseline point in rows-area coordinates. */
	BPoint					SuggestTextPosition(const BRow* row,
								const BColumn* column = nullptr) const;

	//! Hover highlighting and selecting by dragging over rows.
	void					SetMouseTrackingEnabled(bool enabled);
	/*! While on, only the rows' and columns' mouse hooks work: no
		selecting, focus, latches, drags, hovering or header actions. */
	void					SetEditMode(bool enabled);
	//! Redraws everything and fits the scroll bars.
	void					Refresh();

	/*! Writes the columns' order, widths and visibility and the sort keys
		into `archive` (emptied first). */
	void					SaveState(BMessage* archive);
	/*! Restores what SaveState() wrote. Columns are matched by their
		field numbers; ones the message does not name stay after those it
		names; sort keys naming no column are skipped. */
	void					LoadState(BMessage* archive);

	// Hooks of the platform view
	virtual void			MessageReceived(BMessage* message);
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	virtual void			WindowActivated(bool active);
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			MakeFocus(bool focus = true);
	virtual void			UISettingsChanged(const BMessage* changes,
								uint32 flags);

	//! The rows area (for tests and subclasses that convert points).
	BView*					ScrollView() const;
	//! The header.
	BView*					HeaderView() const;

private:
	friend class BColumn;
	friend class BRow;
	friend class Private::OutlineView;
	friend class Private::TitleView;

	//! The column showing `logicalIndex`, or null.
			BColumn*		_ColumnForField(int32 logicalIndex) const;
			void			_ValidateRow(const BRow* row) const;
			void			_ValidateField(const BField* field,
								int32 logicalIndex) const;
			void			_RemoveSortKey(BColumn* column);
			void			_ApplyUIColors(const BMessage* changes);
			void			_UpdateColors();
			void			_LayoutChildren(bool showHorizontalScrollbar);

	virtual void			_ReservedColumnListView1();
	virtual void			_ReservedColumnListView2();
	virtual void			_ReservedColumnListView3();
	virtual void			_ReservedColumnListView4();
	virtual void			_ReservedColumnListView5();
	virtual void			_ReservedColumnListView6();
	virtual void			_ReservedColumnListView7();
	virtual void			_ReservedColumnListView8();
	virtual void			_ReservedColumnListView9();
	virtual void			_ReservedColumnListView10();

	Private::TitleView*		fTitleView;
	Private::OutlineView*	fOutlineView;
	std::vector<BColumn*>	fColumns;
	std::vector<BColumn*>	fSortColumns;
	BScrollBar*				fHorizontalScrollBar;
	BScrollBar*				fVerticalScrollBar;
	BView*					fStatusView;
	BMessage*				fSelectionMessage;
	bool					fSortingEnabled;
	float					fLatchWidth;
	border_style			fBorderStyle;
	rgb_color				fColorList[kCLVColorCount];
	bool					fCustomColors;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_COLUMN_LIST_VIEW_H
