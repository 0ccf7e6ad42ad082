/*
 * Checks colour arithmetic and regions: tinting, mixing and blending against exact expected
 * channels, the named UI colours and their string keys, lookups in the 8-bit system palette,
 * bitmap row sizes per colour space, and the union, exclusion and intersection of regions. Each
 * test is independent; only the colour test writes shared state, and it puts the colour back.
 */
#include <interface/GraphicsDefs.h>
#include <interface/InterfaceDefs.h>
#include <interface/Region.h>

#include <gtest/gtest.h>

// Alpha 77 survives every tint; B_NO_TINT returns the colour unchanged and the two max tints give
// white and black.
TEST(InterfaceColors, TintLightensBelowOneAndDarkensAbove)
{
	rgb_color base = make_color(100, 150, 200, 77);
	EXPECT_EQ(tint_color(base, B_NO_TINT), base);
	EXPECT_EQ(tint_color(base, B_LIGHTEN_MAX_TINT),
		make_color(255, 255, 255, 77));
	EXPECT_EQ(tint_color(base, B_DARKEN_MAX_TINT), make_color(0, 0, 0, 77));

	rgb_color lighter = tint_color(base, B_LIGHTEN_1_TINT);
	rgb_color darker = tint_color(base, B_DARKEN_2_TINT);
	EXPECT_GT(lighter.red, base.red);
	EXPECT_LT(darker.blue, base.blue);
	// Out-of-range tints are held at the ends, not wrapped.
	EXPECT_EQ(tint_color(base, 5.0f), make_color(0, 0, 0, 77));
	EXPECT_EQ(tint_color(base, -3.0f), make_color(255, 255, 255, 77));
}


TEST(InterfaceColors, MixAndBlendWeighTheSecondColor)
{
	const rgb_color dark = make_color(0, 100, 200, 255);
	const rgb_color light = make_color(255, 200, 0, 55);
	const rgb_color clear = make_color(255, 255, 255, 0);
	struct Case {
		const char*	what;
		rgb_color	result;
		rgb_color	expected;
	};
	// Worked for mix 128: red 0 + 255·128/255 = 128, green 100 + 100·128/255 ≈ 150, blue 200 −
	// 200·128/255 ≈ 100, alpha 255 − 200·128/255 ≈ 155, rounded to nearest. Blend with light at
	// 255 weighs by its alpha 55 instead: red 55, green 100 + 100·55/255 ≈ 122, blue 200 −
	// 200·55/255 ≈ 157, while alpha stays 255.
	const Case cases[] = {
		// mix: amount parts of 255 of the second colour, alpha too
		{ "mix 0", mix_color(dark, light, 0), dark },
		{ "mix 255", mix_color(dark, light, 255), light },
		{ "mix 128", mix_color(dark, light, 128),
			make_color(128, 150, 100, 155) },
		{ "mix with clear 128", mix_color(dark, clear, 128),
			make_color(128, 178, 228, 127) },
		// blend: the second colour as far as its alpha lets it through;
		// the first colour's alpha stays
		{ "blend 0", blend_color(dark, light, 0), dark },
		{ "blend clear 255", blend_color(dark, clear, 255), dark },
		{ "blend clear 128", blend_color(dark, clear, 128), dark },
		{ "blend opaque 255", blend_color(dark, make_color(10, 20, 30), 255),
			make_color(10, 20, 30, 255) },
		{ "blend opaque 128", blend_color(dark, make_color(255, 0, 0), 128),
			make_color(128, 50, 100, 255) },
		{ "blend half alpha 255", blend_color(dark, light, 255),
			make_color(55, 122, 157, 255) },
		{ "blend keeps first alpha",
			blend_color(make_color(0, 0, 0, 40), make_color(255, 255, 255),
				255), make_color(255, 255, 255, 40) }
	};
	for (const Case& c : cases) {
		// On failure the case name and all four channels of the result are printed.
		EXPECT_EQ(c.result, c.expected) << c.what << ": "
			<< (int)c.result.red << "," << (int)c.result.green << ","
			<< (int)c.result.blue << "," << (int)c.result.alpha;
	}
}


TEST(InterfaceColors, NamedColorsAndTheirKeysAgree)
{
	EXPECT_EQ(ui_color(B_PANEL_BACKGROUND_COLOR).alpha, 255);
	EXPECT_EQ(ui_color(B_DOCUMENT_BACKGROUND_COLOR),
		ui_color(B_UI_DOCUMENT_BACKGROUND_COLOR));
	EXPECT_STREQ(ui_color_key(B_PANEL_TEXT_COLOR), B_UI_PANEL_TEXT_COLOR);

	// A colour set through the constant is read back through its key too; white is written back
	// afterwards so later tests do not see the test colour.
	set_ui_color(B_SHINE_COLOR, make_color(1, 2, 3));
	EXPECT_EQ(ui_color(B_SHINE_COLOR), make_color(1, 2, 3));
	EXPECT_EQ(ui_color(B_UI_SHINE_COLOR), make_color(1, 2, 3));
	set_ui_color(B_SHINE_COLOR, make_color(255, 255, 255));
}


