/*
 * BField: one cell value of a column list row. It holds nothing itself;
 * the concrete field types derive from it, and the column that shows the
 * field knows how to draw and compare it. A field belongs to the row that
 * holds it.
 */
#ifndef _TOOLKIT_FIELD_H
#define _TOOLKIT_FIELD_H

namespace Orv {
namespace Experimental {
namespace Interface {

class BField {
public:
							BField() {}
	virtual					~BField() {}
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_FIELD_H
