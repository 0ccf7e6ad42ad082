/*
 * Builds a multi-column list out of a header view, a row view and two scroll bars, plus an
 * optional status view at the bottom left. The column and sort-key vectors live here and are
 * handed by pointer to the header and row views, so changes made here are what both of them draw.
 * Most row, focus and selection calls pass to the row view, after checks that the row or parent
 * belongs to this list. The colour table follows system UI colours until SetColor is used. Enter
 * and ItemInvoked send the invocation message, and selection changes send the owned selection
 * message.
 */
#include <toolkit/ColumnListView.h>

#include <toolkit/columnlistview/ColumnListLayout.h>
#include <toolkit/columnlistview/OutlineView.h>
#include <toolkit/columnlistview/TitleView.h>

#include <app/Message.h>
#include <interface/ScrollBar.h>
#include <interface/Window.h>
#include <support/Debug.h>

#include <algorithm>
#include <cxxabi.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <typeinfo>

namespace Orv {
namespace Experimental {
namespace Interface {

using Orv::Experimental::Support::BSafeArray;
using Private::OutlineView;
using Private::TitleView;

namespace {

// Texts handed to debugger() when a column or row argument is NULL.
const char* const kNullColumn = "\n\n\tColumn must not be NULL\n\n";
const char* const kNullRow = "\n\n\tBRow must not be NULL\n\n";

//! The height of the header and of the horizontal scroll bar's strip.
const float kTitleHeight = 17;
// Width of the vertical bar and height of the horizontal bar. It is also the height the status
// view gets.
const float kScrollBarSize = 14;


//! The readable name of an object's class, for the field check's text.
BString
type_name(const std::type_info& type)
{
	int status = 0;
	// Falls back to the mangled name when demangling fails. free() of a null result does nothing.
	char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
	BString result(status == 0 && name != nullptr ? name : type.name());
	free(name);
	return result;
}


//! The colour the edit colour derives from the background.
rgb_color
edit_color_for(rgb_color background)
{
	// Light backgrounds (channel mean 128 or more) take one tint factor and dark ones the other.
	// White, with a mean of 255, takes 1.147.
	int mean = (background.red + background.green + background.blue) / 3;
	return tint_color(background, mean >= 128 ? 1.147f : 0.59f);
}

} // namespace


BColumnListView::BColumnListView(BRect frame, const char* name,
	uint32 resizingMode, uint32 flags, border_style border,
	bool showHorizontalScrollbar)
	:
	BView(frame, name, resizingMode,
		flags | B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fTitleView(nullptr),
	fOutlineView(nullptr),
	fHorizontalScrollBar(nullptr),
	fVerticalScrollBar(nullptr),
	fStatusView(nullptr),
	fSelectionMessage(nullptr),
	fSortingEnabled(false),
	fLatchWidth(15),
	fBorderStyle(border),
	fCustomColors(false)
{
	// The transparent view colour stops the system from erasing the view. Draw paints the border
	// and the scroll-bar corner itself.
	SetViewColor(B_TRANSPARENT_COLOR);
	// Colours are set before the children are made, so they exist before any child draws.
	_UpdateColors();
	_LayoutChildren(showHorizontalScrollbar);
}


BColumnListView::~BColumnListView()
{
	// The sort thread compares with the columns; it stops before they go.
	fOutlineView->StopSorting();
	// The rows are cleared before the columns are deleted. The columns belong to this view; the
	// child views go with the view itself.
	fOutlineView->Clear();
	for (BColumn* column : fColumns)
		delete column;
	fColumns.clear();
	fSortColumns.clear();
	delete fSelectionMessage;
}


void
BColumnListView::_UpdateColors()
{
	fColorList[CLV_BACKGROUND_COLOR] = ui_color(B_DOCUMENT_BACKGROUND_COLOR);
	fColorList[CLV_TEXT_COLOR] = ui_color(B_DOCUMENT_TEXT_COLOR);
	fColorList[CLV_SELECTION_COLOR]
		= ui_color(B_MENU_SELECTION_BACKGROUND_COLOR);
	fColorList[CLV_SELECTION_TEXT_COLOR]
		= ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR);
	fColorList[CLV_BORDER_COLOR] = ui_color(B_CONTROL_BORDER_COLOR);
	fColorList[CLV_SELECTION_COLOR_2]
		= ui_color(B_MENU_SELECTION_BACKGROUND_COLOR);
	fColorList[CLV_SHADOW_COLOR] = ui_color(B_SHADOW_COLOR);
	fColorList[CLV_HEADER_BACKGROUND_COLOR]
		= ui_color(B_PANEL_BACKGROUND_COLOR);
	fColorList[CLV_HEADER_TEXT_COLOR] = ui_color(B_PANEL_TEXT_COLOR);
	// The edit colour is derived from the background, not read from the system, and is derived
	// again whenever the background changes in _ApplyUIColors.
	fColorList[CLV_EDIT_COLOR]
		= edit_color_for(fColorList[CLV_BACKGROUND_COLOR]);
	fColorList[CLV_TEXT_COLOR_2] = fColorList[CLV_TEXT_COLOR];
}


void
BColumnListView::_LayoutChildren(bool showHorizontalScrollbar)
{
	BRect bounds = Bounds();
	// The fancy border keeps 3 pixels on each side and 2 more on the right and bottom for its
	// shadow and resize grip.
	if (fBorderStyle == B_FANCY_BORDER) {
		bounds.InsetBy(3, 3);
		bounds.right -= 2;
		bounds.bottom -= 2;
	}

	BRect titleRect(bounds.left, bounds.top, bounds.right,
		bounds.top + kTitleHeight);
	// Example without a border, bounds 0,0,199,99: the rows end at x 184 (199 - 14 - 1), and the
	// vertical bar spans 185 to 199 below the 17-pixel header.
	BRect outlineRect(bounds.left, bounds.top + kTitleHeight + 1,
		bounds.right - kScrollBarSize - 1, bounds.bottom);
	BRect verticalRect(bounds.right - kScrollBarSize,
		bounds.top + kTitleHeight, bounds.right, bounds.bottom);
	BRect horizontalRect(bounds.left, bounds.bottom - kScrollBarSize,
		bounds.right - kScrollBarSize, bounds.bottom);
	// Room for the horizontal bar is always taken out of the layout; the bar is only hidden when
	// it is not wanted.
	if (showHorizontalScrollbar) {
		outlineRect.bottom -= kScrollBarSize + 1;
		verticalRect.bottom -= kScrollBarSize;
	}

	float inset = fBorderStyle == B_PLAIN_BORDER ? 1
		: fBorderStyle == B_FANCY_BORDER ? 2 : 0;
	if (inset > 0) {
		titleRect.InsetBy(inset, 0);
		titleRect.top += inset;
		outlineRect.InsetBy(inset, 0);
		outlineRect.bottom -= inset;
		verticalRect.OffsetBy(-inset, 0);
		verticalRect.InsetBy(0, inset);
		horizontalRect.OffsetBy(0, -inset);
		horizontalRect.InsetBy(inset, 0);
	} else
		verticalRect.top += 1;

	// The row view must exist before the header view, which is given it. The vertical bar scrolls
	// the row view and the horizontal bar scrolls the header view.
	fOutlineView = new OutlineView(outlineRect, &fColumns, &fSortColumns,
		this);
	fTitleView = new TitleView(titleRect, fOutlineView, &fColumns,
		&fSortColumns, this, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	fVerticalScrollBar = new BScrollBar(verticalRect, "vertical_scroll_bar",
		fOutlineView, 0, outlineRect.Height(), B_VERTICAL);
	fVerticalScrollBar->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM);
	fHorizontalScrollBar = new BScrollBar(horizontalRect,
		"horizontal_scroll_bar", fTitleView, 0, titleRect.Width(),
		B_HORIZONTAL);
	fHorizontalScrollBar->SetResizingMode(
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);

	AddChild(fTitleView);
	AddChild(fOutlineView);
	AddChild(fVerticalScrollBar);
	AddChild(fHorizontalScrollBar);
	// The horizontal bar is hidden, not left out, so AddStatusView, Draw and KeyDown can always
	// use it.
	if (!showHorizontalScrollbar)
		fHorizontalScrollBar->Hide();
}


// #pragma mark - Hooks of this class


bool
BColumnListView::InitiateDrag(BPoint, bool)
{
	// Default hook: no drag starts.
	return false;
}


void
BColumnListView::MessageDropped(BMessage*, BPoint)
{
}


void
BColumnListView::ExpandOrCollapse(BRow* row, bool expand)
{
	fOutlineView->ExpandOrCollapse(row, expand);
}


void
BColumnListView::ItemInvoked()
{
	// A null message makes Invoke send the invocation message.
	Invoke(nullptr);
}


void
BColumnListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}


void
BColumnListView::SelectionChanged()
{
	if (fSelectionMessage != nullptr)
		Invoke(fSelectionMessage);
}


void
BColumnListView::SetSelectionMessage(BMessage* message)
{
	// The view owns the selection message. Setting the same pointer again returns early so the
	// message is not deleted while still in use.
	if (message == fSelectionMessage)
		return;
	delete fSelectionMessage;
	fSelectionMessage = message;
}


void
BColumnListView::DrawLatch(BView* view, BRect rect, latch_state state,
	BRow*)
{
	if (view == nullptr)
		return;
	// The latch square is first filled with the background, so CLV_NO_LATCH only erases. Any other
	// state draws a box with a horizontal bar. A state other than open adds the vertical bar,
	// which makes a plus, and pressed inverts the square.
	BRect square = Private::latch_square(rect);
	rgb_color previous = view->HighColor();
	view->SetHighColor(fColorList[CLV_BACKGROUND_COLOR]);
	view->FillRect(square);
	if (state != CLV_NO_LATCH) {
		float middleY = floorf((square.top + square.bottom) / 2);
		float middleX = floorf((square.left + square.right) / 2);
		view->SetHighColor(0, 0, 0);
		view->StrokeRect(square);
		view->StrokeLine(BPoint(square.left + 2, middleY),
			BPoint(square.right - 2, middleY));
		if (state != CLV_OPEN_LATCH)
			view->StrokeLine(BPoint(middleX, square.top + 2),
				BPoint(middleX, square.bottom - 2));
		if (state == CLV_PRESSED_LATCH)
			view->InvertRect(square);
	}
	// The caller's high colour is put back, since the view passed in may be another view's.
	view->SetHighColor(previous);
}


// #pragma mark - Columns


void
BColumnListView::AddColumn(BColumn* column, int32 logicalFieldIndex)
{
	if (column == nullptr) {
		debugger(kNullColumn);
		return;
	}
	// Adding a column that is already in the list does nothing.
	if (std::find(fColumns.begin(), fColumns.end(), column)
			!= fColumns.end())
		return;

	column->fList = this;
	column->fFieldID = logicalFieldIndex;
	// One column per field: the one that showed it before makes room.
	std::vector<BColumn*> previous;
	for (BColumn* other : fColumns) {
		if (other->fFieldID == logicalFieldIndex)
			previous.push_back(other);
	}
	for (BColumn* other : previous)
		RemoveColumn(other);

	// The width is clamped to the column's range. With min 10 and max 100, a width of 150 becomes
	// 100. If min exceeds max, min wins.
	column->fWidth = std::max(column->fMinWidth,
		std::min(column->fWidth, column->fMaxWidth));
	fColumns.push_back(column);
	fTitleView->ColumnAdded(column);
}


void
BColumnListView::MoveColumn(BColumn* column, int32 index)
{
	if (column == nullptr) {
		debugger(kNullColumn);
		return;
	}
	auto found = std::find(fColumns.begin(), fColumns.end(), column);
	if (found == fColumns.end())
		return;
	fColumns.erase(found);
	// An index past the end (counted after the column was taken out) or a negative index appends.
	// With three columns, index 5 puts the column last.
	if (index < 0 || index > (int32)fColumns.size())
		fColumns.push_back(column);
	else
		fColumns.insert(fColumns.begin() + index, column);
}


void
BColumnListView::RemoveColumn(BColumn* column)
{
	auto found = std::find(fColumns.begin(), fColumns.end(), column);
	if (column == nullptr || found == fColumns.end())
		return;
	// The column is hidden before it is erased, so the header still finds it while it hides it.
	SetColumnVisible(column, false);
	fColumns.erase(std::find(fColumns.begin(), fColumns.end(), column));
	// A column handed back sorts nothing and is pressed by nobody.
	_RemoveSortKey(column);
	fTitleView->ColumnRemoved(column);
	fTitleView->RecountColumnsWidth();
	// The row view's mouse tracking refers to the column, so that state is dropped with it. The
	// caller owns the column again afterwards; it is not deleted.
	if (fOutlineView->fCurrentColumn == column) {
		fOutlineView->fCurrentColumn = nullptr;
		fOutlineView->fCurrentField = nullptr;
		fOutlineView->fCurrentRow = nullptr;
		fOutlineView->fMouseDown = false;
	}
	column->fList = nullptr;
}


void
BColumnListView::_RemoveSortKey(BColumn* column)
{
	auto key = std::find(fSortColumns.begin(), fSortColumns.end(), column);
	if (key == fSortColumns.end())
		return;
	fSortColumns.erase(key);
	// The header is repainted so its sort marks match the remaining keys.
	fTitleView->Invalidate();
}


int32
BColumnListView::CountColumns() const
{
	return (int32)fColumns.size();
}


BColumn*
BColumnListView::ColumnAt(int32 index) const
{
	if (index < 0 || index >= (int32)fColumns.size())
		return nullptr;
	return fColumns[index];
}


void
BColumnListView::SetColumnVisible(BColumn* column, bool visible)
{
	fTitleView->SetColumnVisible(column, visible);
}


void
BColumnListView::SetColumnVisible(int32 index, bool visible)
{
	SetColumnVisible(ColumnAt(index), visible);
}


bool
BColumnListView::IsColumnVisible(int32 index) const
{
	BColumn* column = ColumnAt(index);
	return column != nullptr && column->IsVisible();
}


void
BColumnListView::SetColumnFlags(column_flags flags)
{
	fTitleView->SetColumnFlags(flags);
}


BColumn*
BColumnListView::_ColumnForField(int32 logicalIndex) const
{
	// Returns the first match. AddColumn keeps at most one column per field.
	for (BColumn* column : fColumns) {
		if (column->fFieldID == logicalIndex)
			return column;
	}
	return nullptr;
}


void
BColumnListView::_ValidateField(const BField* field, int32 logicalIndex) const
{
	BColumn* column = _ColumnForField(logicalIndex);
	if (column == nullptr) {
		printf("\n\n\tThe parent BColumnListView does not have \n\ta BColumn"
			" at the logical field index %d.\n\n", (int)logicalIndex);
		return;
	}
	// The debugger text names the dynamic types of both the column and the field.
	if (!column->AcceptsField(field)) {
		BString text("\n\n\tThe BColumn of type ");
		text << type_name(typeid(*column)) << "\n\tat logical field index "
			<< logicalIndex << "\n\tdoes not support the field type "
			<< type_name(typeid(*field)) << ".\n\n";
		debugger(text.String());
	}
}


// #pragma mark - Rows


void
BColumnListView::AddRow(BRow* row, BRow* parent)
{
	AddRow(row, -1, parent);
}


void
BColumnListView::AddRow(BRow* row, int32 index, BRow* parent)
{
	if (row == nullptr) {
		debugger(
			"BColumnListView::AddRow() : You may not pass NULL as first "
			"parameter!");
		return;
	}
	// A row lives in one list at a time, under a parent of this view.
	if (row->fList != nullptr) {
		debugger("\n\n\tBRow is already in a BColumnListView\n\n");
		return;
	}
	if (parent != nullptr && parent->fList != this) {
		debugger("\n\n\tThe parent BRow must be in this BColumnListView\n\n");
		return;
	}
	fOutlineView->AddRow(row, index, parent);
}


void
BColumnListView::AddRowList(BSafeArray<BRow*>& list, int32 index,
	BRow* parent)
{
	if (parent != nullptr && parent->fList != this) {
		debugger("\n\n\tThe parent BRow must be in this BColumnListView\n\n");
		return;
	}
	// Every row is checked before any is added, so a bad row adds none of them. Null entries pass
	// this check.
	for (uint32 i = 0; i < list.CountItems(); i++) {
		BRow* row = list.ItemAt(i);
		if (row != nullptr && row->fList != nullptr) {
			debugger("\n\n\tBRow is already in a BColumnListView\n\n");
			return;
		}
	}
	fOutlineView->AddRows(list, index, parent);
}


void
BColumnListView::RemoveRow(BRow* row)
{
	fOutlineView->RemoveRow(row);
}


void
BColumnListView::UpdateRow(BRow* row)
{
	if (row == nullptr) {
		debugger(kNullRow);
		return;
	}
	// Only rows attached to this list can be updated.
	if (row->fList != this) {
		debugger("\n\n\tBRow must be attached before it can be updated\n\n");
		return;
	}
	fOutlineView->UpdateRow(row);
}


void
BColumnListView::Clear()
{
	fOutlineView->Clear();
}


int32
BColumnListView::CountRows(BRow* parent) const
{
	// A null parent means the top-level rows. A row with no child list has 0 children.
	if (parent == nullptr)
		return fOutlineView->fRows.CountItems();
	return parent->fChildList != nullptr
		? parent->fChildList->CountItems() : 0;
}


BRow*
BColumnListView::RowAt(int32 index, BRow* parent) const
{
	if (parent == nullptr)
		return fOutlineView->fRows.ItemAt(index);
	return parent->fChildList != nullptr
		? parent->fChildList->ItemAt(index) : nullptr;
}


BRow*
BColumnListView::RowAt(BPoint point) const
{
	// Looks up the row by its y only; x does not matter.
	return fOutlineView->FindRow(point.y, nullptr, nullptr);
}


int32
BColumnListView::IndexOf(BRow* row) const
{
	return fOutlineView->IndexOf(row);
}


bool
BColumnListView::FindParent(BRow* row, BRow** parent, bool* isVisible) const
{
	return fOutlineView->FindParent(row, parent, isVisible);
}


bool
BColumnListView::GetRowRect(const BRow* row, BRect* rect) const
{
	// A null rect gives false without asking the row view.
	if (rect == nullptr)
		return false;
	return fOutlineView->FindRect(row, rect);
}


void
BColumnListView::ScrollTo(const BRow* row)
{
	fOutlineView->ScrollTo(row);
}


// #pragma mark - Focus and selection


BRow*
BColumnListView::FocusRow() const
{
	return fOutlineView->FocusRow();
}


void
BColumnListView::SetFocusRow(BRow* row, bool select)
{
	fOutlineView->SetFocusRow(row, select);
}


void
BColumnListView::SetFocusRow(int32 index, bool select)
{
	SetFocusRow(RowAt(index), select);
}


void
BColumnListView::SetSelectionMode(list_view_type type)
{
	fOutlineView->SetSelectionMode(type);
}


list_view_type
BColumnListView::SelectionMode() const
{
	return fOutlineView->SelectionMode();
}


void
BColumnListView::AddToSelection(BRow* row)
{
	// Rows that belong to another list, or to none, are ignored silently.
	if (row != nullptr && row->fList == this)
		fOutlineView->AddToSelection(row);
}


void
BColumnListView::Deselect(BRow* row)
{
	fOutlineView->Deselect(row);
}


void
BColumnListView::DeselectAll()
{
	fOutlineView->DeselectAll();
}


BRow*
BColumnListView::CurrentSelection(BRow* lastSelected) const
{
	return fOutlineView->CurrentSelection(lastSelected);
}


BMessage*
BColumnListView::SelectionMessage()
{
	return fSelectionMessage;
}


uint32
BColumnListView::SelectionCommand() const
{
	// Gives 0 when no selection message is set.
	return fSelectionMessage != nullptr ? fSelectionMessage->what : 0;
}


BMessage*
BColumnListView::InvocationMessage() const
{
	return Message();
}


uint32
BColumnListView::InvocationCommand() const
{
	return Command();
}


status_t
BColumnListView::Invoke(BMessage* message)
{
	// A null message means the invocation message, so Enter and ItemInvoked send it.
	if (message == nullptr)
		message = Message();
	return BInvoker::Invoke(message);
}


// #pragma mark - Sorting


void
BColumnListView::SetSortingEnabled(bool enabled)
{
	fSortingEnabled = enabled;
	// Turning sorting on or off drops all sort keys either way.
	fSortColumns.clear();
	fTitleView->Invalidate();
}


bool
BColumnListView::SortingEnabled() const
{
	return fSortingEnabled;
}


void
BColumnListView::SetSortColumn(BColumn* column, bool add, bool ascending)
{
	// Ignored while sorting is off, or for a column that is not in this list. Without add, the new
	// column replaces all keys. A column that is already a key is not added twice, but its
	// direction still changes. Sorting restarts each time.
	if (!fSortingEnabled || column == nullptr || column->fList != this)
		return;
	if (!add)
		fSortColumns.clear();
	if (std::find(fSortColumns.begin(), fSortColumns.end(), column)
			== fSortColumns.end())
		fSortColumns.push_back(column);
	column->fSortAscending = ascending;
	fTitleView->Invalidate();
	fOutlineView->StartSorting();
}


void
BColumnListView::ClearSortColumns()
{
	// The keys are dropped but the rows are not sorted again.
	fSortColumns.clear();
	fTitleView->Invalidate();
}


// #pragma mark - Status view


void
BColumnListView::AddStatusView(BView* view)
{
	if (view == nullptr || view == fStatusView)
		return;
	// One status view at a time: a new one replaces the old, which the
	// view had taken over.
	if (fStatusView != nullptr)
		delete RemoveStatusView();

	BRect bounds = Bounds();
	// The status view is at most half the list's width. In a list 299 wide, a 200-wide view gets
	// 149.5. The horizontal bar gives up that width plus one pixel.
	float width = std::min(view->Bounds().Width(), bounds.Width() / 2);

	BWindow* window = Window();
	// The window transaction groups the moves and resizes so they land together.
	if (window != nullptr)
		window->BeginViewTransaction();
	fHorizontalScrollBar->ResizeBy(-(width + 1), 0);
	fHorizontalScrollBar->MoveBy(width + 1, 0);
	AddChild(view);
	view->SetResizingMode(B_FOLLOW_LEFT | B_FOLLOW_BOTTOM);
	view->ResizeTo(width, kScrollBarSize);
	view->MoveTo(bounds.left, bounds.bottom - kScrollBarSize);
	// The status view is nudged off the border by the same inset the border style uses in
	// _LayoutChildren.
	if (fBorderStyle == B_PLAIN_BORDER)
		view->MoveBy(1, -1);
	else if (fBorderStyle == B_FANCY_BORDER)
		view->MoveBy(2, -2);
	if (window != nullptr)
		window->EndViewTransaction();
	fStatusView = view;
}


BView*
BColumnListView::RemoveStatusView()
{
	if (fStatusView == nullptr)
		return nullptr;
	BView* view = fStatusView;
	// The horizontal bar gets back the status view's current width. This matches what
	// AddStatusView took only if the view kept its width. The caller owns the returned view.
	float width = view->Bounds().Width();
	BWindow* window = Window();
	if (window != nullptr)
		window->BeginViewTransaction();
	RemoveChild(view);
	fHorizontalScrollBar->MoveBy(-(width + 1), 0);
	fHorizontalScrollBar->ResizeBy(width + 1, 0);
	if (window != nullptr)
		window->EndViewTransaction();
	fStatusView = nullptr;
	return view;
}


// #pragma mark - Fonts and colours


void
BColumnListView::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	fTitleView->SetFont(font, mask);
	fOutlineView->SetFont(font, mask);
}


void
BColumnListView::SetFont(clv_font_which which, const BFont* font, uint32 mask)
{
	switch (which) {
		case CLV_FONT_ROWS:
			fOutlineView->SetFont(font, mask);
			fOutlineView->Invalidate();
			break;
		case CLV_FONT_TITLES:
			fTitleView->SetFont(font, mask);
			fTitleView->Invalidate();
			break;
		default:
			// Any value other than rows or titles stops in the debugger.
			debugger("\n\n\tInvlaid clv_font_which value\n\n");
			break;
	}
}


void
BColumnListView::GetFont(clv_font_which which, BFont* font) const
{
	switch (which) {
		case CLV_FONT_ROWS:
			fOutlineView->GetFont(font);
			break;
		case CLV_FONT_TITLES:
			fTitleView->GetFont(font);
			break;
		default:
			debugger("\n\n\tInvlaid clv_font_which value\n\n");
			break;
	}
}


void
BColumnListView::SetColor(clv_color_which which, rgb_color color)
{
	// Out-of-range values are clamped into the table: a negative one uses entry 0 and a too-large
	// one uses the last entry.
	int32 index = std::max<int32>(0, std::min<int32>(which,
		kCLVColorCount - 1));
	fColorList[index] = color;
	// From now on UISettingsChanged leaves the colours alone. The setters below do not set this
	// flag.
	fCustomColors = true;
}


rgb_color
BColumnListView::Color(clv_color_which which) const
{
	int32 index = std::max<int32>(0, std::min<int32>(which,
		kCLVColorCount - 1));
	return fColorList[index];
}


void
BColumnListView::SetBackgroundColor(rgb_color color)
{
	fColorList[CLV_BACKGROUND_COLOR] = color;
	fOutlineView->Invalidate();
}


rgb_color
BColumnListView::BackgroundColor() const
{
	return fColorList[CLV_BACKGROUND_COLOR];
}


void
BColumnListView::SetSelectionColor(rgb_color color)
{
	fColorList[CLV_SELECTION_COLOR] = color;
}


rgb_color
BColumnListView::SelectionColor() const
{
	return fColorList[CLV_SELECTION_COLOR];
}


void
BColumnListView::SetEditColor(rgb_color color)
{
	fColorList[CLV_EDIT_COLOR] = color;
}


rgb_color
BColumnListView::EditColor() const
{
	return fColorList[CLV_EDIT_COLOR];
}


void
BColumnListView::SetHighColor(rgb_color color)
{
	BView::SetHighColor(color);
}


void
BColumnListView::SetLatchWidth(float width)
{
	fLatchWidth = width;
	// Refresh repaints everything, since rows indent by the latch width.
	Refresh();
}


float
BColumnListView::LatchWidth() const
{
	return fLatchWidth;
}


BPoint
BColumnListView::SuggestTextPosition(const BRow* row,
	const BColumn* column) const
{
	BRect rect;
	// Gives (0, 0) when the row has no rectangle in the row view.
	if (!fOutlineView->FindRect(row, &rect))
		return BPoint();
	float x = rect.left;
	if (column != nullptr) {
		// The row's depth counts its ancestors; column_span uses it with the latch width to find
		// the column's left edge.
		int32 depth = 0;
		for (const BRow* parent = row->fParent; parent != nullptr;
				parent = parent->fParent)
			depth++;
		float left, right;
		if (Private::column_span(fColumns, fLatchWidth, column, depth, &left,
				&right))
			x = left;
	}
	font_height height;
	fOutlineView->GetFontHeight(&height);
	// Centres the font in the row. With a row top of 0, a height of 19, ascent 12 and descent 3, y
	// = floor(0 + 12 + (20 - 15) / 2) = 14. The 8 is left padding.
	float y = floorf(rect.top + height.ascent
		+ (rect.Height() + 1 - (height.ascent + height.descent)) / 2);
	return BPoint(x + 8, y);
}


void
BColumnListView::SetMouseTrackingEnabled(bool enabled)
{
	fOutlineView->SetMouseTrackingEnabled(enabled);
}


void
BColumnListView::SetEditMode(bool enabled)
{
	fOutlineView->SetEditMode(enabled);
	fTitleView->SetEditMode(enabled);
}


void
BColumnListView::Refresh()
{
	// Nothing happens if the looper cannot be locked. UpdateIfNeeded redraws at once rather than
	// waiting for the next update.
	if (!LockLooper())
		return;
	Invalidate();
	fTitleView->Invalidate();
	fOutlineView->Invalidate();
	fOutlineView->FixScrollBar(true);
	if (Window() != nullptr)
		Window()->UpdateIfNeeded();
	UnlockLooper();
}


BView*
BColumnListView::ScrollView() const
{
	return fOutlineView;
}


BView*
BColumnListView::HeaderView() const
{
	return fTitleView;
}


// #pragma mark - Hooks of the platform view


void
BColumnListView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		bool handled;
		// A wheel message goes to the row view once and is marked first. If it comes back up
		// already marked, it falls through to BView instead of being handled again.
		if (message->FindBool("be:clvhandled", &handled) != B_OK) {
			message->AddBool("be:clvhandled", true);
			fOutlineView->MessageReceived(message);
			return;
		}
	}
	BView::MessageReceived(message);
}


