// The extractor's chunk protocol and seeking.

#include "AVITestSupport.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

// Allocates a reading cookie for one track on construction and frees it on destruction, so it is
// released even when an ASSERT returns early; the status of AllocateCookie is not checked, so
// fCookie stays null if it fails.
struct Cookie {
	Cookie(AVIExtractor& extractor, int32 track)
		:
		fExtractor(extractor),
		fTrack(track)
	{
		extractor.AllocateCookie(track, &fCookie);
	}

	~Cookie()
	{
		fExtractor.FreeCookie(fTrack, fCookie);
	}

	AVIExtractor&	fExtractor;
	int32			fTrack;
	void*			fCookie = nullptr;
};

} // namespace


TEST(AVIExtractor, SplitNextHandsOutChunksFromTheHostBuffer)
{
	OpenedAVI avi(avi_fixture("mjpeg_pcm"));
	ASSERT_EQ(B_OK, avi.status);
	Cookie cookie(avi.extractor, 0);
	const AVIIndex& first = avi.extractor.StreamOf(0)->Chunks()[0];
	const AVIIndex& second = avi.extractor.StreamOf(0)->Chunks()[1];

	// An empty buffer: the extractor asks for the chunk's range and the
	// cookie stays, so the next call hands out the same chunk.
	off_t position = 0;
	int32 size = 0;
	char* chunk = nullptr;
	int32 chunkSize = 0;
	media_header header;
	memset(&header, 0, sizeof(header));
	ASSERT_EQ(B_OK, avi.extractor.SplitNext(0, cookie.fCookie, &position,
		nullptr, &size, &chunk, &chunkSize, &header));
	EXPECT_EQ(nullptr, chunk);
	EXPECT_EQ((off_t)first.offset, position);
	EXPECT_EQ((int32)first.length, size);

	// The buffer is a copy of exactly the requested range of the file, so the first chunk must
	// come back at buffer.data() itself.
	std::string bytes = read_file_bytes(avi_fixture("mjpeg_pcm"));
	std::vector<char> buffer(bytes.begin() + position,
		bytes.begin() + position + size);
	off_t bufferPosition = position;
	ASSERT_EQ(B_OK, avi.extractor.SplitNext(0, cookie.fCookie, &position,
		buffer.data(), &size, &chunk, &chunkSize, &header));
	EXPECT_EQ(buffer.data(), chunk);
	EXPECT_EQ((int32)first.length, chunkSize);
	EXPECT_EQ(0, header.start_time);
	EXPECT_EQ(B_MEDIA_ENCODED_VIDEO, header.type);
	EXPECT_EQ((uint32)B_MEDIA_KEY_FRAME, header.u.encoded_video.field_flags);
	// the position of the following chunk comes back for reading ahead
	EXPECT_EQ((off_t)second.offset, position);
	EXPECT_EQ((off_t)second.offset, header.file_pos);

	// The second chunk is not in the buffer (which held only the first).
	position = bufferPosition;
	size = (int32)buffer.size();
	ASSERT_EQ(B_OK, avi.extractor.SplitNext(0, cookie.fCookie, &position,
		buffer.data(), &size, &chunk, &chunkSize, &header));
	EXPECT_EQ(nullptr, chunk);
	EXPECT_EQ((off_t)second.offset, position);

	// mjpeg_pcm has a video and an audio track, so index 2 is past the last track.
	EXPECT_EQ(B_BAD_INDEX, avi.extractor.SplitNext(2, cookie.fCookie,
		&position, buffer.data(), &size, &chunk, &chunkSize, &header));
}


TEST(AVIExtractor, TrackEndsWithLastBufferAndTheEndTime)
{
	OpenedAVI avi(avi_fixture("mpeg4_mp3"));
	ASSERT_EQ(B_OK, avi.status);
	int64 frames = 0;
	avi.extractor.CountFrames(0, &frames);
	Cookie cookie(avi.extractor, 0);
	// Each refill reads a full chunkSize block at the position the extractor asked for, the way a
	// host buffer is filled; the 1000 limit stops the loop if the status never changes.
	std::vector<char> buffer(avi.chunkSize);
	off_t bufferPosition = 0;
	int32 bufferLength = 0;
	status_t status = B_OK;
	media_header header;
	int handedOut = 0;
	while (status == B_OK && handedOut < 1000) {
		off_t position = bufferPosition;
		int32 length = bufferLength;
		char* chunk = nullptr;
		int32 chunkSize = 0;
		memset(&header, 0, sizeof(header));
		status = avi.extractor.SplitNext(0, cookie.fCookie, &position,
			buffer.data(), &length, &chunk, &chunkSize, &header);
		if (status == B_OK && chunk == nullptr) {
			bufferLength = (int32)avi.source.ReadAt(position, buffer.data(),
				buffer.size());
			bufferPosition = position;
		} else if (status == B_OK) {
			if (handedOut == 0) {
				EXPECT_EQ(0, header.start_time);
			}
			handedOut++;
		}
	}
	EXPECT_EQ(B_LAST_BUFFER_ERROR, status);
	// The failing last call still sets start_time, to the end of the track; the fixture's video
	// runs at 10 frames per second, so each frame lasts 100000 µs.
	EXPECT_EQ(frames * 100000, header.start_time);
}


