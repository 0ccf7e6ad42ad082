// The bitmap tools: pixel access per colour space, the averaging and
// span arithmetic of scaling, scaling, conversion with and without
// dithering, and copies between bitmaps of different sizes.

#include "InterfaceTestSupport.h"

#include <toolkit/BitmapTools.h>
#include <toolkit/bitmaptools/ScaleArithmetic.h>

#include <interface/Bitmap.h>

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string>

using namespace BExperimental;
using BExperimental::Private::ColorSum;
using BExperimental::Private::scale_span;

namespace {

std::string
space_name(color_space space)
{
	char name[16];
	snprintf(name, sizeof(name), "0x%04x", (unsigned)space);
	return name;
}


//! A bitmap of `width` × `height` pixels in `space`, filled by `color`.
template<typename ColorOf>
std::unique_ptr<BBitmap>
make_bitmap(int32 width, int32 height, color_space space, ColorOf color)
{
	std::unique_ptr<BBitmap> bitmap(new BBitmap(
		BRect(0, 0, width - 1, height - 1), space));
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++)
			bitmap->SetColorAt(x, y, color(x, y));
	}
	return bitmap;
}

} // namespace


TEST(BitmapTools, SpansCoverTheSourceOnce)
{
	struct Case { int32 source; int32 dest; std::vector<int32> spans; };
	// first, end for every destination pixel
	const Case cases[] = {
		{ 4, 2, { 0, 2, 2, 4 } },
		{ 3, 2, { 0, 1, 1, 3 } },
		{ 7, 3, { 0, 2, 2, 4, 4, 7 } },
		{ 5, 1, { 0, 5 } },
		{ 1, 3, { 0, 1, 0, 1, 0, 1 } },
		{ 2, 4, { 0, 1, 0, 1, 1, 2, 1, 2 } },
		{ 3, 3, { 0, 1, 1, 2, 2, 3 } },
		{ 32768, 1, { 0, 32768 } }
	};
	for (const Case& c : cases) {
		std::vector<int32> spans;
		for (int32 i = 0; i < c.dest; i++) {
			int32 first;
			int32 end;
			scale_span(i, c.source, c.dest, &first, &end);
			spans.push_back(first);
			spans.push_back(end);
		}
		EXPECT_EQ(spans, c.spans) << c.source << " -> " << c.dest;
	}
}


TEST(BitmapTools, BlocksAverageWeightedByAlpha)
{
	const rgb_color red = make_color(255, 0, 0);
	const rgb_color clearGreen = make_color(0, 255, 0, 0);
	struct Case {
		const char*				what;
		std::vector<rgb_color>	colors;
		rgb_color				mean;
	};
	const Case cases[] = {
		{ "one", { make_color(10, 20, 30) }, make_color(10, 20, 30) },
		{ "opaque", { make_color(0, 0, 0), make_color(255, 255, 255),
			make_color(100, 50, 0), make_color(101, 51, 4) },
			make_color(114, 89, 65) },
		{ "a see-through colour gives no colour", { red, clearGreen },
			make_color(255, 0, 0, 128) },
		{ "heavier alpha weighs more", { make_color(0, 0, 0, 64),
			make_color(200, 100, 40, 192) }, make_color(150, 75, 30, 128) },
		{ "nothing visible", { clearGreen, clearGreen, clearGreen },
			B_TRANSPARENT_COLOR },
		{ "nothing at all", {}, B_TRANSPARENT_COLOR }
	};
	for (const Case& c : cases) {
		ColorSum sum;
		for (rgb_color color : c.colors)
			sum.Add(color);
		EXPECT_EQ(sum.Mean(), c.mean) << c.what << ": "
			<< describe(sum.Mean());
	}
}