void
BColumnListView::AttachedToWindow()
{
	// With no target set, the window becomes the target.
	if (!Messenger().IsValid())
		SetTarget(Window());
	fOutlineView->FixScrollBar(true);
	fTitleView->FixScrollBar(true);
	// Sort keys set before attaching take effect here.
	if (fSortingEnabled)
		fOutlineView->StartSorting();
	BView::AttachedToWindow();
}


void
BColumnListView::Draw(BRect)
{
	BRect bounds = Bounds();
	// The border shows focus only while this view has focus in the active window.
	bool active = IsFocus() && Window() != nullptr && Window()->IsActive();
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	rgb_color border = ui_color(B_CONTROL_BORDER_COLOR);

	if (fBorderStyle == B_PLAIN_BORDER) {
		SetHighColor(active ? ui_color(B_KEYBOARD_NAVIGATION_COLOR) : border);
		StrokeRect(bounds);
	} else if (fBorderStyle == B_FANCY_BORDER) {
		SetHighColor(panel);
		FillRect(bounds);
		BRect round = bounds;
		// The rounded frame leaves 2 pixels at the right and bottom, the room _LayoutChildren kept
		// there.
		round.right -= 2;
		round.bottom -= 2;
		SetHighColor(active ? ui_color(B_CONTROL_HIGHLIGHT_COLOR) : border);
		StrokeRoundRect(round, 3, 3);

		// A frame around the header, the rows and the scroll bars.
		BRect frame = fTitleView->Frame() | fOutlineView->Frame()
			| fVerticalScrollBar->Frame();
		if (!fHorizontalScrollBar->IsHidden())
			frame = frame | fHorizontalScrollBar->Frame();
		if (fStatusView != nullptr)
			frame = frame | fStatusView->Frame();
		// This draws a one-pixel line just outside the union of the children.
		frame.InsetBy(-1, -1);
		SetHighColor(border);
		StrokeRect(frame);

		// The resize grip: short diagonal lines in the corner.
		rgb_color dark = blend_color(panel, rgb_color{0, 0, 0, 255}, 79);
		rgb_color light = blend_color(panel, rgb_color{0, 0, 0, 255}, 39);
		// The grip has nine diagonals, 2 to 10 pixels in from the corner. Every third one (i = 2,
		// 5, 8) is lighter.
		BeginLineArray(9);
		for (int32 i = 0; i < 9; i++) {
			float offset = 2 + i;
			rgb_color color = i % 3 == 2 ? light : dark;
			AddLine(BPoint(bounds.right - offset, bounds.bottom),
				BPoint(bounds.right, bounds.bottom - offset), color);
		}
		EndLineArray();
	}

	// The square where the two scroll bars meet.
	if (!fHorizontalScrollBar->IsHidden()) {
		BRect vertical = fVerticalScrollBar->Frame();
		BRect horizontal = fHorizontalScrollBar->Frame();
		BRect corner(vertical.left, horizontal.top, vertical.right,
			horizontal.bottom);
		SetHighColor(panel);
		FillRect(corner);
	}
}


