/*
 * BOutlineListView keeps every item in fFullList in tree order: an item's subitems are the run of
 * following items with a deeper OutlineLevel. BListView's fItems holds only the shown items. Each
 * change to the full list or to an item's expansion ends in _Rebuild, which recomputes
 * fHasSubitems, rebuilds the shown list and calls _ItemsReplaced. Changes to the selection are
 * reported afterwards through _SelectionDidChange. Drawing and input use shown indexes, plus a
 * latch beside each parent.
 */
#include <interface/OutlineListView.h>

#include <interface/Window.h>

#include <algorithm>
#include <math.h>

namespace {

// Each level moves the items this far right; the latch takes the first
// part of an item's indent.
const float kLevelIndent = 12;
const float kLatchSize = 9;

} // namespace


BOutlineListView::BOutlineListView(BRect frame, const char* name,
	list_view_type type, uint32 resizingMode, uint32 flags)
	:
	BListView(frame, name, type, resizingMode, flags)
{
}


BOutlineListView::~BOutlineListView()
{
}


// #pragma mark - drawing and input


BRect
BOutlineListView::LatchRect(int32 index) const
{
	BListItem* item = ItemAt(index);
	if (item == nullptr)
		return BRect();
	BRect frame = ItemFrame(index);
	// Example: a level-2 item in a row 20 pixels tall gets its latch at frame.left + 26, with top
	// = floor(frame.top + 11 / 2) = frame.top + 5.
	float left = frame.left + 2 + item->OutlineLevel() * kLevelIndent;
	float top = floorf(frame.top + (frame.Height() + 1 - kLatchSize) / 2);
	return BRect(left, top, left + kLatchSize - 1, top + kLatchSize - 1);
}


void
BOutlineListView::Draw(BRect updateRect)
{
	float top = 0;
	for (int32 i = 0; i < (int32)fItems.size(); i++) {
		BListItem* item = fItems[i];
		// Rows are stacked from 0 by each item's Height; rows above the update area are skipped,
		// and the loop stops at the first row below it.
		BRect frame(Bounds().left, top, Bounds().right,
			top + item->Height() - 1);
		top += item->Height();
		if (frame.bottom < updateRect.top)
			continue;
		if (frame.top > updateRect.bottom)
			break;
		if (item->HasSubitems()) {
			BRect latch = LatchRect(i);
			SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
			// Expanded items show a triangle pointing down, collapsed ones a triangle pointing
			// right.
			if (item->IsExpanded()) {
				FillTriangle(latch.LeftTop() + BPoint(0, 2),
					latch.RightTop() + BPoint(0, 2),
					BPoint((latch.left + latch.right) / 2, latch.bottom - 1));
			} else {
				FillTriangle(latch.LeftTop() + BPoint(2, 0),
					latch.LeftBottom() + BPoint(2, 0),
					BPoint(latch.right - 1, (latch.top + latch.bottom) / 2));
			}
		}
		// Content starts past the item's own latch: a level-0 item is indented 14, a level-1 item
		// 26.
		frame.left += (item->OutlineLevel() + 1) * kLevelIndent + 2;
		item->DrawItem(this, frame, false);
	}
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
	SetLowColor(ViewColor());
}


void
BOutlineListView::MouseDown(BPoint where)
{
	int32 index = IndexOf(where);
	BListItem* item = ItemAt(index);
	if (item != nullptr && item->HasSubitems()
		&& LatchRect(index).InsetByCopy(-2, -2).Contains(where)) {
		if (item->IsExpanded())
			Collapse(item);
		else
			Expand(item);
		return;
	}
	BListView::MouseDown(where);
}


void
BOutlineListView::KeyDown(const char* bytes, int32 numBytes)
{
	BListItem* item = ItemAt(CurrentSelection());
	if (numBytes == 1 && item != nullptr) {
		if (bytes[0] == B_RIGHT_ARROW) {
			Expand(item);
			return;
		}
		if (bytes[0] == B_LEFT_ARROW) {
			// On a collapsed item, Left goes up to its parent.
			if (item->HasSubitems() && item->IsExpanded())
				Collapse(item);
			else if (BListItem* parent = Superitem(item))
				Select(IndexOf(parent));
			return;
		}
	}
	BListView::KeyDown(bytes, numBytes);
}


// #pragma mark - items


bool
BOutlineListView::AddItem(BListItem* item)
{
	return AddItem(item, (int32)fFullList.size());
}


bool
BOutlineListView::AddItem(BListItem* item, int32 fullListIndex)
{
	// The index may equal the size, to append; a null item, an out-of-range index or an item
	// already present is refused.
	if (item == nullptr || fullListIndex < 0
		|| fullListIndex > (int32)fFullList.size() || FullListHasItem(item)) {
		return false;
	}
	fFullList.insert(fFullList.begin() + fullListIndex, item);
	// The new item is passed on so _ItemsReplaced knows what was added. An item that arrives
	// already selected and is shown triggers a selection notice.
	_Rebuild({ item });
	if (item->IsSelected() && HasItem(item))
		_SelectionDidChange();
	return true;
}


