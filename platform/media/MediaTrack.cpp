// BMediaTrack: the host's side of the chunk protocol.

#include "media/MediaTrack.h"

#include "media/AudioDecoder.h"
#include "media/MediaExtractor.h"
#include "media/MediaFormats.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The extractor says how much buffer a chunk needs; a request beyond this
// is not a chunk of a real file but a damaged index.
const int32 kMaxBufferSize = 256 * 1024 * 1024;
// A chunk-size hint below this is raised to it, so the first buffer holds at least 64 KiB.
const int32 kMinBufferSize = 64 * 1024;
// SplitNext asks for a range, gets it, and must then hand out the chunk;
// a few rounds allow for a buffer that had to grow.
const int kMaxFillRounds = 4;


int32
raw_audio_frame_size(const media_format& format)
{
	// Returns zero for anything but raw audio; callers treat zero as a format that cannot be read
	// frame by frame.
	if (format.type != B_MEDIA_RAW_AUDIO)
		return 0;
	// Bytes per frame are the channel count times the byte size held in the sample format's masked
	// low bits. For example, 2 channels of 16-bit samples give 4.
	return (int32)(format.u.raw_audio.channel_count
		* (format.u.raw_audio.format & B_AUDIO_SIZE_MASK));
}

} // namespace


BMediaTrack::BMediaTrack(BPrivate::Extractor* extractor, BPositionIO* source,
	int32 track, int32 chunkSize)
	:
	fExtractor(extractor),
	fSource(source),
	fTrack(track),
	fCookie(nullptr),
	fInitStatus(B_NO_INIT),
	fBuffer(nullptr),
	fBufferCapacity(0),
	fChunkSize(chunkSize),
	fBufferPosition(0),
	fBufferLength(0),
	fCurrentFrame(0),
	fCurrentTime(0),
	fPending(nullptr),
	fPendingSize(0),
	fDecoder(nullptr),
	fScratch(nullptr),
	fScratchFrames(0),
	fWriter(nullptr)
{
	// Clamps the extractor's hint into the range from kMinBufferSize to kMaxBufferSize before the
	// first allocation.
	if (fChunkSize < kMinBufferSize)
		fChunkSize = kMinBufferSize;
	if (fChunkSize > kMaxBufferSize)
		fChunkSize = kMaxBufferSize;

	void* info = nullptr;
	int32 infoSize = 0;
	// The track's format is fetched once here; later calls read fFormat and do not ask the
	// extractor again.
	fInitStatus = fExtractor->TrackInfo(fTrack, &fFormat, &info, &infoSize);
	if (fInitStatus == B_OK)
		fInitStatus = fExtractor->AllocateCookie(fTrack, &fCookie);
	if (fInitStatus == B_OK) {
		fBuffer = (char*)malloc(fChunkSize);
		if (fBuffer == nullptr)
			fInitStatus = B_NO_MEMORY;
		else
			fBufferCapacity = fChunkSize;
	}
}


BMediaTrack::~BMediaTrack()
{
	// Only a cookie that AllocateCookie produced is handed back, so a track that failed earlier
	// never frees one it did not get.
	if (fCookie != nullptr)
		fExtractor->FreeCookie(fTrack, fCookie);
	free(fBuffer);
	delete fDecoder;
	free(fScratch);
}


status_t
BMediaTrack::InitCheck() const
{
	return fInitStatus;
}


status_t
BMediaTrack::GetCodecInfo(media_codec_info* info) const
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	return BMediaFormats::GetCodecInfoFor(fFormat, info);
}


status_t
BMediaTrack::EncodedFormat(media_format* format) const
{
	if (format == nullptr)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	*format = fFormat;
	return B_OK;
}


status_t
BMediaTrack::DecodedFormat(media_format* inOutFormat, uint32)
{
	if (inOutFormat == nullptr)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (fDecoder != nullptr)
		return _DecodedFormat(inOutFormat);
	if (fFormat.type != B_MEDIA_RAW_AUDIO && fFormat.type != B_MEDIA_RAW_VIDEO)
		return B_MEDIA_BAD_FORMAT;
	*inOutFormat = fFormat;
	return B_OK;
}


