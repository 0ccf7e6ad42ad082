/*
 * Type codes and errors of the translation kit.
 */
#ifndef _TRANSLATION_DEFS_H
#define _TRANSLATION_DEFS_H

#include <support/SupportDefs.h>

//! The kit's own bitmap format: a TranslatorBitmap header, then the pixels.
#define B_TRANSLATOR_BITMAP 'bits'

/*! The header of a B_TRANSLATOR_BITMAP stream, its fields stored big
	endian. */
struct TranslatorBitmap {
	uint32	magic;			// B_TRANSLATOR_BITMAP
	float	bounds[4];		// left, top, right, bottom
	uint32	rowBytes;
	uint32	colors;			// a color_space
	uint32	dataSize;
};

#endif // _TRANSLATION_DEFS_H
