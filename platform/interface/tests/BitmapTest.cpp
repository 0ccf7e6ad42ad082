/*
 * Tests bitmaps: sizes and refused requests, pixel round trips through each colour space, byte
 * layouts of the big-endian spaces, widening of narrow channels, and conversion between every pair
 * of spaces by both ImportBits and SetBits. They also cover clipping of raw and rectangle imports,
 * and views drawing into bitmaps that accept children. The helpers in the anonymous namespace
 * build a 5 × 3 test pattern and give each space's tolerance, alpha and gray traits, which the
 * all-pairs test combines. Results are read back through ColorAt or the raw Bits() buffer.
 */
#include "InterfaceTestSupport.h"

#include <interface/Bitmap.h>
#include <interface/View.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <math.h>
#include <stdio.h>

TEST(InterfaceBitmap, SizesAndBadRequests)
{
	// Ten pixels of four bytes make 40 bytes a row, and five rows make 200 bytes.
	BBitmap bitmap(BRect(0, 0, 9, 4), B_RGB32);
	ASSERT_EQ(bitmap.InitCheck(), B_OK);
	EXPECT_EQ(bitmap.BytesPerRow(), 40);
	EXPECT_EQ(bitmap.BitsLength(), 200);
	EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, 9, 4));

	BBitmap cmap(BRect(0, 0, 4, 0), B_CMAP8);
	// Five one-byte pixels take 8 bytes, so rows are padded, here to a multiple of four.
	EXPECT_EQ(cmap.BytesPerRow(), 8);

	// A right edge before the left edge makes an empty rectangle, which is refused.
	EXPECT_NE(BBitmap(BRect(0, 0, -1, 5), B_RGB32).InitCheck(), B_OK);
	EXPECT_NE(BBitmap(BRect(0, 0, 5, 5), B_NO_COLOR_SPACE).InitCheck(), B_OK);
	// Sizes whose byte count would overflow are refused, not wrapped.
	EXPECT_NE(BBitmap(BRect(0, 0, 99999, 99999), B_RGB32).InitCheck(), B_OK);
	// A row of eight bytes cannot hold ten 32-bit pixels, which need 40.
	EXPECT_NE(BBitmap(BRect(0, 0, 9, 9), 0, B_RGB32, 8).InitCheck(), B_OK);
	// Copying from a null bitmap yields a bitmap that reports itself invalid.
	EXPECT_FALSE(BBitmap((const BBitmap*)nullptr).IsValid());
}


TEST(InterfaceBitmap, PixelsRoundTripInEverySpace)
{
	// tolerance is how far a read-back colour may stray as near_color measures it: 0 for 8-bit
	// channels, 8 for 5- and 6-bit ones, 30 for the palette; keepsAlpha marks the spaces whose
	// alpha is compared exactly.
	struct Case { color_space space; int tolerance; bool keepsAlpha; };
	const Case cases[] = {
		{ B_RGB32, 0, false }, { B_RGBA32, 0, true }, { B_RGB24, 0, false },
		{ B_RGB16, 8, false }, { B_RGB15, 8, false }, { B_RGBA15, 8, false },
		{ B_CMAP8, 30, false }, { B_GRAY8, 0, false },
		{ B_RGB32_BIG, 0, false }, { B_RGBA32_BIG, 0, true },
		{ B_RGB24_BIG, 0, false }, { B_RGB16_BIG, 8, false },
		{ B_RGB15_BIG, 8, false }, { B_RGBA15_BIG, 8, false }
	};
	// The last colour is half transparent; only the keepsAlpha spaces must return its alpha.
	const rgb_color colors[] = {
		make_color(0, 0, 0), make_color(255, 255, 255),
		make_color(200, 40, 90), make_color(16, 120, 240, 128)
	};
	for (const Case& c : cases) {
		BBitmap bitmap(BRect(0, 0, 3, 1), c.space);
		ASSERT_TRUE(bitmap.IsValid());
		for (int32 i = 0; i < 4; i++) {
			rgb_color color = colors[i];
			// A gray space holds no hue, so the wanted colour becomes the gray of the red channel:
			// 200 for the third colour, 16 for the fourth.
			if (c.space == B_GRAY8) {
				uint8 gray = color.red;
				color = make_color(gray, gray, gray);
			}
			ASSERT_EQ(bitmap.SetColorAt(i, 1, color), B_OK);
			rgb_color back = bitmap.ColorAt(i, 1);
			EXPECT_TRUE(near_color(back, color, c.tolerance))
				<< "space " << c.space << " " << describe(color) << " -> "
				<< describe(back);
			if (c.keepsAlpha) {
				EXPECT_EQ(back.alpha, color.alpha);
			}
		}
		// The bitmap is four pixels wide, so x = 4 is just outside and writing fails; reading at x
		// = -1 gives a colour with alpha 0.
		EXPECT_EQ(bitmap.SetColorAt(4, 0, colors[0]), B_BAD_VALUE);
		EXPECT_EQ(bitmap.ColorAt(-1, 0).alpha, 0);
	}
}


