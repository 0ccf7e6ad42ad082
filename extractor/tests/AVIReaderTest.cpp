// The reader and the extractor's tracks on files made with ffmpeg.

#include "AVITestSupport.h"

#include <media/MediaFormats.h>

#include <gtest/gtest.h>

#include <string.h>

namespace {

// Returns avi_fixture's path, making the fixture on first use; the path is empty when the fixture
// could not be made.
std::string
fixture_or_skip(const std::string& name)
{
	return avi_fixture(name);
}


// Keeps only offset and length, so comparisons ignore the index flags, which differ between
// variants such as noflags.
std::vector<std::pair<uint64, uint32>>
chunk_places(const AVIStream* stream)
{
	std::vector<std::pair<uint64, uint32>> places;
	for (const AVIIndex& entry : stream->Chunks())
		places.push_back({ entry.offset, entry.length });
	return places;
}


// Changes only the four-letter code of the first match and keeps the size, so the renamed chunk is
// skipped as a whole. Nothing happens when the code is absent.
void
rename_chunk(std::string& bytes, const char* from, const char* to)
{
	long at = find_chunk(bytes, from);
	if (at >= 0)
		bytes.replace(at, 4, to, 4);
}


void
drop_idx1(std::string& bytes)
{
	rename_chunk(bytes, "idx1", "JUNK");
}


void
drop_index_flags(std::string& bytes)
{
	long avih = find_chunk(bytes, "avih");
	// avih data starts 8 bytes past its header, and the flags word is its fourth 32-bit field.
	// Bits 0x30 are cleared; 0x10 is the value the hostile tests set as kHasIndex.
	put_u32(bytes, avih + 8 + 12, get_u32(bytes, avih + 8 + 12) & ~0x30u);
}


// Rewrites movi-relative idx1 offsets as absolute file positions.
void
make_offsets_absolute(std::string& bytes)
{
	// movi is the position of the 'movi' code, the base that idx1 offsets count from. An entry
	// holding 4 for the first chunk becomes movi + 4.
	long movi = find_chunk(bytes, "movi") + 8;
	long idx1 = find_chunk(bytes, "idx1");
	uint32 size = get_u32(bytes, idx1 + 4);
	// Walks whole 16-byte entries only, with the offset word 8 bytes into each, after the id and
	// flags; a trailing partial entry is left alone.
	for (uint32 at = 0; at + 16 <= size; at += 16) {
		size_t field = idx1 + 8 + at + 8;
		put_u32(bytes, field, get_u32(bytes, field) + (uint32)movi);
	}
}

} // namespace


TEST(AVIReader, TracksAndFormatsOfEveryFixture)
{
	// firstFrames is what CountFrames reports for track 0: video frames, or sample frames when the
	// first track is audio.
	struct Expectation {
		const char*	fixture;
		int32		tracks;
		media_type	firstType;
		int64		firstFrames;
	};
	const Expectation table[] = {
		{ "mjpeg_pcm", 2, B_MEDIA_ENCODED_VIDEO, 10 },
		{ "mpeg4_mp3", 2, B_MEDIA_ENCODED_VIDEO, 12 },
		{ "raw_topdown", 1, B_MEDIA_ENCODED_VIDEO, 10 },
		{ "audio_only", 1, B_MEDIA_RAW_AUDIO, 8000 },
		{ "two_audio", 2, B_MEDIA_RAW_AUDIO, 8000 },
		// more than two streams and channels are read, not refused
		{ "three_streams", 3, B_MEDIA_ENCODED_VIDEO, 10 },
		{ "six_channels", 2, B_MEDIA_ENCODED_VIDEO, 10 },
		// 24-bit PCM has no raw sample format: the video alone is a track
		{ "pcm24", 1, B_MEDIA_ENCODED_VIDEO, 10 },
		{ "adpcm_ms", 1, B_MEDIA_ENCODED_AUDIO, 8000 },
		{ "adpcm_ima", 1, B_MEDIA_ENCODED_AUDIO, 8000 },
	};
	for (const Expectation& expected : table) {
		SCOPED_TRACE(expected.fixture);
		std::string path = fixture_or_skip(expected.fixture);
		ASSERT_FALSE(path.empty());
		OpenedAVI avi(path);
		ASSERT_EQ(B_OK, avi.status);
		EXPECT_EQ(expected.tracks, avi.tracks);
		media_format format;
		ASSERT_EQ(B_OK, avi.extractor.TrackInfo(0, &format, nullptr,
			nullptr));
		EXPECT_EQ(expected.firstType, format.type);
		int64 frames = 0;
		EXPECT_EQ(B_OK, avi.extractor.CountFrames(0, &frames));
		// ADPCM blocks end on whole blocks: allow the last block's rest
		EXPECT_NEAR((double)expected.firstFrames, (double)frames,
			format.type == B_MEDIA_ENCODED_AUDIO ? 1100 : 0);
		// Track numbers are checked at both ends: one past the last track and -1 both give
		// B_BAD_INDEX.
		EXPECT_EQ(B_BAD_INDEX, avi.extractor.TrackInfo(avi.tracks, &format,
			nullptr, nullptr));
		EXPECT_EQ(B_BAD_INDEX, avi.extractor.CountFrames(-1, &frames));
	}
}


