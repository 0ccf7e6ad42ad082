// AVIStream: a stream's chunks and its timing.

#include "AVIStream.h"

#include <algorithm>
#include <stdlib.h>

namespace {

typedef unsigned __int128 uint128;

// Values above INT64_MAX become INT64_MAX instead of wrapping to a negative time when the 128-bit
// product is narrowed.
bigtime_t
clamp_time(uint128 value)
{
	return value > (uint128)INT64_MAX ? INT64_MAX : (bigtime_t)value;
}

} // namespace


// fValid stays false until the reader accepts a format block, so IsVideo and IsAudio are false for
// a fresh stream.
AVIStream::AVIStream()
	:
	fType(0),
	fValid(false),
	fHeader(),
	fFormat(nullptr),
	fFormatSize(0),
	fVideoExtraSize(0),
	fFormatTag(0),
	fBytesPerSample(0),
	fAudioFrames(0),
	fTotalBytes(0),
	fChunkCount(0)
{
}


AVIStream::~AVIStream()
{
	free(fFormat);
}


const AVIVIDSHeader*
AVIStream::VideoHeader() const
{
	return IsVideo() ? (const AVIVIDSHeader*)fFormat : nullptr;
}


const AVIAUDSHeader*
AVIStream::AudioHeader() const
{
	return IsAudio() ? (const AVIAUDSHeader*)fFormat : nullptr;
}


const uint8*
AVIStream::VideoExtra() const
{
	if (!IsVideo() || fVideoExtraSize == 0)
		return nullptr;
	return fFormat + sizeof(AVIVIDSHeader);
}


bool
AVIStream::IsVariableBitRate() const
{
	// A sample size of 0 with a scale of 1 is still timed by bytes.
	return fHeader.sample_size == 0 && fHeader.scale > 1;
}


bigtime_t
AVIStream::_TimeOfUnits(uint64 units) const
{
	const AVIAUDSHeader* audio = AudioHeader();
	if (audio == nullptr)
		return 0;
	// Example: scale 1152, rate 44100 and units 10 give 10 × 1152 × 1000000 / 44100 = 261224 µs.
	if (IsVariableBitRate()) {
		// One chunk is one frame of the codec: scale / rate seconds
		if (fHeader.rate == 0)
			return 0;
		return clamp_time((uint128)units * fHeader.scale * 1000000
			/ fHeader.rate);
	}
	// PCM with whole-byte samples is timed from its layout: 2 channels of 16 bits at 44100 Hz make
	// 176400 bytes per second, so 176400 units are 1000000 µs. Other cases fall back to the stream
	// header, then the average byte rate, then 0.
	uint64 bytesPerSecond = 0;
	if (fFormatTag == 1 && audio->bits_per_sample % 8 == 0)
		bytesPerSecond = (uint64)audio->channels * (audio->bits_per_sample / 8)
			* audio->samples_per_sec;
	if (bytesPerSecond != 0)
		return clamp_time((uint128)units * 1000000 / bytesPerSecond);
	if (fHeader.sample_size != 0 && fHeader.scale != 0 && fHeader.rate != 0) {
		return clamp_time((uint128)units * fHeader.scale * 1000000
			/ ((uint128)fHeader.sample_size * fHeader.rate));
	}
	if (audio->avg_bytes_per_sec != 0)
		return clamp_time((uint128)units * 1000000 / audio->avg_bytes_per_sec);
	return 0;
}


bigtime_t
AVIStream::TimeOf(const AVIIndex& chunk) const
{
	return _TimeOfUnits(chunk.start);
}


bigtime_t
AVIStream::Duration() const
{
	return _TimeOfUnits(IsVariableBitRate() ? fChunkCount : fTotalBytes);
}


void
AVIStream::_AddChunk(const AVIIndex& entry)
{
	if (IsVideo()) {
		// The key frame list stores the chunk's number, fChunks.size() before the push, so it
		// stays ascending.
		if ((entry.flags & kAVIKeyFrame) != 0)
			fKeyFrames.push_back((uint32)fChunks.size());
		fChunks.push_back(entry);
		return;
	}
	if (!IsAudio())
		return;

	bool byChunk = IsVariableBitRate();
	AVIIndex piece = entry;
	piece.flags &= ~kAVISplitPiece;
	// start comes from the counts before this chunk is added, so the first chunk starts at 0.
	piece.start = byChunk ? fChunkCount : fTotalBytes;
	fTotalBytes += entry.length;
	fChunkCount++;
	// Example: a 150000-byte chunk becomes pieces of 65536, 65536 and 18928 bytes starting at +0,
	// +65536 and +131072; timed by chunks, every piece keeps the chunk's number. A chunk of
	// exactly 65536 bytes goes through the loop as one flagged piece.
	if (entry.length < kAVIMaxAudioPiece) {
		fChunks.push_back(piece);
		return;
	}
	// Long chunks go out in pieces that a 64 KiB buffer holds.
	uint32 left = entry.length;
	uint64 number = 0;
	while (left > 0) {
		uint32 length = left > kAVIMaxAudioPiece ? kAVIMaxAudioPiece : left;
		piece.flags = kAVISplitPiece;
		piece.offset = entry.offset + number * kAVIMaxAudioPiece;
		piece.length = length;
		if (!byChunk)
			piece.start = fTotalBytes - entry.length
				+ number * kAVIMaxAudioPiece;
		fChunks.push_back(piece);
		left -= length;
		number++;
	}
}


void
AVIStream::_Finish()
{
	AVIAUDSHeader* audio = IsAudio() ? (AVIAUDSHeader*)fFormat : nullptr;
	if (audio == nullptr)
		return;
	// Runs once after every chunk is added.
	if (audio->block_align == 0)
		audio->block_align = 1;
	audio->total_bytes = fTotalBytes > UINT32_MAX ? UINT32_MAX
		: (uint32)fTotalBytes;
	// Example: 2 channels of 2 bytes and 176400 total bytes give 44100 frames; a zero channel
	// count or sample size gives 0 frames.
	uint64 frameSize = (uint64)audio->channels * fBytesPerSample;
	fAudioFrames = frameSize == 0 ? 0 : fTotalBytes / frameSize;
}
