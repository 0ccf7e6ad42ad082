/*
 * Renders icons into square B_RGBA32 bitmaps through cairo. librsvg draws SVG documents straight
 * into a surface of the requested size. Other picture files are loaded by the translation kit and
 * then scaled. Every path ends in bitmap_from_surface, which turns cairo's premultiplied ARGB
 * words into straight-alpha bytes. Sizes are checked against kLargestIcon before any surface is
 * made, and each helper destroys the cairo objects it creates.
 */
#include <orvane/IconRendering.h>

#include <interface/Bitmap.h>
#include <translation/TranslationUtils.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string.h>

namespace Orv {
namespace Private {

namespace {

// Icons larger than this are refused: nothing shows one, and an
// unchecked size from a caller must not become a huge allocation.
const int32 kLargestIcon = 1024;


//! A cleared ARGB surface of `size` square, or null.
cairo_surface_t*
icon_surface(int32 size)
{
	// Rejecting out-of-range sizes here also covers draw_scaled and render_svg, whose only size
	// check is a null surface.
	if (size <= 0 || size > kLargestIcon)
		return nullptr;
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		size, size);
	if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
		cairo_surface_destroy(surface);
		return nullptr;
	}
	return surface;
}


//! The surface's premultiplied pixels as a B_RGBA32 bitmap.
BBitmap*
bitmap_from_surface(cairo_surface_t* surface)
{
	// Flushing before reading the data makes sure any pending cairo drawing is in the pixel
	// buffer.
	cairo_surface_flush(surface);
	int32 width = cairo_image_surface_get_width(surface);
	int32 height = cairo_image_surface_get_height(surface);
	int32 stride = cairo_image_surface_get_stride(surface);
	const uint8* pixels = cairo_image_surface_get_data(surface);
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1),
		B_RGBA32);
	if (bitmap->InitCheck() != B_OK || pixels == nullptr) {
		delete bitmap;
		return nullptr;
	}
	uint8* bits = (uint8*)bitmap->Bits();
	for (int32 y = 0; y < height; y++) {
		const uint32* from = (const uint32*)(pixels + y * stride);
		uint8* to = bits + y * bitmap->BytesPerRow();
		for (int32 x = 0; x < width; x++) {
			uint32 pixel = from[x];
			uint8 alpha = pixel >> 24;
			uint8 red = (pixel >> 16) & 0xff;
			uint8 green = (pixel >> 8) & 0xff;
			uint8 blue = pixel & 0xff;
			// Cairo stores colour already multiplied by alpha, so dividing it back out with
			// rounding gives straight colour. For example, alpha 128 and stored red 64 give
			// (64·255 + 64) / 128 = 128. Fully clear and fully opaque pixels need no change.
			if (alpha != 0 && alpha != 255) {
				red = (uint8)((red * 255 + alpha / 2) / alpha);
				green = (uint8)((green * 255 + alpha / 2) / alpha);
				blue = (uint8)((blue * 255 + alpha / 2) / alpha);
			}
			// A B_RGBA32 pixel is laid out in memory as blue, green, red, alpha.
			to[x * 4 + 0] = blue;
			to[x * 4 + 1] = green;
			to[x * 4 + 2] = red;
			to[x * 4 + 3] = alpha;
		}
	}
	return bitmap;
}


//! Draws `source` (width × height) scaled and centred into `size` square.
BBitmap*
draw_scaled(cairo_surface_t* source, double width, double height, int32 size)
{
	cairo_surface_t* surface = icon_surface(size);
	// cairo_surface_destroy does nothing on null, so one exit serves both a refused size and an
	// empty source.
	if (surface == nullptr || width <= 0 || height <= 0) {
		cairo_surface_destroy(surface);
		return nullptr;
	}
	cairo_t* cairo = cairo_create(surface);
	// The longer side fills the square and the shorter one is centred. A 64×32 source drawn into
	// 32 gives scale 0.5 and an offset of (0, 8).
	double scale = size / (width > height ? width : height);
	cairo_translate(cairo, (size - width * scale) / 2,
		(size - height * scale) / 2);
	cairo_scale(cairo, scale, scale);
	cairo_set_source_surface(cairo, source, 0, 0);
	cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
	cairo_paint(cairo);
	cairo_destroy(cairo);
	BBitmap* bitmap = bitmap_from_surface(surface);
	cairo_surface_destroy(surface);
	return bitmap;
}