TEST(AVIExtractor, VideoSeeksEqualTheLinearWalkOnEveryFixture)
{
	for (const std::string& name : avi_fixture_names()) {
		OpenedAVI avi(avi_fixture(name));
		if (avi.status != B_OK)
			continue;
		for (int32 track = 0; track < avi.tracks; track++) {
			if (!avi.extractor.StreamOf(track)->IsVideo())
				continue;
			SCOPED_TRACE(name);
			Cookie cookie(avi.extractor, track);
			int64 frames = 0;
			avi.extractor.CountFrames(track, &frames);
			bigtime_t duration = 0;
			avi.extractor.GetDuration(track, &duration);
			for (int32 flags : { B_MEDIA_SEEK_CLOSEST_BACKWARD,
					B_MEDIA_SEEK_CLOSEST_FORWARD }) {
				for (int64 target = -2; target <= frames + 2; target++) {
					for (bool byTime : { false, true }) {
						// Time targets sit 7 µs past the target frame's nominal start, so they
						// fall inside a frame rather than on a boundary; with a duration of
						// 1000000 over 10 frames, target 3 asks for 300007.
						bigtime_t wantTime = byTime
							? target * duration / (frames > 0 ? frames : 1) + 7
							: 0;
						int64 wantFrame = target;
						// The outputs start equal to the request because linear_video_seek
						// overwrites wantTime and wantFrame with its own answer.
						bigtime_t gotTime = wantTime;
						int64 gotFrame = wantFrame;
						status_t expected = linear_video_seek(avi.extractor,
							track, byTime, flags, &wantTime, &wantFrame);
						off_t position = 0;
						int32 size = 0;
						bool done = false;
						status_t status = avi.extractor.Seek(track,
							cookie.fCookie, byTime ? B_SEEK_BY_TIME
								: B_SEEK_BY_FRAME,
							flags | B_MEDIA_SEEK_PEEK, &gotTime, &gotFrame,
							&position, nullptr, &size, &done);
						ASSERT_EQ(expected, status) << target;
						// On a failed seek only the status has to match the linear walk.
						if (status != B_OK)
							continue;
						EXPECT_EQ(wantFrame, gotFrame) << target;
						EXPECT_EQ(wantTime, gotTime) << target;
						// The frame found indexes the chunk list directly, so position and size
						// must be that chunk's.
						const AVIIndex& entry = avi.extractor.StreamOf(track)
							->Chunks()[gotFrame];
						EXPECT_EQ((off_t)entry.offset, position);
						EXPECT_EQ((int32)entry.length, size);
						EXPECT_TRUE(done);
					}
				}
			}
		}
	}
}


