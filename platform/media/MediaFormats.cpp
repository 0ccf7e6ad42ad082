// The codec table: AVI codes, the encodings they map to, and their names.

#include "media/MediaFormats.h"

#include <string.h>

namespace {

// One alias of a codec: several rows share type, encoding and names and differ only in the AVI
// code that leads to them.
struct CodecEntry {
	uint32		aviCode;
	media_type	type;
	// Video encodings start at 1 and audio at 101, but both lookups also match the type.
	uint32		encoding;
	const char*	prettyName;
	const char*	shortName;
};

// Encodings are numbered in the order of first appearance; codes that
// name the same codec share an encoding.
const CodecEntry kCodecs[] = {
	{ 0,      B_MEDIA_ENCODED_VIDEO, 1, "Uncompressed RGB", "rgb" },
	{ 'DIB ', B_MEDIA_ENCODED_VIDEO, 1, "Uncompressed RGB", "rgb" },
	{ 'RGB ', B_MEDIA_ENCODED_VIDEO, 1, "Uncompressed RGB", "rgb" },
	{ 'MJPG', B_MEDIA_ENCODED_VIDEO, 2, "Motion JPEG", "mjpeg" },
	{ 'mjpg', B_MEDIA_ENCODED_VIDEO, 2, "Motion JPEG", "mjpeg" },
	{ 'FMP4', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'fmp4', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'DIVX', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'divx', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'DX50', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'XVID', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'xvid', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'MP4V', B_MEDIA_ENCODED_VIDEO, 3, "MPEG-4 Part 2 video", "mpeg4" },
	{ 'H264', B_MEDIA_ENCODED_VIDEO, 4, "H.264 video", "h264" },
	{ 'h264', B_MEDIA_ENCODED_VIDEO, 4, "H.264 video", "h264" },
	{ 'X264', B_MEDIA_ENCODED_VIDEO, 4, "H.264 video", "h264" },
	{ 'x264', B_MEDIA_ENCODED_VIDEO, 4, "H.264 video", "h264" },
	{ 'AVC1', B_MEDIA_ENCODED_VIDEO, 4, "H.264 video", "h264" },
	{ 'avc1', B_MEDIA_ENCODED_VIDEO, 4, "H.264 video", "h264" },
	{ 'MPG1', B_MEDIA_ENCODED_VIDEO, 5, "MPEG-1 video", "mpeg1video" },
	{ 'MPG2', B_MEDIA_ENCODED_VIDEO, 6, "MPEG-2 video", "mpeg2video" },
	{ 'YUY2', B_MEDIA_ENCODED_VIDEO, 7, "Uncompressed YUV 4:2:2", "yuy2" },
	{ 'UYVY', B_MEDIA_ENCODED_VIDEO, 8, "Uncompressed YUV 4:2:2", "uyvy" },
	{ 'I420', B_MEDIA_ENCODED_VIDEO, 9, "Uncompressed YUV 4:2:0", "i420" },
	{ 'YV12', B_MEDIA_ENCODED_VIDEO, 10, "Uncompressed YUV 4:2:0", "yv12" },
	{ 'WMV3', B_MEDIA_ENCODED_VIDEO, 11, "Windows Media Video 9", "wmv3" },
	{ 'VP80', B_MEDIA_ENCODED_VIDEO, 12, "VP8 video", "vp8" },

	{ 0x65610002, B_MEDIA_ENCODED_AUDIO, 101, "Microsoft ADPCM", "adpcm_ms" },
	{ 0x65610003, B_MEDIA_ENCODED_AUDIO, 102, "IEEE float PCM", "pcm_float" },
	{ 0x65610006, B_MEDIA_ENCODED_AUDIO, 103, "A-law", "alaw" },
	{ 0x65610007, B_MEDIA_ENCODED_AUDIO, 104, "mu-law", "mulaw" },
	{ 0x65610011, B_MEDIA_ENCODED_AUDIO, 105, "IMA ADPCM", "adpcm_ima" },
	{ 0x65610050, B_MEDIA_ENCODED_AUDIO, 106, "MPEG audio layer 1/2", "mp2" },
	{ 0x65610055, B_MEDIA_ENCODED_AUDIO, 107, "MPEG audio layer 3", "mp3" },
	{ 0x656100FF, B_MEDIA_ENCODED_AUDIO, 108, "AAC", "aac" },
	{ 0x65610161, B_MEDIA_ENCODED_AUDIO, 109, "Windows Media Audio", "wma" },
	{ 0x65612000, B_MEDIA_ENCODED_AUDIO, 110, "Dolby AC-3", "ac3" },
	{ 0x65612001, B_MEDIA_ENCODED_AUDIO, 111, "DTS", "dts" },
	{ 0x6561674f, B_MEDIA_ENCODED_AUDIO, 112, "Vorbis", "vorbis" },
};


// Copies at most size - 1 characters and always terminates, so a name longer than the field is cut
// and never overruns it; size must be at least 1.
void
copy_name(char* target, size_t size, const char* name)
{
	strncpy(target, name, size - 1);
	target[size - 1] = '\0';
}

} // namespace