TEST(InterfaceBitmap, ImportConvertsBetweenSpaces)
{
	BBitmap source(BRect(0, 0, 2, 2), B_RGB32);
	// Pure red, pure blue and white must come back exactly, even through the palette.
	source.SetColorAt(0, 0, make_color(255, 0, 0));
	source.SetColorAt(2, 2, make_color(0, 0, 255));
	source.SetColorAt(1, 1, make_color(255, 255, 255));

	BBitmap cmap(BRect(0, 0, 2, 2), B_CMAP8);
	ASSERT_EQ(cmap.ImportBits(&source), B_OK);
	EXPECT_PIXEL(&cmap, 0, 0, make_color(255, 0, 0));
	EXPECT_PIXEL(&cmap, 2, 2, make_color(0, 0, 255));
	EXPECT_PIXEL(&cmap, 1, 1, make_color(255, 255, 255));

	BBitmap wrongSize(BRect(0, 0, 3, 3), B_RGB16);
	// A 4 × 4 target cannot take a whole 3 × 3 source: the sizes must match.
	EXPECT_EQ(wrongSize.ImportBits(&source), B_BAD_VALUE);

	BBitmap copy(&source);
	EXPECT_PIXEL(&copy, 2, 2, make_color(0, 0, 255));
}


TEST(InterfaceBitmap, ViewsDrawIntoTheBitmap)
{
	for (color_space space : { B_RGB32, B_RGB16, B_CMAP8 }) {
		// The third argument lets the bitmap hold views; drawing needs the lock, and Sync waits
		// for the drawing before pixels are read.
		BBitmap bitmap(BRect(0, 0, 19, 19), space, true);
		ASSERT_TRUE(bitmap.IsValid());
		BView* view = new BView(bitmap.Bounds(), "painter", B_FOLLOW_ALL, 0);
		bitmap.AddChild(view);
		ASSERT_TRUE(bitmap.Lock());
		view->SetHighColor(255, 255, 255);
		view->FillRect(view->Bounds());
		view->SetHighColor(0, 0, 255);
		// FillRect covers both corners, so pixels 5 and 9 turn blue while 4 and 10 stay white.
		view->FillRect(BRect(5, 5, 9, 9));
		view->Sync();
		bitmap.Unlock();

		SCOPED_TRACE("space " + std::to_string(space));
		EXPECT_PIXEL(&bitmap, 5, 5, make_color(0, 0, 255));
		EXPECT_PIXEL(&bitmap, 9, 9, make_color(0, 0, 255));
		EXPECT_PIXEL(&bitmap, 10, 10, make_color(255, 255, 255));
		EXPECT_PIXEL(&bitmap, 4, 5, make_color(255, 255, 255));
		EXPECT_EQ(bitmap.CountChildren(), 1);
		EXPECT_EQ(bitmap.FindView("painter"), view);
		// A view in a bitmap has no window, yet the bitmap still finds it by name.
		EXPECT_EQ(view->Window(), nullptr);
	}
}


