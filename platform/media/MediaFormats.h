/*
 * BMediaFormats: the codecs the system knows by name, and how codes found
 * in files map to them.
 */
#ifndef _MEDIA_FORMATS_H
#define _MEDIA_FORMATS_H

#include <media/MediaDefs.h>

class BMediaFormats {
public:
	/*! Fills `format` with the type and encoding of the AVI codec `codec`:
		a bitmap compression code for video (its four characters as a
		big-endian value, 0 for uncompressed RGB), or 'ea' in the upper and
		the wave format tag in the lower 16 bits for audio. `type` is
		B_MEDIA_ENCODED_VIDEO or B_MEDIA_ENCODED_AUDIO, or
		B_MEDIA_UNKNOWN_TYPE for either. B_MEDIA_BAD_FORMAT for an unknown
		codec; the format is then left alone. */
	static status_t			GetAVIFormatFor(uint32 codec,
								media_format* format,
								media_type type = B_MEDIA_UNKNOWN_TYPE);

	/*! The names of the codec a format is encoded with; raw formats name
		their sample or pixel layout. B_MEDIA_BAD_FORMAT when unknown. */
	static status_t			GetCodecInfoFor(const media_format& format,
								media_codec_info* info);
};

#endif // _MEDIA_FORMATS_H
