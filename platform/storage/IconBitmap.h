/*
 * Icons between bitmaps and the bytes that are stored (not for programs):
 * a file's or a type's icon is kept as which * which B_CMAP8 pixels, row by
 * row; a bitmap of another colour space is converted on the way.
 */
#ifndef _STORAGE_ICON_BITMAP_H
#define _STORAGE_ICON_BITMAP_H

#include <storage/Mime.h>

#include <vector>

class BBitmap;

namespace BPrivate {
namespace Storage {

/*! The pixels of `icon`, which must be `which` pixels square
	(B_BAD_VALUE otherwise). */
status_t icon_bits_from_bitmap(const BBitmap* icon, icon_size which,
	std::vector<uint8>* bits);

//! Puts the which * which pixels `bits` into `icon`, of the same size.
status_t icon_bits_to_bitmap(const uint8* bits, icon_size which,
	BBitmap* icon);

} // namespace Storage
} // namespace BPrivate

#endif // _STORAGE_ICON_BITMAP_H
