/*
 * The string view's display lines: its text cut into paragraphs at every
 * "\n", and paragraphs wider than the view wrapped at blanks, or between
 * characters where a word alone is too wide. Each line remembers where it
 * starts in the whole text, which is what places the click areas on it.
 */
#ifndef _TOOLKIT_LINE_WRAPPING_H
#define _TOOLKIT_LINE_WRAPPING_H

#include <orvane/StringList.h>
#include <support/String.h>

#include <vector>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

class TextMeasurer;

//! The lines a text is drawn as.
struct DisplayLines {
	//! The lines, top to bottom.
	Orv::Support::BStringList	lines;
	//! The byte offset in the whole text of each line's first byte.
	std::vector<int32>			offsets;

	int32					CountLines() const
								{ return (int32)offsets.size(); }
	void					MakeEmpty();
	status_t				AddLine(const char* text, int32 length,
								int32 offset);
};


//! Whether `c` is a blank that lines are cut at.
bool IsBlank(char c);

/*! Replaces `lines` with the display lines of `text` in a view `width`
	pixels wide. Paragraphs end at "\n"; a part after the last "\n" counts
	only when it is not empty, and an empty text has no lines. With
	`width` above 0 a paragraph wider than it is wrapped by
	SplitString(); any other stays one line as it is. B_NO_MEMORY when
	a line could not be kept. */
status_t PopulateLines(const BString& text, float width,
	const TextMeasurer& measurer, DisplayLines* lines);

/*! Appends the lines of `paragraph` (which starts at byte `offset` of the
	whole text) wrapped to `width`: each line is the longest run of words
	that fits, without blanks at its ends. A word wider than `width` is cut
	between characters, never inside a UTF-8 sequence, and every line takes
	at least one character, however narrow `width` is. A paragraph of
	blanks only gives one empty line. */
status_t SplitString(const BString& paragraph, int32 offset, float width,
	const TextMeasurer& measurer, DisplayLines* lines);

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv

#endif // _TOOLKIT_LINE_WRAPPING_H
