/*
 * BDateColumn: a column of moments (BDateField), each written in the
 * longest of six date formats that fits its cell, from the weekday and
 * month in full with seconds down to "%m/%d/%y", and that shortened in
 * the middle when even it is too wide. Dates sort by their seconds.
 */
#ifndef _TOOLKIT_DATE_COLUMN_H
#define _TOOLKIT_DATE_COLUMN_H

#include <toolkit/columntypes/TitledColumn.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BDateColumn : public BTitledColumn {
public:
							BDateColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	/*! Draws a BDateField's date in local time, written anew when the
		cell's width changed since the field was last fitted; other fields
		are left undrawn. */
	virtual void			DrawField(BField* field, BRect rect,
								BView* view);
	/*! -1, 0 or 1 by the two BDateFields' seconds; a field of another type
		sorts after them. */
	virtual int				CompareFields(BField* field1, BField* field2);
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_DATE_COLUMN_H
