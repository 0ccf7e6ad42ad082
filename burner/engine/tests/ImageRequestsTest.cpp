// The image looper's other requests: disc reads handed to the read
// interpreters, and the audio preparation jobs.

#include "engine/audio/AudioCodes.h"
#include "engine/copy/DiscReadCodes.h"
#include "FakeTools.h"
#include "ImageLooperTestSupport.h"

#include <storage/Entry.h>
#include <storage/Path.h>
#include <support/ShellQuote.h>

namespace {

BMessage
ReadRequest(uint32 what, const std::string& command,
	const BMessenger* replyTo)
{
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
	std::string device = folder / "sr0";
	write_test_file(device, std::string(3 << 20, 'd'));
	std::string target = folder / "my copy.iso";

	RunningImageLooper looper;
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
	looper->SetToolTable(ToolTable((folder / "none").c_str()));
	BMessage request = ReadRequest(kCloneCdMessage, "cdrdao read-cd", nullptr);
	looper->PostMessage(&request);
	BMessage answer = looper.WaitForResult();
	EXPECT_EQ(kCloneFailedMessage, answer.what);
	EXPECT_STREQ("The program \"cdrdao\" is not installed on this system.",
		answer.GetString("failreason", ""));
}


TEST(ImageRequests, NormalizeRunsTheSessionsFiles)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	session.AddFileName("/music/a\\ b.wav");
	session.AddFileName("/music/c.wav");
	FakeTools fakes;
	fakes.Add("normalize", "");

	RunningImageLooper looper;
	looper->SetToolTable(ToolTable());
	BMessage start(kNormalizeMessage);
	start.AddPointer("session", &session);
	start.AddMessenger("messenger", looper.Window().Messenger());
	looper->PostMessage(&start);
	EXPECT_EQ(kNormalizeDoneMessage, looper.WaitForResult().what);
	EXPECT_EQ((std::vector<std::vector<std::string> >{
		{ "--", "/music/a b.wav", "/music/c.wav" } }), fakes.Calls("normalize"));
}


TEST(ImageRequests, Mp3GainRunsOnTheStagingFolder)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string staging = session.fTempFilesDir.String();
	write_test_file(staging + "/song.mp3", "not really");
	session.fTrackGain = true;
	session.fNoClipGain = true;
	FakeTools fakes;
	fakes.Add("mp3gain", "");

	RunningImageLooper looper;
	looper->SetToolTable(ToolTable());
	BMessage start(kMp3GainMessage);
	start.AddPointer("session", &session);
	looper->PostMessage(&start);
	BMessage answer = looper.WaitForResult();
	EXPECT_EQ(kMp3GainDoneMessage, answer.what);
	EXPECT_FALSE(answer.HasString("failreason"));
	EXPECT_EQ((std::vector<std::vector<std::string> >{
		{ "-c", "-r", "-k", staging + "/song.mp3" } }), fakes.Calls("mp3gain"));
	EXPECT_NE(std::string::npos, looper.Log().find("in mp3gain\n"));
}


TEST(ImageRequests, ConversionWritesTheWaveIntoTheTemporaryFolder)
{
	TempFolder folder;
	SessionDetails session;
	SetUpSession(session, folder / "base");
	std::string mp3 = folder / "my song.mp3";
	ShellOutput("ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
		"sine=frequency=440:sample_rate=44100:duration=1 -ac 2 "
		"-c:a libmp3lame -b:a 64k " + std::string(shell_quote(mp3.c_str()).String()));
	ASSERT_TRUE(PathExists(mp3));

	RunningImageLooper looper;
	ReplyCollector pane;
	BMessage request(kConvertFilesMessage);
	entry_ref ref;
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
	EXPECT_EQ(std::string(session.fTempFilesDir.String()) + "/my song.wav",
		path.Path());
	EXPECT_NE(std::string::npos, looper.Log().find("Changing format......."));
}
