/*
 * BBitmap: an image in memory, in one of the colour spaces of
 * GraphicsDefs.h. A bitmap made to accept views works as an offscreen
 * window: views added to it draw into its pixels (lock it first).
 */
#ifndef _BITMAP_H
#define _BITMAP_H

#include <interface/GraphicsDefs.h>
#include <support/Locker.h>
#include <support/Rect.h>

#include <memory>

class BView;

namespace BPrivate {
	class BitmapHost;
}

// Creation flags
enum {
	B_BITMAP_CLEAR_TO_WHITE		= 0x00000001,
	B_BITMAP_ACCEPTS_VIEWS		= 0x00000002,
	B_BITMAP_IS_AREA			= 0x00000004,
	B_BITMAP_IS_LOCKED			= 0x00000008,
	B_BITMAP_IS_CONTIGUOUS		= 0x00000010,
	B_BITMAP_IS_OFFSCREEN		= 0x00000020,
	B_BITMAP_WILL_OVERLAY		= 0x00000040,
	B_BITMAP_RESERVE_OVERLAY_CHANNEL = 0x00000080,
	B_BITMAP_NO_SERVER_LINK		= 0x00000100
};

#define B_ANY_BYTES_PER_ROW (-1)

class BBitmap {
public:
	/*! A bitmap covering `bounds` (inclusive edges, so (0, 0, 15, 15) is
		16×16 pixels) in `colorSpace`; rows are `bytesPerRow` long or as
		short as the space allows. Its pixels start zeroed (white with
		B_BITMAP_CLEAR_TO_WHITE). */
							BBitmap(BRect bounds, uint32 flags,
								color_space colorSpace,
								int32 bytesPerRow = B_ANY_BYTES_PER_ROW);
							BBitmap(BRect bounds, color_space colorSpace,
								bool acceptsViews = false,
								bool needsContiguous = false);
	//! A copy of `source`'s pixels (an invalid bitmap for null).
							BBitmap(const BBitmap* source,
								bool acceptsViews = false,
								bool needsContiguous = false);
	virtual					~BBitmap();

							BBitmap(const BBitmap&) = delete;
	BBitmap&				operator=(const BBitmap&) = delete;

	//! B_OK, or why the bitmap could not be made (B_BAD_VALUE, B_NO_MEMORY).
	status_t				InitCheck() const;
	bool					IsValid() const;

	//! The pixels; views that drew into the bitmap are settled first.
	void*					Bits() const;
	int32					BitsLength() const;
	int32					BytesPerRow() const;
	color_space				ColorSpace() const;
	BRect					Bounds() const;
	uint32					Flags() const;

	/*! Copies `length` bytes of `data` in `colorSpace` into the pixels at
		byte `offset`, converting from B_RGB32/B_RGBA32/B_CMAP8/B_GRAY8
		as needed. */
	void					SetBits(const void* data, int32 length,
								int32 offset, color_space colorSpace);
	/*! Copies rows of `bytesPerRow` bytes from `data` in `colorSpace`,
		converting to this bitmap's space. */
	status_t				ImportBits(const void* data, int32 length,
								int32 bytesPerRow, int32 offset,
								color_space colorSpace);
	//! Copies another bitmap of the same size, converting its space.
	status_t				ImportBits(const BBitmap* bitmap);

	//! The colour of pixel (x, y), whatever the space; transparent outside.
	rgb_color				ColorAt(int32 x, int32 y) const;
	//! Sets pixel (x, y) to the nearest value of the space.
	status_t				SetColorAt(int32 x, int32 y, rgb_color color);

	// Views (bitmaps made to accept them)
	void					AddChild(BView* view);
	bool					RemoveChild(BView* view);
	int32					CountChildren() const;
	BView*					ChildAt(int32 index) const;
	BView*					FindView(const char* viewName) const;
	BView*					FindView(BPoint point) const;
	bool					Lock();
	void					Unlock();
	bool					IsLocked() const;

private:
	friend class BPrivate::BitmapHost;

	void					_Init(BRect bounds, uint32 flags,
								color_space colorSpace, int32 bytesPerRow);
	//! Writes what views drew into a shadow surface back into the pixels.
	void					_SettleViews() const;

	uint8*					fBits;
	int32					fBitsLength;
	int32					fBytesPerRow;
	color_space				fColorSpace;
	BRect					fBounds;
	uint32					fFlags;
	status_t				fInitStatus;
	BLocker					fLocker;
	std::unique_ptr<BPrivate::BitmapHost> fHost;
};

#endif // _BITMAP_H
