/*
 * BColumn: one column of a column list view. A column shows one logical
 * field of every row (the field number it was added with), has a width
 * the user can change between its minimum and maximum, can be hidden,
 * and orders rows when it is a sort key. Concrete columns say how their
 * title and their fields are drawn and how two fields compare.
 *
 * A column added to a view belongs to it until RemoveColumn() hands it
 * back; the view deletes the columns it holds when it goes.
 */
#ifndef _TOOLKIT_COLUMN_H
#define _TOOLKIT_COLUMN_H

#include <interface/InterfaceDefs.h>
#include <support/Point.h>
#include <support/Rect.h>
#include <support/String.h>

class BMessage;
class BView;

namespace Orv {
namespace Experimental {
namespace Interface {

class BColumnListView;
class BField;
class BRow;

namespace Private {
class OutlineView;
class TitleView;
}

class BColumn {
public:
	/*! A visible column `width` wide that the user can size between
		`minWidth` and `maxWidth`; `align` places the texts of concrete
		columns. AddColumn() clamps the width into the limits. */
							BColumn(float width, float minWidth,
								float maxWidth, alignment align = B_ALIGN_LEFT);
	virtual					~BColumn();

							BColumn(const BColumn&) = delete;
	BColumn&				operator=(const BColumn&) = delete;

	//! Draws the title into `rect` of the header `view`; nothing here.
	virtual void			DrawTitle(BRect rect, BView* view);
	//! Draws `field` into its cell `rect` of `view`; nothing here.
	virtual void			DrawField(BField* field, BRect rect, BView* view);
	/*! Negative, zero or positive as `field1` sorts before, with or after
		`field2` in ascending order; 0 here. */
	virtual int				CompareFields(BField* field1, BField* field2);

	/*! With WantsEvents(), the pointer moved over (or in and out of) the
		cell of `field` in `row`; `transit` is one of B_ENTERED_VIEW, ...
		for that cell. `field` may be null when the row has none there. */
	virtual void			MouseMoved(BColumnListView* parent, BRow* row,
								BField* field, BRect fieldRect, BPoint point,
								uint32 buttons, int32 transit,
								const BMessage* dragMessage);
	//! With WantsEvents(), a button went down in the cell.
	virtual void			MouseDown(BColumnListView* parent, BRow* row,
								BField* field, BRect fieldRect, BPoint point,
								uint32 buttons);
	//! With WantsEvents(), the button pressed in the cell went up.
	virtual void			MouseUp(BColumnListView* parent, BRow* row,
								BField* field);

	//! The name shown in the header's column menu; "(Unnamed)" here.
	virtual void			GetColumnName(BString* into) const;
	/*! Whether this column can show `field`; a row holding a field its
		column refuses is a programming error. Every field here. */
	virtual bool			AcceptsField(const BField* field) const;

	float					Width() const;
	//! Sets the width as given (no clamping) and redraws nothing.
	void					SetWidth(float width);
	float					MinWidth() const;
	float					MaxWidth() const;

	bool					IsVisible() const;
	/*! Shows or hides the column in the view it belongs to; a column not
		yet added keeps its state. */
	void					SetVisible(bool visible);

	//! Whether the header resizes and presses this column's title.
	bool					ShowHeading() const;
	void					SetShowHeading(bool show);

	alignment				Alignment() const;
	void					SetAlignment(alignment align);

	bool					WantsEvents() const;
	void					SetWantsEvents(bool wantsEvents);

	//! The logical field number the column shows (-1 before AddColumn()).
	int32					LogicalFieldNum() const;

	//! The view the column was added to, or null.
	BColumnListView*		ListView() const;
	//! The direction the column sorts in when it is a sort key.
	bool					SortAscending() const;

private:
	friend class BColumnListView;
	friend class Private::OutlineView;
	friend class Private::TitleView;

	virtual void			_ReservedColumn1();
	virtual void			_ReservedColumn2();
	virtual void			_ReservedColumn3();
	virtual void			_ReservedColumn4();
	virtual void			_ReservedColumn5();
	virtual void			_ReservedColumn6();
	virtual void			_ReservedColumn7();
	virtual void			_ReservedColumn8();
	virtual void			_ReservedColumn9();
	virtual void			_ReservedColumn10();

	float					fWidth;
	float					fMinWidth;
	float					fMaxWidth;
	bool					fVisible;
	int32					fFieldID;
	BColumnListView*		fList;
	bool					fSortAscending;
	bool					fWantsEvents;
	bool					fShowHeading;
	alignment				fAlignment;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_COLUMN_H
