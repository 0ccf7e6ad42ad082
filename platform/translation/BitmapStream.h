/*
 * BBitmapStream: a bitmap as a stream in the kit's own format (a
 * TranslatorBitmap header, then the pixels), to hand bitmaps to and from
 * translators.
 */
#ifndef _BITMAP_STREAM_H
#define _BITMAP_STREAM_H

#include <support/DataIO.h>

class BBitmap;

class BBitmapStream : public BPositionIO {
public:
	/*! A stream over `bitmap` (taken over; null for an empty stream that
		a translator writes into). */
	explicit				BBitmapStream(BBitmap* bitmap = nullptr);
	virtual					~BBitmapStream();

	virtual ssize_t			ReadAt(off_t position, void* buffer,
								size_t size);
	virtual ssize_t			WriteAt(off_t position, const void* buffer,
								size_t size);
	virtual off_t			Seek(off_t position, uint32 seekMode);
	virtual off_t			Position() const;
	virtual status_t		SetSize(off_t size);
	virtual status_t		GetSize(off_t* size) const;

	/*! Hands the bitmap out (the stream forgets it). B_BAD_VALUE when the
		stream holds no complete bitmap. */
	status_t				DetachBitmap(BBitmap** bitmap);

	/*! Reads a whole stream of the kit's format from memory into a new
		bitmap. B_NO_TRANSLATOR when `data` is of another format,
		B_ILLEGAL_DATA when its sizes do not add up. */
	static status_t			Decode(const void* data, size_t size,
								BBitmap** bitmap);

private:
	void					_Flatten();

	BBitmap*				fBitmap;
	BMallocIO				fData;
	bool					fDirty;
};

#endif // _BITMAP_STREAM_H