bool
BOutlineListView::AddUnder(BListItem* item, BListItem* superitem)
{
	int32 super = FullListIndexOf(superitem);
	if (item == nullptr || super < 0)
		return false;
	item->SetOutlineLevel(superitem->OutlineLevel() + 1);
	// The item becomes its superitem's last child. Example: a superitem at 3 with children at 4
	// and 5 puts it at 6.
	return AddItem(item, _SubtreeEnd(super));
}


bool
BOutlineListView::RemoveItem(BListItem* item)
{
	return RemoveItem(FullListIndexOf(item)) != nullptr;
}


BListItem*
BOutlineListView::RemoveItem(int32 fullListIndex)
{
	BListItem* item = FullListItemAt(fullListIndex);
	if (item == nullptr)
		return nullptr;
	// RemoveItems also removes the item's subitems.
	RemoveItems(fullListIndex, 1);
	return item;
}


bool
BOutlineListView::RemoveItems(int32 fullListIndex, int32 count)
{
	if (fullListIndex < 0 || count < 0
		|| fullListIndex >= (int32)fFullList.size()) {
		return false;
	}
	// Example: levels [0,1,1,0] and RemoveItems(0, 1) give end 1, which grows to _SubtreeEnd(0) =
	// 3, so the first three items go.
	int32 end = std::min((int32)fFullList.size(), fullListIndex + count);
	// Subitems of the last removed item go with it.
	if (end > fullListIndex)
		end = std::max(end, _SubtreeEnd(end - 1));
	bool selectionChanged = false;
	for (int32 i = fullListIndex; i < end; i++)
		selectionChanged |= fFullList[i]->IsSelected() && HasItem(fFullList[i]);
	fFullList.erase(fFullList.begin() + fullListIndex,
		fFullList.begin() + end);
	_Rebuild({});
	if (selectionChanged)
		_SelectionDidChange();
	return true;
}


void
BOutlineListView::MakeEmpty()
{
	if (!fFullList.empty())
		RemoveItems(0, (int32)fFullList.size());
}


int32
BOutlineListView::FullListCountItems() const
{
	return (int32)fFullList.size();
}


BListItem*
BOutlineListView::FullListItemAt(int32 fullListIndex) const
{
	if (fullListIndex < 0 || fullListIndex >= (int32)fFullList.size())
		return nullptr;
	return fFullList[fullListIndex];
}


int32
BOutlineListView::FullListIndexOf(const BListItem* item) const
{
	auto found = std::find(fFullList.begin(), fFullList.end(), item);
	return found == fFullList.end() ? -1 : (int32)(found - fFullList.begin());
}


bool
BOutlineListView::FullListHasItem(const BListItem* item) const
{
	return FullListIndexOf(item) >= 0;
}


int32
BOutlineListView::FullListCurrentSelection(int32 which) const
{
	// Maps a shown selection to its full-list index; it is -1 when nothing is selected.
	return FullListIndexOf(ItemAt(CurrentSelection(which)));
}


// #pragma mark - expanding


void
BOutlineListView::Expand(BListItem* item)
{
	if (item == nullptr || item->IsExpanded() || !FullListHasItem(item))
		return;
	item->SetExpanded(true);
	// Expanding only changes the flag and rebuilds; the selection is left alone.
	_Rebuild({});
}


void
BOutlineListView::Collapse(BListItem* item)
{
	if (item == nullptr || !item->IsExpanded() || !FullListHasItem(item))
		return;
	item->SetExpanded(false);
	bool selectionChanged = false;
	int32 index = FullListIndexOf(item);
	// Shown descendants are deselected before they are hidden, so the selection holds only items
	// still shown after the collapse.
	for (int32 i = index + 1; i < _SubtreeEnd(index); i++) {
		if (fFullList[i]->IsSelected() && HasItem(fFullList[i])) {
			fFullList[i]->Deselect();
			selectionChanged = true;
		}
	}
	_Rebuild({});
	if (selectionChanged)
		_SelectionDidChange();
}


bool
BOutlineListView::IsExpanded(int32 fullListIndex) const
{
	BListItem* item = FullListItemAt(fullListIndex);
	return item != nullptr && item->IsExpanded();
}


// #pragma mark - the tree


BListItem*
BOutlineListView::Superitem(const BListItem* item) const
{
	int32 index = FullListIndexOf(item);
	if (index < 0 || item->OutlineLevel() == 0)
		return nullptr;
	// Scans back for the nearest shallower item. Example: with levels [0,1,2,1], the parent of
	// item 3 is item 0.
	for (int32 i = index - 1; i >= 0; i--) {
		if (fFullList[i]->OutlineLevel() < item->OutlineLevel())
			return fFullList[i];
	}
	return nullptr;
}


