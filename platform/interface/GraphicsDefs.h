/*
 * Colour spaces, drawing modes and the system colour map.
 */
#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

#include <support/Color.h>
#include <support/SupportDefs.h>

//! How the pixels of a bitmap or a screen are laid out in memory.
enum color_space {
	B_NO_COLOR_SPACE	= 0x0000,
	B_RGB32				= 0x0008,	// B[7:0] G[15:8] R[23:16] -[31:24]
	B_RGBA32			= 0x2008,	// B G R A, alpha not premultiplied
	B_RGB24				= 0x0003,	// B G R
	B_RGB16				= 0x0005,	// G[2:0] B[4:0] R[4:0] G[5:3]: 5-6-5
	B_RGB15				= 0x0010,	// 5-5-5, top bit unused
	B_RGBA15			= 0x2010,	// 5-5-5 with a one-bit alpha on top
	B_CMAP8				= 0x0004,	// indices into the system colour map
	B_GRAY8				= 0x0002,
	B_GRAY1				= 0x0001,	// one bit a pixel, 1 is black

	// The same layouts in a big-endian machine's byte order: 32-bit
	// pixels read their channels the other way round, 16-bit pixels keep
	// the high byte first.
	B_RGB32_BIG			= 0x1008,	// - R G B
	B_RGBA32_BIG		= 0x3008,	// A R G B
	B_RGB24_BIG			= 0x1003,	// R G B
	B_RGB16_BIG			= 0x1005,	// 5-6-5, high byte first
	B_RGB15_BIG			= 0x1010,	// 5-5-5, high byte first
	B_RGBA15_BIG		= 0x3010	// 5-5-5 and alpha bit, high byte first
};

//! How drawing combines the source with what is already there.
enum drawing_mode {
	B_OP_COPY,		// the source replaces the destination
	B_OP_OVER,		// like copy, but transparent source pixels are skipped
	B_OP_ERASE,		// draws with the low colour where the source is set
	B_OP_INVERT,	// inverts the destination under the source
	B_OP_ADD,
	B_OP_SUBTRACT,
	B_OP_BLEND,		// the average of source and destination
	B_OP_MIN,
	B_OP_MAX,
	B_OP_SELECT,	// swaps the high and low colours in the destination
	B_OP_ALPHA		// composites by alpha (see SetBlendingMode)
};

//! Where B_OP_ALPHA takes its alpha from.
enum source_alpha {
	B_PIXEL_ALPHA = 0,		// each source pixel's own alpha
	B_CONSTANT_ALPHA		// the high colour's alpha for everything
};

//! How B_OP_ALPHA combines alpha values.
enum alpha_function {
	B_ALPHA_OVERLAY = 0,
	B_ALPHA_COMPOSITE
};

//! The colour that makes 32-bit bitmap pixels transparent in B_OP_OVER.
extern const rgb_color B_TRANSPARENT_COLOR;
#define B_TRANSPARENT_32_BIT B_TRANSPARENT_COLOR
//! The colour map index that is transparent in B_OP_OVER.
#define B_TRANSPARENT_MAGIC_CMAP8 0xff
#define B_TRANSPARENT_8_BIT B_TRANSPARENT_MAGIC_CMAP8
//! The B_RGBA32 pixel value (as a little-endian uint32) of B_TRANSPARENT_COLOR.
#define B_TRANSPARENT_MAGIC_RGBA32 0x00777477

//! The 256-colour system map of B_CMAP8, with fast lookups.
struct color_map {
	int32		id;
	rgb_color	color_list[256];
	//! The nearest index for every 15-bit colour (R[14:10] G[9:5] B[4:0]).
	uint8		inversion_map[256];
	uint8		index_map[32768];
};

//! The system colour map (never null; valid for the life of the program).
const color_map* system_colors();

//! The system map index nearest to `color`.
uint8 index_for_color(rgb_color color);

//! Bytes one pixel takes in `space` (0 for the one-bit space).
size_t bytes_per_pixel(color_space space);

/*! Bytes one row of `width` pixels takes in `space`, rounded up to whole
	32-bit words. */
int32 bytes_per_row_for(color_space space, int32 width);

/*! Reads pixel `x` of the row that starts at `row`. Five- and six-bit
	channels widen as value × 255 / 31 (or 63); spaces without alpha read
	as opaque. */
typedef rgb_color (*pixel_reader)(const uint8* row, int32 x);
/*! Stores `color` as pixel `x` of the row at `row`, as close as the space
	allows: alpha below 128 is the transparent index of B_CMAP8 and a clear
	alpha bit of B_RGBA15; B_RGB15 sets its unused top bit. */
typedef void (*pixel_writer)(uint8* row, int32 x, rgb_color color);

//! How to read and write the pixels of one colour space.
struct pixel_format {
	color_space		space;
	//! Bits one pixel takes (1 for B_GRAY1).
	int32			bits;
	pixel_reader	read;
	pixel_writer	write;
};

//! The pixel format of `space`, or null for a space the kit does not know.
const pixel_format* pixel_format_for(color_space space);

#endif // _GRAPHICS_DEFS_H