status_t
BMediaTrack::GetCodecInfoBlock(const void** info, int32* size) const
{
	if (info == nullptr || size == nullptr)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	// Decoded and written tracks have no extractor and so no info block: they return a null
	// pointer, size 0 and B_OK.
	if (fExtractor == nullptr) {
		*info = nullptr;
		*size = 0;
		return B_OK;
	}
	media_format format;
	void* block = nullptr;
	// Asks the extractor again on each call; the block stays the extractor's.
	status_t status = fExtractor->TrackInfo(fTrack, &format, &block, size);
	*info = block;
	return status;
}


int64
BMediaTrack::CountFrames() const
{
	int64 frames = 0;
	// A decoding track reports 0 when its decoder gives a negative count, that is, when it cannot
	// tell its length.
	if (fDecoder != nullptr)
		return fInitStatus == B_OK && fDecoder->CountFrames() > 0
			? fDecoder->CountFrames() : 0;
	// A written track has no extractor; the frames written so far are its length.
	if (fExtractor == nullptr)
		return fCurrentFrame;
	if (fInitStatus != B_OK
		|| fExtractor->CountFrames(fTrack, &frames) != B_OK) {
		return 0;
	}
	return frames;
}


bigtime_t
BMediaTrack::Duration() const
{
	bigtime_t duration = 0;
	// Decoded and written tracks derive duration from frames and rate, rounded to the nearest
	// microsecond. For example, 88200 frames at 44100 Hz give 2,000,000 us.
	if (fDecoder != nullptr || fExtractor == nullptr) {
		float rate = fDecoder != nullptr ? fDecoder->FrameRate()
			: fFormat.u.raw_audio.frame_rate;
		if (fInitStatus != B_OK || rate <= 0)
			return 0;
		return (bigtime_t)((double)CountFrames() * 1000000.0 / rate + 0.5);
	}
	if (fInitStatus != B_OK
		|| fExtractor->GetDuration(fTrack, &duration) != B_OK) {
		return 0;
	}
	return duration;
}


int64
BMediaTrack::CurrentFrame() const
{
	return fCurrentFrame;
}


bigtime_t
BMediaTrack::CurrentTime() const
{
	return fCurrentTime;
}


status_t
BMediaTrack::ReadChunk(char** buffer, int32* size, media_header* header)
{
	if (buffer == nullptr || size == nullptr)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (fExtractor == nullptr)
		return B_NOT_SUPPORTED;
	// Any rest ReadFrames held points into the buffer about to be reused, so it is dropped;
	// calling ReadChunk directly therefore discards it.
	fPending = nullptr;
	fPendingSize = 0;

	// Allows at most kMaxFillRounds + 1 SplitNext calls; an extractor still asking for data after
	// that is treated as a damaged file.
	for (int round = 0; round <= kMaxFillRounds; round++) {
		media_header chunkHeader;
		memset(&chunkHeader, 0, sizeof(chunkHeader));
		// SplitNext sees what the buffer holds now. When it needs other bytes it returns no chunk
		// and rewrites position and bufferSize to the range it wants, and _Fill loads that range
		// before the next round.
		off_t position = fBufferPosition;
		int32 bufferSize = fBufferLength;
		char* chunk = nullptr;
		int32 chunkSize = 0;
		status_t status = fExtractor->SplitNext(fTrack, fCookie, &position,
			fBuffer, &bufferSize, &chunk, &chunkSize, &chunkHeader);
		if (status != B_OK)
			return status;

		if (chunk != nullptr) {
			// What an add-on hands out must lie inside what it was given.
			if (chunk < fBuffer || chunkSize < 0
				|| chunk - fBuffer > fBufferLength - chunkSize) {
				return B_BAD_DATA;
			}
			// file_pos and size_used are set here from the chunk's place in the buffer, replacing
			// whatever the extractor put there.
			chunkHeader.file_pos = fBufferPosition + (chunk - fBuffer);
			chunkHeader.size_used = chunkSize;
			fCurrentTime = chunkHeader.start_time;
			// CurrentFrame becomes the frame after the chunk. For video that is field_sequence +
			// 1. For raw audio it is the start frame plus the chunk's whole frames: start_time
			// 1,000,000 us at 44100 Hz with 4096 bytes of 4-byte frames gives 44100 + 1024 =
			// 45124.
			if (fFormat.IsVideo())
				fCurrentFrame = chunkHeader.u.encoded_video.field_sequence + 1;
			else if (fFormat.type == B_MEDIA_RAW_AUDIO
				&& fFormat.u.raw_audio.frame_rate > 0) {
				int32 frameSize = raw_audio_frame_size(fFormat);
				fCurrentFrame = (int64)((double)chunkHeader.start_time
					* fFormat.u.raw_audio.frame_rate / 1000000.0 + 0.5)
					+ (frameSize > 0 ? chunkSize / frameSize : 0);
			}
			*buffer = chunk;
			*size = chunkSize;
			if (header != nullptr)
				*header = chunkHeader;
			return B_OK;
		}

		// No chunk and no usable range means the extractor cannot make progress.
		if (position < 0 || bufferSize <= 0)
			return B_BAD_DATA;
		status = _Fill(position, bufferSize);
		if (status != B_OK)
			return status;
	}
	return B_BAD_DATA;
}


