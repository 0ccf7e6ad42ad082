// The job interpreters fed with the Part's sample lines and with recorded
// wodim and cdrdao transcripts, through fake tools on PATH.

#include "engine/jobs/JobCodes.h"
#include "JobLooperTestSupport.h"
#include "FakeTools.h"
#include "ShellOutput.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Runs `tool` (a fake) with `selector` and gives the replies.
std::vector<BMessage>
RunJob(MediaLooper* looper, const char* command, int selector,
	int32* result = nullptr)
{
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();
	BString line(command);
	int32 status = looper->ExecuteCommand(&line, selector, &replyTo);
	if (result != nullptr)
		*result = status;
	// The replies were all sent before ExecuteCommand() returned.
	replies.Sync();
	return replies.Messages();
}


// The label of outputs written for a test around a tool's own message,
// not printed by a run of the tool.
const char* const kMadeUp = "made up";


/*! Lets every user pass through `folders` (not list them) while it lives,
	for a tool that runs without root's rights; their modes come back
	afterwards. */
class PassableFolders {
public:
	explicit PassableFolders(const std::vector<std::string>& folders)
		:
		fFolders(folders)
	{
		for (const std::string& folder : fFolders) {
			struct stat info;
			fModes.push_back(stat(folder.c_str(), &info) == 0
				? info.st_mode & 07777 : 0700);
			chmod(folder.c_str(), fModes.back() | 0111);
		}
	}

	~PassableFolders()
	{
		for (size_t i = 0; i < fFolders.size(); i++)
			chmod(fFolders[i].c_str(), fModes[i]);
	}

private:
	std::vector<std::string>	fFolders;
	std::vector<mode_t>			fModes;
};


/*! `output` up to the end of wodim's deprecation notice, which it prints
	before it opens a drive given as bus,target,lun. */
std::string
UpToDeprecationNotice(const std::string& output)
{
	const std::string kLast = "Run \"wodim --devices\" for details.\n";
	size_t at = output.find(kLast);
	return at == std::string::npos ? output : output.substr(0, at
		+ kLast.size());
}


std::vector<uint32>
DistinctCodes(const std::vector<BMessage>& messages)
{
	std::vector<uint32> codes;
	for (const BMessage& message : messages) {
		if (codes.empty() || codes.back() != message.what)
			codes.push_back(message.what);
	}
	return codes;
}


class InterpretersTest : public testing::Test {
protected:
	InterpretersTest() : fLooper(false) {}

	std::vector<BMessage> Run(const char* tool, const std::string& output,
		int exitStatus, int selector, int32* result = nullptr)
	{
		fTools.Add(tool, output, exitStatus);
		fLooper->SetToolTable(ToolTable());
		return RunJob(fLooper.Get(), tool, selector, result);
	}

	FakeTools			fTools;
	RunningMediaLooper	fLooper;
};

} // namespace


TEST_F(InterpretersTest, CdrecordBurnWithRealProgressRuns)
{
	int32 result = -1;
	std::vector<BMessage> replies = Run("cdrecord",
		FakeTools::Transcript("wodim-burn-tao.txt"), 0,
		MediaLooper::kBurnCdSelector, &result);
	EXPECT_EQ(0, result);
	EXPECT_EQ((std::vector<uint32>{ kBurnProgressMessage,
		kBurnWriteTimeMessage, kBurnFixatingMessage, kBurnFinishedMessage }),
		DistinctCodes(replies));

	// Every progress text is one whole record, and they only go forward.
	long previous = -1;
	std::string last;
	for (const BMessage& reply : replies) {
		if (reply.what != kBurnProgressMessage)
			continue;
		last = reply.GetString("progress", "");
		ASSERT_EQ(0u, last.find("Track 01: ")) << last;
		long written = strtol(last.c_str() + 10, nullptr, 10);
		EXPECT_GE(written, previous) << last;
		previous = written;
	}
	EXPECT_EQ("Track 01:  300 of  300 MB written (fifo 100%) [buf  99%]"
		"   4.1x.", last);
	EXPECT_NE(std::string::npos, fLooper.Log().find(
		":: wodim: fifo was 0 times empty and 4812 times full, min fill was "
		"98%.\n"));
}


