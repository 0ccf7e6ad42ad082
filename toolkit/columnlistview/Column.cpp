/*
 * The base column keeps the width and its limits, visibility, alignment, and the event and heading
 * flags. It also holds the field number and the owning list, which start at -1 and null and are
 * changed by no method here. Its drawing, comparison and mouse hooks do nothing, so a concrete
 * column overrides them to show and order its fields.
 */
#include <toolkit/columnlistview/Column.h>

#include <toolkit/ColumnListView.h>

namespace Orv {
namespace Experimental {
namespace Interface {


// The width is stored as given, even outside the limits; fFieldID -1 and a null fList mark a
// column that has not been added.
BColumn::BColumn(float width, float minWidth, float maxWidth, alignment align)
	:
	fWidth(width),
	fMinWidth(minWidth),
	fMaxWidth(maxWidth),
	fVisible(true),
	fFieldID(-1),
	fList(nullptr),
	fSortAscending(true),
	fWantsEvents(false),
	fShowHeading(true),
	fAlignment(align)
{
}


BColumn::~BColumn()
{
}


void
BColumn::DrawTitle(BRect, BView*)
{
}


void
BColumn::DrawField(BField*, BRect, BView*)
{
}


// Every pair ranks equal, so this column by itself puts rows in no order.
int
BColumn::CompareFields(BField*, BField*)
{
	return 0;
}


void
BColumn::MouseMoved(BColumnListView*, BRow*, BField*, BRect, BPoint, uint32,
	int32, const BMessage*)
{
}


void
BColumn::MouseDown(BColumnListView*, BRow*, BField*, BRect, BPoint, uint32)
{
}


void
BColumn::MouseUp(BColumnListView*, BRow*, BField*)
{
}


void
BColumn::GetColumnName(BString* into) const
{
	// A null target is ignored.
	if (into != nullptr)
		*into = "(Unnamed)";
}


bool
BColumn::AcceptsField(const BField*) const
{
	return true;
}


float
BColumn::Width() const
{
	return fWidth;
}


void
BColumn::SetWidth(float width)
{
	// The width is not checked against MinWidth() or MaxWidth(); a value outside them stays until
	// something else changes it.
	fWidth = width;
}


float
BColumn::MinWidth() const
{
	return fMinWidth;
}


float
BColumn::MaxWidth() const
{
	return fMaxWidth;
}


bool
BColumn::IsVisible() const
{
	return fVisible;
}


void
BColumn::SetVisible(bool visible)
{
	// This method never writes fVisible itself; only the owning list does. So the call does
	// nothing before the column is added, or when the column is already in the wanted state.
	// fVisible starts out true.
	if (fList != nullptr && visible != fVisible)
		fList->SetColumnVisible(this, visible);
}


bool
BColumn::ShowHeading() const
{
	return fShowHeading;
}


void
BColumn::SetShowHeading(bool show)
{
	fShowHeading = show;
}


alignment
BColumn::Alignment() const
{
	return fAlignment;
}


void
BColumn::SetAlignment(alignment align)
{
	fAlignment = align;
}


bool
BColumn::WantsEvents() const
{
	return fWantsEvents;
}


void
BColumn::SetWantsEvents(bool wantsEvents)
{
	fWantsEvents = wantsEvents;
}


int32
BColumn::LogicalFieldNum() const
{
	return fFieldID;
}


BColumnListView*
BColumn::ListView() const
{
	return fList;
}


bool
BColumn::SortAscending() const
{
	return fSortAscending;
}


// Empty virtual slots that no code here calls.
void BColumn::_ReservedColumn1() {}
void BColumn::_ReservedColumn2() {}
void BColumn::_ReservedColumn3() {}
void BColumn::_ReservedColumn4() {}
void BColumn::_ReservedColumn5() {}
void BColumn::_ReservedColumn6() {}
void BColumn::_ReservedColumn7() {}
void BColumn::_ReservedColumn8() {}
void BColumn::_ReservedColumn9() {}
void BColumn::_ReservedColumn10() {}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
