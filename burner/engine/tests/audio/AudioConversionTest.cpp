// Converting MP3 and Ogg files to CD audio WAV files, against real files
// and ffmpeg's decoding of them.

#include "AudioFixtures.h"
#include "ReplyCollector.h"

#include "engine/audio/AudioCodes.h"
#include "engine/audio/AudioFiles.h"
#include "engine/audio/MediaConverter.h"

#include <storage/Entry.h>
#include <storage/Path.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <sndfile.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {

// One WAV file as libsndfile reads it; ok is true only when every frame was read into samples.
struct CdWave {
	bool				ok = false;
	SF_INFO				info;
	std::vector<int16>	samples;
};


CdWave
read_wave(const std::string& path)
{
	CdWave wave;
	// libsndfile needs the format field zeroed before a file is opened for reading; on failure the
	// wave is returned with ok false.
	memset(&wave.info, 0, sizeof(wave.info));
	SNDFILE* file = sf_open(path.c_str(), SFM_READ, &wave.info);
	if (file == nullptr)
		return wave;
	// Samples are interleaved, so the buffer needs frames times channels slots.
	wave.samples.resize(wave.info.frames * wave.info.channels);
	wave.ok = sf_readf_short(file, wave.samples.data(), wave.info.frames)
		== wave.info.frames;
	sf_close(file);
	return wave;
}


//! Converts the files as the image looper does; the answers, in order.
std::vector<BMessage>
convert(const std::vector<std::string>& paths, const std::string& folder)
{
	// Each path goes into one kConvertFilesMessage as a refs entry, with the collector's messenger
	// for the answers; the collector is synced before its messages are returned.
	MediaConverter converter;
	ReplyCollector replies;
	BMessage request(kConvertFilesMessage);
	for (const std::string& path : paths) {
		entry_ref ref;
		// EXPECT rather than ASSERT, so an unresolvable path is reported and the request is still
		// sent.
		EXPECT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		request.AddRef("refs", &ref);
	}
	request.AddMessenger("messenger", replies.Messenger());
	converter.SetDataForConversion(&request, 0);
	converter.StartConvert(&request, folder.c_str());
	replies.Sync();
	return replies.Messages();
}


// Returns an empty string when the field is absent or yields no path.
std::string
path_of(const BMessage& message, const char* field = "refs")
{
	entry_ref ref;
	if (message.FindRef(field, &ref) != B_OK)
		return "";
	BEntry entry(&ref);
	BPath path;
	entry.GetPath(&path);
	return path.Path() != nullptr ? path.Path() : "";
}


// Names in `folder` without a leading dot, which also drops . and .., sorted so lists compare in a
// fixed order; a folder that cannot be opened gives an empty list.
std::vector<std::string>
folder_names(const std::string& folder)
{
	std::vector<std::string> names;
	DIR* dir = opendir(folder.c_str());
	while (dir != nullptr) {
		dirent* entry = readdir(dir);
		if (entry == nullptr)
			break;
		if (entry->d_name[0] != '.')
			names.push_back(entry->d_name);
	}
	if (dir != nullptr)
		closedir(dir);
	std::sort(names.begin(), names.end());
	return names;
}

} // namespace


