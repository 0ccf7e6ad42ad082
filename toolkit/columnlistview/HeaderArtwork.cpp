#include <toolkit/columnlistview/HeaderArtwork.h>

#include <interface/Bitmap.h>
#include <interface/GraphicsDefs.h>

#include <stdlib.h>

namespace Orv {
namespace Experimental {
namespace Interface {
namespace Private {

namespace {

const uint8 kInk = 0x00;
const uint8 kClear = B_TRANSPARENT_MAGIC_CMAP8;


//! An arrow pointing up, or down when `flipped`.
sort_arrow_data
make_arrow(bool flipped)
{
	sort_arrow_data arrow;
	arrow.fill(kClear);
	for (int32 row = 0; row < 8; row++) {
		// A head widening from one pixel to seven, then a shaft of three.
		int32 half = row < 4 ? row : 1;
		int32 line = flipped ? 7 - row : row;
		for (int32 column = 3 - half; column <= 3 + half; column++)
			arrow[line * 8 + column] = kInk;
	}
	return arrow;
}


typedef bool (*cursor_shape)(int32 x, int32 y);

/*! 68 bytes of cursor data: black where `shape` says, with a white
	outline around it so that it shows on any background. */
cursor_data
make_cursor(cursor_shape shape)
{
	cursor_data data;
	data.fill(0);
	data[0] = 16;
	data[1] = 1;
	data[2] = 8;
	data[3] = 8;
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 16; x++) {
			bool black = shape(x, y);
			bool drawn = black;
			for (int32 dy = -1; dy <= 1 && !drawn; dy++) {
				for (int32 dx = -1; dx <= 1 && !drawn; dx++) {
					int32 nx = x + dx;
					int32 ny = y + dy;
					drawn = nx >= 0 && nx < 16 && ny >= 0 && ny < 16
						&& shape(nx, ny);
				}
			}
			uint8 bit = 0x80 >> (x % 8);
			int32 byte = y * 2 + x / 8;
			if (black)
				data[4 + byte] |= bit;
			if (drawn)
				data[36 + byte] |= bit;
		}
	}
	return data;
}


bool
resize_bar(int32 x, int32)
{
	return x == 7 || x == 8;
}


//! A solid arrowhead pointing left, its tip at column 1, joined to the bar.
bool
left_head(int32 x, int32 y)
{
	if (x >= 2 && x <= 5)
		return abs(y - 8) <= x - 2;
	return x == 6 && y == 8;
}


bool
right_head(int32 x, int32 y)
{
	return left_head(15 - x, y);
}


bool
resize_shape(int32 x, int32 y)
{
	return resize_bar(x, y) || left_head(x, y) || right_head(x, y);
}


bool
min_resize_shape(int32 x, int32 y)
{
	return resize_bar(x, y) || right_head(x, y);
}


bool
max_resize_shape(int32 x, int32 y)
{
	return resize_bar(x, y) || left_head(x, y);
}


bool
move_shape(int32 x, int32 y)
{
	// The dot in the middle, and an arrowhead three rows deep towards
	// each edge.
	if (x >= 7 && x <= 8 && y >= 7 && y <= 8)
		return true;
	for (int32 depth = 0; depth < 3; depth++) {
		int32 from = 7 - depth;
		int32 to = 8 + depth;
		if ((y == 1 + depth || y == 14 - depth) && x >= from && x <= to)
			return true;
		if ((x == 1 + depth || x == 14 - depth) && y >= from && y <= to)
			return true;
	}
	return false;
}

} // namespace


const sort_arrow_data kUpSortArrow8x8 = make_arrow(true);
const sort_arrow_data kDownSortArrow8x8 = make_arrow(false);

const cursor_data kResizeCursorData = make_cursor(resize_shape);
const cursor_data kMinResizeCursorData = make_cursor(min_resize_shape);
const cursor_data kMaxResizeCursorData = make_cursor(max_resize_shape);
const cursor_data kColumnMoveCursorData = make_cursor(move_shape);


BBitmap*
make_sort_arrow(const sort_arrow_data& arrow)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 7, 7), B_CMAP8);
	bitmap->SetBits(arrow.data(), (int32)arrow.size(), 0, B_CMAP8);
	return bitmap;
}

} // namespace Private
} // namespace Interface
} // namespace Experimental
} // namespace Orv
