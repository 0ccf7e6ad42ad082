/*
 * Tests the translation kit end to end with Google Test. Images written to a temporary folder are
 * read back through BTranslationUtils, a bitmap goes through the roster to JPEG and back, bitmap
 * streams are sized and detached, and malformed input is refused. Colours are compared with near,
 * whose per-channel tolerance absorbs rounding from premultiplied alpha and JPEG loss.
 */
#include <interface/Bitmap.h>
#include <support/DataIO.h>
#include <testing/TempFolder.h>
#include <translation/BitmapStream.h>
#include <translation/TranslationDefs.h>
#include <translation/TranslationUtils.h>
#include <translation/TranslatorRoster.h>

#include <arpa/inet.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdlib.h>

namespace {

bool
near(rgb_color a, rgb_color b, int tolerance)
{
	// Only red, green and blue are compared; alpha is checked separately where it matters.
	return abs(a.red - b.red) <= tolerance
		&& abs(a.green - b.green) <= tolerance
		&& abs(a.blue - b.blue) <= tolerance;
}


//! A 20×10 PNG: left half opaque red, right half half-transparent blue.
std::string
write_png(const TempFolder& folder)
{
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		20, 10);
	cairo_t* cairo = cairo_create(surface);
	cairo_set_source_rgb(cairo, 1, 0, 0);
	cairo_rectangle(cairo, 0, 0, 10, 10);
	cairo_fill(cairo);
	// Half opacity makes cairo store premultiplied values, so reading the image back tests the
	// decoder's un-premultiplying.
	cairo_set_source_rgba(cairo, 0, 0, 1, 0.5);
	cairo_rectangle(cairo, 10, 0, 10, 10);
	cairo_fill(cairo);
	cairo_destroy(cairo);
	std::string path = folder / "picture.png";
	cairo_surface_write_to_png(surface, path.c_str());
	cairo_surface_destroy(surface);
	return path;
}

} // namespace


TEST(TranslationImages, PngKeepsColoursAndAlpha)
{
	TempFolder folder;
	// Goes through GetBitmap(name), so the file path is tried before any resource.
	std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(
		write_png(folder).c_str()));
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 19, 9));
	EXPECT_EQ(bitmap->ColorSpace(), B_RGBA32);
	EXPECT_TRUE(near(bitmap->ColorAt(0, 0), make_color(255, 0, 0), 0));
	rgb_color blue = bitmap->ColorAt(15, 5);
	// Rounding in premultiplication is why blue gets a tolerance of 2 and alpha a tolerance of 1
	// around 128.
	EXPECT_TRUE(near(blue, make_color(0, 0, 255), 2));
	EXPECT_NEAR(blue.alpha, 128, 1);
}


TEST(TranslationImages, SvgIsDrawnAtItsOwnSize)
{
	TempFolder folder;
	std::string path = folder / "icon.svg";
	ASSERT_TRUE(write_test_file(path,
		"<svg xmlns='http://www.w3.org/2000/svg' width='24' height='16'>"
		"<rect x='0' y='0' width='12' height='16' fill='#00ff00'/></svg>"));
	std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmapFile(
		path.c_str()));
	ASSERT_NE(bitmap, nullptr);
	// The SVG's width of 24 and height of 16 give bounds ending at 23 and 15.
	EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 23, 15));
	EXPECT_TRUE(near(bitmap->ColorAt(3, 3), make_color(0, 255, 0), 1));
	// x = 20 lies to the right of the 12-pixel-wide rect, so nothing was drawn there.
	EXPECT_EQ(bitmap->ColorAt(20, 3).alpha, 0);
}


