/*
 * The string view's layout arithmetic without a window: paragraphs and
 * wrapping, with characters of fixed width and with the system font, and
 * the click areas placed on the wrapped lines.
 */
#include "StringViewTestSupport.h"

#include <toolkit/stringview/ClickSegments.h>
#include <toolkit/stringview/LineWrapping.h>

using OEIP::CalculateClickSegments;
using OEIP::ClickSegment;
using OEIP::DisplayLines;
using OEIP::PopulateLines;

namespace {

// Copies each display line's text out so that a whole layout can be compared with one EXPECT_EQ
// against a vector of strings.
std::vector<std::string>
texts(const DisplayLines& lines)
{
	std::vector<std::string> result;
	for (int32 i = 0; i < lines.CountLines(); i++)
		result.push_back(lines.lines.ItemAt(i).String());
	return result;
}


//! Whether every byte of `text` from `from` on starts a UTF-8 character.
bool
starts_character(const std::string& text, size_t from)
{
	// A byte of the form 10xxxxxx continues a UTF-8 character, so any other byte starts one; an
	// index at or past the end also passes, which lets a line that ends the text pass the end
	// check.
	return from >= text.size() || ((uint8)text[from] & 0xc0) != 0x80;
}


/*! What holds for any wrapping: each line is the text found at its
	offset, lines come in order, and no wrapped line has blanks at its
	ends or a cut inside a character. */
void
expect_lines_of(const std::string& text, const DisplayLines& lines)
{
	// The counts must match before the loop, or offsets[i] could read past the offsets vector.
	ASSERT_EQ(lines.lines.CountItems(), lines.offsets.size());
	int32 previousEnd = 0;
	for (int32 i = 0; i < lines.CountLines(); i++) {
		std::string line = lines.lines.ItemAt(i).String();
		size_t offset = (size_t)lines.offsets[i];
		SCOPED_TRACE("line " + std::to_string(i) + " \"" + line + "\"");
		// Checked first, so the substr below never reaches past the text.
		ASSERT_LE(offset + line.size(), text.size());
		EXPECT_EQ(text.substr(offset, line.size()), line);
		// Each line starts at or after the previous line's end, so lines neither overlap nor go
		// backwards; dropped blanks leave a gap between them.
		EXPECT_GE((int32)offset, previousEnd);
		EXPECT_TRUE(starts_character(text, offset));
		EXPECT_TRUE(starts_character(text, offset + line.size()));
		previousEnd = (int32)(offset + line.size());
	}
}

int32
count_characters(const std::string& text)
{
	int32 count = 0;
	for (char c : text) {
		// Counts only bytes that start a character, so "äß" is 4 bytes but 2 characters.
		if (((uint8)c & 0xc0) != 0x80)
			count++;
	}
	return count;
}

} // namespace


