/*
 * Private to the interface kit: reading and writing single pixels in every
 * colour space (the table behind pixel_format_for()), and turning bitmaps
 * into cairo surfaces for drawing.
 */
#ifndef _INTERFACE_BITMAP_PIXELS_H
#define _INTERFACE_BITMAP_PIXELS_H

#include <interface/GraphicsDefs.h>

typedef struct _cairo_surface cairo_surface_t;
class BBitmap;

namespace BPrivate {

//! The colour of the pixel at column `x` of `row` in `space`.
rgb_color read_pixel(const uint8* row, int32 x, color_space space);
//! Stores `color` as pixel `x` of `row`, as close as `space` allows.
void write_pixel(uint8* row, int32 x, color_space space, rgb_color color);
//! Whether `space` is one of the four-byte spaces, in either byte order.
bool is_32_bit_space(color_space space);

/*! A new cairo image surface (ARGB32, premultiplied) holding `bitmap` as
	it draws in `mode`: copy ignores alpha; over makes the transparent
	magic values and zero alpha vanish; alpha blends by the pixels' alpha.
	Null when the bitmap is invalid. */
cairo_surface_t* bitmap_source_surface(const BBitmap* bitmap,
	drawing_mode mode);

} // namespace BPrivate

#endif // _INTERFACE_BITMAP_PIXELS_H