TEST(TranslationImages, JpegRoundTripsThroughTheRoster)
{
	BBitmap* source = new BBitmap(BRect(0, 0, 15, 15), B_RGB32);
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 16; x++)
			source->SetColorAt(x, y, make_color(200, 100, 50));
	}
	// The stream flattens source into the kit's format, and Translate reads it from offset 0.
	BBitmapStream stream(source);
	BMallocIO jpeg;
	BMessage settings;
	settings.AddInt32("quality", 95);
	ASSERT_EQ(BTranslatorRoster::Default()->Translate(&stream, nullptr,
		&settings, &jpeg, 'JPEG'), B_OK);

	translator_info info;
	// After the write, jpeg's position is at its end; Identify reads from the start anyway.
	ASSERT_EQ(BTranslatorRoster::Default()->Identify(&jpeg, nullptr, &info),
		B_OK);
	EXPECT_EQ(info.type, (uint32)'JPEG');
	EXPECT_STREQ(info.MIME, "image/jpeg");

	std::unique_ptr<BBitmap> back(BTranslationUtils::GetBitmap(
		jpeg.Buffer(), jpeg.BufferLength()));
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->Bounds(), BRect(0, 0, 15, 15));
	// JPEG is lossy, so the flat colour is compared with a tolerance of 6.
	EXPECT_TRUE(near(back->ColorAt(8, 8), make_color(200, 100, 50), 6));
}


TEST(TranslationImages, BitmapStreamsCarryTheirBitmap)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 2, 1), B_CMAP8);
	bitmap->SetColorAt(1, 1, make_color(255, 0, 0));
	BBitmapStream stream(bitmap);
	off_t size = 0;
	ASSERT_EQ(stream.GetSize(&size), B_OK);
	// Three one-byte pixels per row are expected to be padded to four bytes, so the 3×2 bitmap
	// takes 8 pixel bytes.
	EXPECT_EQ(size, (off_t)(sizeof(TranslatorBitmap) + 8));

	BBitmap* detached = nullptr;
	ASSERT_EQ(stream.DetachBitmap(&detached), B_OK);
	std::unique_ptr<BBitmap> owned(detached);
	// Nothing was written to the stream, so DetachBitmap returns the very bitmap it was given, not
	// a decoded copy.
	EXPECT_EQ(detached, bitmap);
	// After detaching, the stream is empty, so a second call fails.
	EXPECT_NE(stream.DetachBitmap(&detached), B_OK);
}


TEST(TranslationImages, BrokenAndHostileDataIsRefused)
{
	// Truncated PNG and JPEG, and a bitmap header whose sizes lie.
	const unsigned char png[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
		0, 0, 0, 13, 'I', 'H', 'D', 'R' };
	// The sixteen bytes hold the signature and the start of a header but no image, so cairo
	// reports an error.
	EXPECT_EQ(BTranslationUtils::GetBitmap(png, sizeof(png)), nullptr);
	const unsigned char jpeg[] = { 0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F' };
	EXPECT_EQ(BTranslationUtils::GetBitmap(jpeg, sizeof(jpeg)), nullptr);
	// Twelve bytes are shorter than a TranslatorBitmap header and match no image signature.
	EXPECT_EQ(BTranslationUtils::GetBitmap("not an image", 12), nullptr);

	BBitmap* small = new BBitmap(BRect(0, 0, 1, 1), B_RGB32);
	BBitmapStream stream(small);
	off_t size = 0;
	stream.GetSize(&size);
	std::vector<char> flat((size_t)size);
	stream.ReadAt(0, flat.data(), flat.size());
	TranslatorBitmap header;
	memcpy(&header, flat.data(), sizeof(header));
	// This row length disagrees with what a 2×2 bitmap needs, so Decode must refuse the header
	// rather than allocate from it.
	header.rowBytes = htonl(0x7fffffff);
	memcpy(flat.data(), &header, sizeof(header));
	BBitmap* decoded = nullptr;
	EXPECT_NE(BBitmapStream::Decode(flat.data(), flat.size(), &decoded), B_OK);
	EXPECT_EQ(decoded, nullptr);

	// No file or resource of this name exists, so both lookups fail.
	EXPECT_EQ(BTranslationUtils::GetBitmap("/no/such/file.png"), nullptr);
}
