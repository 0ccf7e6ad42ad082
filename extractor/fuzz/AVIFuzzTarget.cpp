// Fuzz target: the extractor on arbitrary bytes - sniff, read every chunk
// of every track through a buffer like the host's, and seek.

#include "AVIExtractor.h"

#include <stdlib.h>
#include <string.h>
#include <vector>

// Runs the extractor on arbitrary input bytes the way a host would: it sniffs, then for each track
// queries the info block, frame count and duration and pulls chunks through SplitNext. The harness
// refills a buffer from the input whenever the extractor names a range to load. It aborts when a
// handed-out chunk lies outside that buffer or a requested range lies outside the input.
// Afterwards it seeks each track to a spread of targets with several flag values.
extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMemoryIO source(data, size);
	AVIExtractor extractor;
	extractor.SetSource(&source);
	int32 tracks = 0;
	int32 chunkSize = 0;
	if (extractor.Sniff(&tracks, &chunkSize) != B_OK)
		return 0;

	for (int32 track = 0; track < tracks; track++) {
		media_format format;
		void* info = nullptr;
		int32 infoSize = 0;
		extractor.TrackInfo(track, &format, &info, &infoSize);
		if (info != nullptr && infoSize > 0) {
			// Reading the last byte lets a sanitizer catch an info block shorter than infoSize
			// claims, and volatile keeps the read from being optimized away.
			volatile uint8 last = ((const uint8*)info)[infoSize - 1];
			(void)last;
		}
		int64 frames = 0;
		bigtime_t duration = 0;
		extractor.CountFrames(track, &frames);
		extractor.GetDuration(track, &duration);

		void* cookie = nullptr;
		if (extractor.AllocateCookie(track, &cookie) != B_OK)
			continue;
		std::vector<char> buffer;
		off_t bufferPosition = 0;
		int32 bufferLength = 0;
		// The round limit ends the loop when a cookie never reaches a failing status.
		for (int rounds = 0; rounds < 100000; rounds++) {
			off_t position = bufferPosition;
			int32 length = bufferLength;
			char* chunk = nullptr;
			int32 chunkLength = 0;
			media_header header;
			memset(&header, 0, sizeof(header));
			// The current buffer goes in with its file position and length; a null chunk back
			// means position and length now name the range to load.
			if (extractor.SplitNext(track, cookie, &position, buffer.data(),
					&length, &chunk, &chunkLength, &header) != B_OK) {
				break;
			}
			if (chunk != nullptr) {
				if (chunk < buffer.data() || chunkLength < 0
					|| chunk + chunkLength > buffer.data() + bufferLength) {
					abort();
				}
				continue;
			}
			// The extractor asks only for ranges inside the input.
			if (position < 0 || length < 0
				|| (uint64)position + (uint64)length > size) {
				abort();
			}
			buffer.assign((const char*)data + position,
				(const char*)data + position + length);
			bufferPosition = position;
			bufferLength = length;
		}

		// The targets lie before the start, at both ends, in the middle and past the end; the
		// second Seek of each pair starts from what the first one wrote back.
		int64 targets[] = { -1, 0, 1, frames / 2, frames, frames + 7 };
		for (int64 target : targets) {
			for (int32 flags : { 1, 2, 0x10001, 0x10002 }) {
				bigtime_t time = target * 1000;
				int64 frame = target;
				off_t position = 0;
				int32 length = 0;
				bool done = false;
				extractor.Seek(track, cookie, 2, flags, &time, &frame,
					&position, nullptr, &length, &done);
				extractor.Seek(track, cookie, 1, flags, &time, &frame,
					&position, nullptr, &length, &done);
			}
		}
		extractor.FreeCookie(track, cookie);
	}
	return 0;
}
