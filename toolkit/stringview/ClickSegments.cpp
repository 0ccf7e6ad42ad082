/*
 * Places a click text on the wrapped lines. Each line's byte range is intersected with the click
 * range, and the measurer gives the width of the line's prefix and of the shown part. LineLeft
 * shifts both by the line's alignment.
 */
#include "ClickSegments.h"

#include "LineWrapping.h"
#include "TextMeasurer.h"

#include <algorithm>
#include <math.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

float
LineLeft(alignment align, float width, float lineWidth)
{
	// Whole pixels keep the glyphs sharp.
	switch (align) {
		case B_ALIGN_RIGHT:
			return floorf(width - lineWidth);
		case B_ALIGN_CENTER:
			return floorf((width - lineWidth) / 2);
		case B_ALIGN_LEFT:
		default:
			return 0;
	}
}


std::vector<ClickSegment>
CalculateClickSegments(const DisplayLines& lines, int32 offset, int32 length,
	alignment align, float width, float lineHeight,
	const TextMeasurer& measurer)
{
	std::vector<ClickSegment> segments;
	if (offset < 0 || length <= 0)
		return segments;
	int32 end = offset + length;
	for (int32 i = 0; i < lines.CountLines(); i++) {
		const BString& line = lines.lines.ItemAt(i);
		int32 lineStart = lines.offsets[i];
		int32 lineEnd = lineStart + line.Length();
		// For click bytes 8…14 on a line covering 10…20, from is 10 and to is 14. So 4 bytes are
		// shown, starting at the line's own left.
		int32 from = std::max(offset, lineStart);
		int32 to = std::min(end, lineEnd);
		if (from >= to)
			continue;
		const char* text = line.String();
		float left = LineLeft(align, width, measurer.Width(text, line.Length()))
			+ measurer.Width(text, from - lineStart);
		const char* shown = text + (from - lineStart);
		float shownWidth = measurer.Width(shown, to - from);
		// Lines stack from y 0, each one lineHeight below the last.
		float top = i * lineHeight;
		segments.push_back(ClickSegment {
			BRect(left, top, left + shownWidth, top + lineHeight),
			BString(shown, to - from), i });
	}
	return segments;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
