/*
 * The bitmap tools: reading and writing the pixels of the common colour
 * spaces, converting one bitmap into another (optionally dithered) and
 * scaling a bitmap into another with alpha-weighted averaging, as the
 * package views do with screenshots and splash images.
 *
 * Bitmaps of different sizes meet at their top-left corners: a copy or a
 * conversion takes the rows and columns both of them have.
 */
#ifndef _TOOLKIT_BITMAP_TOOLS_H
#define _TOOLKIT_BITMAP_TOOLS_H

#include <interface/GraphicsDefs.h>
#include <support/SupportDefs.h>

class BBitmap;

namespace BExperimental {

/*! How to read and write a pixel of one colour space: B_CMAP8, and the
	15-, 16- and 32-bit spaces in either byte order. Any other space
	leaves it invalid (one byte a pixel, no reader or writer); the tools
	then let the platform convert. B_CMAP8 writes the map's index for
	colours of alpha 128 and more, else the transparent index; the 15-bit
	spaces write their top bit (B_RGBA15: for alpha 128 and more). */
struct pixel_access {
	//! The system colour map B_CMAP8 pixels index.
	const color_map*	colors;
	//! Bytes one pixel takes.
	int32				bytes;
	//! Reads pixel x of a row.
	pixel_reader		read;
	//! Writes pixel x of a row.
	pixel_writer		write;

	//! An invalid access, for no space.
						pixel_access();
	explicit			pixel_access(color_space space);

	void				set_to(color_space space);
	//! Whether the colour map, the reader and the writer are all set.
	bool				valid() const;
};

/*! Scales `source` into the whole of `dest`: each pixel of `dest`
	averages the block of `source` pixels it covers, red, green and blue
	weighted by alpha and alpha plainly; a block with no alpha at all
	becomes B_TRANSPARENT_COLOR. A destination in another colour space is
	filled through a temporary bitmap in the source's space, converted
	with dithering. B_BAD_VALUE for a missing or invalid bitmap or a
	source space without pixel access; B_NO_MEMORY when the temporary
	cannot be made. */
status_t				scale_bitmap(BBitmap* dest, const BBitmap* source);

/*! Copies `source` into `dest`, converting pixel by pixel between colour
	spaces; with `dither` each row carries the rounding error of a pixel
	on to the next. Copies within one space byte for byte; spaces without
	pixel access go through the platform's own conversion. B_BAD_VALUE
	for a missing or invalid bitmap. */
status_t				set_bitmap(BBitmap* dest, const BBitmap* source,
							bool dither);

/*! Copies the rows of `source` into `dest`, both in the same colour
	space, as far as both reach. 0 when all of `source` was copied; -1
	when some of it did not fit (or nothing could be copied: a missing or
	invalid bitmap, different spaces). */
int32					set_bits_x_to_x(BBitmap* dest, const BBitmap* source);

} // namespace BExperimental

#endif // _TOOLKIT_BITMAP_TOOLS_H
