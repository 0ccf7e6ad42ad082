/*
 * Private to the maker's library: icons drawn at the size asked for, from
 * SVG or PNG files and from smaller bitmaps. Every result is a square
 * B_RGBA32 bitmap the caller owns, or null.
 */
#ifndef _ORV_ICON_RENDERING_H
#define _ORV_ICON_RENDERING_H

#include <support/SupportDefs.h>

class BBitmap;

namespace Orv {
namespace Private {

/*! The picture in the SVG or PNG file at `path`, drawn into `size` pixels
	square (kept in proportion and centred). */
BBitmap* render_icon_file(const char* path, int32 size);

//! The picture of an SVG document held in memory, drawn the same way.
BBitmap* render_svg_data(const void* data, size_t length, int32 size);

//! `source` scaled into `size` pixels square.
BBitmap* scale_icon(const BBitmap* source, int32 size);

} // namespace Private
} // namespace Orv

#endif // _ORV_ICON_RENDERING_H