TEST(BitmapTools, PixelAccessFollowsTheSpace)
{
	struct Case { color_space space; int32 bytes; bool valid; };
	const Case cases[] = {
		{ B_CMAP8, 1, true }, { B_RGB15, 2, true }, { B_RGB15_BIG, 2, true },
		{ B_RGBA15, 2, true }, { B_RGBA15_BIG, 2, true },
		{ B_RGB16, 2, true }, { B_RGB16_BIG, 2, true },
		{ B_RGB32, 4, true }, { B_RGB32_BIG, 4, true },
		{ B_RGBA32, 4, true }, { B_RGBA32_BIG, 4, true },
		// Left to the platform.
		{ B_RGB24, 1, false }, { B_RGB24_BIG, 1, false },
		{ B_GRAY8, 1, false }, { B_GRAY1, 1, false },
		{ B_NO_COLOR_SPACE, 1, false }, { (color_space)0x0242, 1, false }
	};
	for (const Case& c : cases) {
		pixel_access access(c.space);
		EXPECT_EQ(access.valid(), c.valid) << space_name(c.space);
		EXPECT_EQ(access.bytes, c.bytes) << space_name(c.space);
		EXPECT_EQ(access.colors, system_colors());
	}
	EXPECT_FALSE(pixel_access().valid());
	pixel_access access;
	access.set_to(B_RGB16);
	EXPECT_TRUE(access.valid());
	access.set_to(B_GRAY8);
	EXPECT_FALSE(access.valid());
}


TEST(BitmapTools, WritersKeepTheirSpacesRules)
{
	struct Case {
		color_space	space;
		rgb_color	color;
		uint16		written;	// the pixel's first two bytes, low first
	};
	const uint16 red15 = 0x1f << 10;
	const Case cases[] = {
		// The colour map's index for alpha from 128 up, else transparent.
		{ B_CMAP8, make_color(255, 0, 0, 128),
			index_for_color(make_color(255, 0, 0)) },
		{ B_CMAP8, make_color(255, 0, 0, 127), B_TRANSPARENT_MAGIC_CMAP8 },
		// 15 bits: the top bit always, or for alpha from 128 up.
		{ B_RGB15, make_color(255, 0, 0, 0), (uint16)(red15 | 0x8000) },
		{ B_RGBA15, make_color(255, 0, 0, 128), (uint16)(red15 | 0x8000) },
		{ B_RGBA15, make_color(255, 0, 0, 127), red15 },
		{ B_RGB15_BIG, make_color(255, 0, 0, 0), 0x00fc },
		{ B_RGBA15_BIG, make_color(255, 0, 0, 0), 0x007c },
		// 32 bits without alpha write it opaque.
		{ B_RGB32, make_color(1, 2, 3, 4), 0x0203 },
		{ B_RGBA32_BIG, make_color(1, 2, 3, 4), 0x0104 }
	};
	for (const Case& c : cases) {
		pixel_access access(c.space);
		ASSERT_TRUE(access.valid());
		uint8 pixel[4] = { 0, 0, 0, 0 };
		access.write(pixel, 0, c.color);
		uint16 written = access.bytes == 1 ? pixel[0]
			: (uint16)(pixel[0] | pixel[1] << 8);
		EXPECT_EQ(written, c.written) << space_name(c.space) << " "
			<< describe(c.color);
		if (c.space == B_RGB32) {
			EXPECT_EQ(pixel[3], 255);
		}
	}
	// Readers widen five bits as value × 255 / 31 and read alpha bits.
	pixel_access rgba15(B_RGBA15);
	const uint8 dim[2] = { 0x00, 0x08 };
	EXPECT_EQ(rgba15.read(dim, 0), make_color(16, 0, 0, 0));
	pixel_access cmap(B_CMAP8);
	const uint8 clear[1] = { B_TRANSPARENT_MAGIC_CMAP8 };
	EXPECT_EQ(cmap.read(clear, 0), B_TRANSPARENT_COLOR);
}