TEST(InterfaceColors, SystemMapFindsItsOwnColors)
{
	const color_map* map = system_colors();
	// Colours are compared rather than indices, because a colour listed twice in the palette may
	// be found at its other index.
	for (int32 i = 0; i < B_TRANSPARENT_MAGIC_CMAP8; i++) {
		rgb_color color = map->color_list[i];
		EXPECT_EQ(map->color_list[index_for_color(color)], color)
			<< "index " << i;
	}
	// The transparent colour maps to the magic index itself, which the loop above leaves out.
	EXPECT_EQ(index_for_color(B_TRANSPARENT_COLOR), B_TRANSPARENT_MAGIC_CMAP8);
	EXPECT_EQ(map->color_list[index_for_color(make_color(0, 0, 0))],
		make_color(0, 0, 0));
	EXPECT_EQ(map->color_list[index_for_color(make_color(255, 255, 255))],
		make_color(255, 255, 255));
}


TEST(InterfaceColors, RowsAreWholeWords)
{
	struct Case { color_space space; int32 width; int32 row; };
	// Rows round up to a multiple of 4 bytes: B_RGB24 width 2 is 6 bytes, giving 8; B_RGBA15 width
	// 5 is 10, giving 12; B_GRAY1 width 33 is 33 bits, 5 bytes, giving 8. Zero width and unknown
	// spaces give 0.
	const Case cases[] = {
		{ B_RGB32, 10, 40 }, { B_RGBA32, 1, 4 }, { B_RGB24, 3, 12 },
		{ B_RGB24, 2, 8 }, { B_RGB16, 3, 8 }, { B_RGB15, 2, 4 },
		{ B_RGBA15, 5, 12 }, { B_CMAP8, 5, 8 }, { B_GRAY8, 4, 4 },
		{ B_GRAY1, 33, 8 }, { B_RGB32, 0, 0 }, { B_RGB32_BIG, 3, 12 },
		{ B_RGBA32_BIG, 1, 4 }, { B_RGB24_BIG, 3, 12 }, { B_RGB16_BIG, 3, 8 },
		{ B_RGB15_BIG, 2, 4 }, { B_RGBA15_BIG, 5, 12 },
		{ B_NO_COLOR_SPACE, 4, 0 }, { (color_space)0x0777, 4, 0 }
	};
	for (const Case& c : cases) {
		EXPECT_EQ(bytes_per_row_for(c.space, c.width), c.row)
			<< "space " << c.space << " width " << c.width;
	}
}


TEST(InterfaceRegion, PiecesStayDisjointAndAreasAddUp)
{
	// BRect edges are inclusive, so a rect covers (Width() + 1) by (Height() + 1) pixels; the sum
	// is a true area only because the pieces are disjoint, which the loop below checks.
	auto area = [](const BRegion& region) {
		float total = 0;
		for (int32 i = 0; i < region.CountRects(); i++) {
			BRect r = region.RectAt(i);
			total += (r.Width() + 1) * (r.Height() + 1);
		}
		return total;
	};
	BRegion region(BRect(0, 0, 9, 9));
	region.Include(BRect(5, 5, 14, 14));
	// Two 10 by 10 squares overlapping in a 5 by 5 corner: 100 + 100 − 25 = 175.
	EXPECT_EQ(area(region), 100 + 100 - 25);
	for (int32 i = 0; i < region.CountRects(); i++) {
		for (int32 j = i + 1; j < region.CountRects(); j++)
			EXPECT_FALSE(region.RectAt(i).Intersects(region.RectAt(j)));
	}
	EXPECT_EQ(region.Frame(), BRect(0, 0, 14, 14));

	// The hole from (2,2) to (3,3) is 2 by 2, 4 pixels; (2,3) lies in it, (4,4) does not.
	region.Exclude(BRect(2, 2, 3, 3));
	EXPECT_EQ(area(region), 175 - 4);
	EXPECT_FALSE(region.Contains(BPoint(2, 3)));
	EXPECT_TRUE(region.Contains(BPoint(4, 4)));

	BRegion other(BRect(8, 8, 20, 20));
	// Only (8,8)-(14,14) of the region lies inside other, 7 by 7 = 49 pixels; the hole is outside
	// that part.
	region.IntersectWith(&other);
	EXPECT_EQ(area(region), 7 * 7);
	EXPECT_EQ(region, BRegion(BRect(8, 8, 14, 14)));
}
