/*
 * BStringColumn: a column of texts (BStringField). A text too wide for
 * its cell is shortened with the column's truncation mode; texts sort
 * without regard to case.
 */
#ifndef _TOOLKIT_STRING_COLUMN_H
#define _TOOLKIT_STRING_COLUMN_H

#include <toolkit/columntypes/TitledColumn.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BStringColumn : public BTitledColumn {
public:
	/*! A text column headed `title`; `truncate` is one of B_TRUNCATE_END,
		B_TRUNCATE_BEGINNING, B_TRUNCATE_MIDDLE and B_TRUNCATE_SMART. */
							BStringColumn(const char* title, float width,
								float minWidth, float maxWidth,
								uint32 truncate,
								alignment align = B_ALIGN_LEFT);

	/*! Draws a BStringField's text, fitted to the cell when the cell's
		width changed since the field was last fitted; other fields are
		left undrawn. */
	virtual void			DrawField(BField* field, BRect rect,
								BView* view);
	/*! Case-insensitive order of two BStringFields' texts; a field of
		another type sorts after them. */
	virtual int				CompareFields(BField* field1, BField* field2);
	//! Only BStringFields (and their subclasses); never null.
	virtual bool			AcceptsField(const BField* field) const;

private:
	uint32					fTruncate;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_STRING_COLUMN_H
