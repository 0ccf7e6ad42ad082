/*
 * A pixel buffer allocated with calloc, bytesPerRow × height bytes. _Init checks the bounds and
 * row length and sets fInitStatus, which most other methods check before touching the buffer. With
 * B_BITMAP_ACCEPTS_VIEWS, a BitmapHost draws views into the pixels: most reads first call
 * _SettleViews so pending drawing lands in fBits, and writes then call _ReloadViews with the
 * changed area. Imports copy bytes directly when the format and row length match, and otherwise
 * convert pixel by pixel through pixel_format read and write. Rectangle copies go through
 * _ImportRect, which clips against both bitmaps.
 */
#include <interface/Bitmap.h>

#include <interface/BitmapHost.h>
#include <interface/BitmapPixels.h>
#include <interface/View.h>

#include <algorithm>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

using namespace BPrivate;

namespace {

// Large enough for any real image, small enough that width × height ×
// bytes per pixel cannot overflow.
const int32 kMaxBitmapSide = 32768;


//! Bytes `width` pixels take without any padding after the last.
int64
packed_row_length(const pixel_format* format, int32 width)
{
	// Rounds bits up to whole bytes in 64 bits: 10 pixels at 1 bit give (10 + 7) / 8 = 2 bytes.
	return ((int64)width * format->bits + 7) / 8;
}

} // namespace


BBitmap::BBitmap(BRect bounds, uint32 flags, color_space colorSpace,
	int32 bytesPerRow)
{
	_Init(bounds, flags, colorSpace, bytesPerRow);
}


BBitmap::BBitmap(BRect bounds, color_space colorSpace, bool acceptsViews,
	bool needsContiguous)
{
	_Init(bounds, (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0), colorSpace,
		B_ANY_BYTES_PER_ROW);
}


BBitmap::BBitmap(const BBitmap* source, bool acceptsViews,
	bool needsContiguous)
{
	// A null or invalid source yields an invalid bitmap rather than a copy.
	if (source == nullptr || !source->IsValid()) {
		_Init(BRect(), 0, B_NO_COLOR_SPACE, B_ANY_BYTES_PER_ROW);
		return;
	}
	_Init(source->Bounds(), (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0),
		source->ColorSpace(), source->BytesPerRow());
	if (IsValid()) {
		memcpy(fBits, source->Bits(), fBitsLength);
		if (fHost != nullptr) {
			// The view host copied the zeroed pixels; start again.
			fHost.reset(new BitmapHost(this));
		}
	}
}


BBitmap::~BBitmap()
{
	// The host is destroyed before the pixels it draws into are freed.
	fHost.reset();
	free(fBits);
}


void
BBitmap::_Init(BRect bounds, uint32 flags, color_space colorSpace,
	int32 bytesPerRow)
{
	// Every field is set before any early return, so an invalid bitmap reports null bits and zero
	// lengths.
	fBits = nullptr;
	fBitsLength = 0;
	fBytesPerRow = 0;
	fColorSpace = colorSpace;
	// Bounds are floored, and each side is its integer extent plus one: BRect(0, 0, 9.5, 4)
	// becomes a bitmap 10 × 5.
	fBounds = BRect(floorf(bounds.left), floorf(bounds.top),
		floorf(bounds.right), floorf(bounds.bottom));
	fFlags = flags;
	fInitStatus = B_BAD_VALUE;

	int32 width = fBounds.IntegerWidth() + 1;
	int32 height = fBounds.IntegerHeight() + 1;
	if (!fBounds.IsValid() || width > kMaxBitmapSide
		|| height > kMaxBitmapSide)
		return;
	// A non-positive minimum row length means the colour space has no known row size, and the
	// bitmap stays invalid.
	int32 minimumRow = bytes_per_row_for(colorSpace, width);
	if (minimumRow <= 0)
		return;
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = minimumRow;
	// Row lengths above the minimum are allowed as padding; shorter ones are refused.
	if (bytesPerRow < minimumRow)
		return;

	// fBitsLength is an int32, so the whole buffer must fit in one.
	if ((int64)bytesPerRow * height > INT32_MAX)
		return;
	fBytesPerRow = bytesPerRow;
	fBitsLength = bytesPerRow * height;
	fBits = (uint8*)calloc(1, fBitsLength);
	if (fBits == nullptr) {
		fBitsLength = 0;
		fInitStatus = B_NO_MEMORY;
		return;
	}
	// White is written pixel by pixel, because its bytes depend on the colour space.
	if ((flags & B_BITMAP_CLEAR_TO_WHITE) != 0) {
		for (int32 y = 0; y < height; y++) {
			for (int32 x = 0; x < width; x++) {
				write_pixel(fBits + (size_t)y * fBytesPerRow, x, colorSpace,
					make_color(255, 255, 255));
			}
		}
	}
	// The host is created only once the pixels are allocated and the status is B_OK.
	fInitStatus = B_OK;
	if ((flags & B_BITMAP_ACCEPTS_VIEWS) != 0)
		fHost.reset(new BitmapHost(this));
}