namespace {

// The fifteen spaces the all-pairs test crosses, including the one-bit gray space the round-trip
// test leaves out.
const color_space kEverySpace[] = {
	B_RGB32, B_RGBA32, B_RGB24, B_RGB16, B_RGB15, B_RGBA15, B_CMAP8, B_GRAY8,
	B_GRAY1, B_RGB32_BIG, B_RGBA32_BIG, B_RGB24_BIG, B_RGB16_BIG,
	B_RGB15_BIG, B_RGBA15_BIG
};


bool
is_gray(color_space space)
{
	// Gray spaces hold no hue, so coloured pixels sent into them are not checked.
	return space == B_GRAY8 || space == B_GRAY1;
}


//! How far a colour may move on its way through `space`.
int
tolerance_of(color_space space)
{
	// The same figures as the round-trip table; for a pair of spaces the larger applies.
	switch (space) {
		case B_CMAP8:
			return 30;
		case B_RGB16: case B_RGB15: case B_RGBA15: case B_RGB16_BIG:
		case B_RGB15_BIG: case B_RGBA15_BIG:
			return 8;
		default:
			return 0;
	}
}


bool
keeps_alpha(color_space space)
{
	// Used only for the fully transparent pixel, so it marks spaces expected to keep alpha 0;
	// B_CMAP8 counts here although its round-trip case does not compare the half-transparent
	// alpha.
	return space == B_RGBA32 || space == B_RGBA32_BIG || space == B_RGBA15
		|| space == B_RGBA15_BIG || space == B_CMAP8;
}


std::string
space_name(color_space space)
{
	char name[16];
	// The numeric value in hex, at least four digits, for trace output.
	snprintf(name, sizeof(name), "0x%04x", (unsigned)space);
	return name;
}


/*! A 5 × 3 bitmap in `space`: black and white in every space, colours
	and a transparent pixel in the spaces that have them. */
std::unique_ptr<BBitmap>
test_pattern(color_space space)
{
	// Cells with x + y even are black and the rest white, so (0, 0) is black and (1, 0) white; row
	// 1 then gets red, blue and green in its first three cells unless the space is gray, and where
	// alpha is kept the cell at (4, 2) becomes transparent white.
	std::unique_ptr<BBitmap> bitmap(new BBitmap(BRect(0, 0, 4, 2), space));
	for (int32 y = 0; y < 3; y++) {
		for (int32 x = 0; x < 5; x++) {
			rgb_color color = (x + y) % 2 == 0 ? make_color(0, 0, 0)
				: make_color(255, 255, 255);
			if (!is_gray(space) && y == 1 && x < 3) {
				const rgb_color colors[3] = { make_color(255, 0, 0),
					make_color(0, 0, 255), make_color(0, 255, 0) };
				color = colors[x];
			}
			bitmap->SetColorAt(x, y, color);
		}
	}
	if (keeps_alpha(space))
		bitmap->SetColorAt(4, 2, make_color(255, 255, 255, 0));
	return bitmap;
}

} // namespace


