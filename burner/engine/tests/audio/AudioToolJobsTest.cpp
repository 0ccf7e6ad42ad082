// The normalise and MP3 gain jobs, with the real normalize-audio and
// mp3gain on files with hostile names.

#include "AudioFixtures.h"
#include "ReplyCollector.h"

#include "engine/audio/AudioCodes.h"
#include "engine/audio/AudioToolJobs.h"

#include <orvane/Locale.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names that break a command line that is not quoted
const char* const kHostileNames[] = {
	"my song.wav",
	"rock & roll.wav",
	"$HOME cost.wav",
	"it's \"quoted\".wav",
	"star *.wav",
	"-dash.wav",
};


// Writes a one-second 440 Hz stereo 16-bit tone at 44100 Hz, turned down to 5% volume so the
// normaliser has gain to add. -nostdin keeps ffmpeg from reading standard input. Returns `path`,
// or an empty string on failure.
std::string
quiet_tone(const std::string& path)
{
	if (!run_program({ "ffmpeg", "-hide_banner", "-loglevel", "error",
			"-nostdin", "-y", "-f", "lavfi", "-i",
			"sine=frequency=440:sample_rate=44100:duration=1", "-af",
			"volume=0.05", "-ac", "2", "-c:a", "pcm_s16le", path })) {
		return "";
	}
	return path;
}


//! An MP3 file of a quiet tone at `path`, made by lame.
bool
make_mp3(const std::string& path, const std::string& scratch)
{
	// The WAV goes to scratch/tone.wav, which is overwritten on each call.
	std::string wav = quiet_tone(scratch + "/tone.wav");
	return !wav.empty()
		&& run_program({ "lame", "--quiet", "-b", "128", wav, path });
}


/*! Texts in German from a dictionary of the test's own while it lives;
	English again afterwards. */
class GermanTexts {
public:
	// fBase is built from fFolder in the initialiser list, which works because fFolder is declared
	// first and so is constructed first.
	explicit GermanTexts(const std::string& entries)
		:
		fBase(fFolder / "Kilnrite")
	{
		write_test_file(fBase + ".de", entries);
		// The language is set before the load, which is given the base path without the .de
		// ending.
		be_locale->SetLanguage("de");
		fLoaded = be_locale->LoadLanguageFile(fBase.c_str());
	}

	~GermanTexts()
	{
		// English loads nothing and drops what the German load brought.
		be_locale->SetLanguage("");
		be_locale->LoadLanguageFile(fBase.c_str());
		be_locale->SetLanguage(nullptr);
	}

	status_t Loaded() const { return fLoaded; }

private:
	TempFolder	fFolder;
	std::string	fBase;
	// Status of the German load, checked by the test before it relies on the texts.
	status_t	fLoaded;
};


// Flushes and rewinds the shared log so everything written so far is read back from its start,
// 4096 bytes at a time.
std::string
log_text(FILE* log)
{
	fflush(log);
	rewind(log);
	std::string text;
	char buffer[4096];
	size_t got;
	while ((got = fread(buffer, 1, sizeof(buffer), log)) > 0)
		text.append(buffer, got);
	return text;
}

} // namespace


TEST(NormalizeJob, NormalisesFilesWithHostileNames)
{
	TempFolder folder;
	std::vector<BString> files;
	std::vector<std::string> before;
	for (const char* name : kHostileNames) {
		std::string path = quiet_tone(folder / name);
		ASSERT_FALSE(path.empty()) << name;
		files.push_back(path.c_str());
		before.push_back(read_test_file(path));
	}
	// A file the shell would have matched through "star *.wav"
	ASSERT_FALSE(quiet_tone(folder / "star bait.wav").empty());
	std::string bait = read_test_file(folder / "star bait.wav");

	ToolTable tools;
	FILE* log = tmpfile();
	NormalizeJob job(tools, log);
	ReplyCollector replies;
	// 0 means success, and exactly one done message is expected.
	EXPECT_EQ(0, job.Run(files, replies.Messenger()));
	ASSERT_TRUE(replies.Sync());
	EXPECT_EQ(std::vector<uint32>{ kNormalizeDoneMessage }, replies.Codes());
	for (size_t i = 0; i < files.size(); i++) {
		// Every file's bytes must have changed, hostile names included.
		EXPECT_NE(before[i], read_test_file(files[i].String()))
			<< files[i].String();
	}
	// The bait is untouched, so star *.wav reached the tool as one literal name.
	EXPECT_EQ(bait, read_test_file(folder / "star bait.wav"));
	EXPECT_NE(std::string::npos, log_text(log).find("normalize"));
	fclose(log);
}