status_t
BMediaTrack::ReadFrames(void* buffer, int64* frameCount, media_header* header)
{
	if (buffer == nullptr || frameCount == nullptr)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (fDecoder != nullptr)
		return _ReadDecoded(buffer, frameCount, header);
	if (fExtractor == nullptr)
		return B_NOT_SUPPORTED;
	int32 frameSize = raw_audio_frame_size(fFormat);
	if (frameSize <= 0)
		return B_MEDIA_BAD_FORMAT;

	// A non-positive count asks for one format buffer's worth; buffer_size 4096 over 4-byte frames
	// gives 1024. Without a buffer size it asks for a single frame.
	int64 wanted = *frameCount;
	if (wanted <= 0)
		wanted = (int64)(fFormat.u.raw_audio.buffer_size / frameSize);
	if (wanted <= 0)
		wanted = 1;
	int64 done = 0;
	bool headerSet = false;
	status_t status = B_OK;
	while (done < wanted) {
		if (fPendingSize <= 0) {
			char* chunk = nullptr;
			int32 size = 0;
			media_header chunkHeader;
			// A new chunk is fetched only when the previous one is used up, so one call may gather
			// frames from several chunks.
			status = ReadChunk(&chunk, &size, &chunkHeader);
			if (status != B_OK)
				break;
			// The header describes the first chunk read in this call; frames taken from an earlier
			// chunk's rest are not covered by it.
			if (header != nullptr && !headerSet) {
				*header = chunkHeader;
				headerSet = true;
			}
			fPending = chunk;
			fPendingSize = size;
		}
		int64 frames = fPendingSize / frameSize;
		if (frames == 0) {
			// A broken chunk that ends inside a frame: drop the rest
			fPendingSize = 0;
			continue;
		}
		if (frames > wanted - done)
			frames = wanted - done;
		// Copies whole frames only; a rest shorter than a frame is dropped by the branch above on
		// the next pass.
		memcpy((char*)buffer + done * frameSize, fPending, frames * frameSize);
		fPending += frames * frameSize;
		fPendingSize -= (int32)(frames * frameSize);
		done += frames;
	}
	*frameCount = done;
	// A partial read returns B_OK with the smaller count. Only when nothing was copied does the
	// ReadChunk error, such as B_LAST_BUFFER_ERROR, reach the caller.
	if (done > 0)
		return B_OK;
	return status;
}


status_t
BMediaTrack::SeekToTime(bigtime_t* time, int32 flags)
{
	if (time == nullptr)
		return B_BAD_VALUE;
	int64 frame = 0;
	// PEEK is stripped, so flags passed by the caller cannot turn a seek into a query.
	return _Seek(B_SEEK_BY_TIME, time, &frame, flags & ~B_MEDIA_SEEK_PEEK);
}