TEST(AudioConversion, MakesCdAudioLikeFfmpeg)
{
	struct {
		AudioFixtureKind kind;
		const char* name;
		int frameSlack;		// resampled files may differ at the very end
	} cases[] = {
		{ kCbrMp3, "cbr.mp3", 0 },
		{ kVbrMp3, "vbr.mp3", 0 },
		{ kNoXingMp3, "no xing.mp3", 0 },
		{ kMono22kMp3, "mono22.mp3", 2 },
		{ kStereoOgg, "tone.ogg", 0 },
		{ kMono48kOgg, "mono48.ogg", 2 },
	};
	TempFolder sources;
	TempFolder output;
	// Every case converts one fixture into the same output folder.
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		std::string path = make_audio_fixture(sources.Path(), test.name,
			test.kind);
		ASSERT_FALSE(path.empty());
		std::vector<BMessage> replies = convert({ path }, output.Path());
		ASSERT_EQ(1u, replies.size());
		ASSERT_EQ(kConvertedFileMessage, replies[0].what)
			<< replies[0].GetString("failreason", "");
		std::string wavPath = path_of(replies[0]);
		// The answer names the WAV file in refs and the original in source.
		EXPECT_EQ(path, path_of(replies[0], "source"));

		CdWave wave = read_wave(wavPath);
		ASSERT_TRUE(wave.ok);
		EXPECT_EQ(44100, wave.info.samplerate);
		EXPECT_EQ(2, wave.info.channels);
		EXPECT_EQ(SF_FORMAT_WAV | SF_FORMAT_PCM_16, wave.info.format);

		bool mono = strstr(test.name, "mono") != nullptr;
		std::vector<int16> reference = ffmpeg_decode_cd(path, mono);
		ASSERT_FALSE(reference.empty());
		// The reference is stereo 16-bit, so its frame count is half its sample count.
		int64 referenceFrames = reference.size() / 2;
		EXPECT_NEAR((double)referenceFrames, (double)wave.info.frames,
			test.frameSlack);
		// Only the overlapping samples are compared. Each int16 difference is taken as int, so it
		// cannot overflow, and the worst one must stay within 80.
		size_t common = std::min(reference.size(), wave.samples.size());
		int worst = 0;
		size_t worstAt = 0;
		for (size_t i = 0; i < common; i++) {
			if (abs(reference[i] - wave.samples[i]) > worst) {
				worst = abs(reference[i] - wave.samples[i]);
				worstAt = i;
			}
		}
		EXPECT_LE(worst, 80) << "at sample " << worstAt << " of " << common;
		// A mono source must come out with both channels equal.
		if (mono) {
			for (size_t i = 0; i + 1 < wave.samples.size(); i += 2)
				ASSERT_EQ(wave.samples[i], wave.samples[i + 1]);
		}
	}
}


TEST(AudioConversion, NamesOutputFiles)
{
	MediaConverter converter;
	ASSERT_STREQ("wav", converter.FileFormat()->file_extension);
	EXPECT_EQ(0, strncmp(converter.AudioCodec()->pretty_name, "Raw Audio", 9));
	struct {
		const char* name;
		const char* path;
	} cases[] = {
		{ "song.mp3", "/t/song.wav" },
		{ "song.flac", "/t/song.flac.wav" },
		{ "song", "/t/song.wav" },
		{ "a.b.ogg", "/t/a.b.wav" },
		{ ".mp3", "/t/.wav" },
	};
	// Only the listed endings are swapped for wav: song.flac keeps its ending and gains .wav,
	// while a.b.ogg loses only .ogg.
	for (const auto& test : cases) {
		EXPECT_STREQ(test.path,
			converter.CreateOutputPath(test.name, "wav", "/t").String());
	}

	// Two sources with one leaf name get two files
	TempFolder one;
	TempFolder two;
	TempFolder output;
	std::string first = make_audio_fixture(one.Path(), "song.mp3", kCbrMp3);
	std::string second = make_audio_fixture(two.Path(), "song.mp3", kCbrMp3);
	std::string third = make_audio_fixture(two.Path(), "song.ogg",
		kStereoOgg);
	std::vector<BMessage> replies = convert({ first, second, third },
		output.Path());
	ASSERT_EQ(3u, replies.size());
	for (const BMessage& reply : replies)
		EXPECT_EQ(kConvertedFileMessage, reply.what);
	// Three sources with the base name song share one folder: one gets song.wav, the others get -2
	// and -3 suffixes, and the first request is the one given song.wav.
	EXPECT_EQ((std::vector<std::string>{ "song-2.wav", "song-3.wav",
		"song.wav" }), folder_names(output.Path()));
	EXPECT_EQ(output / "song.wav", path_of(replies[0]));
}


