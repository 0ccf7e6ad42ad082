/*
 * BBitmapColumn: a column of pictures (BBitmapField), each centred
 * vertically in its cell and placed by the column's alignment, drawn
 * with its own transparency. Pictures have no order: sorting by this
 * column keeps the rows as they are.
 */
#ifndef _TOOLKIT_BITMAP_COLUMN_H
#define _TOOLKIT_BITMAP_COLUMN_H

#include <toolkit/columntypes/TitledColumn.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BBitmapColumn : public BTitledColumn {
public:
							BBitmapColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	/*! Draws a BBitmapField's bitmap; a field without one, or of another
		type, leaves the cell as it is. */
	virtual void			DrawField(BField* field, BRect rect,
								BView* view);
	//! 0: pictures do not order rows.
	virtual int				CompareFields(BField* field1, BField* field2);
	//! Only BBitmapFields (and their subclasses); never null.
	virtual bool			AcceptsField(const BField* field) const;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_BITMAP_COLUMN_H