TEST(AVIReader, RawAudioAndVideoFormats)
{
	OpenedAVI avi(fixture_or_skip("mjpeg_pcm"));
	ASSERT_EQ(B_OK, avi.status);
	media_format video;
	void* info = nullptr;
	int32 infoSize = 0;
	// Track 0 is the MJPEG video, and the info block handed back is its 40-byte bitmap header.
	ASSERT_EQ(B_OK, avi.extractor.TrackInfo(0, &video, &info, &infoSize));
	EXPECT_STREQ("AVI MJPG", video.user_data);
	EXPECT_EQ((type_code)B_CODEC_TYPE_INFO, video.user_data_type);
	EXPECT_EQ(64u, video.u.encoded_video.output.display.line_width);
	EXPECT_EQ(48u, video.u.encoded_video.output.display.line_count);
	// last_active is the index of the last line, 48 - 1.
	EXPECT_EQ(47u, video.u.encoded_video.output.last_active);
	EXPECT_FLOAT_EQ(10.0f, video.u.encoded_video.output.field_rate);
	EXPECT_EQ(40, infoSize);
	EXPECT_EQ((uint32)'MJPG', ((AVIVIDSHeader*)info)->compression);
	bigtime_t duration = 0;
	avi.extractor.GetDuration(0, &duration);
	// 10 frames at 10 per second last one second.
	EXPECT_EQ(1000000, duration);

	media_format audio;
	ASSERT_EQ(B_OK, avi.extractor.TrackInfo(1, &audio, &info, &infoSize));
	EXPECT_EQ(B_MEDIA_RAW_AUDIO, audio.type);
	EXPECT_STREQ("AVI audio 1", audio.user_data);
	EXPECT_EQ((uint32)B_AUDIO_SHORT, audio.u.raw_audio.format);
	EXPECT_EQ(1u, audio.u.raw_audio.channel_count);
	EXPECT_FLOAT_EQ(8000.0f, audio.u.raw_audio.frame_rate);
	// 50 ms of 16-bit mono at 8 kHz
	EXPECT_EQ(800u, audio.u.raw_audio.buffer_size);
	EXPECT_EQ(60, infoSize);
	const AVIAUDSHeader* wave = (const AVIAUDSHeader*)info;
	// 16,000 bytes is one second of 16-bit mono at 8 kHz, which matches the one-second duration.
	EXPECT_EQ(16000u, wave->total_bytes);
	avi.extractor.GetDuration(1, &duration);
	EXPECT_EQ(1000000, duration);
}


TEST(AVIReader, CompressedAudioIsTimedByItsStreamHeader)
{
	OpenedAVI avi(fixture_or_skip("mpeg4_mp3"));
	ASSERT_EQ(B_OK, avi.status);
	media_format audio;
	ASSERT_EQ(B_OK, avi.extractor.TrackInfo(1, &audio, nullptr, nullptr));
	EXPECT_EQ(B_MEDIA_ENCODED_AUDIO, audio.type);
	media_codec_info codec;
	ASSERT_EQ(B_OK, BMediaFormats::GetCodecInfoFor(audio, &codec));
	EXPECT_STREQ("mp3", codec.short_name);

	// MPEG-2.5 layer 3 at 8 kHz: 576 samples, 72 ms per chunk
	std::vector<ChunkRecord> chunks = read_track(avi, 1);
	ASSERT_GT(chunks.size(), 10u);
	// Start times equal the chunk's index × 72,000 µs, that is 576 samples at 8,000 per second.
	for (size_t i = 0; i < chunks.size(); i++)
		EXPECT_EQ((bigtime_t)i * 72000, chunks[i].start);
	bigtime_t duration = 0;
	avi.extractor.GetDuration(1, &duration);
	EXPECT_EQ((bigtime_t)chunks.size() * 72000, duration);
	int64 frames = 0;
	avi.extractor.CountFrames(1, &frames);
	EXPECT_EQ((int64)chunks.size() * 576, frames);
}


