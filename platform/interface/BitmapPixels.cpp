/*
 * Converts single pixels between rgb_color and each supported colour space, using a table that
 * pairs each space with a reader and a writer. It also builds premultiplied cairo surfaces from
 * whole bitmaps. Readers and writers take a row pointer and a column, so callers step rows by
 * their own bytes-per-row. The sixteen-bit and byte-per-channel formats are templates over byte
 * order and channel positions, and each table entry is one instantiation. read_pixel and
 * write_pixel look the space up on every call.
 */
#include <interface/BitmapPixels.h>

#include <interface/Bitmap.h>

#include <cairo.h>

namespace {

uint8
expand5(uint32 value)
{
	// Scales 0…31 onto 0…255 so that 31 gives 255; 16 gives 4080 / 31 = 131.
	return (uint8)(value * 255 / 31);
}


uint8
expand6(uint32 value)
{
	// Scales 0…63 onto 0…255; 32 gives 8160 / 63 = 129.
	return (uint8)(value * 255 / 63);
}


uint8
luminance(rgb_color color)
{
	// The weights add up to 256, so white gives (255 × 256) >> 8 = 255 and the result always fits
	// a byte.
	return (uint8)((color.red * 77 + color.green * 151 + color.blue * 28)
		>> 8);
}


bool
is_transparent_magic(rgb_color color)
{
	// Compares only red, green and blue; alpha is not looked at.
	return color.red == B_TRANSPARENT_COLOR.red
		&& color.green == B_TRANSPARENT_COLOR.green
		&& color.blue == B_TRANSPARENT_COLOR.blue;
}


// Sixteen-bit pixels, in either byte order.

template<bool kBig>
uint32
load16(const uint8* p)
{
	// The bytes 0x12, 0x34 read as 0x1234 in big-endian order and as 0x3412 in little-endian
	// order; store16 writes them back the same way.
	return kBig ? (uint32)(p[0] << 8 | p[1]) : (uint32)(p[1] << 8 | p[0]);
}


template<bool kBig>
void
store16(uint8* p, uint32 value)
{
	p[kBig ? 1 : 0] = (uint8)value;
	p[kBig ? 0 : 1] = (uint8)(value >> 8);
}


template<bool kBig>
rgb_color
read_rgb16(const uint8* row, int32 x)
{
	uint32 v = load16<kBig>(row + x * 2);
	// Uses a 5-6-5 layout, red in the top bits; 0xF800 reads as red 255, green 0, blue 0.
	return make_color(expand5((v >> 11) & 0x1f), expand6((v >> 5) & 0x3f),
		expand5(v & 0x1f));
}


template<bool kBig>
void
write_rgb16(uint8* row, int32 x, rgb_color color)
{
	// Drops the low bits of each channel, so red 255 becomes 31 << 11.
	store16<kBig>(row + x * 2, (uint32)((color.red >> 3) << 11)
		| ((color.green >> 2) << 5) | (color.blue >> 3));
}


template<bool kBig, bool kAlpha>
rgb_color
read_rgb15(const uint8* row, int32 x)
{
	uint32 v = load16<kBig>(row + x * 2);
	// In the alpha spaces a clear top bit means fully transparent; the other spaces read as
	// opaque.
	uint8 alpha = kAlpha && (v & 0x8000) == 0 ? 0 : 255;
	return make_color(expand5((v >> 10) & 0x1f), expand5((v >> 5) & 0x1f),
		expand5(v & 0x1f), alpha);
}


template<bool kBig, bool kAlpha>
void
write_rgb15(uint8* row, int32 x, rgb_color color)
{
	uint32 v = (uint32)((color.red >> 3) << 10) | ((color.green >> 3) << 5)
		| (color.blue >> 3);
	// Alpha of 128 or more sets the top bit. The spaces without alpha always set it.
	if (!kAlpha || color.alpha >= 128)
		v |= 0x8000;
	store16<kBig>(row + x * 2, v);
}


// Byte-per-channel pixels: where red, green, blue and alpha sit in the
// pixel's bytes (-1: no alpha, the pixel is opaque).

template<int kRed, int kGreen, int kBlue, int kAlpha, int kBytes>
rgb_color
read_bytes(const uint8* row, int32 x)
{
	const uint8* p = row + x * kBytes;
	// Inner ternary keeps the subscript non-negative even in instantiations where that branch is
	// never taken.
	return make_color(p[kRed], p[kGreen], p[kBlue],
		kAlpha >= 0 ? p[kAlpha < 0 ? 0 : kAlpha] : 255);
}


/*! Writes a byte-per-channel pixel; a four-byte pixel without alpha keeps
	its spare byte at 255 so that it reads the same as an opaque pixel. */
template<int kRed, int kGreen, int kBlue, int kAlpha, int kBytes>
void
write_bytes(uint8* row, int32 x, rgb_color color)
{
	uint8* p = row + x * kBytes;
	p[kRed] = color.red;
	p[kGreen] = color.green;
	p[kBlue] = color.blue;
	if (kBytes == 4) {
		// Channel offsets 0 to 3 add up to 6, so the unused byte is 6 minus the other three:
		// B_RGB32 (2, 1, 0) gives byte 3, and B_RGB32_BIG (1, 2, 3) gives byte 0.
		int spare = kAlpha >= 0 ? kAlpha
			: 6 - kRed - kGreen - kBlue;
		p[spare] = kAlpha >= 0 ? color.alpha : 255;
	}
}


rgb_color
read_cmap8(const uint8* row, int32 x)
{
	// The byte indexes the system colour list.
	return system_colors()->color_list[row[x]];
}


void
write_cmap8(uint8* row, int32 x, rgb_color color)
{
	// Alpha below 128 stores the transparent magic index; otherwise the space's index for the
	// colour is stored.
	row[x] = color.alpha < 128 ? B_TRANSPARENT_MAGIC_CMAP8
		: index_for_color(color);
}


rgb_color
read_gray8(const uint8* row, int32 x)
{
	return make_color(row[x], row[x], row[x]);
}


void
write_gray8(uint8* row, int32 x, rgb_color color)
{
	row[x] = luminance(color);
}


rgb_color
read_gray1(const uint8* row, int32 x)
{
	// A set bit is black, and the top bit is the leftmost pixel; x = 9 tests byte 1 with mask
	// 0x40.
	uint8 level = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 0 : 255;
	return make_color(level, level, level);
}


void
write_gray1(uint8* row, int32 x, rgb_color color)
{
	uint8 bit = (uint8)(0x80 >> (x % 8));
	// Colours darker than mid-grey set the bit.
	if (luminance(color) < 128)
		row[x / 8] |= bit;
	else
		row[x / 8] &= (uint8)~bit;
}


// The channel indices are byte offsets within a pixel: B_RGB32 keeps blue at byte 0 and red at
// byte 2, and the _BIG spaces reverse this. The second field is bits per pixel.
const pixel_format kFormats[] = {
	{ B_RGB32, 32, read_bytes<2, 1, 0, -1, 4>, write_bytes<2, 1, 0, -1, 4> },
	{ B_RGBA32, 32, read_bytes<2, 1, 0, 3, 4>, write_bytes<2, 1, 0, 3, 4> },
	{ B_RGB24, 24, read_bytes<2, 1, 0, -1, 3>, write_bytes<2, 1, 0, -1, 3> },
	{ B_RGB16, 16, read_rgb16<false>, write_rgb16<false> },
	{ B_RGB15, 16, read_rgb15<false, false>, write_rgb15<false, false> },
	{ B_RGBA15, 16, read_rgb15<false, true>, write_rgb15<false, true> },
	{ B_CMAP8, 8, read_cmap8, write_cmap8 },
	{ B_GRAY8, 8, read_gray8, write_gray8 },
	{ B_GRAY1, 1, read_gray1, write_gray1 },
	{ B_RGB32_BIG, 32, read_bytes<1, 2, 3, -1, 4>,
		write_bytes<1, 2, 3, -1, 4> },
	{ B_RGBA32_BIG, 32, read_bytes<1, 2, 3, 0, 4>,
		write_bytes<1, 2, 3, 0, 4> },
	{ B_RGB24_BIG, 24, read_bytes<0, 1, 2, -1, 3>,
		write_bytes<0, 1, 2, -1, 3> },
	{ B_RGB16_BIG, 16, read_rgb16<true>, write_rgb16<true> },
	{ B_RGB15_BIG, 16, read_rgb15<true, false>, write_rgb15<true, false> },
	{ B_RGBA15_BIG, 16, read_rgb15<true, true>, write_rgb15<true, true> }
};

} // namespace