TEST(NormalizeJob, FailuresReachTheWindow)
{
	TempFolder folder;
	std::string mp3 = make_audio_fixture(folder.Path(), "song.mp3", kCbrMp3);
	std::string fake = folder / "fake.wav";
	ASSERT_TRUE(write_test_file(fake, read_test_file(mp3)));
	std::string good = quiet_tone(folder / "good.wav");

	// One bad file fails the whole run even beside a good one; a missing file fails with the
	// system's error text.
	struct {
		std::vector<BString> files;
		const char* reason;		// part of the "failreason"
	} cases[] = {
		{ { good.c_str(), fake.c_str() }, "This is not a PCM WAV file!" },
		{ { (folder / "gone.wav").c_str() }, "No such file or directory" },
	};
	ToolTable tools;
	FILE* log = tmpfile();
	for (const auto& test : cases) {
		// A fresh job per case, all writing to one log.
		NormalizeJob job(tools, log);
		ReplyCollector replies;
		EXPECT_EQ(-1, job.Run(test.files, replies.Messenger()));
		ASSERT_TRUE(replies.WaitForCount(1));
		BMessage reply = replies.Messages()[0];
		EXPECT_EQ(kNormalizeFailedMessage, reply.what);
		EXPECT_NE(nullptr, strstr(reply.GetString("failreason", ""),
			test.reason)) << reply.GetString("failreason", "");
	}

	// Without the tool the job fails and says so
	TempFolder emptyPath;
	// A search path holding only an empty folder finds no programs, and the failure text names the
	// tool as normalize.
	ToolTable none(emptyPath.Path().c_str());
	NormalizeJob job(none, log);
	ReplyCollector replies;
	EXPECT_EQ(-1, job.Run({ good.c_str() }, replies.Messenger()));
	ASSERT_TRUE(replies.WaitForCount(1));
	EXPECT_EQ(kNormalizeFailedMessage, replies.Messages()[0].what);
	EXPECT_STREQ(ToolTable::MissingToolText("normalize").String(),
		replies.Messages()[0].GetString("failreason", ""));
	fclose(log);
}


TEST(Mp3GainJob, BuildsItsArguments)
{
	Mp3GainJob::Options all;
	all.trackGain = all.albumGain = all.noClip = true;
	// With all options on, -c -r -a -k come before the files; with default options and no files
	// just two words remain, so one flag is present whatever the options.
	std::vector<BString> argv = Mp3GainJob::Arguments("mp3gain", all,
		{ "/s/a b.mp3" });
	std::vector<std::string> words;
	for (const BString& word : argv)
		words.push_back(word.String());
	EXPECT_EQ((std::vector<std::string>{ "mp3gain", "-c", "-r", "-a", "-k",
		"/s/a b.mp3" }), words);
	argv = Mp3GainJob::Arguments("mp3gain", Mp3GainJob::Options(), {});
	EXPECT_EQ(2u, argv.size());
}


TEST(Mp3GainJob, AppliesGainToFolderTree)
{
	TempFolder staging;
	TempFolder user;
	// disc 2 is a subfolder of the staging folder, with a space in its name.
	std::string sub = staging / "disc 2";
	ASSERT_EQ(0, mkdir(sub.c_str(), 0755));
	std::vector<std::string> mp3s;
	const char* names[] = { "a & b.mp3", "$x 'y'.mp3", "star *.mp3" };
	for (const char* name : names) {
		// tone.wav is rewritten for each name, then lame encodes it into the user folder.
		std::string wav = quiet_tone(user / "tone.wav");
		std::string mp3 = user / name;
		ASSERT_TRUE(run_program({ "lame", "--quiet", "-b", "128", wav, mp3 }));
		mp3s.push_back(mp3);
	}
	// The staging folder holds links to the user's files
	ASSERT_EQ(0, symlink(mp3s[0].c_str(), (staging / names[0]).c_str()));
	ASSERT_EQ(0, symlink(mp3s[1].c_str(), (sub + "/" + names[1]).c_str()));
	ASSERT_EQ(0, symlink(mp3s[2].c_str(), (sub + "/" + names[2]).c_str()));
	make_audio_fixture(staging.Path(), "other.ogg", kStereoOgg);
	std::vector<std::string> before;
	for (const std::string& mp3 : mp3s)
		before.push_back(read_test_file(mp3));

	ToolTable tools;
	FILE* log = tmpfile();
	Mp3GainJob job(tools, log);
	ReplyCollector replies;
	Mp3GainJob::Options options;
	options.trackGain = true;
	// Track gain only; the job walks the staging folder and its subfolder.
	EXPECT_EQ(0, job.Run(staging.Path().c_str(), options,
		replies.Messenger()));
	ASSERT_TRUE(replies.WaitForCount(1));
	EXPECT_EQ(kMp3GainDoneMessage, replies.Messages()[0].what);
	EXPECT_FALSE(replies.Messages()[0].HasString("failreason"));
	for (size_t i = 0; i < mp3s.size(); i++)
		EXPECT_NE(before[i], read_test_file(mp3s[i])) << mp3s[i];

	// The subfolder first, then the top folder; each on the user's files
	std::string text = log_text(log);
	// Log lines starting with >> are the commands run; the star file, in disc 2, appears before
	// the second command, and a & b, at the top, appears after it.
	size_t first = text.find(">> ");
	size_t second = text.find(">> ", first + 1);
	ASSERT_NE(std::string::npos, second);
	EXPECT_LT(text.find("star"), second);
	EXPECT_GT(text.find(" & b"), second);
	// No command names a staging path, so the links were resolved to the user's files first.
	EXPECT_EQ(std::string::npos, text.find(staging.Path()));
	// The links stay links
	struct stat st;
	// lstat does not follow the link, so this checks that the link itself was not replaced by a
	// file.
	ASSERT_EQ(0, lstat((sub + "/" + names[2]).c_str(), &st));
	EXPECT_TRUE(S_ISLNK(st.st_mode));
	fclose(log);
}


