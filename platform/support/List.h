/*
 * BList: an ordered list of untyped pointers. The list never owns what its
 * items point to. Indexes run from 0 to CountItems() - 1; operations with
 * an index outside that range do nothing and report it (false or null).
 */
#ifndef _BE_LIST_H
#define _BE_LIST_H

#include <support/SupportDefs.h>

class BList {
public:
	//! `blockSize` is the smallest number of slots the list grows by.
							BList(int32 blockSize = 20);
	//! A list with the same items; empty when memory ran out.
							BList(const BList& other);
	virtual					~BList();

	//! Copies the items; on failure the list is left unchanged.
	BList&					operator=(const BList& other);
	//! Same items in the same order.
	bool					operator==(const BList& other) const;
	bool					operator!=(const BList& other) const;

	// Adding; false when the index is outside 0 to CountItems() or memory
	// ran out.
	bool					AddItem(void* item, int32 index);
	bool					AddItem(void* item);
	//! Inserts all items of `list` (which may be this list) at `index`.
	bool					AddList(const BList* list, int32 index);
	bool					AddList(const BList* list);

	// Removing
	//! Removes the first occurrence of `item`; false when it is not there.
	bool					RemoveItem(void* item);
	//! Removes and returns the item at `index`; null when out of range.
	void*					RemoveItem(int32 index);
	/*! Removes `count` items from `index` on; a count reaching past the end
		stops at the end. False when `index` is out of range or `count` is
		negative. */
	bool					RemoveItems(int32 index, int32 count);
	//! Puts `item` in the place of the item at `index`.
	bool					ReplaceItem(int32 index, void* item);
	void					MakeEmpty();

	// Reordering
	/*! Sorts with a qsort()-style comparison that receives pointers to two
		item pointers (so a list of `Thing*` gets `Thing* const*`). The sort
		is not stable: items that compare equal may change their order. */
	void					SortItems(int (*compare)(const void*,
								const void*));
	bool					SwapItems(int32 indexA, int32 indexB);
	//! Takes the item at `fromIndex` out and puts it at `toIndex`.
	bool					MoveItem(int32 fromIndex, int32 toIndex);

	// Reading
	//! The item at `index`, or null when the index is out of range.
	void*					ItemAt(int32 index) const;
	//! The item at `index` without a range check.
	void*					ItemAtFast(int32 index) const
								{ return fItems[index]; }
	void*					FirstItem() const;
	void*					LastItem() const;
	//! The item array itself; valid until the list changes.
	void*					Items() const { return fItems; }

	bool					HasItem(void* item) const;
	bool					HasItem(const void* item) const;
	//! The index of the first occurrence of `item`, or -1.
	int32					IndexOf(void* item) const;
	int32					IndexOf(const void* item) const;
	int32					CountItems() const { return fCount; }
	bool					IsEmpty() const { return fCount == 0; }

	/*! Calls `function` with every item in order until it returns true.
		Items added or removed by `function` are seen or skipped as their
		index falls. */
	void					DoForEach(bool (*function)(void* item));
	void					DoForEach(bool (*function)(void* item,
								void* argument), void* argument);

private:
	bool					_Reserve(int32 count);

	void**					fItems;
	int32					fCount;
	int32					fCapacity;
	int32					fBlockSize;
};

#endif // _BE_LIST_H
