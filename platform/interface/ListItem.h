/*
 * BListItem: one row of a BListView. Subclasses draw it in DrawItem() and
 * measure it in Update(). An item also knows whether it is selected and
 * enabled, and, in an outline list, its level and whether it is expanded.
 */
#ifndef _LIST_ITEM_H
#define _LIST_ITEM_H

#include <support/Rect.h>
#include <support/SupportDefs.h>

class BFont;
class BView;

class BListItem {
public:
							BListItem(uint32 outlineLevel = 0,
								bool expanded = true);
	virtual					~BListItem();

							BListItem(const BListItem&) = delete;
	BListItem&				operator=(const BListItem&) = delete;

	/*! Draws the item into `frame` of `owner`. With `complete`, the
		background must be painted too (it is not already). */
	virtual void			DrawItem(BView* owner, BRect frame,
								bool complete = false) = 0;
	/*! Measures the item for `owner` drawn with `font`; the default
		takes the font's line height and the owner's width. */
	virtual void			Update(BView* owner, const BFont* font);

	float					Height() const;
	float					Width() const;
	void					SetHeight(float height);
	void					SetWidth(float width);

	bool					IsSelected() const;
	void					Select();
	void					Deselect();
	void					SetEnabled(bool enabled);
	bool					IsEnabled() const;

	//! The nesting depth in an outline list (0 at the top).
	uint32					OutlineLevel() const;
	void					SetOutlineLevel(uint32 level);
	bool					IsExpanded() const;
	void					SetExpanded(bool expanded);
	//! Whether the item has subitems in its outline list.
	bool					HasSubitems() const;

private:
	friend class BOutlineListView;

	float					fWidth;
	float					fHeight;
	uint32					fLevel;
	bool					fSelected;
	bool					fEnabled;
	bool					fExpanded;
	bool					fHasSubitems;
};

#endif // _LIST_ITEM_H
