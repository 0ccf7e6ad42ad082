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

	/*! Copies `length` bytes of `data` in `colorSpace` into the pixels,
		starting at byte `offset` of Bits(). Data in the bitmap's own space
		is copied byte for byte; data in another space is rows of the
		bitmap's width, each padded to whole 32-bit words, converted pixel
		by pixel. Nothing is written past the end of the bitmap. */
	void					SetBits(const void* data, int32 length,
								int32 offset, color_space colorSpace);
	/*! Copies the pixels of `data`, rows of `bytesPerRow` bytes
		(B_ANY_BYTES_PER_ROW: padded to words) of the bitmap's width in
		`colorSpace`, converting them to this bitmap's space; the first
		lands at byte `offset` of Bits() and the rest follow in reading
		order. What would fall past the end is left out. B_BAD_VALUE for
		null data, negative sizes, an unknown space or rows too short for
		the width; B_NO_INIT for an invalid bitmap. */
	status_t				ImportBits(const void* data, int32 length,
								int32 bytesPerRow, int32 offset,
								color_space colorSpace);
	/*! Copies the `width` × `height` pixels at `from` of `data` (rows of
		`bytesPerRow` bytes in `colorSpace`, `length` bytes in all) to
		`to` in this bitmap, converting their space; the rectangle is cut
		to what both hold. */
	status_t				ImportBits(const void* data, int32 length,
								int32 bytesPerRow, color_space colorSpace,
								BPoint from, BPoint to, int32 width,
								int32 height);
	//! Copies another bitmap of the same size, converting its space.
	status_t				ImportBits(const BBitmap* bitmap);
	/*! Copies the `width` × `height` pixels at `from` of `bitmap` to `to`
		in this one, converting their space; the rectangle is cut to what
		both bitmaps hold. `bitmap` may be this bitmap. */
	status_t				ImportBits(const BBitmap* bitmap, BPoint from,
								BPoint to, int32 width, int32 height);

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
	status_t				_ImportRect(const void* data, int32 bytesPerRow,
								const pixel_format* sourceFormat,
								int32 sourceWidth, int32 sourceHeight,
								BPoint from, BPoint to, int32 width,
								int32 height);
	//! Writes what views drew into a shadow surface back into the pixels.
	void					_SettleViews() const;
	/*! Lets views that draw into a shadow surface see the new pixels of
		`area` (bitmap coordinates). */
	void					_ReloadViews(BRect area);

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
