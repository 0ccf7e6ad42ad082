/*
 * BOutlineListView: a list whose items nest under one another. Each item
 * has an outline level; the items after it with deeper levels are its
 * subitems, shown only while it is expanded.
 *
 * The view keeps two lists: the full list of every item, and the list
 * of items shown now (the BListView's). Indexes named "full list" are
 * into the first; all the others (selection, ItemAt, IndexOf) are into
 * the shown items.
 */
#ifndef _OUTLINE_LIST_VIEW_H
#define _OUTLINE_LIST_VIEW_H

#include <interface/ListView.h>

class BOutlineListView : public BListView {
public:
							BOutlineListView(BRect frame, const char* name,
								list_view_type type
									= B_SINGLE_SELECTION_LIST,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS
									| B_NAVIGABLE);
	virtual					~BOutlineListView();

	//! Indents each item by its level and draws latches for parents.
	virtual void			Draw(BRect updateRect);
	//! A click on a latch expands or collapses the item.
	virtual void			MouseDown(BPoint where);
	//! Right expands and Left collapses the selected item.
	virtual void			KeyDown(const char* bytes, int32 numBytes);

	//! Appends `item` to the full list (at its own outline level).
	virtual bool			AddItem(BListItem* item);
	//! Inserts `item` at `fullListIndex` of the full list.
	virtual bool			AddItem(BListItem* item, int32 fullListIndex);
	//! Adds `item` as the last subitem of `superitem`.
	bool					AddUnder(BListItem* item, BListItem* superitem);
	/*! Takes `item` and its subitems out of the list; the caller owns
		them all again. */
	virtual bool			RemoveItem(BListItem* item);
	//! Takes the item at `fullListIndex` (and its subitems) out.
	virtual BListItem*		RemoveItem(int32 fullListIndex);
	virtual bool			RemoveItems(int32 fullListIndex, int32 count);
	virtual void			MakeEmpty();

	int32					FullListCountItems() const;
	BListItem*				FullListItemAt(int32 fullListIndex) const;
	int32					FullListIndexOf(const BListItem* item) const;
	bool					FullListHasItem(const BListItem* item) const;
	//! The `which`th selected item's index in the full list, or -1.
	int32					FullListCurrentSelection(int32 which = 0) const;

	//! Shows `item`'s subitems (those expanded below it too).
	void					Expand(BListItem* item);
	//! Hides `item`'s subitems; hidden selected items are deselected.
	void					Collapse(BListItem* item);
	bool					IsExpanded(int32 fullListIndex) const;

	//! The item `item` is nested under, or null at the top level.
	BListItem*				Superitem(const BListItem* item) const;
	/*! How many items are under `superitem` (null: the top level), all
		of them or only the next level. */
	int32					CountItemsUnder(BListItem* superitem,
								bool oneLevelOnly) const;
	//! The `index`th of those items, or null.
	BListItem*				ItemUnderAt(BListItem* superitem,
								bool oneLevelOnly, int32 index) const;

	/*! Sorts the items of every level among their siblings; subitems
		move with their parents. */
	void					FullListSortItems(int (*compare)(
								const BListItem*, const BListItem*));
	//! Sorts the items under `superitem` (null: the top level).
	void					SortItemsUnder(BListItem* superitem,
								bool oneLevelOnly, int (*compare)(
									const BListItem*, const BListItem*));

	//! Where the latch of the shown item `index` is (view coordinates).
	BRect					LatchRect(int32 index) const;

private:
	int32					_SubtreeEnd(int32 fullIndex) const;
	void					_SortRange(int32 begin, int32 end,
								uint32 level, bool recursive,
								int (*compare)(const BListItem*,
									const BListItem*));
	void					_Rebuild(const std::vector<BListItem*>& added);

	std::vector<BListItem*>	fFullList;
};

#endif // _OUTLINE_LIST_VIEW_H