TEST(ToolkitStringViewLayout, ParagraphsAndWrappingWithFixedWidths)
{
	struct Case {
		const char*					name;
		const char*					text;
		float						width;
		std::vector<std::string>	lines;
		std::vector<int32>			offsets;
	};
	// The expected values assume ten pixels per character: at width 35, "abcdefghij" fits 3
	// characters (30) but not 4 (40), and at 110 "alpha beta" (100) fits while "alpha beta gamma"
	// (160) does not, so "gamma" starts the next line at offset 11.
	const Case cases[] = {
		{ "two words, one newline", "one\ntwo", 1000,
			{ "one", "two" }, { 0, 4 } },
		{ "a last newline adds no line", "one two\n", 1000,
			{ "one two" }, { 0 } },
		{ "empty paragraphs in between stay", "a\n\nb", 1000,
			{ "a", "", "b" }, { 0, 2, 3 } },
		{ "a newline alone", "\n", 1000, { "" }, { 0 } },
		{ "nothing", "", 1000, {}, {} },
		{ "twice as wide as the view", "alpha beta gamma delta", 110,
			{ "alpha beta", "gamma delta" }, { 0, 11 } },
		{ "blanks at the cuts go", "  alpha beta  gamma  ", 100,
			{ "alpha beta", "gamma" }, { 2, 14 } },
		{ "a paragraph that fits keeps its blanks", "  indented", 1000,
			{ "  indented" }, { 0 } },
		{ "a word wider than the view", "abcdefghij", 35,
			{ "abc", "def", "ghi", "j" }, { 0, 3, 6, 9 } },
		{ "a long word after a short one", "ab abcdefgh", 45,
			{ "ab", "abcd", "efgh" }, { 0, 3, 7 } },
		{ "one pixel: a character a line", "ab cd", 1,
			{ "a", "b", "c", "d" }, { 0, 1, 3, 4 } },
		{ "no width: no wrapping", "ab cd", 0, { "ab cd" }, { 0 } },
		{ "a negative width: no wrapping", "ab cd", -5, { "ab cd" }, { 0 } },
		{ "UTF-8 cut between characters", "Größe ändern", 35,
			{ "Grö", "ße", "änd", "ern" }, { 0, 4, 8, 12 } },
		{ "UTF-8 at one pixel", "äß", 1, { "ä", "ß" }, { 0, 2 } },
		{ "wrapping in the second paragraph only", "short\naaa bbb ccc", 75,
			{ "short", "aaa bbb", "ccc" }, { 0, 6, 14 } },
		{ "a paragraph of blanks", "a\n          \nb", 50,
			{ "a", "", "b" }, { 0, 2, 13 } },
	};
	FixedMeasurer measurer;
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		DisplayLines lines;
		ASSERT_EQ(PopulateLines(test.text, test.width, measurer, &lines),
			B_OK);
		EXPECT_EQ(texts(lines), test.lines);
		EXPECT_EQ(lines.offsets, test.offsets);
		// Beyond the exact expectations, every case must also keep the general rules on offsets,
		// order and UTF-8 boundaries.
		expect_lines_of(test.text, lines);
	}

	// A second run replaces the lines.
	DisplayLines lines;
	PopulateLines("a\nb\nc", 100, measurer, &lines);
	PopulateLines("d", 100, measurer, &lines);
	// The second call must drop the three earlier lines rather than append to them.
	EXPECT_EQ(texts(lines), std::vector<std::string>({ "d" }));
	EXPECT_EQ(lines.offsets, std::vector<int32>({ 0 }));
}


TEST(ToolkitStringViewLayout, WrappingWithTheSystemFont)
{
	OEIP::FontMeasurer measurer(*be_plain_font);
	auto width = [&](const char* text) {
		return measurer.Width(text, (int32)strlen(text));
	};
	const std::string paragraph = "The project is built with make and the "
		"output shows every warning";
	const char* texts[] = {
		paragraph.c_str(),
		"Größe ändern und Übergröße prüfen, während öfter äußerst",
		"Supercalifragilisticexpialidocious",
		"  leading and trailing   blanks   around words  ",
	};
	// Even the widest of these views is narrower than each text, which is why every run below must
	// give more than one line.
	const float widths[] = { 1, 7, 40, 90 };
	for (const char* text : texts) {
		for (float view : widths) {
			SCOPED_TRACE(std::string(text) + " in "
				+ std::to_string(view));
			DisplayLines lines;
			ASSERT_EQ(PopulateLines(text, view, measurer, &lines), B_OK);
			ASSERT_GT(lines.CountLines(), 1);
			expect_lines_of(text, lines);
			std::string joined;
			for (int32 i = 0; i < lines.CountLines(); i++) {
				std::string line = lines.lines.ItemAt(i).String();
				ASSERT_FALSE(line.empty());
				EXPECT_NE(line.front(), ' ');
				EXPECT_NE(line.back(), ' ');
				// Only a line of one character may be too wide.
				if (count_characters(line) > 1) {
					EXPECT_LE(width(line.c_str()), view) << line;
				}
				joined += line;
			}
			// Nothing but blanks went missing.
			std::string plain;
			for (char c : std::string(text)) {
				if (c != ' ')
					plain += c;
			}
			std::string joinedPlain;
			for (char c : joined) {
				if (c != ' ')
					joinedPlain += c;
			}
			// Comparing without blanks shows wrapping removed only blanks at the cuts and lost or
			// repeated no other byte.
			EXPECT_EQ(joinedPlain, plain);
		}
	}

	// A paragraph twice as wide as the view: two lines cut at a blank.
	DisplayLines lines;
	// At about half the paragraph's width the text must wrap into exactly two lines; joining them
	// with one blank gives back the paragraph, so the cut fell on a single blank, which was
	// dropped.
	PopulateLines(paragraph.c_str(), width(paragraph.c_str()) / 2 + 4,
		measurer, &lines);
	ASSERT_EQ(lines.CountLines(), 2);
	EXPECT_EQ(std::string(lines.lines.ItemAt(0).String()) + " "
		+ lines.lines.ItemAt(1).String(), paragraph);
}