TEST(InterfaceBitmap, BigEndianSpacesLayTheirBytesTheOtherWayRound)
{
	struct Case { color_space space; std::vector<uint8> bytes; };
	// Red 0x11, green 0x22, blue 0x33, alpha 0x44 (below half: no alpha
	// bit in the 15-bit spaces with alpha).
	const Case cases[] = {
		{ B_RGB32, { 0x33, 0x22, 0x11, 0xff } },
		{ B_RGBA32, { 0x33, 0x22, 0x11, 0x44 } },
		{ B_RGB32_BIG, { 0xff, 0x11, 0x22, 0x33 } },
		{ B_RGBA32_BIG, { 0x44, 0x11, 0x22, 0x33 } },
		{ B_RGB24, { 0x33, 0x22, 0x11 } },
		{ B_RGB24_BIG, { 0x11, 0x22, 0x33 } },
		{ B_RGB16, { 0x06, 0x11 } },
		{ B_RGB16_BIG, { 0x11, 0x06 } },
		{ B_RGB15, { 0x86, 0x88 } },
		{ B_RGB15_BIG, { 0x88, 0x86 } },
		{ B_RGBA15, { 0x86, 0x08 } },
		{ B_RGBA15_BIG, { 0x08, 0x86 } }
	};
	for (const Case& c : cases) {
		SCOPED_TRACE("space " + space_name(c.space));
		BBitmap bitmap(BRect(0, 0, 1, 0), c.space);
		// The colour goes to pixel 1 of a two-pixel row and is read one pixel size into Bits(), so
		// pixels must be addressed by their own size; each _BIG row is its little-endian row
		// reversed.
		ASSERT_TRUE(bitmap.IsValid());
		// The expected byte count doubles as the pixel size and must agree with bytes_per_pixel.
		EXPECT_EQ(bytes_per_pixel(c.space), c.bytes.size());
		ASSERT_EQ(bitmap.SetColorAt(1, 0, make_color(0x11, 0x22, 0x33, 0x44)),
			B_OK);
		const uint8* pixel = (const uint8*)bitmap.Bits() + c.bytes.size();
		EXPECT_EQ(std::vector<uint8>(pixel, pixel + c.bytes.size()), c.bytes);
	}
}


TEST(InterfaceBitmap, NarrowChannelsWidenToTheFullRange)
{
	// Five and six bits spread over 0…255 as value × 255 / 31 (or 63).
	struct Case { color_space space; uint8 low; uint8 high; rgb_color color; };
	// By the formula, all five bits set give 31 × 255 / 31 = 255, a five-bit 1 gives 255 / 31 = 8
	// and a six-bit 1 gives 255 / 63 = 4; the alpha bit reads as 0 or 255, and spaces without
	// alpha read 255.
	const Case cases[] = {
		{ B_RGB16, 0xff, 0xff, make_color(255, 255, 255) },
		{ B_RGB16, 0x20, 0x00, make_color(0, 4, 0) },
		{ B_RGB16, 0x04, 0x00, make_color(0, 0, 32) },
		{ B_RGB15, 0x00, 0x08, make_color(16, 0, 0) },
		{ B_RGBA15, 0xff, 0x7f, make_color(255, 255, 255, 0) },
		{ B_RGBA15, 0x00, 0x80, make_color(0, 0, 0, 255) },
		{ B_RGB15, 0x00, 0x00, make_color(0, 0, 0, 255) }
	};
	for (const Case& c : cases) {
		const uint8 bytes[4] = { c.low, c.high, 0, 0 };
		const uint8 big[4] = { c.high, c.low, 0, 0 };
		BBitmap little(BRect(0, 0, 0, 0), c.space);
		little.SetBits(bytes, 2, 0, c.space);
		EXPECT_EQ(little.ColorAt(0, 0), c.color) << space_name(c.space)
			<< " " << describe(little.ColorAt(0, 0));
		// The space ORed with 0x1000 is given the two bytes in swapped order and must read the
		// same colour.
		BBitmap bigEndian(BRect(0, 0, 0, 0), (color_space)(c.space | 0x1000));
		bigEndian.SetBits(big, 2, 0, bigEndian.ColorSpace());
		EXPECT_EQ(bigEndian.ColorAt(0, 0), c.color) << space_name(c.space);
	}
}


