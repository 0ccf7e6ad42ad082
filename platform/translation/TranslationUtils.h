/*
 * BTranslationUtils: images from files, resources and streams as bitmaps.
 * PNG, JPEG, SVG and the kit's own bitmap stream format are understood.
 */
#ifndef _TRANSLATION_UTILS_H
#define _TRANSLATION_UTILS_H

#include <interface/GraphicsDefs.h>
#include <support/SupportDefs.h>

class BBitmap;
class BPositionIO;

class BTranslationUtils {
public:
	/*! The image in the file at `name`, or else the bitmap resource of
		that name in the program's own file; null when neither exists or
		the data is not an image. The caller owns the bitmap. */
	static BBitmap*			GetBitmap(const char* name);
	//! The image in the file at `path`.
	static BBitmap*			GetBitmapFile(const char* path);
	/*! The resource of `type` named `name` in the program's own file,
		read as an image. */
	static BBitmap*			GetBitmap(uint32 type, const char* name);
	//! The image `stream` holds from its current position to its end.
	static BBitmap*			GetBitmap(BPositionIO* stream);
	//! The image held in memory.
	static BBitmap*			GetBitmap(const void* data, size_t size);
	/*! A copy of `bitmap` in `space` (null when it cannot be converted);
		the caller owns both. */
	static BBitmap*			ConvertBitmap(const BBitmap* bitmap,
								color_space space);
};

#endif // _TRANSLATION_UTILS_H