BBitmap*
render_svg(RsvgHandle* handle, int32 size)
{
	cairo_surface_t* surface = icon_surface(size);
	if (surface == nullptr)
		return nullptr;
	cairo_t* cairo = cairo_create(surface);
	// The document is fitted into the whole size×size viewport. If librsvg reports failure, no
	// bitmap is returned.
	RsvgRectangle viewport = { 0, 0, (double)size, (double)size };
	gboolean drawn = rsvg_handle_render_document(handle, cairo, &viewport,
		nullptr);
	cairo_destroy(cairo);
	BBitmap* bitmap = drawn ? bitmap_from_surface(surface) : nullptr;
	cairo_surface_destroy(surface);
	return bitmap;
}


bool
has_svg_extension(const char* path)
{
	size_t length = strlen(path);
	// There must be at least one character before the suffix, and the suffix is compared without
	// regard to case.
	return length > 4 && strcasecmp(path + length - 4, ".svg") == 0;
}

} // namespace


BBitmap*
render_svg_data(const void* data, size_t length, int32 size)
{
	if (data == nullptr || length == 0 || size <= 0 || size > kLargestIcon)
		return nullptr;
	RsvgHandle* handle = rsvg_handle_new_from_data((const guint8*)data,
		length, nullptr);
	if (handle == nullptr)
		return nullptr;
	BBitmap* bitmap = render_svg(handle, size);
	g_object_unref(handle);
	return bitmap;
}


BBitmap*
render_icon_file(const char* path, int32 size)
{
	if (path == nullptr || size <= 0 || size > kLargestIcon)
		return nullptr;
	// An SVG that cannot be opened falls through to the translation kit. One that opens but fails
	// to render returns null.
	if (has_svg_extension(path)) {
		RsvgHandle* handle = rsvg_handle_new_from_file(path, nullptr);
		if (handle != nullptr) {
			BBitmap* bitmap = render_svg(handle, size);
			g_object_unref(handle);
			return bitmap;
		}
	}
	BBitmap* picture = BTranslationUtils::GetBitmapFile(path);
	if (picture == nullptr)
		return nullptr;
	BBitmap* icon = scale_icon(picture, size);
	delete picture;
	return icon;
}


BBitmap*
scale_icon(const BBitmap* source, int32 size)
{
	if (source == nullptr || !source->IsValid())
		return nullptr;
	BRect bounds = source->Bounds();
	int32 width = bounds.IntegerWidth() + 1;
	int32 height = bounds.IntegerHeight() + 1;
	// Sources are accepted up to 4096 pixels a side, four times the largest icon.
	if (width > kLargestIcon * 4 || height > kLargestIcon * 4)
		return nullptr;
	cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		width, height);
	if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
		cairo_surface_destroy(picture);
		return nullptr;
	}
	cairo_surface_flush(picture);
	uint8* pixels = cairo_image_surface_get_data(picture);
	int32 stride = cairo_image_surface_get_stride(picture);
	for (int32 y = 0; y < height; y++) {
		uint32* row = (uint32*)(pixels + y * stride);
		for (int32 x = 0; x < width; x++) {
			rgb_color color = source->ColorAt(x, y);
			uint32 alpha = color.alpha;
			// Colours are premultiplied for cairo with rounding: red 255 at alpha 128 becomes
			// (255·128 + 127) / 255 = 128.
			row[x] = (alpha << 24)
				| (((color.red * alpha + 127) / 255) << 16)
				| (((color.green * alpha + 127) / 255) << 8)
				| ((color.blue * alpha + 127) / 255);
		}
	}
	// mark_dirty tells cairo that the pixels were written directly, after the flush that came
	// before the writes.
	cairo_surface_mark_dirty(picture);
	BBitmap* icon = draw_scaled(picture, width, height, size);
	cairo_surface_destroy(picture);
	return icon;
}

} // namespace Private
} // namespace Orv
