// The media kit's audio side: decoding MP3, Ogg Vorbis and PCM files, and
// writing WAV files, against real files and ffmpeg's decoding of them.

#include "AudioFixtures.h"

#include "media/MediaFile.h"
#include "media/MediaTrack.h"
#include "storage/Entry.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <math.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// One fixture together with what the decoded track must report, and how close its samples must be
// to ffmpeg's.
struct ReaderCase {
	AudioFixtureKind	kind;
	const char*			name;
	const char*			codec;			// short name of the stored codec
	float				rate;
	uint32				channels;
	// The compressed cases allow up to 2e-3 (MP3) and 1e-4 (Vorbis) of full scale; PCM must match
	// within 1e-6.
	double				tolerance;		// against ffmpeg, full scale 1
};

const ReaderCase kReaderCases[] = {
	{ kCdWave, "tone.wav", "pcm", 44100, 2, 1e-6 },
	{ kMono8kWave, "low.wav", "pcm", 8000, 1, 1e-6 },
	{ kCbrMp3, "cbr.mp3", "mp3", 44100, 2, 2e-3 },
	{ kVbrMp3, "vbr.mp3", "mp3", 44100, 2, 2e-3 },
	{ kNoXingMp3, "noxing.mp3", "mp3", 44100, 2, 2e-3 },
	{ kMono22kMp3, "mono.mp3", "mp3", 22050, 1, 2e-3 },
	{ kStereoOgg, "tone.ogg", "vorbis", 44100, 2, 1e-4 },
	{ kMono48kOgg, "mono48.ogg", "vorbis", 48000, 1, 1e-4 },
};


// Asks for float output, then reads until ReadFrames fails or returns no frames. That final status
// goes to endStatus, so a loop that ended with B_OK and zero frames is visible to the caller. The
// buffer holds buffer_size bytes' worth of floats.
std::vector<float>
read_all_float(BMediaTrack* track, status_t* endStatus)
{
	media_format format;
	format.type = B_MEDIA_RAW_AUDIO;
	format.u.raw_audio.format = B_AUDIO_FLOAT;
	EXPECT_EQ(B_OK, track->DecodedFormat(&format));
	uint32 channels = format.u.raw_audio.channel_count;
	std::vector<float> samples;
	std::vector<float> buffer(format.u.raw_audio.buffer_size / sizeof(float));
	while (true) {
		int64 frames = 0;
		status_t status = track->ReadFrames(buffer.data(), &frames);
		if (status != B_OK || frames == 0) {
			*endStatus = status;
			break;
		}
		// Only the frames actually returned are kept: frames times channels samples.
		samples.insert(samples.end(), buffer.begin(),
			buffer.begin() + frames * channels);
	}
	return samples;
}


std::vector<std::string>
folder_names(const std::string& folder)
{
	std::vector<std::string> names;
	DIR* dir = opendir(folder.c_str());
	if (dir == nullptr)
		return names;
	// Skips "." and "..", so an empty folder yields an empty list.
	while (dirent* entry = readdir(dir)) {
		if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
			names.push_back(entry->d_name);
	}
	closedir(dir);
	return names;
}


// Walks the registered file formats with a cookie and stops at the first one in the WAV family.
bool
find_wav_format(media_file_format* format)
{
	int32 cookie = 0;
	while (get_next_file_format(&cookie, format) == B_OK) {
		if (format->family == B_WAV_FORMAT_FAMILY)
			return true;
	}
	return false;
}

} // namespace


