/*
 * Wraps a bitmap as a seekable byte stream in the kit's bitmap format, and turns such bytes back
 * into a bitmap. The constructor flattens the bitmap once into the memory buffer fData. Every
 * read, write and seek then goes to that buffer, and any write or resize marks the stream dirty.
 * DetachBitmap hands out the original bitmap when nothing was written; otherwise it decodes the
 * buffer through Decode, which callers holding bytes in memory use directly.
 */
#include <translation/BitmapStream.h>

#include <interface/Bitmap.h>
#include <translation/TranslationDefs.h>

#include <arpa/inet.h>
#include <string.h>

namespace {

const size_t kHeaderSize = sizeof(TranslatorBitmap);


// Stores the float's bit pattern in network order, so the header's bounds are big endian like its
// integer fields; memcpy copies the bits without breaking aliasing rules.
uint32
float_bits(float value)
{
	uint32 bits;
	memcpy(&bits, &value, sizeof(bits));
	return htonl(bits);
}


float
bits_float(uint32 bits)
{
	bits = ntohl(bits);
	float value;
	memcpy(&value, &bits, sizeof(value));
	return value;
}

} // namespace


BBitmapStream::BBitmapStream(BBitmap* bitmap)
	:
	fBitmap(bitmap),
	fDirty(false)
{
	// A null or invalid bitmap leaves the buffer empty, so DetachBitmap must later decode whatever
	// a translator writes into it.
	if (fBitmap != nullptr && fBitmap->IsValid())
		_Flatten();
}


BBitmapStream::~BBitmapStream()
{
	// The stream owns the bitmap until DetachBitmap clears fBitmap.
	delete fBitmap;
}


void
BBitmapStream::_Flatten()
{
	TranslatorBitmap header;
	BRect bounds = fBitmap->Bounds();
	header.magic = htonl(B_TRANSLATOR_BITMAP);
	uint32 raw[4] = { float_bits(bounds.left), float_bits(bounds.top),
		float_bits(bounds.right), float_bits(bounds.bottom) };
	memcpy(header.bounds, raw, sizeof(raw));
	header.rowBytes = htonl((uint32)fBitmap->BytesPerRow());
	header.colors = htonl((uint32)fBitmap->ColorSpace());
	header.dataSize = htonl((uint32)fBitmap->BitsLength());
	fData.SetSize(0);
	fData.WriteAt(0, &header, kHeaderSize);
	// The pixels follow the header directly, so a bitmap whose BitsLength is 8 gives a stream of
	// sizeof(TranslatorBitmap) + 8 bytes.
	fData.WriteAt(kHeaderSize, fBitmap->Bits(), fBitmap->BitsLength());
	// Rewinds so that a translator reading sequentially with Read starts at the header.
	fData.Seek(0, SEEK_SET);
}


ssize_t
BBitmapStream::ReadAt(off_t position, void* buffer, size_t size)
{
	return fData.ReadAt(position, buffer, size);
}


ssize_t
BBitmapStream::WriteAt(off_t position, const void* buffer, size_t size)
{
	fDirty = true;
	return fData.WriteAt(position, buffer, size);
}


off_t
BBitmapStream::Seek(off_t position, uint32 seekMode)
{
	return fData.Seek(position, seekMode);
}


off_t
BBitmapStream::Position() const
{
	return fData.Position();
}


status_t
BBitmapStream::SetSize(off_t size)
{
	fDirty = true;
	return fData.SetSize(size);
}


status_t
BBitmapStream::GetSize(off_t* size) const
{
	return fData.GetSize(size);
}


status_t
BBitmapStream::DetachBitmap(BBitmap** bitmap)
{
	if (bitmap == nullptr)
		return B_BAD_VALUE;
	// Written data replaces the bitmap the stream was made with, and an empty stream has no bitmap
	// at all, so both cases decode the buffer. If decoding fails, the current bitmap and buffer
	// are kept.
	if (fDirty || fBitmap == nullptr) {
		BBitmap* decoded = nullptr;
		status_t status = Decode(fData.Buffer(), fData.BufferLength(),
			&decoded);
		if (status != B_OK)
			return B_BAD_VALUE;
		delete fBitmap;
		fBitmap = decoded;
		fDirty = false;
	}
	*bitmap = fBitmap;
	// Once the bitmap is handed out the stream is empty. A second call finds fBitmap null and a
	// buffer shorter than a header, so Decode fails and B_BAD_VALUE is returned.
	fBitmap = nullptr;
	fData.SetSize(0);
	fData.Seek(0, SEEK_SET);
	return B_OK;
}


status_t
BBitmapStream::Decode(const void* data, size_t size, BBitmap** bitmap)
{
	if (data == nullptr || bitmap == nullptr || size < kHeaderSize)
		return B_NO_TRANSLATOR;
	TranslatorBitmap header;
	memcpy(&header, data, kHeaderSize);
	if (ntohl(header.magic) != B_TRANSLATOR_BITMAP)
		return B_NO_TRANSLATOR;
	uint32 raw[4];
	memcpy(raw, header.bounds, sizeof(raw));
	BRect bounds(bits_float(raw[0]), bits_float(raw[1]), bits_float(raw[2]),
		bits_float(raw[3]));
	uint32 rowBytes = ntohl(header.rowBytes);
	color_space space = (color_space)ntohl(header.colors);
	uint32 dataSize = ntohl(header.dataSize);
	// size >= kHeaderSize is already known, so the subtraction cannot wrap. Bytes after dataSize
	// are allowed and ignored.
	if (!bounds.IsValid() || dataSize > size - kHeaderSize)
		return B_ILLEGAL_DATA;
	BBitmap* result = new BBitmap(bounds, 0, space, (int32)rowBytes);
	// The header's sizes must agree with what a bitmap of them needs.
	if (!result->IsValid() || (uint32)result->BitsLength() != dataSize) {
		delete result;
		return B_ILLEGAL_DATA;
	}
	// The checks above proved that these dataSize bytes lie inside data and equal the bitmap's own
	// length.
	memcpy(result->Bits(), (const uint8*)data + kHeaderSize, dataSize);
	*bitmap = result;
	return B_OK;
}