TEST(InterfaceBitmap, EverySpaceImportsIntoEverySpace)
{
	// 225 pairs, each converted two ways that must agree pixel for pixel; the wanted colour is
	// what the source itself reads back, so a lossy source space is not charged to the target.
	for (color_space from : kEverySpace) {
		std::unique_ptr<BBitmap> source = test_pattern(from);
		ASSERT_TRUE(source->IsValid()) << space_name(from);
		for (color_space to : kEverySpace) {
			SCOPED_TRACE(space_name(from) + " -> " + space_name(to));
			BBitmap target(BRect(0, 0, 4, 2), to);
			ASSERT_EQ(target.ImportBits(source.get()), B_OK);
			// The same through SetBits, from rows packed in the source's
			// space (the source's own rows are that already).
			BBitmap viaSetBits(BRect(0, 0, 4, 2), to);
			viaSetBits.SetBits(source->Bits(), source->BitsLength(), 0, from);

			// For example, B_RGB16 into B_CMAP8 allows 30, and B_RGB32 into B_RGBA32 allows 0.
			int tolerance = std::max(tolerance_of(from), tolerance_of(to));
			for (int32 y = 0; y < 3; y++) {
				for (int32 x = 0; x < 5; x++) {
					rgb_color wanted = source->ColorAt(x, y);
					rgb_color got = target.ColorAt(x, y);
					EXPECT_EQ(got, viaSetBits.ColorAt(x, y))
						<< "at " << x << "," << y;
					if (wanted.alpha == 0) {
						// Transparent stays so where it can.
						if (keeps_alpha(to)) {
							EXPECT_EQ(got.alpha, 0) << "at " << x << "," << y;
						}
						continue;
					}
					if (is_gray(to) && (wanted.red != wanted.green
							|| wanted.green != wanted.blue))
						continue;
					EXPECT_TRUE(near_color(got, wanted, tolerance))
						<< "at " << x << "," << y << ": " << describe(wanted)
						<< " -> " << describe(got);
					// Every pixel not skipped above must arrive opaque, whatever the source space.
					EXPECT_EQ(got.alpha, 255) << "at " << x << "," << y;
				}
			}
		}
	}
}


TEST(InterfaceBitmap, ImportsStayInsideTheBitmap)
{
	// Source rows of a 4 × 3 bitmap's width, three times as many as fit.
	std::vector<uint8> gray(4 * 9, 0);
	// Levels 0, 7, 14 up to 245, none passing 255.
	for (size_t i = 0; i < gray.size(); i++)
		gray[i] = (uint8)(i * 7);

	struct Case {
		const char*	what;
		int32		length;
		int32		offset;
		int32		firstPixel;		// where the data starts, -1 nowhere
		int32		count;			// pixels written
	};
	// offset counts bytes of the target, four to an RGBA32 pixel: 16 starts at pixel 4, the second
	// row, 44 at pixel 11, the last, and 48 is past all 12; length counts source bytes, so 6 fills
	// pixels 2 to 7, and data past pixel 11 is dropped.
	const Case cases[] = {
		{ "all of it", 4 * 3, 0, 0, 12 },
		{ "more than fits", (int32)gray.size(), 0, 0, 12 },
		{ "from the second row", (int32)gray.size(), 16, 4, 8 },
		{ "from mid row", 6, 8, 2, 6 },
		{ "a partial row", 3, 0, 0, 3 },
		{ "the last pixel", (int32)gray.size(), 44, 11, 1 },
		{ "past the end", (int32)gray.size(), 48, -1, 0 },
		{ "far past the end", 4, INT32_MAX, -1, 0 }
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BBitmap bitmap(BRect(0, 0, 3, 2), B_RGBA32);
		ASSERT_EQ(bitmap.ImportBits(gray.data(), c.length, 4, c.offset,
			B_GRAY8), B_OK);
		// Pixels not written keep the new bitmap's zeros, transparent black.
		for (int32 pixel = 0; pixel < 12; pixel++) {
			rgb_color color = bitmap.ColorAt(pixel % 4, pixel / 4);
			if (c.firstPixel >= 0 && pixel >= c.firstPixel
				&& pixel < c.firstPixel + c.count) {
				uint8 level = gray[pixel - c.firstPixel];
				EXPECT_EQ(color, make_color(level, level, level))
					<< "pixel " << pixel;
			} else
				EXPECT_EQ(color, make_color(0, 0, 0, 0)) << "pixel " << pixel;
		}

		// Byte for byte in the bitmap's own space, where a pixel is a byte.
		BBitmap same(BRect(0, 0, 3, 2), B_GRAY8);
		// In B_GRAY8 a pixel is one byte, so the first written pixel's index serves as the offset;
		// when nothing is written, the original offset, already past the 12 bytes, is reused.
		ASSERT_EQ(same.ImportBits(gray.data(), c.length, 4,
			c.firstPixel >= 0 ? c.firstPixel : c.offset, B_GRAY8), B_OK);
		const uint8* bits = (const uint8*)same.Bits();
		for (int32 pixel = 0; pixel < 12; pixel++) {
			bool written = c.firstPixel >= 0 && pixel >= c.firstPixel
				&& pixel < c.firstPixel + c.count;
			EXPECT_EQ(bits[pixel], written ? gray[pixel - c.firstPixel] : 0)
				<< "pixel " << pixel;
		}
	}
}