TEST(AudioMedia, DecodesLikeFfmpeg)
{
	TempFolder folder;
	for (const ReaderCase& test : kReaderCases) {
		SCOPED_TRACE(test.name);
		std::string path = make_audio_fixture(folder.Path(), test.name,
			test.kind);
		ASSERT_FALSE(path.empty());
		entry_ref ref;
		ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		BMediaFile file(&ref);
		ASSERT_EQ(B_OK, file.InitCheck());
		ASSERT_EQ(1, file.CountTracks());
		BMediaTrack* track = file.TrackAt(0);
		ASSERT_NE(nullptr, track);

		media_codec_info codec;
		ASSERT_EQ(B_OK, track->GetCodecInfo(&codec));
		EXPECT_STREQ(test.codec, codec.short_name);
		media_format encoded;
		ASSERT_EQ(B_OK, track->EncodedFormat(&encoded));
		EXPECT_TRUE(encoded.IsAudio());

		// Starts as B_OK so that a read loop that never ran leaves a value the end-status check
		// rejects.
		status_t endStatus = B_OK;
		std::vector<float> ours = read_all_float(track, &endStatus);
		EXPECT_EQ(B_LAST_BUFFER_ERROR, endStatus);
		std::vector<float> reference = ffmpeg_decode_float(path);
		ASSERT_FALSE(reference.empty());

		// Frames per channel. The count must match ffmpeg's, the track's own CountFrames, and the
		// duration in microseconds within 1 µs. For example, 88200 frames at 44100 Hz is 2,000,000
		// µs.
		int64 frames = ours.size() / test.channels;
		EXPECT_EQ((int64)(reference.size() / test.channels), frames);
		EXPECT_EQ(frames, track->CountFrames());
		EXPECT_NEAR(frames * 1e6 / test.rate, (double)track->Duration(), 1);
		// Only the common length is compared, so a length mismatch shows up in the frame count
		// check, not here.
		EXPECT_LE(max_sample_difference(ours.data(), reference.data(),
			std::min(ours.size(), reference.size())), test.tolerance);

		media_format decoded;
		ASSERT_EQ(B_OK, track->DecodedFormat(&decoded));
		EXPECT_EQ(B_MEDIA_RAW_AUDIO, decoded.type);
		EXPECT_EQ(test.rate, decoded.u.raw_audio.frame_rate);
		EXPECT_EQ(test.channels, decoded.u.raw_audio.channel_count);
		EXPECT_EQ((uint32)B_AUDIO_SHORT, decoded.u.raw_audio.format);
	}
}


TEST(AudioMedia, FileFormatsNameTheirFamily)
{
	TempFolder folder;
	struct {
		AudioFixtureKind kind;
		const char* name;
		media_format_family family;
		const char* mimeType;
	} cases[] = {
		{ kCdWave, "a.wav", B_WAV_FORMAT_FAMILY, "audio/x-wav" },
		{ kCbrMp3, "b.mp3", B_MPEG_FORMAT_FAMILY, "audio/x-mpeg" },
		// The content decides, not the name
		{ kStereoOgg, "c.wav", B_MISC_FORMAT_FAMILY, "audio/x-vorbis" },
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		std::string path = make_audio_fixture(folder.Path(), test.name,
			test.kind);
		entry_ref ref;
		ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		BMediaFile file(&ref);
		ASSERT_EQ(B_OK, file.InitCheck());
		media_file_format info;
		ASSERT_EQ(B_OK, file.GetFileFormatInfo(&info));
		EXPECT_EQ(test.family, info.family);
		EXPECT_STREQ(test.mimeType, info.mime_type);
	}
}


TEST(AudioMedia, RefusesWhatIsNotAudio)
{
	TempFolder folder;
	std::string text = folder / "notes.mp3";
	std::string noise;
	for (int i = 0; i < 20000; i++)
		noise += (char)("LAME\xff\xfb\x90 some text "[i % 18]);
	ASSERT_TRUE(write_test_file(text, noise));
	std::string empty = folder / "empty.ogg";
	ASSERT_TRUE(write_test_file(empty, ""));
	// Neither the text nor the empty file may produce a file object or any track.
	for (const std::string& path : { text, empty }) {
		entry_ref ref;
		ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		BMediaFile file(&ref);
		EXPECT_NE(B_OK, file.InitCheck()) << path;
		EXPECT_EQ(0, file.CountTracks());
	}
}


TEST(AudioMedia, SeeksToAFrame)
{
	TempFolder folder;
	struct {
		AudioFixtureKind kind;
		const char* name;
	} cases[] = { { kCdWave, "s.wav" }, { kStereoOgg, "s.ogg" },
		{ kCbrMp3, "s.mp3" } };
	for (const auto& test : cases) {
		AudioFixtureKind kind = test.kind;
		std::string path = make_audio_fixture(folder.Path(), test.name, kind);
		std::vector<float> reference = ffmpeg_decode_float(path);
		entry_ref ref;
		ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		BMediaFile file(&ref);
		ASSERT_EQ(B_OK, file.InitCheck());
		BMediaTrack* track = file.TrackAt(0);
		ASSERT_NE(nullptr, track);
		// One second at 44100 Hz, which every case here uses, is frame 44100.
		bigtime_t time = 1000000;
		ASSERT_EQ(B_OK, track->SeekToTime(&time));
		EXPECT_EQ(1000000, time);
		EXPECT_EQ(44100, track->CurrentFrame());
		status_t end;
		std::vector<float> rest = read_all_float(track, &end);
		// The stereo samples after the seek point must be exactly ffmpeg's full decoding minus its
		// first 44100 * 2 samples.
		ASSERT_EQ(reference.size() - 44100 * 2, rest.size()) << kind;
		EXPECT_LE(max_sample_difference(rest.data(),
			reference.data() + 44100 * 2, rest.size()), 2e-3) << kind;
	}
}


