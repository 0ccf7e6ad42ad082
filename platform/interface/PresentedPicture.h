/*
 * Private to the interface kit: a display's copy of what a window
 * presented.
 */
#ifndef _INTERFACE_PRESENTED_PICTURE_H
#define _INTERFACE_PRESENTED_PICTURE_H

#include <interface/Region.h>

#include <cairo.h>

namespace BPrivate {

/*! Copies `dirty` of `buffer` into `picture`, which is made anew (in
	`format`) when it is null or of another size; returns the picture. */
cairo_surface_t* update_picture(cairo_surface_t* picture,
	cairo_surface_t* buffer, const BRegion& dirty, cairo_format_t format);

} // namespace BPrivate

#endif // _INTERFACE_PRESENTED_PICTURE_H