TEST(InterfaceBitmap, BadImportsAreRefused)
{
	uint8 data[64] = {};
	// The 4 × 4 target's rows need 16 bytes of 32-bit pixels or 12 of 24-bit ones, so 15 and 11
	// are each one short.
	BBitmap bitmap(BRect(0, 0, 3, 3), B_RGB32);
	struct Case {
		const char*	what;
		const void*	data;
		int32		length;
		int32		bytesPerRow;
		int32		offset;
		color_space	space;
	};
	const Case cases[] = {
		{ "no data", nullptr, 16, 16, 0, B_RGB32 },
		{ "negative length", data, -1, 16, 0, B_RGB32 },
		{ "negative offset", data, 16, 16, -4, B_RGB32 },
		{ "unknown space", data, 16, 16, 0, (color_space)0x0242 },
		{ "no space", data, 16, 16, 0, B_NO_COLOR_SPACE },
		{ "rows too short", data, 16, 15, 0, B_RGB32 },
		{ "rows too short for 24 bits", data, 16, 11, 0, B_RGB24 },
		{ "zero rows", data, 16, 0, 0, B_CMAP8 }
	};
	for (const Case& c : cases) {
		EXPECT_EQ(bitmap.ImportBits(c.data, c.length, c.bytesPerRow, c.offset,
			c.space), B_BAD_VALUE) << c.what;
	}
	// Rows exactly as long as their pixels, unpadded, are fine.
	EXPECT_EQ(bitmap.ImportBits(data, 48, 12, 0, B_RGB24), B_OK);
	// B_ANY_BYTES_PER_ROW is accepted in place of a row length.
	EXPECT_EQ(bitmap.ImportBits(data, 64, B_ANY_BYTES_PER_ROW, 0, B_RGB32),
		B_OK);

	BBitmap invalid(BRect(0, 0, -1, -1), B_RGB32);
	// An invalid target answers B_NO_INIT rather than B_BAD_VALUE; SetBits on it returns nothing
	// to check, and as a source it is refused.
	EXPECT_EQ(invalid.ImportBits(data, 16, 16, 0, B_RGB32), B_NO_INIT);
	invalid.SetBits(data, 16, 0, B_RGB32);
	EXPECT_EQ(bitmap.ImportBits(&invalid), B_BAD_VALUE);
	// The rectangle form refuses a null source, a negative source point, a negative width and a
	// NaN coordinate.
	EXPECT_EQ(bitmap.ImportBits(nullptr, BPoint(0, 0), BPoint(0, 0), 1, 1),
		B_BAD_VALUE);
	EXPECT_EQ(bitmap.ImportBits(&bitmap, BPoint(-1, 0), BPoint(0, 0), 1, 1),
		B_BAD_VALUE);
	EXPECT_EQ(bitmap.ImportBits(&bitmap, BPoint(0, 0), BPoint(0, 0), -1, 1),
		B_BAD_VALUE);
	EXPECT_EQ(bitmap.ImportBits(data, 64, 16, B_RGB32, BPoint(NAN, 0),
		BPoint(0, 0), 1, 1), B_BAD_VALUE);
}