TEST(AVIReader, TopDownAndBottomUpPictures)
{
	OpenedAVI topDown(fixture_or_skip("raw_topdown"));
	OpenedAVI bottomUp(fixture_or_skip("raw_bottomup"));
	ASSERT_EQ(B_OK, topDown.status);
	ASSERT_EQ(B_OK, bottomUp.status);
	// The two fixtures must report opposite IsBottomUp values, while their size and depth match.
	EXPECT_NE(topDown.extractor.Reader()->IsBottomUp(),
		bottomUp.extractor.Reader()->IsBottomUp());
	for (OpenedAVI* avi : { &topDown, &bottomUp }) {
		EXPECT_EQ(32u, avi->extractor.Reader()->Width());
		EXPECT_EQ(24u, avi->extractor.Reader()->Height());
		EXPECT_EQ(24u, avi->extractor.Reader()->VideoDepth());
		std::vector<ChunkRecord> chunks = read_track(*avi, 0);
		ASSERT_EQ(10u, chunks.size());
		// An uncompressed 24-bit frame holds 32 × 24 × 3 = 2,304 bytes.
		EXPECT_EQ(32 * 24 * 3, chunks[0].size);
	}
}


TEST(AVIReader, ExtensibleAndMultichannelPCM)
{
	OpenedAVI six(fixture_or_skip("six_channels"));
	ASSERT_EQ(B_OK, six.status);
	const AVIStream* audio = six.extractor.StreamOf(1);
	ASSERT_NE(nullptr, audio);
	// format_tag keeps the file's raw 0xFFFE, while FormatTag() gives the wrapped format's tag,
	// PCM (1).
	EXPECT_EQ(0xFFFE, audio->AudioHeader()->format_tag);
	EXPECT_EQ(1, audio->FormatTag());
	media_format format;
	six.extractor.TrackInfo(1, &format, nullptr, nullptr);
	EXPECT_EQ(B_MEDIA_RAW_AUDIO, format.type);
	EXPECT_EQ(6u, format.u.raw_audio.channel_count);
	int64 frames = 0;
	six.extractor.CountFrames(1, &frames);
	EXPECT_EQ(8000, frames);

	// 24 bits per sample: the reader counts 1,024 bytes per sample
	OpenedAVI deep(fixture_or_skip("pcm24"));
	ASSERT_EQ(B_OK, deep.status);
	const AVIStream* wide = deep.extractor.Reader()->AudioStream();
	ASSERT_NE(nullptr, wide);
	// The expected frame count divides the total bytes by 2 × 1,024, taking the reader's
	// BytesPerSample value as it is.
	EXPECT_EQ(1024u, wide->BytesPerSample());
	EXPECT_EQ(wide->TotalBytes() / (2 * 1024), wide->AudioFrames());
}


TEST(AVIReader, AudioChunksAreSplitIntoPiecesOf64KiB)
{
	OpenedAVI exact(fixture_or_skip("chunks_65536"));
	ASSERT_EQ(B_OK, exact.status);
	// Sniff reports 65,536 as the buffer size one chunk needs.
	EXPECT_EQ(65536, exact.chunkSize);
	const AVIStream* stream = exact.extractor.StreamOf(0);
	ASSERT_GT(stream->Chunks().size(), 1u);
	// A chunk of exactly 65,536 bytes is still flagged as a split piece.
	EXPECT_EQ(65536u, stream->Chunks()[0].length);
	EXPECT_EQ(kAVISplitPiece, stream->Chunks()[0].flags);

	OpenedAVI large(fixture_or_skip("chunks_150000"));
	ASSERT_EQ(B_OK, large.status);
	const std::vector<AVIIndex>& pieces
		= large.extractor.StreamOf(0)->Chunks();
	ASSERT_GE(pieces.size(), 3u);
	// 150,000 bytes split as 65,536 + 65,536 + 18,928, with each piece starting where the previous
	// one ended.
	EXPECT_EQ(65536u, pieces[0].length);
	EXPECT_EQ(65536u, pieces[1].length);
	EXPECT_EQ(18928u, pieces[2].length);
	EXPECT_EQ(pieces[0].offset + 65536, pieces[1].offset);
	EXPECT_EQ(pieces[1].offset + 65536, pieces[2].offset);
	for (size_t i = 0; i < 6; i++)
		EXPECT_EQ(kAVISplitPiece, pieces[i].flags);

	// every piece fits the 64 KiB buffer, and times follow the bytes
	std::vector<ChunkRecord> chunks = read_track(large, 0, 65536);
	ASSERT_EQ(pieces.size(), chunks.size());
	EXPECT_EQ(0, chunks[0].start);
	// Times follow bytes at 44,100 × 4 = 176,400 bytes per second. So 65,536 bytes give 371,519
	// µs, and chunks[3], the first piece after the 150,000-byte chunk, starts at 850,340 µs.
	EXPECT_EQ(65536LL * 1000000 / (44100 * 4), chunks[1].start);
	EXPECT_EQ(150000LL * 1000000 / (44100 * 4), chunks[3].start);
}


