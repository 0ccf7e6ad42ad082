/*
 * Adapts a BFont to CellMeasurer for the date and size text choosers. Both calls forward to the
 * stored font copy; a null text measures 0 and a null string is ignored.
 */
#include "CellMeasurer.h"

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

CellMeasurer::~CellMeasurer()
{
}


FontCellMeasurer::FontCellMeasurer(const BFont& font)
	:
	fFont(font)
{
}


float
FontCellMeasurer::Width(const char* text) const
{
	if (text == nullptr)
		return 0;
	return fFont.StringWidth(text);
}


void
FontCellMeasurer::Truncate(BString* inOut, uint32 mode, float width) const
{
	if (inOut != nullptr)
		fFont.TruncateString(inOut, mode, width);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