status_t
BBitmap::InitCheck() const
{
	return fInitStatus;
}


bool
BBitmap::IsValid() const
{
	return fInitStatus == B_OK;
}


void*
BBitmap::Bits() const
{
	// Although the method is const, pending view drawing is settled first so the caller sees it.
	_SettleViews();
	return fBits;
}


int32
BBitmap::BitsLength() const
{
	return fBitsLength;
}


int32
BBitmap::BytesPerRow() const
{
	return fBytesPerRow;
}


color_space
BBitmap::ColorSpace() const
{
	return fColorSpace;
}


BRect
BBitmap::Bounds() const
{
	return fBounds;
}


uint32
BBitmap::Flags() const
{
	return fFlags;
}


void
BBitmap::SetBits(const void* data, int32 length, int32 offset,
	color_space colorSpace)
{
	// Returns no status; invalid input is ignored.
	if (!IsValid() || data == nullptr || length <= 0 || offset < 0)
		return;
	// The data is rows of the bitmap's width in its own space, each padded
	// to whole words; in the bitmap's own space it is copied as it is.
	int32 sourceRow = colorSpace == fColorSpace ? fBytesPerRow
		: bytes_per_row_for(colorSpace, fBounds.IntegerWidth() + 1);
	// Data in the bitmap's own space uses fBytesPerRow, so ImportBits takes its byte-for-byte
	// path.
	if (sourceRow <= 0)
		return;
	ImportBits(data, length, sourceRow, offset, colorSpace);
}


status_t
BBitmap::ImportBits(const void* data, int32 length, int32 bytesPerRow,
	int32 offset, color_space colorSpace)
{
	if (!IsValid())
		return B_NO_INIT;
	const pixel_format* sourceFormat = pixel_format_for(colorSpace);
	if (data == nullptr || length < 0 || offset < 0 || sourceFormat == nullptr)
		return B_BAD_VALUE;
	int32 width = fBounds.IntegerWidth() + 1;
	int32 height = fBounds.IntegerHeight() + 1;
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = bytes_per_row_for(colorSpace, width);
	// Each source row must hold at least the bitmap's width of packed pixels.
	if (bytesPerRow < packed_row_length(sourceFormat, width))
		return B_BAD_VALUE;

	// Settling first stops pending view drawing from landing over the imported pixels later.
	_SettleViews();
	if (colorSpace == fColorSpace && bytesPerRow == fBytesPerRow) {
		// Byte for byte, as far as the bitmap reaches.
		if (offset < fBitsLength) {
			memmove(fBits + offset, data, std::min(length,
				fBitsLength - offset));
		}
		_ReloadViews(fBounds.OffsetToCopy(0, 0));
		return B_OK;
	}

	// Pixels in reading order: the data's rows are the bitmap's width
	// long, and the first lands where `offset` points into the bitmap.
	const pixel_format* destFormat = pixel_format_for(fColorSpace);
	// The byte offset becomes a pixel position. With 32-bit pixels, 10 wide and 40 bytes per row,
	// offset 48 is row 1, column 8 × 8 / 32 = 2, so the first pixel is 12. A column inside the row
	// padding is clamped to the row's end.
	int64 rowOfOffset = offset / fBytesPerRow;
	int64 columnOfOffset = (int64)(offset % fBytesPerRow) * 8
		/ destFormat->bits;
	int64 firstPixel = rowOfOffset * width + std::min(columnOfOffset,
		(int64)width);
	int64 room = (int64)width * height - firstPixel;
	// Whole data rows give width pixels each, and the partial last row gives as many pixels as its
	// bytes hold. With length 100 and 40 bytes per row at 32 bits: 2 × 10 + min(20 × 8 / 32, 10) =
	// 25.
	int64 given = (int64)(length / bytesPerRow) * width
		+ std::min((int64)(length % bytesPerRow) * 8 / sourceFormat->bits,
			(int64)width);
	int64 count = std::min(room, given);
	const uint8* source = (const uint8*)data;
	for (int64 i = 0; i < count; i++) {
		// Source pixel i comes from data row i / width; the target keeps going from firstPixel,
		// wrapping onto later rows.
		int64 target = firstPixel + i;
		rgb_color color = sourceFormat->read(
			source + (size_t)(i / width) * bytesPerRow, (int32)(i % width));
		destFormat->write(fBits + (size_t)(target / width) * fBytesPerRow,
			(int32)(target % width), color);
	}
	_ReloadViews(fBounds.OffsetToCopy(0, 0));
	return B_OK;
}


