/*
 * BRow: one line of a column list view. A row holds one field per logical
 * field number (the columns pick theirs by that number, whatever order
 * they are shown in) and may hold child rows, shown under it when it is
 * expanded. A row belongs to the view it was added to until RemoveRow()
 * hands it back; the row owns its fields.
 */
#ifndef _TOOLKIT_ROW_H
#define _TOOLKIT_ROW_H

#include <support/Point.h>
#include <support/Rect.h>
#include <support/SupportDefs.h>

#include <vector>

class BMessage;
class BView;

namespace Orv {
namespace Experimental {
namespace Interface {

class BColumn;
class BColumnListView;
class BField;
class BRowContainer;
class RecursiveOutlineIterator;

namespace Private {
class DisplayedRows;
class OutlineView;
class RowBlock;
}

class BRow {
public:
	/*! A row `height` pixels high; it takes one more pixel line for the
		line that separates it from the next. */
							BRow(float height = 16.0f);
	/*! Deletes the fields, and the child rows still under it (a row
		taken out of its view keeps its children). */
	virtual					~BRow();

							BRow(const BRow&) = delete;
	BRow&					operator=(const BRow&) = delete;

	//! Whether the row has child rows (and so a latch).
	virtual bool			HasLatch() const;

	/*! Paints the row's background into `rect` of `view` and leaves the
		high colour set for its fields: the selection colour for a selected
		row, alternating stripes by `line` otherwise, and a frame around
		the focus row. */
	virtual void			DrawBackground(BRect rect, BView* view,
								bool isSelected, bool isFocus, int32 line);

	/*! With WantsEvents(), a button went down on the row. `column` and
		`field` are null when no column lies under the pointer (the latch
		strip, right of the last column) or the row has no field there. */
	virtual void			MouseDown(BColumnListView* parent,
								BColumn* column, BField* field,
								BRect fieldRect, BPoint point,
								uint32 buttons);
	//! With WantsEvents(), the pointer moved over the row.
	virtual void			MouseMoved(BColumnListView* parent,
								BColumn* column, BField* field,
								BRect fieldRect, BPoint point,
								uint32 buttons, uint32 transit,
								const BMessage* dragMessage);
	//! With WantsEvents(), a button went up over the row.
	virtual void			MouseUp(BColumnListView* parent,
								BColumn* column, BField* field,
								BRect fieldRect, BPoint point,
								uint32 buttons);

	//! The number of field slots (some may be empty).
	int32					CountFields() const;
	//! The field at `logicalIndex`, or null.
	BField*					GetField(int32 logicalIndex);
	const BField*			GetField(int32 logicalIndex) const;
	/*! Puts `field` (taken over) at `logicalIndex`, deleting the field
		that was there. Slots up to the index are made empty ones when the
		row has fewer; no other field moves. In a view the field is checked
		against its column and the row redrawn. */
	void					SetField(BField* field, int32 logicalIndex);

	float					Height() const;
	//! A new height; negative ones are ignored. The list is not relaid.
	void					SetHeight(float height);

	bool					IsExpanded() const;
	//! Whether the row gets the mouse hooks.
	bool					WantsEvents() const;
	void					SetWantsEvents(bool wantsEvents);

	//! Whether the row is in the view's selection.
	bool					IsSelected() const;
	//! The parent row, null at the top level.
	BRow*					Parent() const;
	//! The view the row was added to, or null.
	BColumnListView*		ListView() const;

private:
	friend class BColumnListView;
	friend class BRowContainer;
	friend class RecursiveOutlineIterator;
	friend class Private::DisplayedRows;
	friend class Private::OutlineView;
	friend class Private::RowBlock;

	//! Checks the field at `index` against the view's column for it.
			void			_ValidateField(const BField* field,
								int32 logicalIndex) const;
			void			_ValidateFields() const;

	virtual void			_ReservedRow1();
	virtual void			_ReservedRow2();
	virtual void			_ReservedRow3();
	virtual void			_ReservedRow4();
	virtual void			_ReservedRow5();
	virtual void			_ReservedRow6();
	virtual void			_ReservedRow7();
	virtual void			_ReservedRow8();
	virtual void			_ReservedRow9();
	virtual void			_ReservedRow10();

	std::vector<BField*>	fFields;
	BRowContainer*			fChildList;
	bool					fIsExpanded;
	float					fHeight;
	BRow*					fNextSelected;
	BRow*					fPrevSelected;
	BRow*					fParent;
	BColumnListView*		fList;
	bool					fWantsEvents;

	// Where the row sits, so that its index and its place on screen are
	// found without walking the list; both are checked before use.
	Private::RowBlock*		fBlock;
	int32					fDisplayIndex;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_ROW_H