TEST(AudioMedia, WritesWaveFiles)
{
	media_file_format wav;
	ASSERT_TRUE(find_wav_format(&wav));
	EXPECT_STREQ("wav", wav.file_extension);
	EXPECT_NE(0u, wav.capabilities & B_WRITABLE);

	media_format raw;
	raw.type = B_MEDIA_RAW_AUDIO;
	raw.u.raw_audio.frame_rate = 44100;
	raw.u.raw_audio.channel_count = 2;
	raw.u.raw_audio.format = B_AUDIO_SHORT;
	raw.u.raw_audio.byte_order = B_MEDIA_LITTLE_ENDIAN;
	int32 cookie = 0;
	media_format output;
	media_codec_info codec;
	// The WAV format must offer exactly one encoder for 16-bit stereo, the raw audio one; a second
	// call must run out with B_BAD_INDEX.
	ASSERT_EQ(B_OK, get_next_encoder(&cookie, &wav, &raw, &output, &codec));
	EXPECT_EQ(0, strncmp(codec.pretty_name, "Raw Audio", 9));
	EXPECT_EQ(B_BAD_INDEX,
		get_next_encoder(&cookie, &wav, &raw, &output, &codec));

	TempFolder folder;
	std::string path = folder / "out put.wav";
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
	// 3000 stereo frames, written in three blocks of 1000 frames. Each block starts 2000 samples
	// further on.
	std::vector<int16> samples(3 * 1000 * 2);
	for (size_t i = 0; i < samples.size(); i++)
		samples[i] = (int16)((i * 7919) % 65536 - 32768);
	{
		BMediaFile file(&ref, &wav);
		ASSERT_EQ(B_OK, file.InitCheck());
		BMediaTrack* track = file.CreateTrack(&raw, &codec);
		ASSERT_NE(nullptr, track);
		ASSERT_EQ(B_OK, file.CommitHeader());
		for (int block = 0; block < 3; block++) {
			ASSERT_EQ(B_OK,
				track->WriteFrames(samples.data() + block * 2000, 1000));
		}
		// Not there under its name before it is complete
		EXPECT_NE(0, access(path.c_str(), F_OK));
		ASSERT_EQ(B_OK, file.CloseFile());
	}
	// After closing, the folder holds the finished file under its own name, including the space,
	// and no leftover temporary file.
	EXPECT_EQ(std::vector<std::string>{ "out put.wav" },
		folder_names(folder.Path()));

	BMediaFile file(&ref);
	ASSERT_EQ(B_OK, file.InitCheck());
	BMediaTrack* track = file.TrackAt(0);
	ASSERT_NE(nullptr, track);
	EXPECT_EQ(3000, track->CountFrames());
	std::vector<int16> back(samples.size() + 100);
	int64 frames = 3100;
	ASSERT_EQ(B_OK, track->ReadFrames(back.data(), &frames));
	ASSERT_EQ(3000, frames);
	back.resize(samples.size());
	EXPECT_EQ(samples, back);
}


