// BMediaTrack's built-in sides: tracks decoded by the platform's audio
// readers and tracks being written.

#include "media/MediaTrack.h"

#include "media/AudioDecoder.h"
#include "media/AudioFileWriter.h"
#include "media/MediaExtractor.h"

#include "media/AudioDecoder.h"
#include "media/AudioFileWriter.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Frames a decoding track delivers at most per ReadFrames call by default
const int64 kDecodedBufferFrames = 4096;


// Only these five sample formats can be requested; anything else makes _DecodedFormat fall back to
// B_AUDIO_SHORT.
bool
is_sample_format(uint32 format)
{
	return format == B_AUDIO_SHORT || format == B_AUDIO_FLOAT
		|| format == B_AUDIO_INT || format == B_AUDIO_CHAR
		|| format == B_AUDIO_UCHAR;
}

} // namespace


BMediaTrack::BMediaTrack(BPrivate::AudioDecoder* decoder)
	:
	fExtractor(nullptr),
	fSource(nullptr),
	fTrack(0),
	fCookie(nullptr),
	fInitStatus(B_OK),
	fBuffer(nullptr),
	fBufferCapacity(0),
	fChunkSize(0),
	fBufferPosition(0),
	fBufferLength(0),
	fCurrentFrame(0),
	fCurrentTime(0),
	fPending(nullptr),
	fPendingSize(0),
	fDecoder(decoder),
	fScratch(nullptr),
	fScratchFrames(0),
	fWriter(nullptr)
{
	if (fDecoder == nullptr) {
		fInitStatus = B_NO_INIT;
		return;
	}
	// fFormat keeps the file's own format for EncodedFormat; the delivered format goes into
	// fDecodedFormat.
	fDecoder->GetEncodedFormat(&fFormat);
	media_format wanted;
	wanted.type = B_MEDIA_RAW_AUDIO;
	// A PCM file is delivered in its stored sample format by default; compressed audio asks for no
	// particular sample format.
	if (fFormat.type == B_MEDIA_RAW_AUDIO)
		wanted.u.raw_audio.format = fFormat.u.raw_audio.format;
	fInitStatus = _DecodedFormat(&wanted);
}


// Nothing is read through this track; fFormat is the format CreateTrack was given and is used for
// frame sizes and times.
BMediaTrack::BMediaTrack(BPrivate::AudioFileWriter* writer,
	const media_format& format)
	:
	fExtractor(nullptr),
	fSource(nullptr),
	fTrack(0),
	fCookie(nullptr),
	fInitStatus(writer != nullptr ? B_OK : B_NO_INIT),
	fFormat(format),
	fBuffer(nullptr),
	fBufferCapacity(0),
	fChunkSize(0),
	fBufferPosition(0),
	fBufferLength(0),
	fCurrentFrame(0),
	fCurrentTime(0),
	fPending(nullptr),
	fPendingSize(0),
	fDecoder(nullptr),
	fScratch(nullptr),
	fScratchFrames(0),
	fWriter(writer)
{
}


status_t
BMediaTrack::WriteFrames(const void* data, int32 frameCount, int32)
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (fWriter == nullptr)
		return B_NOT_ALLOWED;
	if (frameCount < 0)
		return B_BAD_VALUE;
	status_t status = fWriter->WriteFrames(data, frameCount);
	if (status != B_OK)
		return status;
	// The position advances only after the writer accepted the frames, and time is recomputed from
	// the total. For example, 22050 frames at 44100 Hz give 500,000 us.
	fCurrentFrame += frameCount;
	if (fFormat.u.raw_audio.frame_rate > 0) {
		fCurrentTime = (bigtime_t)((double)fCurrentFrame * 1000000.0
			/ fFormat.u.raw_audio.frame_rate);
	}
	return B_OK;
}


status_t
BMediaTrack::WriteChunk(const void* data, size_t size, uint32 flags)
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (fWriter == nullptr)
		return B_NOT_ALLOWED;
	// Two channels of 16-bit samples make 4-byte frames, so 4098 bytes are rejected as not being
	// whole frames.
	size_t frameSize = fFormat.u.raw_audio.channel_count
		* (fFormat.u.raw_audio.format & B_AUDIO_SIZE_MASK);
	// The INT32_MAX test keeps the count within WriteFrames' int32 parameter.
	if (frameSize == 0 || size % frameSize != 0 || size / frameSize > INT32_MAX)
		return B_BAD_VALUE;
	return WriteFrames(data, (int32)(size / frameSize), flags);
}


