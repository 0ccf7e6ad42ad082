/*
 * Keeps an ordered array of untyped pointers that the list never owns: freeing the list or
 * removing an item never frees what the item points to. Every insertion grows the array through
 * _Reserve, which roughly doubles the capacity, and the capacity shrinks only when MakeEmpty frees
 * the array. Out-of-range indices are rejected with false or null instead of being clamped, except
 * for the count in RemoveItems.
 */
#include <support/List.h>

#include <stdlib.h>
#include <string.h>

namespace {

// Slots can be counted in int32 and their bytes in size_t.
const int32 kMostItems = INT32_MAX / 2;

} // namespace


// The block size sets the smallest first allocation; a value of 0 or below becomes 1.
BList::BList(int32 blockSize)
	:
	fItems(nullptr),
	fCount(0),
	fCapacity(0),
	fBlockSize(blockSize > 0 ? blockSize : 1)
{
}


// Copies the pointers only, so both lists share the same items.
BList::BList(const BList& other)
	:
	fItems(nullptr),
	fCount(0),
	fCapacity(0),
	fBlockSize(other.fBlockSize)
{
	AddList(&other);
}


BList::~BList()
{
	free(fItems);
}


BList&
BList::operator=(const BList& other)
{
	if (&other == this)
		return *this;
	// The capacity only grows here, and this list keeps its own block size.
	if (!_Reserve(other.fCount))
		return *this;
	if (other.fCount > 0)
		memcpy(fItems, other.fItems, other.fCount * sizeof(void*));
	fCount = other.fCount;
	return *this;
}


bool
BList::operator==(const BList& other) const
{
	// Compares the stored pointer values in order, not what they point to.
	return fCount == other.fCount
		&& (fCount == 0
			|| memcmp(fItems, other.fItems, fCount * sizeof(void*)) == 0);
}


bool
BList::operator!=(const BList& other) const
{
	return !(*this == other);
}


// With capacity 0 and block size 20, reserving 1 slot doubles 0 to 0, raises that to 1, then to
// the block size, so 20 slots are allocated; the next growth makes 40.
bool
BList::_Reserve(int32 count)
{
	if (count <= fCapacity)
		return true;
	if (count > kMostItems)
		return false;
	// Doubling keeps a long run of appends linear.
	int32 capacity = fCapacity < kMostItems / 2 ? fCapacity * 2 : kMostItems;
	if (capacity < count)
		capacity = count;
	if (capacity < fBlockSize)
		capacity = fBlockSize < kMostItems ? fBlockSize : kMostItems;
	void** items = (void**)realloc(fItems, capacity * sizeof(void*));
	if (items == nullptr)
		return false;
	fItems = items;
	fCapacity = capacity;
	return true;
}


bool
BList::AddItem(void* item, int32 index)
{
	// An index equal to the count appends the item at the end.
	if (index < 0 || index > fCount || !_Reserve(fCount + 1))
		return false;
	memmove(fItems + index + 1, fItems + index,
		(fCount - index) * sizeof(void*));
	fItems[index] = item;
	fCount++;
	return true;
}


bool
BList::AddItem(void* item)
{
	return AddItem(item, fCount);
}


bool
BList::AddList(const BList* list, int32 index)
{
	if (list == nullptr || index < 0 || index > fCount)
		return false;
	int32 added = list->fCount;
	if (added == 0)
		return true;
	// Checking the count against kMostItems first keeps the sum from overflowing int32.
	if (added > kMostItems - fCount || !_Reserve(fCount + added))
		return false;
	// `list` may be this list: its items are read only after the gap is
	// made, from where they then lie.
	memmove(fItems + index + added, fItems + index,
		(fCount - index) * sizeof(void*));
	// Inserting [A,B,C] into itself at 1: the tail B,C moves to slots 4 and 5, A is copied to slot
	// 1, and B,C are copied from slots 4 and 5 to slots 2 and 3, giving [A,A,B,C,B,C].
	if (list == this) {
		memcpy(fItems + index, fItems, index * sizeof(void*));
		memcpy(fItems + 2 * index, fItems + index + added,
			(fCount - index) * sizeof(void*));
	} else
		memcpy(fItems + index, list->fItems, added * sizeof(void*));
	fCount += added;
	return true;
}


