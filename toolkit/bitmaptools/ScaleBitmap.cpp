/*
 * Scales a bitmap into another of any size by box averaging: each destination pixel becomes the
 * alpha-weighted mean of the source rectangle it covers. Pixels are read and written through the
 * pixel_access of the source's space. When the destination's space differs, a temporary bitmap in
 * the source's space takes the result, and set_bitmap then converts it into the destination with
 * dithering.
 */
#include <toolkit/BitmapTools.h>

#include <toolkit/bitmaptools/ScaleArithmetic.h>

#include <interface/Bitmap.h>

#include <memory>
#include <new>
#include <vector>

using namespace BExperimental::Private;

namespace {

//! Pixels across and down (the bounds are whole numbers).
void
pixel_size(const BBitmap* bitmap, int32* width, int32* height)
{
	*width = bitmap->Bounds().IntegerWidth() + 1;
	*height = bitmap->Bounds().IntegerHeight() + 1;
}

} // namespace


status_t
BExperimental::scale_bitmap(BBitmap* dest, const BBitmap* source)
{
	if (dest == nullptr || source == nullptr || !dest->IsValid()
		|| !source->IsValid())
		return B_BAD_VALUE;
	// Only the source's space has to be readable and writable here; the destination's space
	// matters only to set_bitmap.
	pixel_access access(source->ColorSpace());
	if (!access.valid())
		return B_BAD_VALUE;
	int32 sourceWidth;
	int32 sourceHeight;
	int32 destWidth;
	int32 destHeight;
	pixel_size(source, &sourceWidth, &sourceHeight);
	pixel_size(dest, &destWidth, &destHeight);
	if (sourceWidth <= 0 || sourceHeight <= 0 || destWidth <= 0
		|| destHeight <= 0)
		return B_BAD_VALUE;

	// The averaging works in the source's space; another destination
	// space is reached by converting at the end.
	std::unique_ptr<BBitmap> temporary;
	BBitmap* target = dest;
	if (dest->ColorSpace() != source->ColorSpace()) {
		temporary.reset(new(std::nothrow) BBitmap(dest->Bounds(),
			source->ColorSpace()));
		// Without the temporary, B_NO_MEMORY is returned and dest is left untouched.
		if (temporary == nullptr || !temporary->IsValid())
			return B_NO_MEMORY;
		target = temporary.get();
	}

	// The column spans are the same for every row.
	std::vector<int32> firstColumn(destWidth);
	std::vector<int32> endColumn(destWidth);
	// Example: 8 source columns into 4 give the spans [0,2), [2,4), [4,6) and [6,8); the row spans
	// are worked out per y the same way.
	for (int32 x = 0; x < destWidth; x++)
		scale_span(x, sourceWidth, destWidth, &firstColumn[x], &endColumn[x]);

	const uint8* sourceBits = (const uint8*)source->Bits();
	int32 sourceRowLength = source->BytesPerRow();
	uint8* targetBits = (uint8*)target->Bits();
	int32 targetRowLength = target->BytesPerRow();
	for (int32 y = 0; y < destHeight; y++) {
		int32 firstRow;
		int32 endRow;
		scale_span(y, sourceHeight, destHeight, &firstRow, &endRow);
		// Rows are reached through BytesPerRow rather than width times pixel size, because a
		// bitmap's rows may be padded.
		uint8* targetRow = targetBits + (size_t)y * targetRowLength;
		for (int32 x = 0; x < destWidth; x++) {
			ColorSum sum;
			for (int32 row = firstRow; row < endRow; row++) {
				const uint8* sourceRow = sourceBits
					+ (size_t)row * sourceRowLength;
				for (int32 column = firstColumn[x]; column < endColumn[x];
						column++)
					sum.Add(access.read(sourceRow, column));
			}
			// A span whose pixels all have alpha 0 is written as B_TRANSPARENT_COLOR.
			access.write(targetRow, x, sum.Mean());
		}
	}

	// The conversion's status becomes the result.
	if (temporary != nullptr)
		return set_bitmap(dest, temporary.get(), true);
	return B_OK;
}
