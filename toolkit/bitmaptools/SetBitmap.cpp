#include <toolkit/BitmapTools.h>

#include <interface/Bitmap.h>

#include <algorithm>
#include <string.h>

namespace {

int32
pixel_width(const BBitmap* bitmap)
{
	return bitmap->Bounds().IntegerWidth() + 1;
}


int32
pixel_height(const BBitmap* bitmap)
{
	return bitmap->Bounds().IntegerHeight() + 1;
}


uint8
clamp_channel(int32 value)
{
	return (uint8)std::min(255, std::max(0, value));
}


//! Converts the rows both bitmaps have, pixel by pixel.
void
convert_pixels(BBitmap* dest, const BBitmap* source,
	const BExperimental::pixel_access& from,
	const BExperimental::pixel_access& to, bool dither)
{
	int32 width = std::min(pixel_width(dest), pixel_width(source));
	int32 height = std::min(pixel_height(dest), pixel_height(source));
	const uint8* sourceBits = (const uint8*)source->Bits();
	uint8* destBits = (uint8*)dest->Bits();
	for (int32 y = 0; y < height; y++) {
		const uint8* sourceRow = sourceBits + (size_t)y * source->BytesPerRow();
		uint8* destRow = destBits + (size_t)y * dest->BytesPerRow();
		// The error of a row stays in that row.
		int32 errorRed = 0;
		int32 errorGreen = 0;
		int32 errorBlue = 0;
		for (int32 x = 0; x < width; x++) {
			rgb_color wanted = from.read(sourceRow, x);
			if (!dither) {
				to.write(destRow, x, wanted);
				continue;
			}
			wanted.red = clamp_channel(wanted.red + errorRed);
			wanted.green = clamp_channel(wanted.green + errorGreen);
			wanted.blue = clamp_channel(wanted.blue + errorBlue);
			to.write(destRow, x, wanted);
			rgb_color written = to.read(destRow, x);
			if (written.alpha == 0 || wanted.alpha == 0) {
				// A see-through pixel shows no colour to make up for.
				errorRed = errorGreen = errorBlue = 0;
				continue;
			}
			errorRed = wanted.red - written.red;
			errorGreen = wanted.green - written.green;
			errorBlue = wanted.blue - written.blue;
		}
	}
}

} // namespace


int32
BExperimental::set_bits_x_to_x(BBitmap* dest, const BBitmap* source)
{
	if (dest == nullptr || source == nullptr || !dest->IsValid()
		|| !source->IsValid() || dest->ColorSpace() != source->ColorSpace())
		return -1;
	// Row by row: the two bitmaps may pad their rows differently.
	int32 sourceRow = std::min(source->BytesPerRow(),
		bytes_per_row_for(source->ColorSpace(), pixel_width(source)));
	int32 destRow = std::min(dest->BytesPerRow(),
		bytes_per_row_for(dest->ColorSpace(), pixel_width(dest)));
	int32 rowLength = std::min(sourceRow, destRow);
	int32 rows = std::min(pixel_height(dest), pixel_height(source));
	const uint8* sourceBits = (const uint8*)source->Bits();
	uint8* destBits = (uint8*)dest->Bits();
	if (sourceBits != destBits) {
		for (int32 y = 0; y < rows; y++) {
			memcpy(destBits + (size_t)y * dest->BytesPerRow(),
				sourceBits + (size_t)y * source->BytesPerRow(), rowLength);
		}
	}
	bool usedUp = pixel_width(source) <= pixel_width(dest)
		&& pixel_height(source) <= pixel_height(dest);
	return usedUp ? 0 : -1;
}


status_t
BExperimental::set_bitmap(BBitmap* dest, const BBitmap* source, bool dither)
{
	if (dest == nullptr || source == nullptr || !dest->IsValid()
		|| !source->IsValid())
		return B_BAD_VALUE;
	if (dest->ColorSpace() == source->ColorSpace()) {
		// A source larger than the destination leaves its right and
		// bottom out, as every copy here does.
		set_bits_x_to_x(dest, source);
		return B_OK;
	}
	pixel_access from(source->ColorSpace());
	pixel_access to(dest->ColorSpace());
	if (from.valid() && to.valid()) {
		convert_pixels(dest, source, from, to, dither);
		return B_OK;
	}
	// Spaces the tools do not read or write themselves.
	return dest->ImportBits(source, BPoint(0, 0), BPoint(0, 0),
		pixel_width(source), pixel_height(source));
}
