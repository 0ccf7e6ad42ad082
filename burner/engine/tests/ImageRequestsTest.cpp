// The image looper's other requests: disc reads handed to the read
// interpreters, and the audio preparation jobs with the real tools.

#include "engine/audio/AudioCodes.h"
#include "engine/commands/BurnCommands.h"
#include "engine/copy/DiscReadCodes.h"
#include "FakeTools.h"
#include "ImageLooperTestSupport.h"
#include "JobLooperTestSupport.h"

#include <storage/Entry.h>
#include <storage/Path.h>
#include <support/ShellQuote.h>
#include <toolkit/PipeMgr.h>

#include <initializer_list>

namespace {

//! Runs a program with its arguments (no shell); true when it exits with 0.
bool
RunProgram(std::initializer_list<const char*> arguments)
{
	// Each argument is added on its own, so a path with spaces or quotes stays a single argument.
	PipeMgr program;
	for (const char* argument : arguments)
		program << argument;
	return program.Pipe() == 0;
}


//! One second of a quiet CD-format tone at `path`, made by sox.
bool
MakeQuietTone(const std::string& path)
{
	// With -n as the input, sox synthesises a 440 Hz sine for one second at 44.1 kHz, in stereo,
	// with 16 bits, which is CD audio. The low volume leaves the samples something to change.
	return RunProgram({ "sox", "-n", "-r", "44100", "-c", "2", "-b", "16",
		path.c_str(), "synth", "1", "sine", "440", "vol", "0.05" });
}


BMessage
ReadRequest(uint32 what, const std::string& command,
	const BMessenger* replyTo)
{
	// The messenger is added only when one is given. Without it the looper answers the window, as
	// the first test below relies on.
	BMessage request(what);
	request.AddString("command", command.c_str());
	if (replyTo != nullptr)
		request.AddMessenger("messenger", *replyTo);
	return request;
}

} // namespace


TEST(ImageRequests, DvdReadCopiesAPlainFileStandingInForTheDrive)
{
	TempFolder folder;
	// A plain 3 MB file plays the drive, and dd copies it in 1 MB blocks.
	std::string device = folder / "sr0";
	write_test_file(device, std::string(3 << 20, 'd'));
	std::string target = folder / "my copy.iso";

	RunningImageLooper looper;
	// The command runs through a shell, so both paths are quoted; "my copy.iso" has a space.
	BMessage request = ReadRequest(kCloneDvdMessage, "dd if="
		+ std::string(shell_quote(device.c_str()).String()) + " bs=1M of="
		+ shell_quote(target.c_str()).String(), nullptr);
	looper->PostMessage(&request);
	// Without a messenger of its own the answer goes to the window.
	BMessage answer = looper.WaitForResult();
	EXPECT_EQ(kCloneSucceededMessage, answer.what) << looper.Log();
	EXPECT_EQ(read_test_file(device), read_test_file(target));
}


TEST(ImageRequests, CdReadsGoToTheCdrdaoInterpreter)
{
	FakeTools fakes;
	// The fake prints cdrdao's success line, and the answer goes to the pane's messenger rather
	// than to the window.
	fakes.Add("cdrdao", "Reading of toc and track data finished "
		"successfully.\n");
	RunningImageLooper looper;
	looper->SetToolTable(ToolTable());
	ReplyCollector pane;
	BMessenger replyTo = pane.Messenger();
	BMessage request = ReadRequest(kCloneCdMessage,
		"cdrdao read-cd --device 0,1,0 --datafile /x /x.toc", &replyTo);
	looper->PostMessage(&request);
	ASSERT_TRUE(pane.WaitForCount(1));
	EXPECT_EQ(kCloneSucceededMessage, pane.Messages()[0].what);
	EXPECT_EQ(1u, fakes.Calls("cdrdao").size());
}


TEST(ImageRequests, ReadWithoutItsToolFails)
{
	TempFolder folder;
	RunningImageLooper looper;
	// This tool folder does not exist, so cdrdao is not found, and the failure reason names the
	// program.
	looper->SetToolTable(ToolTable((folder / "none").c_str()));
	BMessage request = ReadRequest(kCloneCdMessage, "cdrdao read-cd", nullptr);
	looper->PostMessage(&request);
	BMessage answer = looper.WaitForResult();
	EXPECT_EQ(kCloneFailedMessage, answer.what);
	EXPECT_STREQ("The program \"cdrdao\" is not installed on this system.",
		answer.GetString("failreason", ""));
}


