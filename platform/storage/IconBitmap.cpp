/*
 * Copies icon pixels between a BBitmap and a packed array of B_CMAP8 indices, one byte per pixel
 * with no padding between rows. Both directions first check that the size is 16 or 32 and that the
 * bitmap is exactly that square. A bitmap in another colour space is converted through a temporary
 * bitmap or by ImportBits().
 */
#include <storage/IconBitmap.h>

#include <interface/Bitmap.h>

#include <string.h>

#include <memory>

namespace BPrivate {
namespace Storage {

namespace {

bool
has_icon_size(const BBitmap* icon, icon_size which)
{
	if (icon == nullptr || icon->InitCheck() != B_OK)
		return false;
	BRect bounds = icon->Bounds();
	// Bounds are inclusive, hence the + 1: a 32-pixel icon has bounds 0..31.
	return bounds.IntegerWidth() + 1 == which
		&& bounds.IntegerHeight() + 1 == which;
}

} // namespace


status_t
icon_bits_from_bitmap(const BBitmap* icon, icon_size which,
	std::vector<uint8>* bits)
{
	if (bits == nullptr || (which != B_MINI_ICON && which != B_LARGE_ICON)
		|| !has_icon_size(icon, which)) {
		return B_BAD_VALUE;
	}
	const BBitmap* source = icon;
	std::unique_ptr<BBitmap> converted;
	if (icon->ColorSpace() != B_CMAP8) {
		converted.reset(new BBitmap(BRect(0, 0, which - 1, which - 1),
			B_CMAP8));
		status_t status = converted->ImportBits(icon);
		if (status != B_OK)
			return status;
		source = converted.get();
	}
	bits->resize((size_t)which * which);
	const uint8* row = (const uint8*)source->Bits();
	// Bitmap rows may be padded, so each row is copied on its own. The source steps by
	// BytesPerRow(), the vector by `which`.
	for (int32 y = 0; y < which; y++, row += source->BytesPerRow())
		memcpy(bits->data() + y * which, row, which);
	return B_OK;
}


status_t
icon_bits_to_bitmap(const uint8* bits, icon_size which, BBitmap* icon)
{
	if (bits == nullptr || (which != B_MINI_ICON && which != B_LARGE_ICON)
		|| !has_icon_size(icon, which)) {
		return B_BAD_VALUE;
	}
	if (icon->ColorSpace() == B_CMAP8) {
		// Index for index: going through colours would fold the map's
		// duplicate entries.
		uint8* row = (uint8*)icon->Bits();
		for (int32 y = 0; y < which; y++, row += icon->BytesPerRow())
			memcpy(row, bits + y * which, which);
		return B_OK;
	}
	// Converts the packed B_CMAP8 bytes into the bitmap's own colour space, `which` bytes per row.
	return icon->ImportBits(bits, which * which, which, 0, B_CMAP8);
}

} // namespace Storage
} // namespace BPrivate