TEST(AudioConversion, FailuresAreAnsweredAndEndThePending)
{
	TempFolder sources;
	TempFolder output;
	std::string text = sources / "notes.mp3";
	// Five thousand bytes of x under an .mp3 name, which cannot be decoded.
	ASSERT_TRUE(write_test_file(text, std::string(5000, 'x')));
	std::string good = make_audio_fixture(sources.Path(), "good.ogg",
		kStereoOgg);

	// The failed file does not stop the next one: each gets one answer, in request order.
	std::vector<BMessage> replies = convert({ text, good }, output.Path());
	ASSERT_EQ(2u, replies.size());
	EXPECT_EQ(kConvertFailedMessage, replies[0].what);
	EXPECT_EQ(text, path_of(replies[0]));
	EXPECT_STRNE("", replies[0].GetString("failreason", ""));
	EXPECT_EQ(kConvertedFileMessage, replies[1].what);

	// An output folder that cannot be written: answered, nothing left
	std::string missing = output / "gone";
	// The target folder does not exist; the listing below shows that nothing, not even the folder,
	// was created in output.
	replies = convert({ good }, missing);
	ASSERT_EQ(1u, replies.size());
	EXPECT_EQ(kConvertFailedMessage, replies[0].what);
	EXPECT_EQ(std::vector<std::string>{ "good.wav" },
		folder_names(output.Path()));

	// The pane's count goes back to zero on failures too
	ReplyCollector window;
	ReplyCollector pane;
	AudioConversions conversions(window.Messenger(), pane.Messenger());
	BEntry textEntry(text.c_str());
	// Both calls return -1 here, yet each sends a request to the window and raises the pending
	// count.
	EXPECT_EQ(-1, conversions.Mp3ToWave(&textEntry));
	BEntry goodEntry(good.c_str());
	EXPECT_EQ(-1, conversions.OggToWave(&goodEntry));
	EXPECT_EQ(2, conversions.Pending());
	ASSERT_TRUE(window.WaitForCount(2));
	MediaConverter converter;
	// The test plays the window: each request is handed to a converter, whose answers reach the
	// pane.
	for (BMessage request : window.Messages()) {
		EXPECT_EQ(kConvertFilesMessage, request.what);
		converter.SetDataForConversion(&request, 0);
		converter.StartConvert(&request, output.Path().c_str());
	}
	ASSERT_TRUE(pane.WaitForCount(2));
	for (const BMessage& answer : pane.Messages())
		EXPECT_TRUE(conversions.ConversionEnded(&answer));
	EXPECT_EQ(0, conversions.Pending());
}


TEST(AudioFiles, FormatsDurations)
{
	// Durations read as hours:minutes:seconds:hundredths. For example, 185500000 microseconds is
	// 185.5 s, giving 00:03:05:50; 9999 microseconds falls short of a hundredth and shows as zero,
	// and hours grow past two digits.
	struct {
		int64 microseconds;
		const char* text;
	} cases[] = {
		{ 185500000, "00:03:05:50" },
		{ 7200000000LL, "02:00:00:00" },
		{ 0, "00:00:00:00" },
		{ 9999, "00:00:00:00" },
		{ 360000000000LL + 61990000, "100:01:01:99" },
	};
	for (const auto& test : cases)
		EXPECT_STREQ(test.text, FormatFileDuration(test.microseconds).String());
}


TEST(AudioFiles, RecognisesDroppedFiles)
{
	TempFolder folder;
	std::string wave = make_audio_fixture(folder.Path(), "tone.wav", kCdWave);
	// A WAV file is known by its content, whatever its name
	std::string disguised = folder / "tone.mp3";
	ASSERT_TRUE(write_test_file(disguised, read_test_file(wave)));
	std::string mp3 = make_audio_fixture(folder.Path(), "song.mp3", kCbrMp3);
	std::string ogg = make_audio_fixture(folder.Path(), "song.ogg",
		kStereoOgg);
	BEntry waveEntry(wave.c_str());
	BEntry disguisedEntry(disguised.c_str());
	BEntry mp3Entry(mp3.c_str());
	BEntry oggEntry(ogg.c_str());
	BEntry folderEntry(folder.Path().c_str());

	EXPECT_TRUE(IsWave(&waveEntry));
	EXPECT_TRUE(IsWave(&disguisedEntry));
	EXPECT_FALSE(IsWave(&mp3Entry));
	EXPECT_FALSE(IsWave(&folderEntry));
	EXPECT_TRUE(IsMp3(&mp3Entry));
	EXPECT_FALSE(IsMp3(&oggEntry));
	EXPECT_TRUE(IsOgg(&oggEntry));
	EXPECT_FALSE(IsOgg(&mp3Entry));

	EXPECT_EQ(2000000, FileDuration(&waveEntry));
	// The Ogg duration only has to fall within a millisecond of two seconds.
	EXPECT_NEAR(2000000.0, (double)FileDuration(&oggEntry), 1000);
	// A folder is not audio, so its duration is 0.
	EXPECT_EQ(0, FileDuration(&folderEntry));
}