status_t
BMediaTrack::SeekToFrame(int64* frame, int32 flags)
{
	if (frame == nullptr)
		return B_BAD_VALUE;
	bigtime_t time = 0;
	return _Seek(B_SEEK_BY_FRAME, &time, frame, flags & ~B_MEDIA_SEEK_PEEK);
}


status_t
BMediaTrack::FindKeyFrameForTime(bigtime_t* time, int32 flags) const
{
	if (time == nullptr)
		return B_BAD_VALUE;
	int64 frame = 0;
	// PEEK is forced, so the query reports where a seek would land without changing the position.
	return _Seek(B_SEEK_BY_TIME, time, &frame, flags | B_MEDIA_SEEK_PEEK);
}


status_t
BMediaTrack::FindKeyFrameForFrame(int64* frame, int32 flags) const
{
	if (frame == nullptr)
		return B_BAD_VALUE;
	bigtime_t time = 0;
	return _Seek(B_SEEK_BY_FRAME, &time, frame, flags | B_MEDIA_SEEK_PEEK);
}


status_t
BMediaTrack::_Seek(int32 toWhat, bigtime_t* time, int64* frame,
	int32 flags) const
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (fDecoder != nullptr)
		return _SeekDecoded(toWhat, time, frame, flags);
	if (fExtractor == nullptr)
		return B_NOT_SUPPORTED;
	// When no direction is asked for, the seek goes to the nearest key frame at or before the
	// target.
	if ((flags & B_MEDIA_SEEK_DIRECTION_MASK) == 0)
		flags |= B_MEDIA_SEEK_CLOSEST_BACKWARD;

	bigtime_t seekTime = *time;
	int64 seekFrame = *frame;
	off_t position = 0;
	int32 size = 0;
	bool done = false;
	// The extractor may move seekTime and seekFrame to the key frame it picks; those are the
	// values reported back.
	status_t status = fExtractor->Seek(fTrack, fCookie, toWhat, flags,
		&seekTime, &seekFrame, &position, fBuffer, &size, &done);
	if (status != B_OK)
		return status;
	*time = seekTime;
	*frame = seekFrame;
	// Only a real seek moves the track. ReadFrames' pending rest belongs to the old position and
	// is dropped, while the buffer itself is kept.
	if ((flags & B_MEDIA_SEEK_PEEK) == 0) {
		BMediaTrack* self = const_cast<BMediaTrack*>(this);
		self->fCurrentTime = seekTime;
		self->fCurrentFrame = seekFrame;
		self->fPending = nullptr;
		self->fPendingSize = 0;
	}
	return B_OK;
}


status_t
BMediaTrack::_Fill(off_t position, int32 size)
{
	// A range beyond the cap is taken as a damaged index rather than allocated.
	if (size > kMaxBufferSize)
		return B_NO_MEMORY;
	// Reads at least one chunk size, so following chunks can often be split from the same buffer
	// without another read.
	int32 want = size > fChunkSize ? size : fChunkSize;
	if (want > fBufferCapacity) {
		char* grown = (char*)realloc(fBuffer, want);
		if (grown == nullptr)
			return B_NO_MEMORY;
		fBuffer = grown;
		fBufferCapacity = want;
	}
	// The buffer no longer holds what it held, whatever happens below.
	fBufferPosition = position;
	fBufferLength = 0;

	int32 got = 0;
	// Loops because ReadAt may return fewer bytes than asked; 0 means end of file.
	while (got < want) {
		ssize_t read = fSource->ReadAt(position + got, fBuffer + got,
			want - got);
		if (read < 0)
			return (status_t)read;
		if (read == 0)
			break;
		got += (int32)read;
	}
	fBufferLength = got;
	// Ending short of the bytes the extractor asked for is an error, while the read-ahead beyond
	// `size` may be cut short by end of file.
	if (got < size)
		return B_IO_ERROR;
	return B_OK;
}