TEST_F(InterpretersTest, CdrecordBurnFailures)
{
	// Where each output comes from: most are lines made up around
	// wodim's own messages (its strings, not a run that printed them).
	static const struct {
		const char*	origin;
		const char*	output;
		int			exitStatus;
		const char*	reason;
	} kCases[] = {
		{ kMadeUp, "wodim: No disk / Wrong disk!\n", 255,
			"Burn Failed! No disk / Wrong disk!" },
		{ kMadeUp,
			"wodim: Cannot open next track. Try to blank the media first.\n",
			255, "Burn Failed! Try to erase the media first" },
		{ kMadeUp, "Drive does not support SAO recording\n", 255,
			"Drive does not support SAO recording" },
		{ kMadeUp, "wodim: Cannot send CUE sheet.\n", 255,
			"Faile to write CUE sheet!" },
		{ kMadeUp, "Data may not fit on current disk.\nwodim: Notice: Most "
			"recorders cannot write CD's >= 90 minutes.\nwodim: Use -overburn "
			"option to write more than the official disk capacity.\n", 255,
			"Burn Failed! Use -overburn option to write more than the "
			"official disk capacity" },
		// Both on one line: the failure is tested first.
		{ kMadeUp,
			"Track 01:    3 of    3 MB written. fifo had 0 puts and 0 gets.\n",
			0, "Burn Failed!" },
		{ kMadeUp,
			"Writing  time:    8.2s\nFixating...\nwodim: Cannot fixate disk.\n",
			255, "Burn Failed! Cannot fixate disk." },
		// The writing time was reported, but the tool failed at the end.
		{ kMadeUp, "Writing  time:    8.2s\n", 1, "Burn Failed!" },
		// cdrecord not there at all: the shell's complaint, status 127.
		{ "what dash prints", "sh: 1: cdrecord: not found\n", 127,
			"Burn Failed!" },
	};
	for (const auto& testCase : kCases) {
		SCOPED_TRACE(std::string(testCase.origin) + ": " + testCase.output);
		int32 result = 0;
		std::vector<BMessage> replies = Run("cdrecord", testCase.output,
			testCase.exitStatus, MediaLooper::kBurnCdSelector, &result);
		EXPECT_EQ(-1, result);
		ASSERT_FALSE(replies.empty());
		const BMessage& failure = replies.back();
		EXPECT_EQ(kBurnFailedMessage, failure.what);
		EXPECT_TRUE(failure.GetBool("realburn", false));
		EXPECT_STREQ(testCase.reason, failure.GetString("failreason", ""));
	}

	int32 result = 0;
	std::vector<BMessage> replies = Run("cdrecord",
		FakeTools::Transcript("wodim-burn-write-error.txt"), 255,
		MediaLooper::kBurnCdSelector, &result);
	EXPECT_EQ(-1, result);
	EXPECT_EQ((std::vector<uint32>{ kBurnProgressMessage,
		kBurnFailedMessage }), DistinctCodes(replies));
	EXPECT_STREQ("Burn Failed! A write error occured.",
		replies.back().GetString("failreason", ""));

	replies = Run("cdrecord", FakeTools::Transcript("wodim-burn-no-drive.txt"),
		255, MediaLooper::kBurnCdSelector, &result);
	ASSERT_EQ(1u, replies.size());
	EXPECT_STREQ("Burn Failed!", replies[0].GetString("failreason", ""));
}


TEST_F(InterpretersTest, CdrecordWritingTimeWithoutStatisticsSucceeds)
{
	int32 result = -1;
	std::vector<BMessage> replies = Run("cdrecord",
		"Track 01:    1 of    3 MB written.\nWriting  time:    8.235s\n", 0,
		MediaLooper::kBurnCdSelector, &result);
	EXPECT_EQ(0, result);
	EXPECT_EQ((std::vector<uint32>{ kBurnProgressMessage,
		kBurnWriteTimeMessage }), DistinctCodes(replies));
}


