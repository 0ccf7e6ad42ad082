#include "SizeField.h"

namespace Orv {
namespace Experimental {
namespace Interface {

BSizeField::BSizeField(off_t size)
	:
	fSize(size)
{
}


void
BSizeField::SetSize(off_t size)
{
	fSize = size;
}


off_t
BSizeField::Size() const
{
	return fSize;
}

} // namespace Interface
} // namespace Experimental
} // namespace Orv
