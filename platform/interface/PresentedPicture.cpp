/*
 * Keeps a picture surface in step with a window's buffer by copying only the dirty pixels, reusing
 * the picture across calls while its size matches the buffer.
 */
#include <interface/PresentedPicture.h>


cairo_surface_t*
BPrivate::update_picture(cairo_surface_t* picture, cairo_surface_t* buffer,
	const BRegion& dirty, cairo_format_t format)
{
	int32 width = cairo_image_surface_get_width(buffer);
	int32 height = cairo_image_surface_get_height(buffer);
	if (picture == nullptr || cairo_image_surface_get_width(picture) != width
		|| cairo_image_surface_get_height(picture) != height) {
		if (picture != nullptr)
			cairo_surface_destroy(picture);
		picture = cairo_image_surface_create(format, width, height);
	}
	cairo_t* cairo = cairo_create(picture);
	for (int32 i = 0; i < dirty.CountRects(); i++) {
		BRect rect = dirty.RectAt(i);
		// BRect edges are inclusive, so a rect from 0 to 9 covers 10 pixels; hence the +1.
		cairo_rectangle(cairo, rect.left, rect.top, rect.Width() + 1,
			rect.Height() + 1);
	}
	cairo_clip(cairo);
	// SOURCE replaces the picture's pixels, alpha included, instead of blending over them.
	cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
	cairo_set_source_surface(cairo, buffer, 0, 0);
	cairo_paint(cairo);
	cairo_destroy(cairo);
	cairo_surface_flush(picture);
	return picture;
}
