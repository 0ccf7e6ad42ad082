#include "LineWrapping.h"

#include "TextMeasurer.h"

#include <string.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

//! The offset of the character after the one at `at`, at most `limit`.
int32
NextCharacter(const char* text, int32 at, int32 limit)
{
	at++;
	while (at < limit && ((uint8)text[at] & 0xc0) == 0x80)
		at++;
	return at;
}

} // namespace


void
DisplayLines::MakeEmpty()
{
	lines.MakeEmpty();
	offsets.clear();
}


status_t
DisplayLines::AddLine(const char* text, int32 length, int32 offset)
{
	status_t status = lines.AddItem(BString(text, length));
	if (status != B_OK)
		return status;
	offsets.push_back(offset);
	return B_OK;
}


bool
IsBlank(char c)
{
	return c == ' ' || c == '\t';
}


status_t
PopulateLines(const BString& text, float width, const TextMeasurer& measurer,
	DisplayLines* lines)
{
	lines->MakeEmpty();
	const char* string = text.String();
	int32 length = text.Length();
	int32 start = 0;
	// A part after the last "\n" is a paragraph only when it is not empty.
	while (start < length) {
		const char* newline = (const char*)memchr(string + start, '\n',
			length - start);
		int32 end = newline != nullptr ? (int32)(newline - string) : length;
		status_t status;
		if (width > 0 && measurer.Width(string + start, end - start) > width) {
			status = SplitString(BString(string + start, end - start), start,
				width, measurer, lines);
		} else
			status = lines->AddLine(string + start, end - start, start);
		if (status != B_OK)
			return status;
		if (newline == nullptr)
			break;
		start = end + 1;
	}
	return B_OK;
}


status_t
SplitString(const BString& paragraph, int32 offset, float width,
	const TextMeasurer& measurer, DisplayLines* lines)
{
	const char* text = paragraph.String();
	int32 length = paragraph.Length();
	int32 end = length;
	while (end > 0 && IsBlank(text[end - 1]))
		end--;
	int32 added = 0;
	int32 position = 0;
	while (true) {
		while (position < end && IsBlank(text[position]))
			position++;
		if (position >= end)
			break;

		int32 cut = -1;
		if (measurer.Width(text + position, end - position) <= width)
			cut = end;
		else {
			// The longest run of whole words that fits; widths grow with
			// the text, so the first word end that does not fit ends the
			// search.
			for (int32 i = position + 1; i < end; i++) {
				if (!IsBlank(text[i]) || IsBlank(text[i - 1]))
					continue;
				if (measurer.Width(text + position, i - position) > width)
					break;
				cut = i;
			}
		}
		if (cut < 0) {
			// The first word alone is too wide: as many of its characters
			// as fit, and one at least, so that every line moves on.
			int32 wordEnd = position;
			while (wordEnd < end && !IsBlank(text[wordEnd]))
				wordEnd++;
			cut = NextCharacter(text, position, wordEnd);
			while (cut < wordEnd) {
				int32 next = NextCharacter(text, cut, wordEnd);
				if (measurer.Width(text + position, next - position) > width)
					break;
				cut = next;
			}
		}
		status_t status = lines->AddLine(text + position, cut - position,
			offset + position);
		if (status != B_OK)
			return status;
		added++;
		position = cut;
	}
	if (added == 0)
		return lines->AddLine("", 0, offset);
	return B_OK;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
