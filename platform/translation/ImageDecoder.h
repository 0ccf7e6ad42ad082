/*
 * Private to the translation kit: PNG, JPEG and SVG images into bitmaps.
 */
#ifndef _TRANSLATION_IMAGE_DECODER_H
#define _TRANSLATION_IMAGE_DECODER_H

#include <support/SupportDefs.h>

#include <vector>

class BBitmap;

namespace BPrivate {

//! Which image format `data` starts with ('PNG ', 'JPEG', 'SVG ') or 0.
uint32 sniff_image(const uint8* data, size_t size);

/*! A B_RGBA32 bitmap of the image in `data`, or null with `*status` set
	(B_NO_TRANSLATOR for an unknown format, B_ILLEGAL_DATA for a broken
	one). SVG images are drawn at their own size. */
BBitmap* decode_image(const uint8* data, size_t size, status_t* status);

/*! Appends `bitmap` as a JPEG file of `quality` (1-100) to `out`;
	transparent pixels become white. */
status_t encode_jpeg(const BBitmap* bitmap, int32 quality,
	std::vector<uint8>* out);

} // namespace BPrivate

#endif // _TRANSLATION_IMAGE_DECODER_H