TEST_F(InterpretersTest, CdrdaoBurn)
{
	int32 result = -1;
	std::vector<BMessage> replies = Run("cdrdao",
		FakeTools::Transcript("cdrdao-write.txt"), 0,
		MediaLooper::kCopyBurnSelector, &result);
	EXPECT_EQ(0, result);
	EXPECT_EQ((std::vector<uint32>{ kBurnProgressMessage,
		kCopyBurnSucceededMessage }), DistinctCodes(replies));
	ASSERT_GE(replies.size(), 3u);
	// The newest whole record of each piece, cut one character after "MB".
	EXPECT_EQ(0u, std::string(replies[0].GetString("progress", "")).find(
		"Wrote "));
	EXPECT_STREQ("Wrote 40 of 40 MB ",
		replies[replies.size() - 4].GetString("progress", ""));
	// The blocks line has no "MB": it is passed on whole, never cut.
	std::vector<std::string> progress;
	for (const BMessage& reply : replies)
		progress.push_back(reply.GetString("progress", ""));
	EXPECT_EQ("Wrote 20480 blocks. Buffer fill min 92%/max 100%.",
		progress[progress.size() - 3]);
	EXPECT_EQ("Flushing cache...", progress[progress.size() - 2]);

	static const struct {
		const char*	origin;
		const char*	output;
		int			exitStatus;
		const char*	reason;
	} kFailures[] = {
		{ kMadeUp,
			"Wrote 3 of 40 MB (Buffers 100%  96%).\rERROR: Write data failed.\n",
			1, "ERROR: Write data failed." },
		{ kMadeUp, "ERROR: Inserted disk is not empty and not appendable.\n",
			1, "Burn Failed! No disk / Wrong disk!" },
		{ "what cdrdao 1.2.4 prints without a drive",
			"ERROR: Unable to open SCSI device 0,1,0...\n", 1,
			"ERROR: Unable to open SCSI device 0,1,0..." },
		{ kMadeUp, "Writing finished successfully.\n", 1, "Burn Failed!" },
		{ kMadeUp, "", 0, "Burn Failed!" },
	};
	for (const auto& testCase : kFailures) {
		SCOPED_TRACE(std::string(testCase.origin) + ": " + testCase.output);
		replies = Run("cdrdao", testCase.output, testCase.exitStatus,
			MediaLooper::kCopyBurnSelector, &result);
		EXPECT_EQ(-1, result);
		ASSERT_FALSE(replies.empty());
		EXPECT_EQ(kBurnFailedMessage, replies.back().what);
		EXPECT_TRUE(replies.back().GetBool("realburn", false));
		EXPECT_STREQ(testCase.reason,
			replies.back().GetString("failreason", ""));
	}
}


TEST_F(InterpretersTest, EraseAndFormat)
{
	// Every output here is made up around wodim's own messages.
	static const struct {
		const char*	origin;
		const char*	output;
		int			exitStatus;
		uint32		reply;
		const char*	reason;
	} kErase[] = {
		{ kMadeUp, "Blanking PMA, TOC, pregap\nBlanking time:   32.2s\n", 0,
			kBlankSucceededMessage, "" },
		{ kMadeUp, "wodim: No disk / Wrong disk!\n", 255, kBlankFailedMessage,
			"Erase Failed! No disk / Wrong disk!" },
		{ kMadeUp, "wodim: Cannot blank disk, aborting.\n", 255,
			kBlankFailedMessage, "Erase Falied! Cannot erase disk" },
		{ kMadeUp, "Blanking time:   32.2s\n", 1, kBlankFailedMessage,
			"Erase Failed!" },
		{ kMadeUp, "", 0, kBlankFailedMessage, "Erase Failed!" },
	};
	for (const auto& testCase : kErase) {
		SCOPED_TRACE(std::string(testCase.origin) + ": " + testCase.output);
		std::vector<BMessage> replies = Run("cdrecord", testCase.output,
			testCase.exitStatus, MediaLooper::kBlankCdSelector);
		ASSERT_EQ(1u, replies.size());
		EXPECT_EQ(testCase.reply, replies[0].what);
		EXPECT_STREQ(testCase.reason, replies[0].GetString("failreason", ""));
	}

	// Made up around wodim's own message.
	std::vector<BMessage> replies = Run("cdrecord", "wodim: This drive or "
		"media does not support the 'FORMAT media' command\n", 255,
		MediaLooper::kFormatDiscSelector, nullptr);
	EXPECT_EQ((std::vector<uint32>{ kFormatFailedMessage, kFormatDoneMessage }),
		DistinctCodes(replies));
	EXPECT_STREQ("wodim: This drive or media does not support the 'FORMAT "
		"media' command", replies[0].GetString("failreason", ""));

	replies = Run("cdrecord", "Formatting media\n", 0,
		MediaLooper::kFormatDiscSelector);
	EXPECT_EQ((std::vector<uint32>{ kFormatDoneMessage }),
		DistinctCodes(replies));

	replies = Run("cdrecord", FakeTools::Transcript("wodim-burn-no-drive.txt"),
		255, MediaLooper::kFormatDiscSelector, nullptr);
	EXPECT_EQ((std::vector<uint32>{ kFormatFailedMessage, kFormatDoneMessage }),
		DistinctCodes(replies));
}


