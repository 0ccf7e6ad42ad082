// BMediaFile and BMediaTrack reading AVI files through the add-on.

#include "AVITestSupport.h"

#include "testing/TempFolder.h"

#include <media/MediaFile.h>
#include <media/MediaTrack.h>
#include <storage/Entry.h>
#include <storage/File.h>

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

// The status of get_ref_for_path is not checked, so a bad path only surfaces later through
// BMediaFile::InitCheck, which the missing-file case relies on.
entry_ref
ref_for(const std::string& path)
{
	entry_ref ref;
	get_ref_for_path(path.c_str(), &ref);
	return ref;
}

} // namespace


TEST(MediaFile, FindsTheAddOnBesideThePlatformLibrary)
{
	std::vector<std::string> folders
		= BPrivate::ExtractorRoster::MediaAddOnFolders();
	// At least one add-on folder must be listed, and some add-on file name must contain
	// "tessaly.so".
	ASSERT_FALSE(folders.empty());
	bool found = false;
	for (const std::string& file : BPrivate::ExtractorRoster::MediaAddOnFiles())
		found |= file.find("tessaly.so") != std::string::npos;
	EXPECT_TRUE(found);

	entry_ref ref = ref_for(avi_fixture("mjpeg_pcm"));
	BMediaFile file(&ref);
	ASSERT_EQ(B_OK, file.InitCheck());
	EXPECT_EQ(2, file.CountTracks());
	media_file_format info;
	ASSERT_EQ(B_OK, file.GetFileFormatInfo(&info));
	EXPECT_STREQ("video/x-msvideo", info.mime_type);
	// Valid indexes run from 0 to CountTracks() - 1. The file only reads, so CreateTrack gives no
	// track and CommitHeader is not supported.
	EXPECT_EQ(nullptr, file.TrackAt(2));
	EXPECT_EQ(nullptr, file.TrackAt(-1));
	EXPECT_EQ(nullptr, file.CreateTrack(nullptr));
	EXPECT_EQ(B_NOT_SUPPORTED, file.CommitHeader());
}


TEST(MediaFile, AddOnPathDecidesWhatIsLoaded)
{
	TempFolder empty;
	// The old value is copied into saved because setenv may overwrite the string getenv returned.
	const char* previous = getenv("ORVANE_ADDON_PATH");
	std::string saved = previous != nullptr ? previous : "";

	// With only an empty folder on the path, no add-on loads, so the file has no handler and no
	// tracks.
	setenv("ORVANE_ADDON_PATH", empty.Path().c_str(), 1);
	entry_ref ref = ref_for(avi_fixture("mjpeg_pcm"));
	BMediaFile nothing(&ref);
	EXPECT_EQ(B_MEDIA_NO_HANDLER, nothing.InitCheck());
	EXPECT_EQ(0, nothing.CountTracks());

	// The path is a colon-separated list. Putting the add-on root after the empty folder is enough
	// for the AVI add-on to be found again.
	setenv("ORVANE_ADDON_PATH",
		(empty.Path() + ":" + TESSALY_ADDON_ROOT).c_str(), 1);
	BMediaFile found(&ref);
	EXPECT_EQ(B_OK, found.InitCheck());

	// Only EXPECT checks come before this, so the variable is restored even when one of them
	// fails.
	if (previous != nullptr)
		setenv("ORVANE_ADDON_PATH", saved.c_str(), 1);
	else
		unsetenv("ORVANE_ADDON_PATH");
}


TEST(MediaFile, RefusesWhatIsNotAMediaFile)
{
	TempFolder folder;
	std::string text = folder / "notes.avi";
	// Bytes that begin with "RIFF" but are not a real AVI get no handler. A missing file fails in
	// some other way, and a null BDataIO gives B_BAD_VALUE.
	write_file_bytes(text, "RIFF but not really\n");
	entry_ref ref = ref_for(text);
	BMediaFile file(&ref);
	EXPECT_EQ(B_MEDIA_NO_HANDLER, file.InitCheck());

	entry_ref missing = ref_for(folder / "missing.avi");
	BMediaFile none(&missing);
	EXPECT_NE(B_OK, none.InitCheck());

	BMediaFile unpositionable((BDataIO*)nullptr);
	EXPECT_EQ(B_BAD_VALUE, unpositionable.InitCheck());
}


