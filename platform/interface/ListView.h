/*
 * BListView: a vertical list of items that the user selects with the
 * mouse and the keys.
 *
 * A single-selection list keeps at most one item selected; a multiple-
 * selection list extends with Shift (a range) and the Command key (one
 * item on or off). Every change of the selection calls SelectionChanged()
 * and sends the selection message; a double click or Enter sends the
 * invocation message (the list's BInvoker message). Both carry the
 * selected indexes as "index".
 *
 * The list owns no items: whoever adds them deletes them.
 */
#ifndef _LIST_VIEW_H
#define _LIST_VIEW_H

#include <app/Invoker.h>
#include <interface/ListItem.h>
#include <interface/View.h>

#include <vector>

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST
};

class BListView : public BView, public BInvoker {
public:
							BListView(BRect frame, const char* name,
								list_view_type type
									= B_SINGLE_SELECTION_LIST,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS
									| B_NAVIGABLE);
	virtual					~BListView();

	// Hooks
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	//! Selects (and with two clicks invokes) the item under the pointer.
	virtual void			MouseDown(BPoint where);
	virtual void			MouseUp(BPoint where);
	virtual void			MouseMoved(BPoint where, uint32 transit,
								const BMessage* dragMessage);
	//! Arrows, Page Up/Down, Home and End move the selection; Enter invokes.
	virtual void			KeyDown(const char* bytes, int32 numBytes);
	virtual void			MakeFocus(bool focus = true);
	virtual void			FrameResized(float width, float height);
	//! Scrolls and keeps the scroll bars with it.
	virtual void			ScrollTo(BPoint where);
	using BView::ScrollTo;
	//! The selection changed (by the user or the program).
	virtual void			SelectionChanged();
	/*! A press at `where` on item `index` may start a drag; return true
		when a drag was started (the list then leaves the selection). */
	virtual bool			InitiateDrag(BPoint where, int32 index,
								bool wasSelected);

	// Items
	virtual bool			AddItem(BListItem* item);
	virtual bool			AddItem(BListItem* item, int32 atIndex);
	//! Takes the item out (the caller deletes it); false if absent.
	virtual bool			RemoveItem(BListItem* item);
	virtual BListItem*		RemoveItem(int32 index);
	virtual bool			RemoveItems(int32 index, int32 count);
	//! Removes every item (without deleting them).
	virtual void			MakeEmpty();
	int32					CountItems() const;
	bool					IsEmpty() const;
	BListItem*				ItemAt(int32 index) const;
	BListItem*				FirstItem() const;
	BListItem*				LastItem() const;
	int32					IndexOf(const BListItem* item) const;
	//! The item under `point` (view coordinates), or -1.
	int32					IndexOf(BPoint point) const;
	bool					HasItem(const BListItem* item) const;
	bool					SwapItems(int32 a, int32 b);
	bool					MoveItem(int32 from, int32 to);
	//! Puts `item` at `index`; the old item is returned to the caller.
	BListItem*				ReplaceItem(int32 index, BListItem* item);
	//! Sorts with a comparison returning <0, 0 or >0 (a stable sort).
	void					SortItems(int (*compare)(const void*,
								const void*));
	void					InvalidateItem(int32 index);
	//! The item's rectangle in view coordinates.
	BRect					ItemFrame(int32 index) const;

	// Selection
	void					SetListType(list_view_type type);
	list_view_type			ListType() const;
	/*! Selects `index`; with `extend` (multiple lists only) the other
		selected items stay selected. */
	void					Select(int32 index, bool extend = false);
	void					Select(int32 from, int32 to, bool extend = false);
	bool					IsItemSelected(int32 index) const;
	//! The `which`th selected index (in list order), or -1.
	int32					CurrentSelection(int32 which = 0) const;
	void					Deselect(int32 index);
	void					DeselectAll();
	//! Deselects every item outside from..to.
	void					DeselectExcept(int32 from, int32 to);
	void					ScrollToSelection();

	// Messages
	//! Sent whenever the selection changes (taken over; null for none).
	virtual void			SetSelectionMessage(BMessage* message);
	BMessage*				SelectionMessage() const;
	uint32					SelectionCommand() const;
	//! Sent on double click or Enter (the invoker's message).
	virtual void			SetInvocationMessage(BMessage* message);
	BMessage*				InvocationMessage() const;
	uint32					InvocationCommand() const;
	//! Sends the invocation message with the selected "index" values.
	virtual status_t		Invoke(BMessage* message = nullptr);

protected:
	//! Re-measures every item (after a font or width change).
	void					_UpdateItems();
	//! Fits the scroll bars to the items' height.
	void					_FixupScrollBars();
	/*! fItems was replaced as a whole: measures `added` items, forgets
		the keyboard anchor and redraws. */
	void					_ItemsReplaced(const std::vector<BListItem*>&
								added);
	//! Sends the selection message and calls SelectionChanged().
	void					_SelectionDidChange();
	//! The items as drawn (an outline list's visible items).
	std::vector<BListItem*>	fItems;

private:
	bool					_Select(int32 from, int32 to, bool extend);
	//! "when", "source" and the selected "index" values.
	void					_AddInvokeFields(BMessage* message) const;
	void					_ToggleOrExtend(int32 index, uint32 mods);
	void					_MoveSelection(int32 to, bool extend);
	void					_ScrollToItem(int32 index);
	float					_DataHeight() const;

	list_view_type			fListType;
	BMessage*				fSelectMessage;
	int32					fAnchor;
	int32					fLastSelected;
	bool					fTracking;
	BPoint					fPressPoint;
	int32					fPressIndex;
	bool					fPressWasSelected;
};

#endif // _LIST_VIEW_H