TEST_F(InterpretersTest, DiscInformationAndSpeeds)
{
	std::vector<BMessage> replies = Run("cdrecord",
		"WARNING: the deprecated pseudo SCSI syntax\nCopyright (C) 2006\n"
		"Using libscg version 'schily-0.9'.\nDisk type: CD-RW\n"
		"Blocks total: 359846\n", 0, MediaLooper::kDiscInfoSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_STREQ("Disk type: CD-RW\nBlocks total: 359846\n",
		replies[0].GetString("discinfo", "<none>"));
	replies = Run("cdrecord", "", 0, MediaLooper::kDiscInfoSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_STREQ("", replies[0].GetString("discinfo", "<none>"));

	static const struct {
		const char*	output;
		int32		cdSpeed;
		int32		dvdSpeed;
	} kSpeeds[] = {
		{ "  Maximum write speed:  7056 kB/s (CD  40x, DVD  5x)\n", 40, 5 },
		{ "  Maximum write speed:  7056 kB/s (CD  40x, DVD  5x)\n"
			"  Maximum write speed:  8467 kB/s (CD  48x, DVD 16x)\n", 48, 16 },
		{ "  Maximum write speed:  1764 kB/s (CD  10x)\n", 10, 0 },
		{ "  Maximum write speed:  1764 kB/s\n", 0, 0 },
		{ "  Maximum write speed: (", 0, 0 },
		{ "", 0, 0 },
	};
	for (const auto& testCase : kSpeeds) {
		SCOPED_TRACE(testCase.output);
		replies = Run("cdrecord", testCase.output, 0,
			MediaLooper::kCheckSpeedSelector);
		ASSERT_EQ(1u, replies.size());
		EXPECT_EQ(kSpeedsMessage, replies[0].what);
		EXPECT_EQ(testCase.cdSpeed, replies[0].GetInt32("cdspeed", -1));
		EXPECT_EQ(testCase.dvdSpeed, replies[0].GetInt32("dvdspeed", -1));
	}
}


TEST_F(InterpretersTest, ChecksumsWithRealMd5sum)
{
	TempFolder folder;
	ASSERT_TRUE(write_test_file(folder / "image.iso", "hello\n"));
	ASSERT_TRUE(write_test_file(folder / "back\\slash.iso", "hello\n"));
	mkdir((folder / "dir").c_str(), 0755);
	ASSERT_TRUE(write_test_file(folder / "locked.iso", "x"));
	chmod((folder / "locked.iso").c_str(), 0);

	std::string command = "md5sum  '" + folder / "image.iso" + "'";
	std::vector<BMessage> replies = RunJob(fLooper.Get(), command.c_str(),
		MediaLooper::kFindMd5sumSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_EQ(kMd5sumMessage, replies[0].what);
	EXPECT_EQ("b1946ac92492d2347c6235b4d2611184  " + folder / "image.iso",
		replies[0].GetString("md5sum", ""));

	// A name with a backslash makes md5sum put "\" first; the hash still
	// comes first in the reply.
	command = "md5sum  '" + folder / "back\\slash.iso" + "'";
	replies = RunJob(fLooper.Get(), command.c_str(),
		MediaLooper::kFindMd5sumSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_EQ(0u, std::string(replies[0].GetString("md5sum", "")).find(
		"b1946ac92492d2347c6235b4d2611184"));

	struct {
		std::string	path;
		const char*	text;
		bool		withoutRights;
	} failures[] = {
		{ folder / "missing.iso", "No such file or directory", false },
		{ folder / "dir", "Is a directory", false },
		// Root reads every file: the tool runs in a child that has given
		// up root's rights, so the test holds when run as root too.
		{ folder / "locked.iso", "Permission denied", true },
	};
	for (const auto& failure : failures) {
		SCOPED_TRACE(failure.path);
		PassableFolders passable({ test_run_root(), folder.Path() });
		fLooper->SetShell(failure.withoutRights ? SHELL_WITHOUT_RIGHTS
			: "/bin/sh");
		command = "md5sum  '" + failure.path + "'";
		replies = RunJob(fLooper.Get(), command.c_str(),
			MediaLooper::kFindMd5sumSelector);
		fLooper->SetShell("/bin/sh");
		ASSERT_EQ(1u, replies.size());
		EXPECT_EQ(kMd5sumFailedMessage, replies[0].what);
		EXPECT_EQ("md5sum: " + failure.path + ": " + failure.text,
			replies[0].GetString("failreason", ""));
	}

	// Two failures never "match": anything but a checksum is a failure.
	// The first is made up around md5sum's own message.
	replies = Run("md5sum", "md5sum: /dev/sr0: Input/output error\n", 1,
		MediaLooper::kFindMd5sumSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_EQ(kMd5sumFailedMessage, replies[0].what);
	replies = Run("md5sum", "", 0, MediaLooper::kFindMd5sumSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_EQ(kMd5sumFailedMessage, replies[0].what);
}


TEST(Transcripts, SayHowTheyWereRecordedAndStartAsWodimPrints)
{
	DIR* folder = opendir(FakeTools::TranscriptFolder().c_str());
	ASSERT_NE(nullptr, folder);
	int transcripts = 0;
	while (dirent* entry = readdir(folder)) {
		if (entry->d_name[0] == '.')
			continue;
		SCOPED_TRACE(entry->d_name);
		transcripts++;
		EXPECT_NE(std::string::npos,
			FakeTools::TranscriptHeader(entry->d_name).find("# "));
		EXPECT_FALSE(FakeTools::Transcript(entry->d_name).empty());
	}
	closedir(folder);
	EXPECT_GT(transcripts, 0);

	// This machine has no drive: what wodim prints before it looks for
	// one, and its whole failure, are what the transcripts hold.
	if (access("/usr/bin/wodim", X_OK) != 0)
		FAIL() << "wodim is not installed (deps/burner.list has it)";
	std::string burn = ShellOutput(
		"wodim  dev=1,0,0 speed=8 -v  -eject  -tao 'image.iso'");
	std::string capabilities = ShellOutput("wodim  dev=1,0,0 -prcap");
	std::string scan = ShellOutput("wodim -scanbus");
	// Only a process that may not lock memory is told so first.
	const std::string kMemoryLock = "wodim: Operation not permitted. "
		"Warning: Cannot raise RLIMIT_MEMLOCK limits.\n";
	bool toldMemoryLock = burn.compare(0, kMemoryLock.size(), kMemoryLock)
		== 0;
	auto recorded = [&](const char* transcript) {
		std::string text = FakeTools::Transcript(transcript);
		if (!toldMemoryLock && text.compare(0, kMemoryLock.size(),
				kMemoryLock) == 0)
			text.erase(0, kMemoryLock.size());
		return text;
	};

	EXPECT_EQ(recorded("wodim-burn-no-drive.txt"), burn);
	EXPECT_EQ(recorded("wodim-scanbus-no-drive.txt"), scan);
	std::string notice = UpToDeprecationNotice(burn);
	ASSERT_NE(notice, burn);
	for (const char* transcript : { "wodim-burn-tao.txt",
			"wodim-burn-write-error.txt" }) {
		SCOPED_TRACE(transcript);
		EXPECT_EQ(notice, recorded(transcript).substr(0, notice.size()));
	}
	notice = UpToDeprecationNotice(capabilities);
	ASSERT_NE(notice, capabilities);
	EXPECT_EQ(notice, recorded("wodim-prcap.txt").substr(0, notice.size()));
}