TEST(AudioMedia, AbandonedOrFailedWritesLeaveNoFile)
{
	media_file_format wav;
	ASSERT_TRUE(find_wav_format(&wav));
	media_format raw;
	raw.type = B_MEDIA_RAW_AUDIO;
	raw.u.raw_audio.frame_rate = 44100;
	raw.u.raw_audio.channel_count = 2;
	raw.u.raw_audio.format = B_AUDIO_SHORT;
	TempFolder folder;
	// One second of stereo 16-bit audio: 44100 * 2 * 2 = 176400 bytes per block.
	std::vector<int16> block(44100 * 2, 1000);

	std::string abandoned = folder / "abandoned.wav";
	entry_ref ref;
	ASSERT_EQ(B_OK, get_ref_for_path(abandoned.c_str(), &ref));
	{
		BMediaFile file(&ref, &wav);
		BMediaTrack* track = file.CreateTrack(&raw);
		ASSERT_NE(nullptr, track);
		// Frames before the header are refused
		EXPECT_NE(B_OK, track->WriteFrames(block.data(), 10));
		ASSERT_EQ(B_OK, file.CommitHeader());
		ASSERT_EQ(B_OK, track->WriteFrames(block.data(), 44100));
	}
	// Leaving the scope without CloseFile must remove everything written.
	EXPECT_TRUE(folder_names(folder.Path()).empty());

	// A file size limit stands in for a full disk
	std::string full = folder / "full.wav";
	ASSERT_EQ(B_OK, get_ref_for_path(full.c_str(), &ref));
	struct rlimit saved;
	ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
	// Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
	// process.
	signal(SIGXFSZ, SIG_IGN);
	struct rlimit limit = saved;
	// The 100000-byte limit is below a single 176400-byte block, so the very first WriteFrames
	// must fail.
	limit.rlim_cur = 100000;
	ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
	status_t written = B_OK;
	status_t closed = B_OK;
	{
		BMediaFile file(&ref, &wav);
		BMediaTrack* track = file.CreateTrack(&raw);
		ASSERT_NE(nullptr, track);
		ASSERT_EQ(B_OK, file.CommitHeader());
		for (int i = 0; i < 4 && written == B_OK; i++)
			written = track->WriteFrames(block.data(), 44100);
		closed = file.CloseFile();
	}
	// Restored before the checks, so a failed expectation cannot leave the limit in place for
	// later tests.
	setrlimit(RLIMIT_FSIZE, &saved);
	EXPECT_NE(B_OK, written);
	EXPECT_NE(B_OK, closed);
	EXPECT_TRUE(folder_names(folder.Path()).empty());

	// Formats the file cannot hold and files it cannot write are refused
	media_format video;
	video.type = B_MEDIA_RAW_VIDEO;
	BMediaFile file(&ref, &wav);
	// The WAV format holds only audio, so a video track must be refused.
	EXPECT_EQ(nullptr, file.CreateTrack(&video));
	media_file_format unknown = wav;
	strcpy(unknown.short_name, "avi");
	BMediaFile other(&ref, &unknown);
	EXPECT_NE(B_OK, other.InitCheck());
}


TEST(AudioMedia, DamagedFilesEndCleanly)
{
	TempFolder folder;
	struct {
		AudioFixtureKind kind;
		const char* name;
	} cases[] = { { kCdWave, "t.wav" }, { kVbrMp3, "t.mp3" },
		{ kStereoOgg, "t.ogg" } };
	for (const auto& test : cases) {
		std::string path = make_audio_fixture(folder.Path(), test.name,
			test.kind);
		std::string whole = read_test_file(path);
		ASSERT_FALSE(whole.empty());
		// Cut short, and with a stretch of its middle overwritten
		std::string damaged[3] = { whole.substr(0, whole.size() / 2),
			whole.substr(0, 100), whole };
		for (size_t i = whole.size() / 3; i < whole.size() / 3 + 4000; i++)
			damaged[2][i] = (char)(i * 131);
		for (const std::string& content : damaged) {
			std::string copy = folder / (std::string("damaged-") + test.name);
			ASSERT_TRUE(write_test_file(copy, content));
			entry_ref ref;
			ASSERT_EQ(B_OK, get_ref_for_path(copy.c_str(), &ref));
			BMediaFile file(&ref);
			// A damaged file may be refused outright; only one that opens must then read to a
			// non-OK end.
			if (file.InitCheck() != B_OK)
				continue;
			BMediaTrack* track = file.TrackAt(0);
			ASSERT_NE(nullptr, track);
			status_t end = B_OK;
			std::vector<float> samples = read_all_float(track, &end);
			EXPECT_NE(B_OK, end) << test.name;
			// The fixtures are 2 s long, so no damaged stereo file may yield more than 3 s of
			// frames.
			EXPECT_LE(samples.size() / 2, (size_t)44100 * 3) << test.name;
		}
	}
}