TEST(BitmapTools, ScalingAveragesEachBlock)
{
	// 4 × 4 to 2 × 2: each target pixel is the mean of a 2 × 2 block.
	// The top left block is opaque colours, the top right has one opaque
	// red pixel among see-through ones, the bottom left is all
	// see-through, the bottom right opaque gray levels.
	auto color = [](int32 x, int32 y) -> rgb_color {
		int32 block = (y / 2) * 2 + x / 2;
		int32 inner = (y % 2) * 2 + x % 2;
		switch (block) {
			case 0:
			{
				const rgb_color colors[4] = { make_color(0, 0, 0),
					make_color(200, 0, 0), make_color(0, 100, 0),
					make_color(0, 0, 40) };
				return colors[inner];
			}
			case 1:
				return inner == 0 ? make_color(255, 0, 0)
					: make_color(0, 0, 255, 0);
			case 2:
				return make_color(20 * inner, 30, 40, 0);
			default:
				return make_color(10 + inner * 20, 10 + inner * 20,
					10 + inner * 20);
		}
	};
	for (color_space space : { B_RGBA32, B_RGBA32_BIG }) {
		SCOPED_TRACE(space_name(space));
		std::unique_ptr<BBitmap> source = make_bitmap(4, 4, space, color);
		BBitmap dest(BRect(0, 0, 1, 1), space);
		ASSERT_EQ(scale_bitmap(&dest, source.get()), B_OK);
		EXPECT_EQ(dest.ColorAt(0, 0), make_color(50, 25, 10, 255));
		EXPECT_EQ(dest.ColorAt(1, 0), make_color(255, 0, 0, 64));
		EXPECT_EQ(dest.ColorAt(0, 1), B_TRANSPARENT_COLOR);
		EXPECT_EQ(dest.ColorAt(1, 1), make_color(40, 40, 40, 255));
	}

	// An opaque space averages plainly; the same size copies.
	std::unique_ptr<BBitmap> opaque = make_bitmap(4, 4, B_RGB32,
		[](int32 x, int32 y) { return make_color(x * 60, y * 60, 100); });
	BBitmap half(BRect(0, 0, 1, 1), B_RGB32);
	ASSERT_EQ(scale_bitmap(&half, opaque.get()), B_OK);
	EXPECT_EQ(half.ColorAt(0, 0), make_color(30, 30, 100));
	EXPECT_EQ(half.ColorAt(1, 0), make_color(150, 30, 100));
	EXPECT_EQ(half.ColorAt(1, 1), make_color(150, 150, 100));
	BBitmap same(BRect(0, 0, 3, 3), B_RGB32);
	ASSERT_EQ(scale_bitmap(&same, opaque.get()), B_OK);
	for (int32 y = 0; y < 4; y++) {
		for (int32 x = 0; x < 4; x++)
			EXPECT_EQ(same.ColorAt(x, y), opaque->ColorAt(x, y));
	}

	// Enlarging repeats pixels; odd sizes still cover the whole source.
	BBitmap big(BRect(0, 0, 7, 7), B_RGB32);
	ASSERT_EQ(scale_bitmap(&big, &half), B_OK);
	EXPECT_EQ(big.ColorAt(3, 3), half.ColorAt(0, 0));
	EXPECT_EQ(big.ColorAt(4, 3), half.ColorAt(1, 0));
	EXPECT_EQ(big.ColorAt(7, 7), half.ColorAt(1, 1));
	BBitmap odd(BRect(0, 0, 2, 0), B_RGB32);
	ASSERT_EQ(scale_bitmap(&odd, opaque.get()), B_OK);
	EXPECT_EQ(odd.ColorAt(2, 0), make_color(150, 90, 100));
}