TEST(Mp3GainJob, MissingToolFailsTheJob)
{
	TempFolder staging;
	make_audio_fixture(staging.Path(), "a.mp3", kCbrMp3);
	TempFolder emptyPath;
	ToolTable none(emptyPath.Path().c_str());
	FILE* log = tmpfile();
	Mp3GainJob job(none, log);
	ReplyCollector replies;
	EXPECT_EQ(-1, job.Run(staging.Path().c_str(), Mp3GainJob::Options(),
		replies.Messenger()));
	ASSERT_TRUE(replies.WaitForCount(1));
	// A missing mp3gain still answers with kMp3GainDoneMessage, but with a failreason and a -1
	// result, unlike the normalise job's failed message.
	EXPECT_EQ(kMp3GainDoneMessage, replies.Messages()[0].what);
	EXPECT_STREQ(ToolTable::MissingToolText("mp3gain").String(),
		replies.Messages()[0].GetString("failreason", ""));
	fclose(log);
}


TEST(Mp3GainJob, PicksFilesByTypeNotByName)
{
	TempFolder staging;
	TempFolder user;
	// An MP3 file without the ending, and a picture that only ends in it.
	std::string song = user / "track";
	ASSERT_TRUE(make_mp3(song, user.Path()));
	std::string before = read_test_file(song);
	ASSERT_EQ(0, symlink(song.c_str(), (staging / "track").c_str()));
	std::string cover = staging / "cover.mp3";
	ASSERT_TRUE(write_test_file(cover, "not an mp3, a picture"));
	BNode node(cover.c_str());
	BNodeInfo info(&node);
	// The stored MIME type image/jpeg is what marks cover.mp3 as a picture despite its name.
	ASSERT_EQ(B_OK, info.SetType("image/jpeg"));

	ToolTable tools;
	FILE* log = tmpfile();
	Mp3GainJob job(tools, log);
	ReplyCollector replies;
	EXPECT_EQ(0, job.Run(staging.Path().c_str(), Mp3GainJob::Options(),
		replies.Messenger()));
	ASSERT_TRUE(replies.WaitForCount(1));
	// The run succeeds: the link without an ending is treated as MP3 and changed, while the
	// picture is neither changed nor named in the log.
	EXPECT_FALSE(replies.Messages()[0].HasString("failreason"))
		<< replies.Messages()[0].GetString("failreason", "");
	EXPECT_NE(before, read_test_file(song));
	EXPECT_EQ("not an mp3, a picture", read_test_file(cover));
	EXPECT_EQ(std::string::npos, log_text(log).find("cover"));
	fclose(log);
}


TEST(AudioToolJobs, FailureReasonsAreInTheUsersLanguage)
{
	// Each dictionary line maps an English text to its German one; %1 and %2 are placeholders
	// filled in by the job.
	GermanTexts german(
		"\"This is not a PCM WAV file!\" = \"Keine PCM-WAV-Datei!\"\n"
		"\"mp3gain failed in %1 (status %2).\" = "
			"\"mp3gain scheiterte in %1 (Status %2).\"\n");
	ASSERT_EQ(B_OK, german.Loaded());

	TempFolder folder;
	std::string mp3 = make_audio_fixture(folder.Path(), "song.mp3", kCbrMp3);
	std::string fake = folder / "fake.wav";
	ASSERT_TRUE(write_test_file(fake, read_test_file(mp3)));
	ToolTable tools;
	FILE* log = tmpfile();
	NormalizeJob normalize(tools, log);
	ReplyCollector normalizeReplies;
	EXPECT_EQ(-1, normalize.Run({ fake.c_str() },
		normalizeReplies.Messenger()));
	ASSERT_TRUE(normalizeReplies.WaitForCount(1));
	EXPECT_STREQ("Keine PCM-WAV-Datei!",
		normalizeReplies.Messages()[0].GetString("failreason", ""));

	// A file typed as MP3 that mp3gain cannot read makes it fail.
	TempFolder staging;
	// A file with an .mp3 name but text content: the job picks it up, and mp3gain then fails on
	// it.
	ASSERT_TRUE(write_test_file(staging / "broken.mp3", "no frames here"));
	Mp3GainJob gain(tools, log);
	ReplyCollector gainReplies;
	EXPECT_EQ(-1, gain.Run(staging.Path().c_str(), Mp3GainJob::Options(),
		gainReplies.Messenger()));
	ASSERT_TRUE(gainReplies.WaitForCount(1));
	// %1 became the staging folder and %2 became mp3gain's exit status 1, in the German wording.
	EXPECT_EQ("mp3gain scheiterte in " + staging.Path() + " (Status 1).",
		std::string(gainReplies.Messages()[0].GetString("failreason", "")));
	fclose(log);
}
