/*
 * Checks the system fonts and font measuring: which families the three standard fonts use and how
 * an unknown family is refused, how heights and string widths respond to size, face and text, and
 * how TruncateString() shortens text in its three modes. Each truncation result is checked for
 * fitting the width, for containing a marker, for keeping the expected ends, for not being shorter
 * than needed, and for never cutting a multi-byte character in two.
 */
#include <interface/Font.h>
#include <interface/InterfaceDefs.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The marker that every truncated string is expected to contain.
const char* const kEllipsis = "\xe2\x80\xa6";

} // namespace


TEST(InterfaceFont, SystemFontsAreDejaVu)
{
	font_family family;
	font_style style;
	be_plain_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_EQ(be_plain_font->Face(), B_REGULAR_FACE);
	be_bold_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_EQ(be_bold_font->Face(), B_BOLD_FACE);
	be_fixed_font->GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans Mono");

	// A family that does not exist is refused with B_NAME_NOT_FOUND and leaves the font's family
	// as it was, the plain family.
	BFont font;
	EXPECT_EQ(font.SetFamilyAndStyle("No Such Family At All", "Bold"),
		B_NAME_NOT_FOUND);
	font.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_EQ(font.SetFamilyAndStyle("DejaVu Sans Mono", "Bold"), B_OK);
	EXPECT_EQ(font.Face(), B_BOLD_FACE);
}


TEST(InterfaceFont, MeasuresFollowSizeFaceAndText)
{
	BFont plain(be_plain_font);
	font_height height;
	plain.GetHeight(&height);
	EXPECT_GT(height.ascent, height.descent);
	EXPECT_GT(height.descent, 0);
	EXPECT_LT(height.ascent + height.descent, 20);

	float word = plain.StringWidth("Kilnrite");
	EXPECT_GT(word, 30);
	EXPECT_GT(be_bold_font->StringWidth("Kilnrite"), word);
	EXPECT_EQ(plain.StringWidth(""), 0);
	EXPECT_NEAR(plain.StringWidth("KilnriteKilnrite"), 2 * word, 2);
	// A length of 8 measures only the first eight bytes, which are the same word, so the two
	// widths must match almost exactly.
	EXPECT_NEAR(plain.StringWidth("Kilnrite and more", 8), word, 0.01);

	BFont large(plain);
	large.SetSize(24);
	// At size 24 the word is expected to be about twice as wide as in the plain font, within 3
	// pixels.
	EXPECT_NEAR(large.StringWidth("Kilnrite"), 2 * word, 3);

	// The fixed font gives every character the same width.
	EXPECT_EQ(be_fixed_font->StringWidth("iiii"),
		be_fixed_font->StringWidth("WWWW"));
	EXPECT_GT(plain.StringWidth("WWWW"), plain.StringWidth("iiii"));
}


TEST(InterfaceFont, TruncationKeepsTheRightEndsAndFits)
{
	const std::string text = "The quick brown fox jumps over the lazy dog";
	BFont font(be_plain_font);
	float full = font.StringWidth(text.c_str());

	struct Case {
		uint32	mode;
		bool	keepsStart;
		bool	keepsEnd;
	};
	const Case cases[] = {
		{ B_TRUNCATE_END, true, false },
		{ B_TRUNCATE_BEGINNING, false, true },
		{ B_TRUNCATE_MIDDLE, true, true },
	};
	for (const Case& c : cases) {
		// Each mode is tried at half and at a quarter of the full width, so every case must really
		// cut.
		for (float width : { full / 2, full / 4 }) {
			BString truncated(text.c_str());
			font.TruncateString(&truncated, c.mode, width);
			std::string result = truncated.String();
			SCOPED_TRACE("mode " + std::to_string(c.mode) + " -> " + result);
			EXPECT_LE(font.StringWidth(truncated.String()), width);
			EXPECT_NE(result.find(kEllipsis), std::string::npos);
			EXPECT_LT(result.size(), text.size());
			// B_TRUNCATE_END keeps the start, B_TRUNCATE_BEGINNING keeps the end, and
			// B_TRUNCATE_MIDDLE keeps both, as the table says.
			EXPECT_EQ(result.compare(0, 3, "The") == 0, c.keepsStart);
			EXPECT_EQ(result.size() >= 3
				&& result.compare(result.size() - 3, 3, "dog") == 0,
				c.keepsEnd);
			// Not shorter than needed: one more character would not fit.
			EXPECT_GT(font.StringWidth(truncated.String())
				+ font.StringWidth("W"), width);
		}
	}

	BString fits("short");
	font.TruncateString(&fits, B_TRUNCATE_END, full);
	EXPECT_STREQ(fits.String(), "short");

	BString nothing("anything");
	// A width of 1 cannot hold even the marker, so the whole string goes.
	font.TruncateString(&nothing, B_TRUNCATE_MIDDLE, 1);
	EXPECT_STREQ(nothing.String(), "");
}


TEST(InterfaceFont, TruncationNeverSplitsCharacters)
{
	BFont font(be_plain_font);
	const char* text = "\xc3\xa9t\xc3\xa9 \xc3\xa0 \xc3\xa9\xc3\xa9\xc3\xa9"
		"\xc3\xa9\xc3\xa9\xc3\xa9";
	// Widths start at 5 and grow by 3 while they stay under the full width, so every pass forces
	// truncation in all three modes.
	for (float width = 5; width < font.StringWidth(text); width += 3) {
		for (uint32 mode : { B_TRUNCATE_END, B_TRUNCATE_BEGINNING,
				B_TRUNCATE_MIDDLE }) {
			BString truncated(text);
			font.TruncateString(&truncated, mode, width);
			// Every lead byte has its continuation bytes.
			const unsigned char* bytes
				= (const unsigned char*)truncated.String();
			for (int32 i = 0; i < truncated.Length(); i++) {
				// 0xc3 starts a two-byte UTF-8 sequence: the byte after it must exist and have its
				// top two bits 10, which the 0xc0 mask tests.
				if (bytes[i] == 0xc3) {
					ASSERT_LT(i + 1, truncated.Length());
					EXPECT_EQ(bytes[i + 1] & 0xc0, 0x80);
				}
			}
		}
	}
}
