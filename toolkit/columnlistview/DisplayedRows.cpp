/*
 * Keeps a flat, ordered list of the rows a column list shows, each with its top coordinate and
 * depth, plus the running total height. Update rebuilds the list by walking only open branches
 * depth first, and stores each row's position in the row itself so IndexOf can answer without
 * searching. Invalidate marks the list stale, and Append extends a valid list at its end. IndexAt
 * and FirstAtOrBelow binary-search the tops, which rise with the index because each row adds its
 * height plus one.
 */
#include <toolkit/columnlistview/DisplayedRows.h>

#include <toolkit/columnlistview/OutlineIterator.h>
#include <toolkit/columnlistview/Row.h>

#include <algorithm>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {


DisplayedRows::DisplayedRows()
	:
	fTotalHeight(0),
	fValid(false)
{
}


void
DisplayedRows::Invalidate()
{
	fValid = false;
}


bool
DisplayedRows::IsValid() const
{
	return fValid;
}


void
DisplayedRows::Update(BRowContainer* top)
{
	// A valid list is kept as it is, so calling Update before every lookup costs nothing until
	// Invalidate is called.
	if (fValid)
		return;
	fEntries.clear();
	fTotalHeight = 0;
	for (RecursiveOutlineIterator iterator(top, true);
			BRow* row = iterator.CurrentRow(); iterator.GoToNext()) {
		// The row records its own position so that IndexOf needs no search.
		row->fDisplayIndex = (int32)fEntries.size();
		fEntries.push_back(Entry{row, fTotalHeight, iterator.CurrentLevel()});
		// The extra 1 is the line after each row: two rows of height 10 get tops 0 and 11, and the
		// total height is 22.
		fTotalHeight += row->fHeight + 1;
	}
	fValid = true;
}


int32
DisplayedRows::Count() const
{
	return (int32)fEntries.size();
}


BRow*
DisplayedRows::RowAt(int32 index) const
{
	if (index < 0 || index >= (int32)fEntries.size())
		return nullptr;
	return fEntries[index].row;
}


float
DisplayedRows::TopAt(int32 index) const
{
	if (index < 0 || index >= (int32)fEntries.size())
		return 0;
	return fEntries[index].top;
}


int32
DisplayedRows::DepthAt(int32 index) const
{
	if (index < 0 || index >= (int32)fEntries.size())
		return 0;
	return fEntries[index].depth;
}


float
DisplayedRows::TotalHeight() const
{
	return fTotalHeight;
}


int32
DisplayedRows::IndexAt(float y) const
{
	if (y < 0 || fEntries.empty())
		return -1;
	// The last row whose top is at or above y.
	auto found = std::upper_bound(fEntries.begin(), fEntries.end(), y,
		[](float value, const Entry& entry) { return value < entry.top; });
	if (found == fEntries.begin())
		return -1;
	// upper_bound gives the first row whose top is past y, so the entry before it is the
	// candidate. With tops 0 and 11 and heights 10, y = 15 lands on index 1, while y = 22 is past
	// its last line and gives -1.
	--found;
	if (y >= found->top + found->row->fHeight + 1)
		return -1;
	return (int32)(found - fEntries.begin());
}


int32
DisplayedRows::FirstAtOrBelow(float y) const
{
	auto found = std::upper_bound(fEntries.begin(), fEntries.end(), y,
		[](float value, const Entry& entry) { return value < entry.top; });
	if (found != fEntries.begin()) {
		auto previous = found - 1;
		// If y falls inside the previous row's lines, that row is the first one reaching y, not
		// the row after it.
		if (previous->top + previous->row->fHeight >= y)
			return (int32)(previous - fEntries.begin());
	}
	return (int32)(found - fEntries.begin());
}


int32
DisplayedRows::IndexOf(const BRow* row) const
{
	if (!fValid || row == nullptr)
		return -1;
	int32 index = row->fDisplayIndex;
	// The stored index can be stale from an earlier build or from a row that left, so the entry
	// must point back at this row.
	if (index < 0 || index >= (int32)fEntries.size()
		|| fEntries[index].row != row)
		return -1;
	return index;
}


void
DisplayedRows::Append(BRow* row, int32 depth)
{
	// An invalid list is rebuilt whole by the next Update, so nothing is appended.
	if (!fValid)
		return;
	row->fDisplayIndex = (int32)fEntries.size();
	fEntries.push_back(Entry{row, fTotalHeight, depth});
	fTotalHeight += row->fHeight + 1;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