TEST(InterfaceBitmap, RectanglesAreCutToBothBitmaps)
{
	BBitmap source(BRect(0, 0, 5, 3), B_RGB32);
	// Every source pixel differs: red is x × 40, green is y × 60.
	for (int32 y = 0; y < 4; y++) {
		for (int32 x = 0; x < 6; x++)
			source.SetColorAt(x, y, make_color(x * 40, y * 60, 0));
	}
	struct Case {
		const char*	what;
		BPoint		from;
		BPoint		to;
		int32		width;
		int32		height;
		BRect		written;	// in the target; invalid for nothing
	};
	// written is the part both bitmaps cover: the whole source sent to (2, 1) keeps only columns
	// 2–3 and rows 1–2 of the 4 × 3 target, and 9 × 9 from (4, 2) finds only columns 4–5 and rows
	// 2–3 of the source.
	const Case cases[] = {
		{ "inside", BPoint(1, 1), BPoint(0, 0), 2, 2, BRect(0, 0, 1, 1) },
		{ "cut by the target", BPoint(0, 0), BPoint(2, 1), 6, 4,
			BRect(2, 1, 3, 2) },
		{ "cut by the source", BPoint(4, 2), BPoint(0, 0), 9, 9,
			BRect(0, 0, 1, 1) },
		{ "outside the source", BPoint(6, 0), BPoint(0, 0), 2, 2, BRect() },
		{ "outside the target", BPoint(0, 0), BPoint(4, 0), 2, 2, BRect() },
		{ "empty", BPoint(0, 0), BPoint(0, 0), 0, 3, BRect() },
		{ "huge", BPoint(1e30f, 0), BPoint(0, 1e30f), INT32_MAX, INT32_MAX,
			BRect() }
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BBitmap target(BRect(0, 0, 3, 2), B_RGB16);
		ASSERT_EQ(target.ImportBits(&source, c.from, c.to, c.width, c.height),
			B_OK);
		for (int32 y = 0; y < 3; y++) {
			for (int32 x = 0; x < 4; x++) {
				rgb_color got = target.ColorAt(x, y);
				// Written pixels match their source pixel within 8, allowed for the 16-bit target;
				// all others stay black.
				if (c.written.IsValid() && c.written.Contains(BPoint(x, y))) {
					rgb_color wanted = source.ColorAt(
						x - (int32)c.to.x + (int32)c.from.x,
						y - (int32)c.to.y + (int32)c.from.y);
					EXPECT_TRUE(near_color(got, wanted, 8))
						<< x << "," << y << " " << describe(got);
				} else
					EXPECT_EQ(got, make_color(0, 0, 0)) << x << "," << y;
			}
		}
	}

	// Within one bitmap, overlapping rectangles copy as if through a copy.
	BBitmap copy(&source);
	// First shift: copy(x, y) becomes source(x − 1, y − 1) for x and y from 1.
	ASSERT_EQ(copy.ImportBits(&copy, BPoint(0, 0), BPoint(1, 1), 5, 3), B_OK);
	for (int32 y = 1; y < 4; y++) {
		for (int32 x = 1; x < 6; x++)
			EXPECT_EQ(copy.ColorAt(x, y), source.ColorAt(x - 1, y - 1));
	}
	// Shifting back gives copy(x, y) = copy(x + 1, y + 1) = source(x, y) for x < 5 and y < 3.
	ASSERT_EQ(copy.ImportBits(&copy, BPoint(1, 1), BPoint(0, 0), 5, 3), B_OK);
	for (int32 y = 0; y < 3; y++) {
		for (int32 x = 0; x < 5; x++)
			EXPECT_EQ(copy.ColorAt(x, y), source.ColorAt(x, y));
	}

	// Raw rows of 4 gray pixels; the last row stops after its third, which
	// is all a copy of columns 1 and 2 needs of it.
	const uint8 gray[7] = { 10, 20, 30, 0, 40, 50, 60 };
	BBitmap fromData(BRect(0, 0, 3, 2), B_RGB32);
	// From column 1, two wide, the rows give 20, 30 and 50, 60, landing in target rows 1 and 2;
	// the height of 8 is cut to the two rows the data holds, so column 2 and row 0 stay black.
	ASSERT_EQ(fromData.ImportBits(gray, 7, 4, B_GRAY8, BPoint(1, 0),
		BPoint(0, 1), 2, 8), B_OK);
	EXPECT_EQ(fromData.ColorAt(0, 1), make_color(20, 20, 20));
	EXPECT_EQ(fromData.ColorAt(1, 1), make_color(30, 30, 30));
	EXPECT_EQ(fromData.ColorAt(0, 2), make_color(50, 50, 50));
	EXPECT_EQ(fromData.ColorAt(1, 2), make_color(60, 60, 60));
	EXPECT_EQ(fromData.ColorAt(2, 1), make_color(0, 0, 0));
	EXPECT_EQ(fromData.ColorAt(0, 0), make_color(0, 0, 0));
	// Column 3 is missing from the short row: that row is left out.
	BBitmap wide(BRect(0, 0, 3, 2), B_RGB32);
	ASSERT_EQ(wide.ImportBits(gray, 7, 4, B_GRAY8, BPoint(1, 0),
		BPoint(0, 0), 3, 8), B_OK);
	// Row 0 holds columns 1 to 3 and is copied; the short row is skipped, so target row 1 stays
	// black.
	EXPECT_EQ(wide.ColorAt(0, 0), make_color(20, 20, 20));
	EXPECT_EQ(wide.ColorAt(1, 0), make_color(30, 30, 30));
	EXPECT_EQ(wide.ColorAt(0, 1), make_color(0, 0, 0));
}