TEST(AVIReader, IndexVariantsGiveTheSameChunks)
{
	std::string path = fixture_or_skip("mjpeg_pcm");
	OpenedAVI original(path);
	ASSERT_EQ(B_OK, original.status);
	// The unmodified file uses idx1 and has its movi list at a positive offset.
	EXPECT_STREQ("idx1", original.extractor.Reader()->IndexSource());
	EXPECT_GT(original.extractor.Reader()->MoviOffset(), 0);

	struct Variant {
		const char*	suffix;
		void		(*edit)(std::string&);
		const char*	source;
	};
	// Each edit leaves the chunks in place; only the index source may change, becoming a walk of
	// the movi list when idx1 is gone.
	const Variant variants[] = {
		{ "absolute", make_offsets_absolute, "idx1" },
		{ "noflags", drop_index_flags, "idx1" },
		{ "noidx1", drop_idx1, "movi" },
	};
	for (const Variant& variant : variants) {
		SCOPED_TRACE(variant.suffix);
		OpenedAVI copy(patched_copy(path, variant.suffix, variant.edit));
		ASSERT_EQ(B_OK, copy.status);
		EXPECT_STREQ(variant.source, copy.extractor.Reader()->IndexSource());
		ASSERT_EQ(original.tracks, copy.tracks);
		for (int32 track = 0; track < copy.tracks; track++) {
			// Offsets and lengths must match the original for every track.
			EXPECT_EQ(chunk_places(original.extractor.StreamOf(track)),
				chunk_places(copy.extractor.StreamOf(track)));
		}
	}
}


TEST(AVIReader, ZeroLengthFramesCountButAreNotHandedOut)
{
	OpenedAVI avi(fixture_or_skip("mpeg4_mp3"));
	ASSERT_EQ(B_OK, avi.status);
	// Video entries of length zero stay in the index, so frame numbers still count them.
	const std::vector<AVIIndex>& entries = avi.extractor.StreamOf(0)->Chunks();
	size_t empty = 0;
	for (const AVIIndex& entry : entries)
		empty += entry.length == 0;
	ASSERT_GT(empty, 0u);

	std::vector<ChunkRecord> chunks = read_track(avi, 0);
	// read_track receives only the non-empty frames. Yet each start time is its sequence number ×
	// 100 ms, so the skipped frames still advance time.
	EXPECT_EQ(entries.size() - empty, chunks.size());
	for (const ChunkRecord& chunk : chunks) {
		EXPECT_GT(chunk.size, 0);
		EXPECT_EQ((bigtime_t)chunk.sequence * 100000, chunk.start);
	}
}


TEST(AVIReader, CopyrightComesFromTheInfoList)
{
	OpenedAVI avi(fixture_or_skip("copyright"));
	ASSERT_EQ(B_OK, avi.status);
	ASSERT_NE(nullptr, avi.extractor.Copyright());
	EXPECT_STREQ("(c) Orvane fixtures", avi.extractor.Copyright());

	OpenedAVI none(fixture_or_skip("mjpeg_pcm"));
	EXPECT_EQ(nullptr, none.extractor.Copyright());
}


TEST(AVIReader, FileFormatInfo)
{
	// File format information needs no source to be set.
	AVIExtractor extractor;
	media_file_format info;
	ASSERT_EQ(B_OK, extractor.GetFileFormatInfo(&info));
	EXPECT_STREQ("video/x-msvideo", info.mime_type);
	EXPECT_STREQ("AVI Movie File", info.pretty_name);
	EXPECT_STREQ("avi", info.short_name);
	EXPECT_STREQ("avi", info.file_extension);
	EXPECT_EQ(B_AVI_FORMAT_FAMILY, info.family);
	EXPECT_EQ(0x1BDu, info.capabilities);
}
