/*
 * Defines the measurer base's destructor and a measurer that asks its own copy of a font how wide
 * a run of bytes is.
 */
#include "TextMeasurer.h"

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

TextMeasurer::~TextMeasurer()
{
}


FontMeasurer::FontMeasurer(const BFont& font)
	:
	fFont(font)
{
}


float
FontMeasurer::Width(const char* text, int32 length) const
{
	// Null text or a non-positive length measures as zero, without asking the font.
	if (text == nullptr || length <= 0)
		return 0;
	return fFont.StringWidth(text, length);
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