bool
BList::AddList(const BList* list)
{
	return AddList(list, fCount);
}


bool
BList::RemoveItem(void* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return false;
	// Only the first occurrence of the item is removed.
	RemoveItem(index);
	return true;
}


void*
BList::RemoveItem(int32 index)
{
	// A null return is ambiguous when a stored item is null itself.
	if (index < 0 || index >= fCount)
		return nullptr;
	void* item = fItems[index];
	RemoveItems(index, 1);
	return item;
}


bool
BList::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || index >= fCount || count < 0)
		return false;
	// A count that runs past the end is cut to the items that remain, and a count of 0 removes
	// nothing but still returns true.
	if (count > fCount - index)
		count = fCount - index;
	memmove(fItems + index, fItems + index + count,
		(fCount - index - count) * sizeof(void*));
	fCount -= count;
	return true;
}


bool
BList::ReplaceItem(int32 index, void* item)
{
	if (index < 0 || index >= fCount)
		return false;
	fItems[index] = item;
	return true;
}


void
BList::MakeEmpty()
{
	// Frees the array as well, so the next insertion allocates again starting from the block size.
	free(fItems);
	fItems = nullptr;
	fCount = 0;
	fCapacity = 0;
}


void
BList::SortItems(int (*compare)(const void*, const void*))
{
	if (compare == nullptr || fCount < 2)
		return;
	// qsort passes compare pointers to the slots, that is, pointers to the stored pointers. The
	// order of equal items is not kept.
	qsort(fItems, fCount, sizeof(void*), compare);
}


bool
BList::SwapItems(int32 indexA, int32 indexB)
{
	if (indexA < 0 || indexA >= fCount || indexB < 0 || indexB >= fCount)
		return false;
	void* item = fItems[indexA];
	fItems[indexA] = fItems[indexB];
	fItems[indexB] = item;
	return true;
}


bool
BList::MoveItem(int32 fromIndex, int32 toIndex)
{
	if (fromIndex < 0 || fromIndex >= fCount || toIndex < 0
		|| toIndex >= fCount)
		return false;
	void* item = fItems[fromIndex];
	// Moving forward shifts the items in between down by one, and moving back shifts them up,
	// before the item lands at toIndex.
	if (fromIndex < toIndex) {
		memmove(fItems + fromIndex, fItems + fromIndex + 1,
			(toIndex - fromIndex) * sizeof(void*));
	} else if (fromIndex > toIndex) {
		memmove(fItems + toIndex + 1, fItems + toIndex,
			(fromIndex - toIndex) * sizeof(void*));
	}
	fItems[toIndex] = item;
	return true;
}


void*
BList::ItemAt(int32 index) const
{
	if (index < 0 || index >= fCount)
		return nullptr;
	return fItems[index];
}


void*
BList::FirstItem() const
{
	return fCount > 0 ? fItems[0] : nullptr;
}


void*
BList::LastItem() const
{
	return fCount > 0 ? fItems[fCount - 1] : nullptr;
}


bool
BList::HasItem(void* item) const
{
	return IndexOf(item) >= 0;
}


bool
BList::HasItem(const void* item) const
{
	return IndexOf(item) >= 0;
}


int32
BList::IndexOf(void* item) const
{
	return IndexOf((const void*)item);
}


int32
BList::IndexOf(const void* item) const
{
	for (int32 i = 0; i < fCount; i++) {
		if (fItems[i] == item)
			return i;
	}
	return -1;
}


void
BList::DoForEach(bool (*function)(void* item))
{
	if (function == nullptr)
		return;
	for (int32 i = 0; i < fCount; i++) {
		// The first true return ends the walk early.
		if (function(fItems[i]))
			return;
	}
}


void
BList::DoForEach(bool (*function)(void* item, void* argument),
	void* argument)
{
	if (function == nullptr)
		return;
	for (int32 i = 0; i < fCount; i++) {
		if (function(fItems[i], argument))
			return;
	}
}