TEST(InterfaceBitmap, ViewsDrawOverImportedPixels)
{
	for (color_space space : { B_RGB32, B_RGB16, B_CMAP8 }) {
		SCOPED_TRACE("space " + space_name(space));
		BBitmap bitmap(BRect(0, 0, 9, 9), space, true);
		BView* view = new BView(bitmap.Bounds(), "painter", B_FOLLOW_ALL, 0);
		bitmap.AddChild(view);
		ASSERT_TRUE(bitmap.Lock());
		view->SetHighColor(255, 255, 255);
		view->FillRect(view->Bounds());
		view->Sync();
		bitmap.Unlock();

		BBitmap red(BRect(0, 0, 9, 9), B_RGB32);
		for (int32 y = 0; y < 10; y++) {
			for (int32 x = 0; x < 10; x++)
				red.SetColorAt(x, y, make_color(255, 0, 0));
		}
		// A whole import of the same size replaces every pixel, here with red.
		ASSERT_EQ(bitmap.ImportBits(&red), B_OK);
		EXPECT_PIXEL(&bitmap, 0, 0, make_color(255, 0, 0));

		// What the views draw next goes over the imported pixels, not
		// over what they drew before.
		ASSERT_TRUE(bitmap.Lock());
		view->SetHighColor(0, 0, 255);
		view->FillRect(BRect(2, 2, 3, 3));
		view->Sync();
		bitmap.Unlock();
		// The blue fill covers only 2 to 3, so the corners show the imported red, not the white
		// drawn before.
		EXPECT_PIXEL(&bitmap, 2, 2, make_color(0, 0, 255));
		EXPECT_PIXEL(&bitmap, 0, 0, make_color(255, 0, 0));
		EXPECT_PIXEL(&bitmap, 9, 9, make_color(255, 0, 0));
	}
}
