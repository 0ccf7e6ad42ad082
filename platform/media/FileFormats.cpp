// The writable file formats and their encoders.

#include "media/MediaFile.h"

#include "media/AudioFileWriter.h"

#include <string.h>

namespace {

// The one encoder of the audio writer: raw audio stored as it comes
const char* const kRawAudioPrettyName = "Raw Audio";
// CreateTrack accepts a requested codec only when its short name equals this one.
const char* const kRawAudioShortName = "raw-audio";
const int32 kRawAudioCodecID = 1;


bool
is_writable_sample_format(uint32 format)
{
	// Accepts zero as well as the five sample formats.
	return format == 0 || format == B_AUDIO_SHORT || format == B_AUDIO_FLOAT
		|| format == B_AUDIO_INT || format == B_AUDIO_UCHAR
		|| format == B_AUDIO_CHAR;
}

} // namespace


status_t
get_next_file_format(int32* cookie, media_file_format* format)
{
	if (cookie == nullptr || format == nullptr)
		return B_BAD_VALUE;
	// The cookie is an index into the writer's formats. Enumeration starts at 0 and ends with
	// B_BAD_INDEX.
	if (!BPrivate::AudioFileWriter::GetWritableFormat(*cookie, format))
		return B_BAD_INDEX;
	(*cookie)++;
	return B_OK;
}


status_t
get_next_encoder(int32* cookie, const media_file_format* fileFormat,
	const media_format* inputFormat, media_format* outputFormat,
	media_codec_info* codecInfo)
{
	if (cookie == nullptr || fileFormat == nullptr || inputFormat == nullptr
		|| outputFormat == nullptr || codecInfo == nullptr) {
		return B_BAD_VALUE;
	}
	// There is only one encoder, so only cookie 0 yields one. Any other cookie, or a format the
	// writer does not know, ends the enumeration.
	if (*cookie != 0 || !BPrivate::AudioFileWriter::IsWritable(*fileFormat))
		return B_BAD_INDEX;
	// An unknown type is treated as raw audio, and its raw_audio member is checked the same way.
	bool rawAudio = inputFormat->type == B_MEDIA_RAW_AUDIO
		|| inputFormat->type == B_MEDIA_UNKNOWN_TYPE;
	if (!rawAudio
		|| !is_writable_sample_format(inputFormat->u.raw_audio.format)) {
		return B_BAD_INDEX;
	}

	*outputFormat = *inputFormat;
	outputFormat->type = B_MEDIA_RAW_AUDIO;
	memset(codecInfo, 0, sizeof(*codecInfo));
	// Copying at most size-1 bytes into a zeroed record keeps each name NUL-terminated.
	strncpy(codecInfo->pretty_name, kRawAudioPrettyName,
		sizeof(codecInfo->pretty_name) - 1);
	strncpy(codecInfo->short_name, kRawAudioShortName,
		sizeof(codecInfo->short_name) - 1);
	codecInfo->id = kRawAudioCodecID;
	(*cookie)++;
	return B_OK;
}