void
BColumnListView::WindowActivated(bool active)
{
	// Repaints so the border follows the change of focus and window activation.
	Invalidate();
	BView::WindowActivated(active);
}


void
BColumnListView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	Invalidate();
}


void
BColumnListView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes <= 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	uint32 modifierKeys = modifiers();
	int32 value;
	// The modifiers recorded in the key message take priority over the live ones, which may have
	// changed since the key went down.
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr
		&& Window()->CurrentMessage()->FindInt32("modifiers", &value) == B_OK)
		modifierKeys = (uint32)value;
	bool shift = (modifierKeys & B_SHIFT_KEY) != 0;

	switch (bytes[0]) {
		case B_RETURN:
			Invoke(nullptr);
			break;
		case B_PAGE_UP:
		case B_PAGE_DOWN:
		{
			float smallStep, largeStep, minimum, maximum;
			fVerticalScrollBar->GetSteps(&smallStep, &largeStep);
			fVerticalScrollBar->GetRange(&minimum, &maximum);
			// Page keys scroll by the large step, clamped to the bar's range. With Option held,
			// focus also moves into the visible rows.
			float step = bytes[0] == B_PAGE_UP ? -largeStep : largeStep;
			fVerticalScrollBar->SetValue(std::max(minimum,
				std::min(maximum, fVerticalScrollBar->Value() + step)));
			if ((modifierKeys & B_OPTION_KEY) != 0)
				fOutlineView->MoveFocusToVisibleRect();
			break;
		}
		case B_LEFT_ARROW:
		case B_RIGHT_ARROW:
		{
			float smallStep, largeStep, minimum, maximum;
			fHorizontalScrollBar->GetSteps(&smallStep, &largeStep);
			fHorizontalScrollBar->GetRange(&minimum, &maximum);
			float step = bytes[0] == B_LEFT_ARROW ? -smallStep : smallStep;
			fHorizontalScrollBar->SetValue(std::max(minimum,
				std::min(maximum, fHorizontalScrollBar->Value() + step)));
			break;
		}
		case B_UP_ARROW:
		case B_DOWN_ARROW:
			// The second argument is true when Control is not held.
			fOutlineView->ChangeFocusRow(bytes[0] == B_UP_ARROW,
				(modifierKeys & B_CONTROL_KEY) == 0, shift);
			break;
		case B_SPACE:
			fOutlineView->ToggleFocusRowSelection(shift);
			break;
		case '+':
			fOutlineView->ToggleFocusRowOpen();
			break;
		default:
			BView::KeyDown(bytes, numBytes);
			break;
	}
}