TEST(BitmapTools, MixedSpacesScaleThroughATemporary)
{
	std::unique_ptr<BBitmap> source = make_bitmap(4, 4, B_RGBA32,
		[](int32 x, int32 y) {
			if (y >= 2)
				return make_color(255, 255, 255, 0);
			return x < 2 ? make_color(255, 0, 0) : make_color(0, 0, 255);
		});
	struct Case { color_space space; bool keepsClear; int tolerance; };
	// (CMAP8 has these two colours exactly.)
	const Case cases[] = {
		{ B_CMAP8, true, 0 }, { B_RGB16, false, 0 }, { B_RGBA15_BIG, true, 0 },
		{ B_RGB32_BIG, false, 0 },
		// A space the tools leave to the platform.
		{ B_RGB24, false, 0 }
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(space_name(c.space));
		BBitmap dest(BRect(0, 0, 1, 1), c.space);
		ASSERT_EQ(scale_bitmap(&dest, source.get()), B_OK);
		EXPECT_TRUE(near_color(dest.ColorAt(0, 0), make_color(255, 0, 0),
			c.tolerance)) << describe(dest.ColorAt(0, 0));
		EXPECT_TRUE(near_color(dest.ColorAt(1, 0), make_color(0, 0, 255),
			c.tolerance)) << describe(dest.ColorAt(1, 0));
		if (c.keepsClear) {
			EXPECT_EQ(dest.ColorAt(0, 1).alpha, 0);
			EXPECT_EQ(dest.ColorAt(1, 1).alpha, 0);
		}
	}
	BBitmap gray(BRect(0, 0, 1, 1), B_GRAY8);
	ASSERT_EQ(scale_bitmap(&gray, source.get()), B_OK);
	// Red and blue in gray: the platform's luminance.
	EXPECT_EQ(gray.ColorAt(0, 0), make_color(76, 76, 76));
	EXPECT_EQ(gray.ColorAt(1, 0), make_color(27, 27, 27));
}


TEST(BitmapTools, ScalingRefusesWhatItCannotRead)
{
	BBitmap dest(BRect(0, 0, 1, 1), B_RGB32);
	BBitmap gray(BRect(0, 0, 3, 3), B_GRAY8);
	BBitmap rgb24(BRect(0, 0, 3, 3), B_RGB24);
	BBitmap invalid(BRect(0, 0, -1, -1), B_RGB32);
	BBitmap source(BRect(0, 0, 3, 3), B_RGB32);
	EXPECT_EQ(scale_bitmap(&dest, &gray), B_BAD_VALUE);
	EXPECT_EQ(scale_bitmap(&dest, &rgb24), B_BAD_VALUE);
	EXPECT_EQ(scale_bitmap(&dest, &invalid), B_BAD_VALUE);
	EXPECT_EQ(scale_bitmap(&invalid, &source), B_BAD_VALUE);
	EXPECT_EQ(scale_bitmap(nullptr, &source), B_BAD_VALUE);
	EXPECT_EQ(scale_bitmap(&dest, nullptr), B_BAD_VALUE);
	EXPECT_EQ(set_bitmap(&dest, nullptr, false), B_BAD_VALUE);
	EXPECT_EQ(set_bitmap(&invalid, &source, true), B_BAD_VALUE);
	EXPECT_EQ(set_bits_x_to_x(&dest, nullptr), -1);
}


TEST(BitmapTools, DitheringCarriesTheErrorAlongTheRow)
{
	// A flat colour the target space cannot show: plain conversion gives
	// every pixel the same nearest value; dithering mixes neighbours so
	// that the row's mean comes back to the colour.
	const int32 width = 64;
	struct Case { color_space space; rgb_color color; };
	const Case cases[] = {
		{ B_RGB15, make_color(100, 100, 100) },
		{ B_RGB16_BIG, make_color(203, 30, 77) },
		{ B_CMAP8, make_color(100, 100, 100) },
		{ B_CMAP8, make_color(30, 140, 230) }
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(space_name(c.space) + " " + describe(c.color));
		std::unique_ptr<BBitmap> source = make_bitmap(width, 2, B_RGB32,
			[&](int32, int32) { return c.color; });
		BBitmap plain(source->Bounds(), c.space);
		BBitmap dithered(source->Bounds(), c.space);
		ASSERT_EQ(set_bitmap(&plain, source.get(), false), B_OK);
		ASSERT_EQ(set_bitmap(&dithered, source.get(), true), B_OK);

		rgb_color nearest = plain.ColorAt(0, 0);
		ASSERT_NE(nearest, c.color);
		double plainError = 0;
		double ditheredError = 0;
		for (int32 y = 0; y < 2; y++) {
			double sums[2][3] = {};
			for (int32 x = 0; x < width; x++) {
				EXPECT_EQ(plain.ColorAt(x, y), nearest);
				rgb_color got[2] = { plain.ColorAt(x, y),
					dithered.ColorAt(x, y) };
				for (int i = 0; i < 2; i++) {
					sums[i][0] += got[i].red;
					sums[i][1] += got[i].green;
					sums[i][2] += got[i].blue;
				}
			}
			const uint8 wanted[3] = { c.color.red, c.color.green,
				c.color.blue };
			for (int channel = 0; channel < 3; channel++) {
				plainError += fabs(sums[0][channel] / width - wanted[channel]);
				ditheredError += fabs(sums[1][channel] / width
					- wanted[channel]);
			}
		}
		EXPECT_LT(ditheredError, plainError / 2);
		EXPECT_LT(ditheredError / 6, 1.0);
		// Each row starts afresh: the first pixel has no error to carry.
		EXPECT_EQ(dithered.ColorAt(0, 1), nearest);
	}
}


