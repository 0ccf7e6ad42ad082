/*
 * BIntegerField: a whole number as a cell value, shown by BIntegerColumn
 * as a number and by BGraphColumn as a percentage bar.
 */
#ifndef _TOOLKIT_INTEGER_FIELD_H
#define _TOOLKIT_INTEGER_FIELD_H

#include <toolkit/columnlistview/Field.h>

#include <support/SupportDefs.h>

namespace Orv {
namespace Experimental {
namespace Interface {

class BIntegerField : public BField {
public:
	explicit				BIntegerField(int32 value);

	//! Changes the value; the row shows it once it is updated.
	void					SetValue(int32 value);
	int32					Value() const;

private:
	int32					fValue;
};

} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_INTEGER_FIELD_H