TEST(AVIExtractor, SeekEdgesAndPeeking)
{
	OpenedAVI avi(avi_fixture("mpeg4_mp3"));
	ASSERT_EQ(B_OK, avi.status);
	Cookie cookie(avi.extractor, 0);
	const std::vector<uint32>& keys = avi.extractor.StreamOf(0)->KeyFrames();
	ASSERT_GE(keys.size(), 2u);
	off_t position = 0;
	int32 size = 0;
	bool done = false;

	// backward before the first key frame lands on frame 0
	bigtime_t time = -5;
	int64 frame = 0;
	EXPECT_EQ(B_OK, avi.extractor.Seek(0, cookie.fCookie, B_SEEK_BY_TIME,
		B_MEDIA_SEEK_CLOSEST_BACKWARD, &time, &frame, &position, nullptr,
		&size, &done));
	EXPECT_EQ(0, frame);
	EXPECT_EQ(0, time);

	// forward beyond the last key frame fails
	time = avi.extractor.FrameTime(0, keys.back()) + 1;
	EXPECT_EQ(B_ERROR, avi.extractor.Seek(0, cookie.fCookie, B_SEEK_BY_TIME,
		B_MEDIA_SEEK_CLOSEST_FORWARD, &time, &frame, &position, nullptr,
		&size, &done));

	// a peek reports the key frame but reading continues where it was
	frame = keys[1] + 1;
	ASSERT_EQ(B_OK, avi.extractor.Seek(0, cookie.fCookie, B_SEEK_BY_FRAME,
		B_MEDIA_SEEK_CLOSEST_BACKWARD | B_MEDIA_SEEK_PEEK, &time, &frame,
		&position, nullptr, &size, &done));
	EXPECT_EQ((int64)keys[1], frame);
	std::vector<char> buffer(avi.chunkSize);
	char* chunk = nullptr;
	int32 chunkSize = 0;
	media_header header;
	// A zero position and length describe an empty buffer, so SplitNext answers with the position
	// it wants next; after a peek that is still chunk 0.
	off_t at = 0;
	int32 length = 0;
	avi.extractor.SplitNext(0, cookie.fCookie, &at, buffer.data(), &length,
		&chunk, &chunkSize, &header);
	EXPECT_EQ((off_t)avi.extractor.StreamOf(0)->Chunks()[0].offset, at);

	// a real seek moves the next chunk
	frame = keys[1] + 1;
	ASSERT_EQ(B_OK, avi.extractor.Seek(0, cookie.fCookie, B_SEEK_BY_FRAME,
		B_MEDIA_SEEK_CLOSEST_BACKWARD, &time, &frame, &position, nullptr,
		&size, &done));
	at = 0;
	length = 0;
	avi.extractor.SplitNext(0, cookie.fCookie, &at, buffer.data(), &length,
		&chunk, &chunkSize, &header);
	EXPECT_EQ(position, at);

	// avi.tracks is one past the last track index.
	EXPECT_EQ(B_BAD_INDEX, avi.extractor.Seek(avi.tracks, cookie.fCookie,
		B_SEEK_BY_FRAME, 0, &time, &frame, &position, nullptr, &size,
		&done));
}


TEST(AVIExtractor, AudioSeeksLandOnTheChunkThatPlays)
{
	for (const char* name : { "mjpeg_pcm", "mpeg4_mp3", "adpcm_ms",
			"chunks_150000" }) {
		SCOPED_TRACE(name);
		OpenedAVI avi(avi_fixture(name));
		ASSERT_EQ(B_OK, avi.status);
		// The audio track is the last track in each of these fixtures; read_track supplies each
		// chunk's start time and file position.
		int32 track = avi.tracks - 1;
		const AVIStream* stream = avi.extractor.StreamOf(track);
		ASSERT_TRUE(stream->IsAudio());
		Cookie cookie(avi.extractor, track);
		bigtime_t duration = 0;
		avi.extractor.GetDuration(track, &duration);
		std::vector<ChunkRecord> chunks = read_track(avi, track);
		ASSERT_FALSE(chunks.empty());

		for (size_t i = 0; i < chunks.size(); i++) {
			// the start of a chunk, and a moment inside it
			for (bigtime_t offset : { (bigtime_t)0, (bigtime_t)1 }) {
				bigtime_t time = chunks[i].start + offset;
				// A 1 µs offset that reaches the next chunk's start would belong to that chunk, so
				// it is skipped.
				if (i + 1 < chunks.size() && time >= chunks[i + 1].start)
					continue;
				int64 frame = 0;
				off_t position = 0;
				int32 size = 0;
				bool done = false;
				ASSERT_EQ(B_OK, avi.extractor.Seek(track, cookie.fCookie,
					B_SEEK_BY_TIME, 0, &time, &frame, &position, nullptr,
					&size, &done));
				// pieces of one split chunk share nothing but their parent
				EXPECT_EQ(chunks[i].start, time);
				EXPECT_EQ(chunks[i].position, position);
			}
		}
		// A seek to exactly the duration lies past the last sample and must fail.
		bigtime_t time = duration;
		int64 frame = 0;
		off_t position = 0;
		int32 size = 0;
		bool done = false;
		EXPECT_EQ(B_DEV_SEEK_ERROR, avi.extractor.Seek(track, cookie.fCookie,
			B_SEEK_BY_TIME, 0, &time, &frame, &position, nullptr, &size,
			&done));

		// reading on after a seek continues with the chunk found, timed
		// from the start of the track
		time = chunks[chunks.size() / 2].start;
		ASSERT_EQ(B_OK, avi.extractor.Seek(track, cookie.fCookie,
			B_SEEK_BY_TIME, 0, &time, &frame, &position, nullptr, &size,
			&done));
		std::vector<char> buffer(avi.chunkSize);
		// The buffer holds exactly the chunk Seek found, so SplitNext can hand it out at once,
		// timed from the track's start.
		avi.source.ReadAt(position, buffer.data(), size);
		char* chunk = nullptr;
		int32 chunkSize = 0;
		media_header header;
		int32 held = size;
		ASSERT_EQ(B_OK, avi.extractor.SplitNext(track, cookie.fCookie,
			&position, buffer.data(), &held, &chunk, &chunkSize, &header));
		EXPECT_EQ(time, header.start_time);
	}
}
