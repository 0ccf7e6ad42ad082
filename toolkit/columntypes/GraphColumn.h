/*
 * BGraphColumn: a column that shows BIntegerFields as percentage bars:
 * a frame, filled in blue as far as the value (kept to 0…100) says, with
 * "n%" written over it inverting what lies beneath, so that the label
 * reads on the bar and beside it. Values sort as in BIntegerColumn.
 */
#ifndef _TOOLKIT_GRAPH_COLUMN_H
#define _TOOLKIT_GRAPH_COLUMN_H

#include <toolkit/columntypes/IntegerColumn.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BGraphColumn : public BIntegerColumn {
public:
							BGraphColumn(const char* title, float width,
								float minWidth, float maxWidth,
								alignment align = B_ALIGN_LEFT);

	/*! Draws a BIntegerField's value as a bar; other fields are left
		undrawn. The frame takes the view's high colour, which is as it was
		afterwards. */
	virtual void			DrawField(BField* field, BRect rect,
								BView* view);
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_GRAPH_COLUMN_H