status_t
BBitmap::ImportBits(const BBitmap* bitmap)
{
	if (bitmap == nullptr || !bitmap->IsValid() || !IsValid())
		return B_BAD_VALUE;
	// Only the sizes must match; the colour spaces may differ.
	if (bitmap->Bounds().IntegerWidth() != fBounds.IntegerWidth()
		|| bitmap->Bounds().IntegerHeight() != fBounds.IntegerHeight())
		return B_BAD_VALUE;
	return ImportBits(bitmap->Bits(), bitmap->BitsLength(),
		bitmap->BytesPerRow(), 0, bitmap->ColorSpace());
}


status_t
BBitmap::ImportBits(const void* data, int32 length, int32 bytesPerRow,
	color_space colorSpace, BPoint from, BPoint to, int32 width,
	int32 height)
{
	if (!IsValid())
		return B_NO_INIT;
	const pixel_format* sourceFormat = pixel_format_for(colorSpace);
	if (data == nullptr || length < 0 || bytesPerRow <= 0
		|| sourceFormat == nullptr)
		return B_BAD_VALUE;
	// The rows hold whole pixels; the last one may stop short of its
	// padding as long as it holds every pixel the copy takes from it.
	int32 sourceWidth = (int32)std::min((int64)bytesPerRow * 8
		/ sourceFormat->bits, (int64)INT32_MAX);
	int32 sourceHeight = length / bytesPerRow;
	int32 rest = length % bytesPerRow;
	// A partial last row counts only if it holds every column the copy reads. With 40 bytes per
	// row at 32 bits and length 100, 20 bytes remain; copying 5 columns from x 0 needs 20 bytes,
	// so 3 rows count.
	if (rest > 0 && from.x >= 0 && from.x < sourceWidth && width >= 0) {
		int64 lastColumn = std::min((int64)sourceWidth,
			(int64)from.x + width);
		if (rest >= packed_row_length(sourceFormat, (int32)lastColumn))
			sourceHeight++;
	}
	return _ImportRect(data, bytesPerRow, sourceFormat, sourceWidth,
		sourceHeight, from, to, width, height);
}


status_t
BBitmap::ImportBits(const BBitmap* bitmap, BPoint from, BPoint to,
	int32 width, int32 height)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return B_BAD_VALUE;
	if (!IsValid())
		return B_NO_INIT;
	// The source's whole bounds serve as its dimensions.
	return _ImportRect(bitmap->Bits(), bitmap->BytesPerRow(),
		pixel_format_for(bitmap->ColorSpace()),
		bitmap->Bounds().IntegerWidth() + 1,
		bitmap->Bounds().IntegerHeight() + 1, from, to, width, height);
}


