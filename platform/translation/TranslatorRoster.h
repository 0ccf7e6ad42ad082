/*
 * BTranslatorRoster: the translators the program has. The built-in ones
 * read PNG, JPEG and SVG into the kit's bitmap format and write bitmaps
 * out as JPEG.
 */
#ifndef _TRANSLATOR_ROSTER_H
#define _TRANSLATOR_ROSTER_H

#include <app/Message.h>
#include <support/SupportDefs.h>

class BPositionIO;

//! What Identify() found out about some data.
struct translator_info {
	uint32	type;			// the data's format
	int32	translator;
	uint32	group;
	float	quality;
	float	capability;
	char	name[251];
	char	MIME[251];
};

class BTranslatorRoster {
public:
	//! The program's roster (never null).
	static BTranslatorRoster* Default();

	/*! Finds the format of `source` (read from its start); B_NO_TRANSLATOR
		when no translator knows it. */
	status_t				Identify(BPositionIO* source,
								BMessage* ioExtension,
								translator_info* info,
								uint32 hintType = 0,
								const char* hintMIME = nullptr,
								uint32 wantType = 0);
	/*! Translates `source` into `destination` as `wantType`
		(B_TRANSLATOR_BITMAP from any image, 'JPEG' from a bitmap stream;
		"quality" (int32) in `ioExtension` sets the JPEG quality). */
	status_t				Translate(BPositionIO* source,
								const translator_info* info,
								BMessage* ioExtension,
								BPositionIO* destination, uint32 wantType,
								uint32 hintType = 0,
								const char* hintMIME = nullptr);
};

#endif // _TRANSLATOR_ROSTER_H