TEST(MediaFile, TracksReadChunksThroughTheHostBuffer)
{
	// Frames larger than the first buffer make the track grow it.
	std::string path = avi_fixture("chunks_150000");
	OpenedAVI direct(path);
	ASSERT_EQ(B_OK, direct.status);
	// The reference list comes from the extractor opened directly, using its own chunk size as the
	// buffer (read_track's default of 0).
	std::vector<ChunkRecord> expected = read_track(direct, 0);

	BFile source(path.c_str(), B_READ_ONLY);
	BMediaFile file(&source);
	ASSERT_EQ(B_OK, file.InitCheck());
	BMediaTrack* track = file.TrackAt(0);
	ASSERT_NE(nullptr, track);
	ASSERT_EQ(B_OK, track->InitCheck());
	// The whole file is held in memory so each chunk's bytes can be compared with the file at
	// header.file_pos.
	std::string bytes = read_file_bytes(path);
	size_t count = 0;
	char* chunk = nullptr;
	int32 size = 0;
	media_header header;
	status_t status;
	// Chunks must match the direct read in order, by position, start time and size. The loop must
	// end on B_LAST_BUFFER_ERROR after exactly as many chunks.
	while ((status = track->ReadChunk(&chunk, &size, &header)) == B_OK) {
		ASSERT_LT(count, expected.size());
		EXPECT_EQ(expected[count].position, header.file_pos);
		EXPECT_EQ(expected[count].start, header.start_time);
		ASSERT_EQ(expected[count].size, size);
		EXPECT_EQ(0, memcmp(bytes.data() + header.file_pos, chunk, size));
		count++;
	}
	EXPECT_EQ(B_LAST_BUFFER_ERROR, status);
	EXPECT_EQ(expected.size(), count);

	media_format format;
	// Track 0 of this fixture is audio, and its decoded format must be raw audio.
	ASSERT_EQ(B_OK, track->DecodedFormat(&format));
	EXPECT_EQ(B_MEDIA_RAW_AUDIO, format.type);
	EXPECT_EQ(file.ReleaseTrack(track), B_OK);
	// A track that has already been released is rejected with B_BAD_VALUE.
	EXPECT_EQ(B_BAD_VALUE, file.ReleaseTrack(track));
}


TEST(MediaFile, SeeksAndReadsFramesOfRawAudio)
{
	entry_ref ref = ref_for(avi_fixture("mjpeg_pcm"));
	BMediaFile file(&ref);
	ASSERT_EQ(B_OK, file.InitCheck());
	BMediaTrack* video = file.TrackAt(0);
	BMediaTrack* audio = file.TrackAt(1);
	ASSERT_NE(nullptr, video);
	ASSERT_NE(nullptr, audio);
	// Ten frames over 1,000,000 us make one frame every 100,000 us.
	EXPECT_EQ(10, video->CountFrames());
	EXPECT_EQ(1000000, video->Duration());
	media_codec_info codec;
	ASSERT_EQ(B_OK, video->GetCodecInfo(&codec));
	EXPECT_STREQ("mjpeg", codec.short_name);
	media_format format;
	EXPECT_EQ(B_MEDIA_BAD_FORMAT, video->DecodedFormat(&format));

	// every MJPEG frame is a key frame: a seek lands on the frame itself
	int64 frame = 7;
	ASSERT_EQ(B_OK, video->SeekToFrame(&frame));
	EXPECT_EQ(7, frame);
	// With a key frame every 100,000 us, the first one at or after 250,000 us is at 300,000 us.
	bigtime_t time = 250000;
	ASSERT_EQ(B_OK, video->FindKeyFrameForTime(&time,
		B_MEDIA_SEEK_CLOSEST_FORWARD));
	EXPECT_EQ(300000, time);
	char* chunk = nullptr;
	int32 size = 0;
	media_header header;
	// FindKeyFrameForTime does not move the track. The next chunk is still frame 7 (700,000 us),
	// and reading it makes the current frame 8.
	ASSERT_EQ(B_OK, video->ReadChunk(&chunk, &size, &header));
	EXPECT_EQ(700000, header.start_time);
	EXPECT_EQ(8, video->CurrentFrame());

	// 16-bit mono at 8 kHz: 8000 frames in all, read in pieces
	int64 total = 0;
	// The buffer holds 8000 16-bit samples, twice the 4000 frames asked for each time. A read may
	// return fewer frames, and any status other than B_OK ends the loop.
	std::vector<char> buffer(8000 * 2);
	while (true) {
		int64 frames = 4000;
		if (audio->ReadFrames(buffer.data(), &frames) != B_OK)
			break;
		ASSERT_LE(frames, 4000);
		total += frames;
	}
	EXPECT_EQ(8000, total);

	time = 500000;
	ASSERT_EQ(B_OK, audio->SeekToTime(&time));
	// the chunk that plays at 0.5 s: ffmpeg cuts PCM into 1,024 samples
	EXPECT_LE(time, 500000);
	// One 1,024-sample chunk at 8 kHz lasts 128,000 us, so the chunk that holds 0.5 s starts less
	// than that before it.
	EXPECT_GT(time, 500000 - 128000);
	int64 frames = 8000;
	ASSERT_EQ(B_OK, audio->ReadFrames(buffer.data(), &frames));
	// The rest of the track is read in one call. If the seek lands on 384,000 us, then 3,072
	// frames lie before it and 4,928 remain.
	EXPECT_EQ(8000 - time * 8000 / 1000000, frames);
}