TEST(ToolkitStringViewLayout, ClickSegmentsFollowTheWrappedLines)
{
	struct Case {
		const char*					name;
		const char*					text;
		float						width;
		const char*					click;
		alignment					align;
		std::vector<ClickSegment>	segments;
	};
	// Line height; a segment on line n spans n * H to (n + 1) * H vertically.
	const float H = 10;
	// The same ten-pixel measure places "manual" at 90 after the nine characters of "Read the ";
	// the line is 190 wide, so in a 200 view right alignment shifts it by 10 and centring by 5.
	const Case cases[] = {
		{ "on one line, left", "Read the manual now", 200, "manual",
			B_ALIGN_LEFT, { { BRect(90, 0, 150, H), "manual", 0 } } },
		{ "on one line, right", "Read the manual now", 200, "manual",
			B_ALIGN_RIGHT, { { BRect(100, 0, 160, H), "manual", 0 } } },
		{ "on one line, centred", "Read the manual now", 200, "manual",
			B_ALIGN_CENTER, { { BRect(95, 0, 155, H), "manual", 0 } } },
		{ "after a double blank the wrapping took out", "aaaa    bbbb cc",
			60, "cc", B_ALIGN_LEFT,
			{ { BRect(0, 2 * H, 20, 3 * H), "cc", 2 } } },
		{ "split over two lines", "please read the user manual today", 160,
			"the user", B_ALIGN_LEFT,
			{ { BRect(120, 0, 150, H), "the", 0 },
			  { BRect(0, H, 40, 2 * H), "user", 1 } } },
		{ "split over two lines, centred",
			"please read the user manual today", 160, "the user",
			B_ALIGN_CENTER,
			{ { BRect(125, 0, 155, H), "the", 0 },
			  { BRect(25, H, 65, 2 * H), "user", 1 } } },
		{ "split over two lines, right",
			"please read the user manual today", 160, "the user",
			B_ALIGN_RIGHT,
			{ { BRect(130, 0, 160, H), "the", 0 },
			  { BRect(50, H, 90, 2 * H), "user", 1 } } },
		{ "across a paragraph's end", "one\ntwo", 100, "e\nt",
			B_ALIGN_LEFT,
			{ { BRect(20, 0, 30, H), "e", 0 },
			  { BRect(0, H, 10, 2 * H), "t", 1 } } },
		{ "a word cut between characters", "abcdefghij", 35, "cdef",
			B_ALIGN_LEFT,
			{ { BRect(20, 0, 30, H), "c", 0 },
			  { BRect(0, H, 30, 2 * H), "def", 1 } } },
		{ "after multi-byte characters", "Größe ändern", 1000, "ändern",
			B_ALIGN_LEFT, { { BRect(60, 0, 120, H), "ändern", 0 } } },
		{ "on the last of three lines", "ab cd ef", 25, "ef", B_ALIGN_LEFT,
			{ { BRect(0, 2 * H, 20, 3 * H), "ef", 2 } } },
	};
	FixedMeasurer measurer;
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		DisplayLines lines;
		ASSERT_EQ(PopulateLines(test.text, test.width, measurer, &lines),
			B_OK);
		BString text(test.text);
		// The click text's byte offset in the whole text, as CalculateClickSegments takes it; -1
		// means not found.
		int32 offset = text.FindFirst(test.click);
		ASSERT_GE(offset, 0);
		std::vector<ClickSegment> segments = CalculateClickSegments(lines,
			offset, (int32)strlen(test.click), test.align, test.width, H,
			measurer);
		ASSERT_EQ(segments.size(), test.segments.size());
		for (size_t i = 0; i < segments.size(); i++) {
			EXPECT_EQ(segments[i].frame, test.segments[i].frame)
				<< "segment " << i;
			EXPECT_STREQ(segments[i].text.String(),
				test.segments[i].text.String());
			EXPECT_EQ(segments[i].line, test.segments[i].line);
		}
	}

	// Nothing to place: no segments.
	DisplayLines lines;
	PopulateLines("one two", 100, measurer, &lines);
	// An offset of -1, a length of 0 and an offset past the 7-byte text each yield no segment.
	EXPECT_TRUE(CalculateClickSegments(lines, -1, 3, B_ALIGN_LEFT, 100, H,
		measurer).empty());
	EXPECT_TRUE(CalculateClickSegments(lines, 2, 0, B_ALIGN_LEFT, 100, H,
		measurer).empty());
	EXPECT_TRUE(CalculateClickSegments(lines, 40, 3, B_ALIGN_LEFT, 100, H,
		measurer).empty());
}
