/*
 * BSizeColumn: a column of sizes (BSizeField), written in bytes below a
 * kilobyte and in KB, MB, GB or TB above, with as many decimals as the
 * cell has room for. Sizes sort by their full 64-bit value.
 */
#ifndef _TOOLKIT_SIZE_COLUMN_H
#define _TOOLKIT_SIZE_COLUMN_H

#include <toolkit/columntypes/TitledColumn.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BSizeColumn : public BTitledColumn {
public:
							BSizeColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	/*! Draws a BSizeField's size (see Private::size_text()); other fields
		are left undrawn. */
	virtual void			DrawField(BField* field, BRect rect,
								BView* view);
	/*! -1, 0 or 1 by the two BSizeFields' sizes; a field of another type
		sorts after them. */
	virtual int				CompareFields(BField* field1, BField* field2);
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_SIZE_COLUMN_H