status_t
BMediaTrack::_DecodedFormat(media_format* inOutFormat)
{
	// Rate and channel count always come from the decoder; only the sample format follows the
	// request.
	uint32 sampleFormat = B_AUDIO_SHORT;
	if (inOutFormat->type == B_MEDIA_RAW_AUDIO
		&& is_sample_format(inOutFormat->u.raw_audio.format))
		sampleFormat = inOutFormat->u.raw_audio.format;

	media_format decoded;
	decoded.type = B_MEDIA_RAW_AUDIO;
	media_raw_audio_format& raw = decoded.u.raw_audio;
	raw.frame_rate = fDecoder->FrameRate();
	raw.channel_count = fDecoder->ChannelCount();
	raw.format = sampleFormat;
	raw.byte_order = B_MEDIA_LITTLE_ENDIAN;
	// buffer_size holds kDecodedBufferFrames frames, e.g. 4096 x 2 channels x 2 bytes = 16384 for
	// stereo 16-bit.
	raw.buffer_size = kDecodedBufferFrames * raw.channel_count
		* (sampleFormat & B_AUDIO_SIZE_MASK);
	// Stored so that _ReadDecoded converts to the format last agreed.
	fDecodedFormat = decoded;
	*inOutFormat = decoded;
	return B_OK;
}


status_t
BMediaTrack::_ReadDecoded(void* buffer, int64* frameCount,
	media_header* header)
{
	int64 wanted = *frameCount;
	if (wanted <= 0)
		wanted = kDecodedBufferFrames;
	*frameCount = 0;
	uint32 channels = fDecoder->ChannelCount();
	uint32 sampleFormat = fDecodedFormat.u.raw_audio.format;
	float* target = (float*)buffer;
	// Float output is decoded straight into the caller's buffer. Other formats go through fScratch
	// and are capped at 65536 frames per call.
	if (sampleFormat != B_AUDIO_FLOAT) {
		// Decoded into a float buffer of our own, then converted
		if (wanted > kDecodedBufferFrames * 16)
			wanted = kDecodedBufferFrames * 16;
		// The scratch buffer only grows and is reused across calls.
		if (fScratchFrames < wanted) {
			float* grown = (float*)realloc(fScratch,
				wanted * channels * sizeof(float));
			if (grown == nullptr)
				return B_NO_MEMORY;
			fScratch = grown;
			fScratchFrames = wanted;
		}
		target = fScratch;
	}

	int64 startFrame = fCurrentFrame;
	int64 done = 0;
	status_t status = B_OK;
	// Reads until the request is met, or until the decoder returns an error or no frames.
	while (done < wanted) {
		int64 frames = wanted - done;
		status = fDecoder->ReadFloat(target + done * channels, &frames);
		if (status != B_OK || frames <= 0)
			break;
		done += frames;
	}
	// Nothing decoded with no error means the end of the stream.
	if (done == 0)
		return status == B_OK ? B_LAST_BUFFER_ERROR : status;
	if (sampleFormat != B_AUDIO_FLOAT) {
		BPrivate::convert_float_samples(fScratch, buffer, done * channels,
			sampleFormat);
	}

	*frameCount = done;
	fCurrentFrame += done;
	float rate = fDecoder->FrameRate();
	fCurrentTime = (bigtime_t)((double)fCurrentFrame * 1000000.0 / rate);
	if (header != nullptr) {
		memset(header, 0, sizeof(*header));
		header->type = B_MEDIA_RAW_AUDIO;
		// start_time comes from the frame before this read, so it marks the first delivered frame.
		header->start_time = (bigtime_t)((double)startFrame * 1000000.0
			/ rate);
		header->size_used = done * channels
			* (sampleFormat & B_AUDIO_SIZE_MASK);
		// Decoded samples have no single file position, so file_pos is -1.
		header->file_pos = -1;
	}
	return B_OK;
}


status_t
BMediaTrack::_SeekDecoded(int32 toWhat, bigtime_t* time, int64* frame,
	int32 flags) const
{
	float rate = fDecoder->FrameRate();
	int64 target = *frame;
	if (toWhat == B_SEEK_BY_TIME)
		target = (int64)((double)*time * rate / 1000000.0 + 0.5);
	if (target < 0)
		target = 0;
	int64 total = fDecoder->CountFrames();
	// The target is clamped to the length only when the decoder knows it.
	if (total >= 0 && target > total)
		target = total;
	// Every decoded frame is a key frame: a peek lands where it aims
	if ((flags & B_MEDIA_SEEK_PEEK) == 0) {
		// The decoder may move the target; the frame it reports is the one stored and returned.
		status_t status = fDecoder->SeekToFrame(&target);
		if (status != B_OK)
			return status;
		BMediaTrack* self = const_cast<BMediaTrack*>(this);
		self->fCurrentFrame = target;
		self->fCurrentTime = (bigtime_t)((double)target * 1000000.0 / rate);
	}
	*frame = target;
	*time = (bigtime_t)((double)target * 1000000.0 / rate);
	return B_OK;
}