// Searches the table linearly by code. Only the type and the encoding of the matching union member
// are written; every other field of `format` keeps its value.
status_t
BMediaFormats::GetAVIFormatFor(uint32 codec, media_format* format,
	media_type type)
{
	if (format == nullptr)
		return B_BAD_VALUE;
	for (const CodecEntry& entry : kCodecs) {
		if (entry.aviCode != codec)
			continue;
		// The type filter lets a code be looked up for one side only; B_MEDIA_UNKNOWN_TYPE takes
		// the first row with that code, whatever its type.
		if (type != B_MEDIA_UNKNOWN_TYPE && type != entry.type)
			continue;
		format->type = entry.type;
		// The encoding goes into the union member of the row's type. For example, 'xvid' gives
		// B_MEDIA_ENCODED_VIDEO with encoded_video.encoding 3, the same as 'DIVX'.
		if (entry.type == B_MEDIA_ENCODED_VIDEO)
			format->u.encoded_video.encoding = entry.encoding;
		else
			format->u.encoded_audio.encoding = entry.encoding;
		return B_OK;
	}
	return B_MEDIA_BAD_FORMAT;
}


status_t
BMediaFormats::GetCodecInfoFor(const media_format& format,
	media_codec_info* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	// Zeroing first leaves id 0 for raw formats, and empty names when the format is unknown.
	memset(info, 0, sizeof(*info));

	if (format.type == B_MEDIA_RAW_AUDIO) {
		const char* name = "raw audio";
		// Sample formats not listed keep the generic "raw audio" name.
		switch (format.u.raw_audio.format) {
			case B_AUDIO_UCHAR: name = "8-bit unsigned PCM"; break;
			case B_AUDIO_CHAR: name = "8-bit signed PCM"; break;
			case B_AUDIO_SHORT: name = "16-bit PCM"; break;
			case B_AUDIO_INT: name = "32-bit PCM"; break;
			case B_AUDIO_FLOAT: name = "32-bit float PCM"; break;
		}
		copy_name(info->pretty_name, sizeof(info->pretty_name), name);
		// All raw audio formats share one short name; only the pretty name tells the layouts
		// apart.
		copy_name(info->short_name, sizeof(info->short_name), "pcm");
		return B_OK;
	}
	if (format.type == B_MEDIA_RAW_VIDEO) {
		copy_name(info->pretty_name, sizeof(info->pretty_name), "raw video");
		copy_name(info->short_name, sizeof(info->short_name), "raw");
		return B_OK;
	}

	// Rows exist only for encoded audio and video, so any other type fails the type test below and
	// ends in B_MEDIA_BAD_FORMAT.
	uint32 encoding = format.Encoding();
	// The first row with this type and encoding wins; aliases of one encoding carry the same
	// names, so which alias is found does not change the result.
	for (const CodecEntry& entry : kCodecs) {
		if (entry.type != format.type || entry.encoding != encoding)
			continue;
		copy_name(info->pretty_name, sizeof(info->pretty_name),
			entry.prettyName);
		copy_name(info->short_name, sizeof(info->short_name),
			entry.shortName);
		// The id is the table's encoding number, so every alias of one codec reports the same id.
		info->id = (int32)entry.encoding;
		return B_OK;
	}
	return B_MEDIA_BAD_FORMAT;
}
