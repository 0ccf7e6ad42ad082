// The job interpreters fed with the Part's sample lines and with recorded
// wodim and cdrdao transcripts, through fake tools on PATH.

#include "engine/jobs/JobCodes.h"
#include "JobLooperTestSupport.h"
#include "FakeTools.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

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
	static const struct {
		const char*	output;
		int			exitStatus;
		const char*	reason;
	} kCases[] = {
		{ "wodim: No disk / Wrong disk!\n", 255,
			"Burn Failed! No disk / Wrong disk!" },
		{ "wodim: Cannot open next track. Try to blank the media first.\n",
			255, "Burn Failed! Try to erase the media first" },
		{ "Drive does not support SAO recording\n", 255,
			"Drive does not support SAO recording" },
		{ "wodim: Cannot send CUE sheet.\n", 255,
			"Faile to write CUE sheet!" },
		{ "Data may not fit on current disk.\nwodim: Notice: Most recorders "
			"cannot write CD's >= 90 minutes.\nwodim: Use -overburn option to "
			"write more than the official disk capacity.\n", 255,
			"Burn Failed! Use -overburn option to write more than the "
			"official disk capacity" },
		// Both on one line: the failure is tested first.
		{ "Track 01:    3 of    3 MB written. fifo had 0 puts and 0 gets.\n",
			0, "Burn Failed!" },
		{ "Writing  time:    8.2s\nFixating...\nwodim: Cannot fixate disk.\n",
			255, "Burn Failed! Cannot fixate disk." },
		// The writing time was reported, but the tool failed at the end.
		{ "Writing  time:    8.2s\n", 1, "Burn Failed!" },
		// cdrecord not there at all: the shell's complaint, status 127.
		{ "sh: 1: cdrecord: not found\n", 127, "Burn Failed!" },
	};
	for (const auto& testCase : kCases) {
		SCOPED_TRACE(testCase.output);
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
		const char*	output;
		int			exitStatus;
		const char*	reason;
	} kFailures[] = {
		{ "Wrote 3 of 40 MB (Buffers 100%  96%).\rERROR: Write data failed.\n",
			1, "ERROR: Write data failed." },
		{ "ERROR: Inserted disk is not empty and not appendable.\n", 1,
			"Burn Failed! No disk / Wrong disk!" },
		{ "ERROR: Unable to open SCSI device 0,1,0...\n", 1,
			"ERROR: Unable to open SCSI device 0,1,0..." },
		{ "Writing finished successfully.\n", 1, "Burn Failed!" },
		{ "", 0, "Burn Failed!" },
	};
	for (const auto& testCase : kFailures) {
		SCOPED_TRACE(testCase.output);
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
	static const struct {
		const char*	output;
		int			exitStatus;
		uint32		reply;
		const char*	reason;
	} kErase[] = {
		{ "Blanking PMA, TOC, pregap\nBlanking time:   32.2s\n", 0,
			kBlankSucceededMessage, "" },
		{ "wodim: No disk / Wrong disk!\n", 255, kBlankFailedMessage,
			"Erase Failed! No disk / Wrong disk!" },
		{ "wodim: Cannot blank disk, aborting.\n", 255, kBlankFailedMessage,
			"Erase Falied! Cannot erase disk" },
		{ "Blanking time:   32.2s\n", 1, kBlankFailedMessage,
			"Erase Failed!" },
		{ "", 0, kBlankFailedMessage, "Erase Failed!" },
	};
	for (const auto& testCase : kErase) {
		SCOPED_TRACE(testCase.output);
		std::vector<BMessage> replies = Run("cdrecord", testCase.output,
			testCase.exitStatus, MediaLooper::kBlankCdSelector);
		ASSERT_EQ(1u, replies.size());
		EXPECT_EQ(testCase.reply, replies[0].what);
		EXPECT_STREQ(testCase.reason, replies[0].GetString("failreason", ""));
	}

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
	bool isRoot = geteuid() == 0;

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
	} failures[] = {
		{ folder / "missing.iso", "No such file or directory" },
		{ folder / "dir", "Is a directory" },
		{ folder / "locked.iso", "Permission denied" },
	};
	for (const auto& failure : failures) {
		if (isRoot && strstr(failure.text, "Permission") != nullptr)
			continue;
		SCOPED_TRACE(failure.path);
		command = "md5sum  '" + failure.path + "'";
		replies = RunJob(fLooper.Get(), command.c_str(),
			MediaLooper::kFindMd5sumSelector);
		ASSERT_EQ(1u, replies.size());
		EXPECT_EQ(kMd5sumFailedMessage, replies[0].what);
		EXPECT_EQ("md5sum: " + failure.path + ": " + failure.text,
			replies[0].GetString("failreason", ""));
	}

	// Two failures never "match": anything but a checksum is a failure.
	replies = Run("md5sum", "md5sum: /dev/sr0: Input/output error\n", 1,
		MediaLooper::kFindMd5sumSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_EQ(kMd5sumFailedMessage, replies[0].what);
	replies = Run("md5sum", "", 0, MediaLooper::kFindMd5sumSelector);
	ASSERT_EQ(1u, replies.size());
	EXPECT_EQ(kMd5sumFailedMessage, replies[0].what);
}
