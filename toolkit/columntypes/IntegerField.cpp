/*
 * Stores a plain int32 for a cell. SetValue and Value only write and read it, with no range check.
 */
#include "IntegerField.h"

namespace Orv {
namespace Experimental {
namespace Interface {

BIntegerField::BIntegerField(int32 value)
	:
	fValue(value)
{
}


void
BIntegerField::SetValue(int32 value)
{
	fValue = value;
}


int32
BIntegerField::Value() const
{
	return fValue;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