TEST(ImageRequests, NormalisedAudioBurnTakesEveryNameWhole)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	// An audio CD with no image file system, normalised in place (fNormalizeOriginal), so the
	// track files themselves are changed.
	session.fWriteMod = kAudioCdKind;
	session.fFileSystem = kNoImageFileSystem;
	session.fNormalize = true;
	session.fNormalizeOriginal = true;
	session.SetDrive(new BString("1,0,0"));
	session.SetSpeed(4);
	// The shell would split the first name and run the second.
	std::vector<std::string> tracks = { folder / "track 1.wav",
		folder / "it's $(x).wav" };
	std::vector<std::string> before;
	for (const std::string& track : tracks) {
		ASSERT_TRUE(MakeQuietTone(track)) << track;
		// The original bytes are kept so the test can show below that normalisation rewrote each
		// file.
		before.push_back(read_test_file(track));
		session.AddFileName(track.c_str());
	}
	FakeTools fakes;
	// The fake cdrecord replays a recorded TAO burn.
	fakes.AddTranscript("cdrecord", "wodim-burn-tao.txt");

	// First the real normalize-audio, on the files in place.
	RunningImageLooper looper;
	looper->SetToolTable(ToolTable());
	BMessage start(kNormalizeMessage);
	start.AddPointer("session", &session);
	// The reply is sent to the window, where WaitForResult() looks for it.
	start.AddMessenger("messenger", looper.Window().Messenger());
	looper->PostMessage(&start);
	BMessage normalized = looper.WaitForResult();
	EXPECT_EQ(kNormalizeDoneMessage, normalized.what)
		<< normalized.GetString("failreason", "") << looper.Log();
	for (size_t i = 0; i < tracks.size(); i++)
		EXPECT_NE(before[i], read_test_file(tracks[i])) << tracks[i];

	// Then the burn, with the same two names as two whole arguments.
	RunningMediaLooper burner(false);
	burner->SetToolTable(ToolTable());
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();
	// ExecuteCommand() runs the burn to the end and returns 0 on success.
	BString command = cdrecord_burn_command(session).line;
	EXPECT_EQ(0, burner->ExecuteCommand(&command,
		MediaLooper::kBurnCdSelector, &replyTo));
	std::vector<std::vector<std::string> > calls = fakes.Calls("cdrecord");
	ASSERT_EQ(1u, calls.size());
	// The last three arguments must be "-audio" and then the two paths, each whole: no split at
	// the space and no $(x) run.
	ASSERT_GE(calls[0].size(), 3u);
	EXPECT_EQ("-audio", calls[0][calls[0].size() - 3]);
	EXPECT_EQ(tracks, std::vector<std::string>(calls[0].end() - 2,
		calls[0].end()));
}


TEST(ImageRequests, Mp3GainRunsOnTheStagingFolder)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string staging = session.fTempFilesDir.String();
	std::string wave = folder / "tone.wav";
	std::string song = staging + "/song.mp3";
	ASSERT_TRUE(MakeQuietTone(wave));
	ASSERT_TRUE(RunProgram({ "lame", "--quiet", "-b", "128", wave.c_str(),
		song.c_str() }));
	std::string before = read_test_file(song);
	// Track gain with clipping prevented; the log line below expects mp3gain's -r and -k options,
	// along with -c.
	session.fTrackGain = true;
	session.fNoClipGain = true;

	RunningImageLooper looper;
	looper->SetToolTable(ToolTable());
	BMessage start(kMp3GainMessage);
	start.AddPointer("session", &session);
	looper->PostMessage(&start);
	BMessage answer = looper.WaitForResult();
	EXPECT_EQ(kMp3GainDoneMessage, answer.what);
	EXPECT_FALSE(answer.HasString("failreason"))
		<< answer.GetString("failreason", "");
	EXPECT_NE(before, read_test_file(song));
	std::string log = looper.Log();
	EXPECT_NE(std::string::npos, log.find("in mp3gain\n"));
	EXPECT_NE(std::string::npos, log.find(">> mp3gain -c -r -k ")) << log;
}


TEST(ImageRequests, ConversionWritesTheWaveIntoTheTemporaryFolder)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string mp3 = folder / "my song.mp3";
	// ffmpeg's lavfi sine source is encoded as a one-second 64 kb/s MP3. The output of ShellOutput
	// is ignored, and the file's existence is checked instead.
	ShellOutput("ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
		"sine=frequency=440:sample_rate=44100:duration=1 -ac 2 "
		"-c:a libmp3lame -b:a 64k " + std::string(shell_quote(mp3.c_str()).String()));
	ASSERT_TRUE(PathExists(mp3));

	RunningImageLooper looper;
	ReplyCollector pane;
	BMessage request(kConvertFilesMessage);
	entry_ref ref;
	// The request carries the file as an entry_ref, not as a path string.
	ASSERT_EQ(B_OK, get_ref_for_path(mp3.c_str(), &ref));
	request.AddRef("refs", &ref);
	request.AddMessenger("messenger", pane.Messenger());
	request.AddPointer("session", &session);
	looper->PostMessage(&request);
	ASSERT_TRUE(pane.WaitForCount(1));
	BMessage answer = pane.Messages()[0];
	EXPECT_EQ(kConvertedFileMessage, answer.what);
	entry_ref wave;
	ASSERT_EQ(B_OK, answer.FindRef("refs", &wave));
	BPath path(&wave);
	// The wave keeps the MP3's base name, spaces included, with ".wav", and is placed in the
	// session's staging folder.
	EXPECT_EQ(std::string(session.fTempFilesDir.String()) + "/my song.wav",
		path.Path());
	EXPECT_NE(std::string::npos, looper.Log().find("Changing format......."));
}
