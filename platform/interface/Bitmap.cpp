#include <interface/Bitmap.h>

#include <interface/BitmapHost.h>
#include <interface/BitmapPixels.h>
#include <interface/View.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

using namespace BPrivate;

namespace {

// Large enough for any real image, small enough that width × height ×
// bytes per pixel cannot overflow.
const int32 kMaxBitmapSide = 32768;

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
	fHost.reset();
	free(fBits);
}


void
BBitmap::_Init(BRect bounds, uint32 flags, color_space colorSpace,
	int32 bytesPerRow)
{
	fBits = nullptr;
	fBitsLength = 0;
	fBytesPerRow = 0;
	fColorSpace = colorSpace;
	fBounds = BRect(floorf(bounds.left), floorf(bounds.top),
		floorf(bounds.right), floorf(bounds.bottom));
	fFlags = flags;
	fInitStatus = B_BAD_VALUE;

	int32 width = fBounds.IntegerWidth() + 1;
	int32 height = fBounds.IntegerHeight() + 1;
	if (!fBounds.IsValid() || width > kMaxBitmapSide
		|| height > kMaxBitmapSide)
		return;
	int32 minimumRow = bytes_per_row_for(colorSpace, width);
	if (minimumRow <= 0)
		return;
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = minimumRow;
	if (bytesPerRow < minimumRow)
		return;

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
	if ((flags & B_BITMAP_CLEAR_TO_WHITE) != 0) {
		for (int32 y = 0; y < height; y++) {
			for (int32 x = 0; x < width; x++) {
				write_pixel(fBits + (size_t)y * fBytesPerRow, x, colorSpace,
					make_color(255, 255, 255));
			}
		}
	}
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
	if (!IsValid() || data == nullptr || length <= 0 || offset < 0)
		return;
	if (colorSpace == fColorSpace) {
		if (offset >= fBitsLength)
			return;
		if (length > fBitsLength - offset)
			length = fBitsLength - offset;
		memcpy(fBits + offset, data, length);
		return;
	}
	// The data is packed rows of the bitmap's width in its own space.
	int32 width = fBounds.IntegerWidth() + 1;
	int32 sourceRow = bytes_per_row_for(colorSpace, width);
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
	int32 width = fBounds.IntegerWidth() + 1;
	int32 height = fBounds.IntegerHeight() + 1;
	if (data == nullptr || length < 0 || offset < 0
		|| bytesPerRow < bytes_per_row_for(colorSpace, width)
		|| bytes_per_row_for(colorSpace, width) <= 0)
		return B_BAD_VALUE;
	const uint8* source = (const uint8*)data;
	int32 sourceLine = bytesPerRow;
	// `offset` counts bytes of the destination: whole pixels into it.
	size_t destPixelSize = bytes_per_pixel(fColorSpace);
	int32 firstPixel = destPixelSize > 0 ? offset / (int32)destPixelSize : 0;
	int32 rows = length / sourceLine;
	for (int32 row = 0; row < rows; row++) {
		for (int32 x = 0; x < width; x++) {
			int32 pixel = firstPixel + row * width + x;
			int32 dy = pixel / width;
			int32 dx = pixel % width;
			if (dy >= height)
				return B_OK;
			rgb_color color = read_pixel(source + (size_t)row * sourceLine, x,
				colorSpace);
			write_pixel(fBits + (size_t)dy * fBytesPerRow, dx, fColorSpace,
				color);
		}
	}
	return B_OK;
}


status_t
BBitmap::ImportBits(const BBitmap* bitmap)
{
	if (bitmap == nullptr || !bitmap->IsValid() || !IsValid())
		return B_BAD_VALUE;
	if (bitmap->Bounds().IntegerWidth() != fBounds.IntegerWidth()
		|| bitmap->Bounds().IntegerHeight() != fBounds.IntegerHeight())
		return B_BAD_VALUE;
	return ImportBits(bitmap->Bits(), bitmap->BitsLength(),
		bitmap->BytesPerRow(), 0, bitmap->ColorSpace());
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
	write_pixel(fBits + (size_t)y * fBytesPerRow, x, fColorSpace, color);
	return B_OK;
}


void
BBitmap::AddChild(BView* view)
{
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
	if (fHost != nullptr)
		fHost->Settle();
}