int32
BOutlineListView::_SubtreeEnd(int32 fullIndex) const
{
	uint32 level = fFullList[fullIndex]->OutlineLevel();
	int32 end = fullIndex + 1;
	// The subtree ends at the first later item that is no deeper. Example: with levels
	// [0,1,2,1,0], _SubtreeEnd(1) is 3.
	while (end < (int32)fFullList.size()
		&& fFullList[end]->OutlineLevel() > level) {
		end++;
	}
	return end;
}


int32
BOutlineListView::CountItemsUnder(BListItem* superitem,
	bool oneLevelOnly) const
{
	int32 count = 0;
	// Each step calls ItemUnderAt, which rescans its range from the beginning.
	while (ItemUnderAt(superitem, oneLevelOnly, count) != nullptr)
		count++;
	return count;
}


BListItem*
BOutlineListView::ItemUnderAt(BListItem* superitem, bool oneLevelOnly,
	int32 index) const
{
	if (index < 0)
		return nullptr;
	int32 begin = 0;
	int32 end = (int32)fFullList.size();
	// With no superitem the range is the whole list, and level 0 limits oneLevelOnly to top-level
	// items.
	uint32 level = 0;
	if (superitem != nullptr) {
		int32 super = FullListIndexOf(superitem);
		if (super < 0)
			return nullptr;
		begin = super + 1;
		end = _SubtreeEnd(super);
		level = superitem->OutlineLevel() + 1;
	}
	for (int32 i = begin; i < end; i++) {
		if (oneLevelOnly && fFullList[i]->OutlineLevel() != level)
			continue;
		// index counts down over matching items only.
		if (index-- == 0)
			return fFullList[i];
	}
	return nullptr;
}


void
BOutlineListView::FullListSortItems(int (*compare)(const BListItem*,
	const BListItem*))
{
	SortItemsUnder(nullptr, false, compare);
}


void
BOutlineListView::SortItemsUnder(BListItem* superitem, bool oneLevelOnly,
	int (*compare)(const BListItem*, const BListItem*))
{
	if (compare == nullptr || fFullList.empty())
		return;
	if (superitem == nullptr) {
		// The whole list is grouped by the first item's level.
		_SortRange(0, (int32)fFullList.size(), fFullList[0]->OutlineLevel(),
			!oneLevelOnly, compare);
	} else {
		int32 super = FullListIndexOf(superitem);
		if (super < 0)
			return;
		_SortRange(super + 1, _SubtreeEnd(super),
			superitem->OutlineLevel() + 1, !oneLevelOnly, compare);
	}
	_Rebuild({});
}


void
BOutlineListView::_SortRange(int32 begin, int32 end, uint32 level,
	bool recursive, int (*compare)(const BListItem*, const BListItem*))
{
	// Cut the range into subtrees headed by items of `level`, sort the
	// heads, and lay the subtrees out again in that order.
	std::vector<std::vector<BListItem*>> subtrees;
	for (int32 i = begin; i < end; i++) {
		// A group begins at each item of `level` or shallower; items before the first such head
		// join the first group. Example: levels [1,2,1] at level 1 give groups [1,2] and [1].
		if (subtrees.empty() || fFullList[i]->OutlineLevel() <= level)
			subtrees.emplace_back();
		subtrees.back().push_back(fFullList[i]);
	}
	// A negative compare result puts a before b; stable_sort keeps heads that compare equal in
	// their order.
	std::stable_sort(subtrees.begin(), subtrees.end(),
		[compare](const std::vector<BListItem*>& a,
				const std::vector<BListItem*>& b) {
			return compare(a.front(), b.front()) < 0;
		});
	int32 at = begin;
	for (const std::vector<BListItem*>& subtree : subtrees) {
		int32 head = at;
		for (BListItem* item : subtree)
			fFullList[at++] = item;
		// Each group's subitems are sorted one level deeper; a one-item group has none.
		if (recursive && subtree.size() > 1)
			_SortRange(head + 1, at, level + 1, true, compare);
	}
}


void
BOutlineListView::_Rebuild(const std::vector<BListItem*>& added)
{
	// Which items have subitems, and which are shown: those whose every
	// ancestor is expanded.
	std::vector<BListItem*> shown;
	// hiddenBelow is the level of the nearest collapsed parent, and UINT32_MAX means none. Deeper
	// items are skipped, and the first item at or above that level is shown again.
	uint32 hiddenBelow = UINT32_MAX;
	for (size_t i = 0; i < fFullList.size(); i++) {
		BListItem* item = fFullList[i];
		// An item has subitems exactly when the next item is deeper.
		item->fHasSubitems = i + 1 < fFullList.size()
			&& fFullList[i + 1]->OutlineLevel() > item->OutlineLevel();
		if (item->OutlineLevel() > hiddenBelow)
			continue;
		hiddenBelow = UINT32_MAX;
		shown.push_back(item);
		// Example: levels [0 collapsed, 1, 1, 0] show items 0 and 3.
		if (item->fHasSubitems && !item->IsExpanded())
			hiddenBelow = item->OutlineLevel();
	}
	// The shown list replaces fItems in one swap before the base class is told.
	fItems.swap(shown);
	_ItemsReplaced(added);
}
