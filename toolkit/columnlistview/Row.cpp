/*
 * Holds one row of a column list view: its fields by logical index, its height, its expanded state
 * and child list, its selection links and the list view it belongs to. The row owns its fields and
 * its children, and deleting it deletes them in turn. DrawBackground paints selection, focus and
 * stripes, and leaves the high and low colours set for the fields drawn over it. SetField
 * validates the field and redraws the row only once the row is in a list.
 */
#include <toolkit/columnlistview/Row.h>

#include <toolkit/ColumnListView.h>
#include <toolkit/columnlistview/OutlineView.h>

#include <support/Debug.h>

namespace Orv {
namespace Experimental {
namespace Interface {

namespace {

//! The view's colour, or the named colour it starts from outside a view.
rgb_color
row_color(const BColumnListView* list, clv_color_which which)
{
	if (list != nullptr)
		return list->Color(which);
	// Without a list, the text, selection, selected text and border colours map to system colours,
	// and any other colour maps to the document background.
	switch (which) {
		case CLV_TEXT_COLOR:
			return ui_color(B_DOCUMENT_TEXT_COLOR);
		case CLV_SELECTION_COLOR:
			return ui_color(B_MENU_SELECTION_BACKGROUND_COLOR);
		case CLV_SELECTION_TEXT_COLOR:
			return ui_color(B_MENU_SELECTED_ITEM_TEXT_COLOR);
		case CLV_BORDER_COLOR:
			return ui_color(B_CONTROL_BORDER_COLOR);
		default:
			return ui_color(B_DOCUMENT_BACKGROUND_COLOR);
	}
}

} // namespace


BRow::BRow(float height)
	:
	fChildList(nullptr),
	fIsExpanded(false),
	fHeight(height),
	fNextSelected(nullptr),
	fPrevSelected(nullptr),
	fParent(nullptr),
	fList(nullptr),
	fWantsEvents(false),
	fBlock(nullptr),
	fDisplayIndex(-1)
{
}


BRow::~BRow()
{
	for (BField* field : fFields)
		delete field;
	if (fChildList != nullptr) {
		// The child list is detached and emptied before it is deleted, and each child is deleted
		// only after that; each child's destructor removes its own children in the same way.
		BRowContainer* children = fChildList;
		fChildList = nullptr;
		std::vector<BRow*> rows;
		children->GetRows(rows);
		children->MakeEmpty();
		delete children;
		for (BRow* row : rows)
			delete row;
	}
}


bool
BRow::HasLatch() const
{
	return fChildList != nullptr;
}


void
BRow::DrawBackground(BRect rect, BView* view, bool isSelected, bool isFocus,
	int32 line)
{
	if (view == nullptr)
		return;
	if (isSelected) {
		// A focused selected row is outlined on all four sides and then inset by one pixel, so the
		// fill does not cover the outline.
		if (isFocus) {
			view->SetHighColor(row_color(fList, CLV_SELECTION_TEXT_COLOR));
			view->StrokeRect(rect);
			rect.InsetBy(1, 1);
		} else {
			// Three sides, so that consecutive selected rows read as one
			// block with a border around it.
			view->SetHighColor(row_color(fList, CLV_BORDER_COLOR));
			// The bottom line is drawn one pixel below the row, in the gap before the next row.
			rect.bottom += 1;
			view->StrokeLine(rect.LeftTop(), rect.LeftBottom());
			view->StrokeLine(rect.LeftBottom(), rect.RightBottom());
			view->StrokeLine(rect.RightTop(), rect.RightBottom());
			rect.bottom -= 1;
		}
		view->SetHighColor(row_color(fList, CLV_SELECTION_COLOR));
		view->FillRect(rect);
		view->SetHighColor(row_color(fList, CLV_SELECTION_TEXT_COLOR));
		view->SetLowColor(row_color(fList, CLV_SELECTION_COLOR));
		return;
	}

	if (isFocus) {
		view->SetHighColor(row_color(fList, CLV_BORDER_COLOR));
		view->StrokeRect(rect);
		rect.InsetBy(1, 1);
	}
	rgb_color background = row_color(fList, CLV_BACKGROUND_COLOR);
	// Odd lines are tinted by the background's mean, found by integer division. A light background
	// such as (216, 216, 216) has a mean of 216 and is darkened slightly with 1.08. A dark one
	// such as (40, 40, 40) is lightened with 0.4.
	if (line % 2 != 0) {
		int mean = (background.red + background.green + background.blue) / 3;
		background = tint_color(background, mean > 128 ? 1.08f : 0.4f);
	}
	view->SetHighColor(background);
	view->FillRect(rect);
	// The low and high colours stay set for the fields: the background below and the text above.
	view->SetLowColor(background);
	view->SetHighColor(row_color(fList, CLV_TEXT_COLOR));
}


void
BRow::MouseDown(BColumnListView*, BColumn*, BField*, BRect, BPoint, uint32)
{
}


void
BRow::MouseMoved(BColumnListView*, BColumn*, BField*, BRect, BPoint, uint32,
	uint32, const BMessage*)
{
}


void
BRow::MouseUp(BColumnListView*, BColumn*, BField*, BRect, BPoint, uint32)
{
}


int32
BRow::CountFields() const
{
	return (int32)fFields.size();
}


BField*
BRow::GetField(int32 logicalIndex)
{
	// An index that was never set, or that lies beyond the fields, gives null.
	if (logicalIndex < 0 || logicalIndex >= (int32)fFields.size())
		return nullptr;
	return fFields[logicalIndex];
}


const BField*
BRow::GetField(int32 logicalIndex) const
{
	if (logicalIndex < 0 || logicalIndex >= (int32)fFields.size())
		return nullptr;
	return fFields[logicalIndex];
}


void
BRow::SetField(BField* field, int32 logicalIndex)
{
	if (logicalIndex < 0) {
		debugger("\n\n\tA field index must not be negative\n\n");
		// The field is owned from the call on, so a rejected field is deleted too.
		delete field;
		return;
	}
	// A row may get its fields in any order: the slots up to the index
	// are made, empty, so that no other field changes its number.
	if (logicalIndex >= (int32)fFields.size())
		fFields.resize(logicalIndex + 1, nullptr);
	// Setting index 5 on a row with 2 fields leaves slots 2 to 4 null. Setting the same pointer
	// again keeps it, and any other pointer replaces and deletes the old field.
	if (fFields[logicalIndex] != field)
		delete fFields[logicalIndex];
	fFields[logicalIndex] = field;

	if (fList != nullptr) {
		_ValidateField(field, logicalIndex);
		fList->fOutlineView->InvalidateRow(this);
	}
}


float
BRow::Height() const
{
	return fHeight;
}


void
BRow::SetHeight(float height)
{
	if (height >= 0)
		fHeight = height;
}


bool
BRow::IsExpanded() const
{
	return fIsExpanded;
}


bool
BRow::WantsEvents() const
{
	return fWantsEvents;
}


void
BRow::SetWantsEvents(bool wantsEvents)
{
	fWantsEvents = wantsEvents;
}


bool
BRow::IsSelected() const
{
	// Selection is read from the link alone: any non-null fNextSelected counts as selected.
	return fNextSelected != nullptr;
}


BRow*
BRow::Parent() const
{
	return fParent;
}


BColumnListView*
BRow::ListView() const
{
	return fList;
}


void
BRow::_ValidateField(const BField* field, int32 logicalIndex) const
{
	if (fList != nullptr && field != nullptr)
		fList->_ValidateField(field, logicalIndex);
}


void
BRow::_ValidateFields() const
{
	for (int32 i = 0; i < (int32)fFields.size(); i++)
		_ValidateField(fFields[i], i);
}


void BRow::_ReservedRow1() {}
void BRow::_ReservedRow2() {}
void BRow::_ReservedRow3() {}
void BRow::_ReservedRow4() {}
void BRow::_ReservedRow5() {}
void BRow::_ReservedRow6() {}
void BRow::_ReservedRow7() {}
void BRow::_ReservedRow8() {}
void BRow::_ReservedRow9() {}
void BRow::_ReservedRow10() {}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