status_t
BBitmap::_ImportRect(const void* data, int32 bytesPerRow,
	const pixel_format* sourceFormat, int32 sourceWidth, int32 sourceHeight,
	BPoint from, BPoint to, int32 width, int32 height)
{
	// (Written so that NaN fails too.)
	if (!(from.x >= 0 && from.y >= 0 && to.x >= 0 && to.y >= 0)
		|| width < 0 || height < 0)
		return B_BAD_VALUE;
	// Whatever lies outside either bitmap is left out.
	if (from.x >= sourceWidth || from.y >= sourceHeight
		|| to.x > fBounds.IntegerWidth() || to.y > fBounds.IntegerHeight())
		return B_OK;
	int64 sourceX = (int64)from.x;
	int64 sourceY = (int64)from.y;
	int64 targetX = (int64)to.x;
	int64 targetY = (int64)to.y;
	// Clipped to the requested size and to what remains of each bitmap: a width of 10 from x 5 in
	// an 8-wide source copies 3 columns.
	int64 columns = std::min({ (int64)width, sourceWidth - sourceX,
		fBounds.IntegerWidth() + 1 - targetX });
	int64 rows = std::min({ (int64)height, sourceHeight - sourceY,
		fBounds.IntegerHeight() + 1 - targetY });
	if (columns <= 0 || rows <= 0)
		return B_OK;

	_SettleViews();
	const pixel_format* destFormat = pixel_format_for(fColorSpace);
	const uint8* source = (const uint8*)data;
	// A row at a time through a buffer, bottom up when the rectangle moves
	// down: the source may be this bitmap.
	std::vector<rgb_color> line((size_t)columns);
	// When the source is this bitmap and the target lies lower, rows are copied bottom up, so each
	// source row is read before it is overwritten. The row buffer handles overlap within a row.
	bool upwards = source == fBits && targetY > sourceY;
	for (int64 i = 0; i < rows; i++) {
		int64 row = upwards ? rows - 1 - i : i;
		const uint8* sourceRow = source
			+ (size_t)(sourceY + row) * bytesPerRow;
		for (int64 x = 0; x < columns; x++)
			line[x] = sourceFormat->read(sourceRow, (int32)(sourceX + x));
		uint8* targetRow = fBits + (size_t)(targetY + row) * fBytesPerRow;
		for (int64 x = 0; x < columns; x++)
			destFormat->write(targetRow, (int32)(targetX + x), line[x]);
	}
	// Only the copied rectangle is reloaded.
	_ReloadViews(BRect(targetX, targetY, targetX + columns - 1,
		targetY + rows - 1));
	return B_OK;
}


rgb_color
BBitmap::ColorAt(int32 x, int32 y) const
{
	if (!IsValid() || x < 0 || y < 0 || x > fBounds.IntegerWidth()
		|| y > fBounds.IntegerHeight())
		return make_color(0, 0, 0, 0);
	_SettleViews();
	return read_pixel(fBits + (size_t)y * fBytesPerRow, x, fColorSpace);
}


status_t
BBitmap::SetColorAt(int32 x, int32 y, rgb_color color)
{
	if (!IsValid())
		return B_NO_INIT;
	if (x < 0 || y < 0 || x > fBounds.IntegerWidth()
		|| y > fBounds.IntegerHeight())
		return B_BAD_VALUE;
	_SettleViews();
	write_pixel(fBits + (size_t)y * fBytesPerRow, x, fColorSpace, color);
	// Only the changed pixel is reloaded.
	_ReloadViews(BRect(x, y, x, y));
	return B_OK;
}


void
BBitmap::AddChild(BView* view)
{
	// Without a host there is no root view, and views are ignored.
	if (fHost != nullptr && view != nullptr)
		fHost->RootView()->AddChild(view);
}


bool
BBitmap::RemoveChild(BView* view)
{
	if (fHost == nullptr || view == nullptr)
		return false;
	return fHost->RootView()->RemoveChild(view);
}


int32
BBitmap::CountChildren() const
{
	return fHost != nullptr ? fHost->RootView()->CountChildren() : 0;
}


BView*
BBitmap::ChildAt(int32 index) const
{
	return fHost != nullptr ? fHost->RootView()->ChildAt(index) : nullptr;
}


BView*
BBitmap::FindView(const char* viewName) const
{
	if (fHost == nullptr || viewName == nullptr)
		return nullptr;
	// Searches each direct child's subtree in child order and returns the first match.
	for (int32 i = 0; i < CountChildren(); i++) {
		BView* found = ChildAt(i)->FindView(viewName);
		if (found != nullptr)
			return found;
	}
	return nullptr;
}


BView*
BBitmap::FindView(BPoint point) const
{
	if (fHost == nullptr)
		return nullptr;
	// Only direct children are tested, from last to first, so the last added child containing the
	// point wins.
	for (int32 i = CountChildren() - 1; i >= 0; i--) {
		BView* child = ChildAt(i);
		if (child->Frame().Contains(point))
			return child;
	}
	return nullptr;
}


bool
BBitmap::Lock()
{
	return fLocker.Lock();
}


void
BBitmap::Unlock()
{
	// Pending drawing is settled before the lock is released, so the pixels match the views once
	// unlocked.
	_SettleViews();
	fLocker.Unlock();
}


bool
BBitmap::IsLocked() const
{
	return fLocker.IsLocked();
}


void
BBitmap::_SettleViews() const
{
	// Both hooks do nothing for a bitmap without a host.
	if (fHost != nullptr)
		fHost->Settle();
}


void
BBitmap::_ReloadViews(BRect area)
{
	if (fHost != nullptr)
		fHost->Reload(area);
}