void
BColumnListView::UISettingsChanged(const BMessage* changes, uint32 flags)
{
	BView::UISettingsChanged(changes, flags);
	// Colours set with SetColor are kept; without a change message there is nothing to apply.
	if (fCustomColors || changes == nullptr)
		return;
	_ApplyUIColors(changes);
	Refresh();
}


void
BColumnListView::_ApplyUIColors(const BMessage* changes)
{
	auto find = [changes](const char* key, rgb_color* color) {
		return changes->FindColor(key, color) == B_OK;
	};

	rgb_color color;
	// Only keys present in the message change a colour. A new background also derives a new edit
	// colour, and the paired text and selection entries are kept equal.
	if (find(B_UI_DOCUMENT_BACKGROUND_COLOR, &color)) {
		fColorList[CLV_BACKGROUND_COLOR] = color;
		fColorList[CLV_EDIT_COLOR] = edit_color_for(color);
	}
	if (find(B_UI_DOCUMENT_TEXT_COLOR, &color)) {
		fColorList[CLV_TEXT_COLOR] = color;
		fColorList[CLV_TEXT_COLOR_2] = color;
	}
	if (find(B_UI_MENU_SELECTED_BACKGROUND_COLOR, &color)) {
		fColorList[CLV_SELECTION_COLOR] = color;
		fColorList[CLV_SELECTION_COLOR_2] = color;
	}
	if (find(B_UI_MENU_SELECTED_ITEM_TEXT_COLOR, &color))
		fColorList[CLV_SELECTION_TEXT_COLOR] = color;
	if (find(B_UI_CONTROL_BORDER_COLOR, &color))
		fColorList[CLV_BORDER_COLOR] = color;
	if (find(B_UI_SHADOW_COLOR, &color))
		fColorList[CLV_SHADOW_COLOR] = color;
	if (find(B_UI_PANEL_BACKGROUND_COLOR, &color))
		fColorList[CLV_HEADER_BACKGROUND_COLOR] = color;
	if (find(B_UI_PANEL_TEXT_COLOR, &color))
		fColorList[CLV_HEADER_TEXT_COLOR] = ui_color(B_PANEL_TEXT_COLOR);
}


void BColumnListView::_ReservedColumnListView1() {}
void BColumnListView::_ReservedColumnListView2() {}
void BColumnListView::_ReservedColumnListView3() {}
void BColumnListView::_ReservedColumnListView4() {}
void BColumnListView::_ReservedColumnListView5() {}
void BColumnListView::_ReservedColumnListView6() {}
void BColumnListView::_ReservedColumnListView7() {}
void BColumnListView::_ReservedColumnListView8() {}
void BColumnListView::_ReservedColumnListView9() {}
void BColumnListView::_ReservedColumnListView10() {}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
