#include <interface/BitmapPixels.h>

#include <interface/Bitmap.h>

#include <cairo.h>

namespace {

uint8
expand5(uint32 value)
{
	return (uint8)((value << 3) | (value >> 2));
}


uint8
expand6(uint32 value)
{
	return (uint8)((value << 2) | (value >> 4));
}


bool
is_transparent_magic(rgb_color color)
{
	return color.red == B_TRANSPARENT_COLOR.red
		&& color.green == B_TRANSPARENT_COLOR.green
		&& color.blue == B_TRANSPARENT_COLOR.blue;
}

} // namespace


rgb_color
BPrivate::read_pixel(const uint8* row, int32 x, color_space space)
{
	switch (space) {
		case B_RGB32:
		{
			const uint8* p = row + x * 4;
			return make_color(p[2], p[1], p[0], 255);
		}
		case B_RGBA32:
		{
			const uint8* p = row + x * 4;
			return make_color(p[2], p[1], p[0], p[3]);
		}
		case B_RGB24:
		{
			const uint8* p = row + x * 3;
			return make_color(p[2], p[1], p[0], 255);
		}
		case B_RGB16:
		{
			uint32 v = row[x * 2] | (row[x * 2 + 1] << 8);
			return make_color(expand5((v >> 11) & 0x1f),
				expand6((v >> 5) & 0x3f), expand5(v & 0x1f), 255);
		}
		case B_RGB15:
		case B_RGBA15:
		{
			uint32 v = row[x * 2] | (row[x * 2 + 1] << 8);
			uint8 alpha = space == B_RGBA15 && (v & 0x8000) == 0 ? 0 : 255;
			return make_color(expand5((v >> 10) & 0x1f),
				expand5((v >> 5) & 0x1f), expand5(v & 0x1f), alpha);
		}
		case B_CMAP8:
			return system_colors()->color_list[row[x]];
		case B_GRAY8:
			return make_color(row[x], row[x], row[x], 255);
		case B_GRAY1:
		{
			bool set = (row[x / 8] & (0x80 >> (x % 8))) != 0;
			uint8 level = set ? 0 : 255;
			return make_color(level, level, level, 255);
		}
		default:
			return make_color(0, 0, 0, 0);
	}
}


void
BPrivate::write_pixel(uint8* row, int32 x, color_space space, rgb_color color)
{
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
		{
			uint8* p = row + x * 4;
			p[0] = color.blue;
			p[1] = color.green;
			p[2] = color.red;
			p[3] = space == B_RGB32 ? 255 : color.alpha;
			break;
		}
		case B_RGB24:
		{
			uint8* p = row + x * 3;
			p[0] = color.blue;
			p[1] = color.green;
			p[2] = color.red;
			break;
		}
		case B_RGB16:
		{
			uint32 v = ((color.red >> 3) << 11) | ((color.green >> 2) << 5)
				| (color.blue >> 3);
			row[x * 2] = (uint8)v;
			row[x * 2 + 1] = (uint8)(v >> 8);
			break;
		}
		case B_RGB15:
		case B_RGBA15:
		{
			uint32 v = ((color.red >> 3) << 10) | ((color.green >> 3) << 5)
				| (color.blue >> 3);
			if (space == B_RGB15 || color.alpha >= 128)
				v |= 0x8000;
			row[x * 2] = (uint8)v;
			row[x * 2 + 1] = (uint8)(v >> 8);
			break;
		}
		case B_CMAP8:
			row[x] = index_for_color(color);
			break;
		case B_GRAY8:
			row[x] = (uint8)((color.red * 77 + color.green * 151
				+ color.blue * 28) >> 8);
			break;
		case B_GRAY1:
		{
			uint8 gray = (uint8)((color.red * 77 + color.green * 151
				+ color.blue * 28) >> 8);
			uint8 bit = (uint8)(0x80 >> (x % 8));
			if (gray < 128)
				row[x / 8] |= bit;
			else
				row[x / 8] &= (uint8)~bit;
			break;
		}
		default:
			break;
	}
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
	if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
		cairo_surface_destroy(surface);
		return nullptr;
	}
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
			if (mode == B_OP_OVER || mode == B_OP_ALPHA
				|| mode == B_OP_ERASE || mode == B_OP_INVERT) {
				bool magic = (space == B_CMAP8
						&& sourceRow[x] == B_TRANSPARENT_MAGIC_CMAP8)
					|| ((space == B_RGB32 || space == B_RGBA32)
						&& is_transparent_magic(color) && color.alpha == 0)
					|| (space == B_RGB32 && is_transparent_magic(color));
				if (magic || color.alpha == 0)
					alpha = 0;
				else if (mode == B_OP_ALPHA)
					alpha = color.alpha;
			}
			targetRow[x] = (alpha << 24)
				| ((color.red * alpha / 255) << 16)
				| ((color.green * alpha / 255) << 8)
				| (color.blue * alpha / 255);
		}
	}
	cairo_surface_mark_dirty(surface);
	return surface;
}