const pixel_format*
pixel_format_for(color_space space)
{
	for (const pixel_format& format : kFormats) {
		if (format.space == space)
			return &format;
	}
	return nullptr;
}


rgb_color
BPrivate::read_pixel(const uint8* row, int32 x, color_space space)
{
	const pixel_format* format = pixel_format_for(space);
	// An unknown space reads as transparent black; write_pixel leaves it unwritten.
	return format != nullptr ? format->read(row, x) : make_color(0, 0, 0, 0);
}


void
BPrivate::write_pixel(uint8* row, int32 x, color_space space, rgb_color color)
{
	const pixel_format* format = pixel_format_for(space);
	if (format != nullptr)
		format->write(row, x, color);
}


bool
BPrivate::is_32_bit_space(color_space space)
{
	return space == B_RGB32 || space == B_RGBA32 || space == B_RGB32_BIG
		|| space == B_RGBA32_BIG;
}


cairo_surface_t*
BPrivate::bitmap_source_surface(const BBitmap* bitmap, drawing_mode mode)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return nullptr;
	BRect bounds = bitmap->Bounds();
	int32 width = bounds.IntegerWidth() + 1;
	int32 height = bounds.IntegerHeight() + 1;
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		width, height);
	// A failed surface is destroyed rather than handed back.
	if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
		cairo_surface_destroy(surface);
		return nullptr;
	}
	// Flushed before its data is written directly, as cairo requires.
	cairo_surface_flush(surface);
	uint8* target = cairo_image_surface_get_data(surface);
	int32 targetStride = cairo_image_surface_get_stride(surface);
	const uint8* source = (const uint8*)bitmap->Bits();
	int32 sourceStride = bitmap->BytesPerRow();
	color_space space = bitmap->ColorSpace();

	for (int32 y = 0; y < height; y++) {
		const uint8* sourceRow = source + (size_t)y * sourceStride;
		uint32* targetRow = (uint32*)(target + (size_t)y * targetStride);
		for (int32 x = 0; x < width; x++) {
			rgb_color color = read_pixel(sourceRow, x, space);
			uint32 alpha = 255;
			// Only these modes let pixels vanish; the others keep alpha 255.
			if (mode == B_OP_OVER || mode == B_OP_ALPHA
				|| mode == B_OP_ERASE || mode == B_OP_INVERT) {
				// Magic values are: the CMAP8 magic index; a 32-bit magic colour with zero alpha;
				// and, in B_RGB32 and B_RGB32_BIG, a magic colour whatever its spare byte holds.
				bool magic = (space == B_CMAP8
						&& sourceRow[x] == B_TRANSPARENT_MAGIC_CMAP8)
					|| (is_32_bit_space(space)
						&& is_transparent_magic(color) && color.alpha == 0)
					|| ((space == B_RGB32 || space == B_RGB32_BIG)
						&& is_transparent_magic(color));
				if (magic || color.alpha == 0)
					alpha = 0;
				else if (mode == B_OP_ALPHA)
					alpha = color.alpha;
			}
			// Premultiplies each channel: red 200 at alpha 128 becomes 200 × 128 / 255 = 100.
			targetRow[x] = (alpha << 24)
				| ((color.red * alpha / 255) << 16)
				| ((color.green * alpha / 255) << 8)
				| (color.blue * alpha / 255);
		}
	}
	// Tells cairo that its data was written outside it.
	cairo_surface_mark_dirty(surface);
	return surface;
}