TEST(BitmapTools, CopiesStayInsideBothBitmaps)
{
	auto pattern = [](int32 x, int32 y) {
		return make_color(x * 30, y * 30, 200);
	};
	std::unique_ptr<BBitmap> large = make_bitmap(6, 5, B_RGB32, pattern);
	// Rows longer than they need: the copy goes row by row.
	BBitmap padded(BRect(0, 0, 3, 2), 0, B_RGB32, 64);
	ASSERT_TRUE(padded.IsValid());
	EXPECT_EQ(set_bits_x_to_x(&padded, large.get()), -1);
	BBitmap wide(BRect(0, 0, 9, 7), B_RGB32);
	EXPECT_EQ(set_bits_x_to_x(&wide, large.get()), 0);
	for (int32 y = 0; y < 8; y++) {
		for (int32 x = 0; x < 10; x++) {
			if (x < 4 && y < 3) {
				EXPECT_EQ(padded.ColorAt(x, y), pattern(x, y));
			}
			rgb_color wanted = x < 6 && y < 5 ? pattern(x, y)
				: make_color(0, 0, 0);
			EXPECT_EQ(wide.ColorAt(x, y), wanted) << x << "," << y;
		}
	}
	BBitmap otherSpace(BRect(0, 0, 9, 9), B_RGB16);
	EXPECT_EQ(set_bits_x_to_x(&otherSpace, large.get()), -1);
	EXPECT_EQ(otherSpace.ColorAt(0, 1), make_color(0, 0, 0));

	// Conversions take the part both have, in every path.
	for (color_space space : { B_RGB32, B_RGB16, B_CMAP8, B_RGB24 }) {
		SCOPED_TRACE(space_name(space));
		BBitmap small(BRect(0, 0, 2, 1), space);
		// (Dithered too, for the bounds; the values are checked plain.)
		ASSERT_EQ(set_bitmap(&small, large.get(), true), B_OK);
		ASSERT_EQ(set_bitmap(&small, large.get(), false), B_OK);
		EXPECT_TRUE(near_color(small.ColorAt(2, 1), pattern(2, 1), 30));
		BBitmap big(BRect(0, 0, 9, 9), space);
		ASSERT_EQ(set_bitmap(&big, large.get(), false), B_OK);
		EXPECT_TRUE(near_color(big.ColorAt(5, 4), pattern(5, 4), 30));
		EXPECT_TRUE(near_color(big.ColorAt(6, 4), make_color(0, 0, 0), 0))
			<< describe(big.ColorAt(6, 4));
	}
	// From a space the tools leave to the platform.
	std::unique_ptr<BBitmap> gray = make_bitmap(3, 3, B_GRAY8,
		[](int32 x, int32) { return make_color(x * 100, x * 100, x * 100); });
	BBitmap fromGray(BRect(0, 0, 1, 1), B_RGB32);
	ASSERT_EQ(set_bitmap(&fromGray, gray.get(), false), B_OK);
	EXPECT_EQ(fromGray.ColorAt(1, 1), make_color(100, 100, 100));
}
