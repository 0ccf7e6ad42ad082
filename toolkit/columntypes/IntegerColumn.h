/*
 * BIntegerColumn: a column of whole numbers (BIntegerField), written in
 * decimal and shortened in the middle when the cell is too narrow.
 */
#ifndef _TOOLKIT_INTEGER_COLUMN_H
#define _TOOLKIT_INTEGER_COLUMN_H

#include <toolkit/columntypes/TitledColumn.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BIntegerColumn : public BTitledColumn {
public:
							BIntegerColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	//! Draws a BIntegerField's value; other fields are left undrawn.
	virtual void			DrawField(BField* field, BRect rect,
								BView* view);
	/*! -1, 0 or 1 by the two BIntegerFields' values; a field of another
		type sorts after them. */
	virtual int				CompareFields(BField* field1, BField* field2);
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_INTEGER_COLUMN_H
