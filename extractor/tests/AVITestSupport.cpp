// Reading tracks like the host, and the reference seek.

#include "AVITestSupport.h"

#include <string.h>

// Plays the host's part in SplitNext. The extractor either hands out a chunk inside the current
// buffer, or it returns a null chunk and asks for `length` bytes at `position`; those bytes are
// read and fed back on the next call.
std::vector<ChunkRecord>
read_track(OpenedAVI& avi, int32 track, int32 bufferSize)
{
	std::vector<ChunkRecord> chunks;
	void* cookie = nullptr;
	if (avi.extractor.AllocateCookie(track, &cookie) != B_OK)
		return chunks;
	media_format format;
	avi.extractor.TrackInfo(track, &format, nullptr, nullptr);
	// A bufferSize of 0 or less falls back to the chunk size reported by Sniff.
	std::vector<char> buffer(bufferSize > 0 ? bufferSize : avi.chunkSize);
	off_t bufferPosition = 0;
	int32 bufferLength = 0;
	while (true) {
		off_t position = bufferPosition;
		int32 length = bufferLength;
		char* chunk = nullptr;
		int32 chunkSize = 0;
		media_header header;
		memset(&header, 0, sizeof(header));
		status_t status = avi.extractor.SplitNext(track, cookie, &position,
			buffer.data(), &length, &chunk, &chunkSize, &header);
		if (status != B_OK)
			break;
		if (chunk == nullptr) {
			// The buffer grows when a request exceeds it, and a short read ends the track.
			if ((size_t)length > buffer.size())
				buffer.resize(length);
			ssize_t got = avi.source.ReadAt(position, buffer.data(),
				buffer.size());
			if (got < length)
				break;
			bufferPosition = position;
			bufferLength = (int32)got;
			continue;
		}
		ChunkRecord record;
		record.start = header.start_time;
		record.size = chunkSize;
		// The chunk's file position is where the buffer was read from plus the chunk's place
		// within it.
		record.position = bufferPosition + (chunk - buffer.data());
		record.key = format.IsVideo()
			? (header.u.encoded_video.field_flags & B_MEDIA_KEY_FRAME) != 0
			: true;
		record.sequence = header.u.encoded_video.field_sequence;
		chunks.push_back(record);
	}
	avi.extractor.FreeCookie(track, cookie);
	return chunks;
}


// A reference seek by linear scan of key frames. `before` is the last key at or before the target
// and `after` the first at or after it: keys at 0 and 4 with target 2 give 0 and 4. Flags whose
// low bits are 1 pick `after`; all other flags pick `before`, or 0 when there is none. Frame
// targets are clamped to the chunk range, and a result past the end gives B_ERROR.
status_t
linear_video_seek(const AVIExtractor& extractor, int32 track, bool byTime,
	int32 flags, bigtime_t* time, int64* frame)
{
	const AVIStream* stream = extractor.StreamOf(track);
	const std::vector<AVIIndex>& chunks = stream->Chunks();
	int64 count = (int64)chunks.size();
	int64 targetFrame = *frame;
	bigtime_t targetTime = *time;
	if (!byTime) {
		if (targetFrame > count - 1)
			targetFrame = count - 1;
		if (targetFrame < 0)
			targetFrame = 0;
	}
	int64 before = -1;
	int64 after = count;
	for (int64 n = 0; n < count; n++) {
		if ((chunks[n].flags & kAVIKeyFrame) == 0)
			continue;
		int64 value = byTime ? extractor.FrameTime(track, n) : n;
		int64 target = byTime ? targetTime : targetFrame;
		if (value <= target)
			before = n;
		if (value >= target) {
			after = n;
			break;
		}
	}
	int64 result = (flags & 3) == 1 ? after : (before < 0 ? 0 : before);
	if (result >= count)
		return B_ERROR;
	*frame = result;
	*time = extractor.FrameTime(track, result);
	return B_OK;
}
