/*
 * Where a click text of the string view lies on its display lines: one
 * rectangle per line the text shows on, placed by the line's alignment.
 */
#ifndef _TOOLKIT_CLICK_SEGMENTS_H
#define _TOOLKIT_CLICK_SEGMENTS_H

#include <interface/InterfaceDefs.h>
#include <support/Rect.h>
#include <support/String.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

struct DisplayLines;
class TextMeasurer;

//! One rectangle of a click text, on one display line.
struct ClickSegment {
	//! From the text's left to its right, the whole line's height.
	BRect					frame;
	//! The part of the click text shown there.
	BString					text;
	//! The display line, counted from 0.
	int32					line;
};


/*! The x where a line `lineWidth` wide starts in a view `width` wide, on
	a whole pixel. */
float LineLeft(alignment align, float width, float lineWidth);

/*! The segments of the click text of `length` bytes that starts at byte
	`offset` of the text laid out as `lines`, top to bottom; lines are
	`lineHeight` high. Each line covers the bytes from its own offset on,
	so blanks the wrapping took out at a cut, and the "\n" between
	paragraphs, belong to no segment. None when the range is on no line. */
std::vector<ClickSegment> CalculateClickSegments(const DisplayLines& lines,
	int32 offset, int32 length, alignment align, float width,
	float lineHeight, const TextMeasurer& measurer);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_CLICK_SEGMENTS_H
