// A whole burn without a drive: a real ISO image made by genisoimage is
// "burnt" by a fake cdrecord into a disc file with cdrecord's progress
// output, read back by a fake "cdrdao read-cd", and verified with the real
// md5sum - once intact and once with a corrupted read-back.

#include "engine/commands/BurnCommands.h"
#include "engine/jobs/JobCodes.h"
#include "engine/session/SessionDetails.h"
#include "FakeTools.h"
#include "JobLooperTestSupport.h"

#include <support/ShellQuote.h>
#include <toolkit/PipeMgr.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::string
Quoted(const std::string& text)
{
	return shell_quote(text.c_str()).String();
}


// Collapses runs of equal codes in order. For example, P,P,P,W,F,F becomes P,W,F, so many progress
// messages count as one.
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


// The bool parameter makes the fake read-back corrupt one byte.
class EndToEndBurnTest : public testing::TestWithParam<bool> {
protected:
	// Passes a copy of the command line to the looper with a selector and collects the replies.
	// Sync makes sure none is still in flight.
	std::vector<BMessage> Run(const ToolCommand& command, int selector)
	{
		ReplyCollector replies;
		BMessenger replyTo = replies.Messenger();
		BString line = command.line;
		fLooper->ExecuteCommand(&line, selector, &replyTo);
		replies.Sync();
		return replies.Messages();
	}

	// The digest is the first 32 characters of the md5sum line. "<failed>" has only 8, so the size
	// assertions catch a failed run.
	std::string Checksum(const char* path)
	{
		std::vector<BMessage> replies = Run(md5sum_command(path),
			MediaLooper::kFindMd5sumSelector);
		if (replies.size() != 1 || replies[0].what != kMd5sumMessage)
			return "<failed>";
		return std::string(replies[0].GetString("md5sum", "")).substr(0, 32);
	}

	RunningMediaLooper	fLooper{false};
};

} // namespace


TEST_P(EndToEndBurnTest, BurnReadBackAndVerify)
{
	if (access("/usr/bin/genisoimage", X_OK) != 0)
		FAIL() << "genisoimage is not installed (deps/burner.list has it)";
	bool corrupt = GetParam();

	TempFolder work;
	std::string tree = work / "disc tree";
	std::string disc = work / "disc in the drive";
	std::string image = work / "Kilnrite image.iso";
	// Builds a tree with 3,000,000 random bytes and a text file, then a real ISO image of it.
	ASSERT_EQ(0, system(("mkdir -p " + Quoted(tree + "/sub") + " && head -c "
		"3000000 /dev/urandom > " + Quoted(tree + "/sub/data.bin")
		+ " && echo hello > " + Quoted(tree + "/readme.txt")).c_str()));
	PipeMgr mkisofs;
	mkisofs << "genisoimage" << "-quiet" << "-r" << "-o" << image.c_str()
		<< tree.c_str();
	ASSERT_EQ(0, mkisofs.Pipe());

	FakeTools tools;
	// The fake copies its last argument into the disc file and reports progress. Size rounds up to
	// whole MiB: (n + 1048575) / 1048576 gives 4 for an image of just over 3 MiB. The \r updates
	// imitate cdrecord's rewritten progress line.
	tools.AddScript("cdrecord",
		"for a; do last=$a; done\n"
		"size=$(( ($(wc -c < \"$last\") + 1048575) / 1048576 ))\n"
		"cp \"$last\" " + Quoted(disc) + " || exit 1\n"
		"echo 'Starting new track at sector: 0'\n"
		"printf '\\rTrack 01:    0 of %4d MB written.' $size\n"
		"i=0\n"
		"while [ $i -lt $size ]; do i=$((i+1)); printf '\\rTrack 01: %4d of "
		"%4d MB written (fifo 100%%) [buf  99%%]  4.1x.' $i $size; done\n"
		"printf '\\nTrack 01: Total bytes read/written: 1/1 (1 sectors).\\n'\n"
		"echo 'Writing  time:    8.235s'\n"
		"echo 'Average write speed   4.0x.'\n"
		"echo 'Min drive buffer fill was 97%'\n"
		"echo 'Fixating...'\n"
		"echo 'Fixating time:   14.092s'\n"
		"echo 'wodim: fifo had 58 puts and 58 gets.'\n"
		"echo 'wodim: fifo was 0 times empty and 34 times full, min fill was "
		"98%.'\n");
	// The fake finds the --datafile argument and copies the disc file there. When corrupt, it
	// writes an X at byte 40000 without truncating the file.
	tools.AddScript("cdrdao",
		"while [ $# -gt 0 ]; do\n"
		"  case \"$1\" in --datafile) shift; data=$1;; esac; shift\n"
		"done\n"
		"cp " + Quoted(disc) + " \"$data\" || exit 1\n"
		+ (corrupt ? "printf X | dd of=\"$data\" bs=1 seek=40000 conv=notrunc "
			"2>/dev/null\n" : "")
		+ "echo 'Reading of toc and track data finished successfully.'\n");
	fLooper->SetToolTable(ToolTable());

	SessionDetails session;
	session.SetDefaultDirectories((work / "base").c_str());
	// The base directory must exist before the session uses it.
	ASSERT_EQ(0, system(("mkdir -p " + Quoted(work / "base")).c_str()));
	session.SetSessionDefaults();
	session.ResetSession();
	session.fWriteMod = kCdImageKind;
	session.fFileSystem = kNoImageFileSystem;
	session.SetDrive(new BString("1,0,0"));
	session.SetSpeed(4);
	session.AddFileName(image.c_str());

	std::vector<BMessage> burn = Run(cdrecord_burn_command(session),
		MediaLooper::kBurnCdSelector);
	// Each stage must appear, in this order, with no stage coming back.
	EXPECT_EQ((std::vector<uint32>{ kBurnProgressMessage,
		kBurnWriteTimeMessage, kBurnFixatingMessage, kBurnFinishedMessage }),
		DistinctCodes(burn));
	ASSERT_FALSE(burn.empty());
	// burn[size - 4] is the last progress line, as long as the write time, fixating and finished
	// stages send one message each. It must show 4 of 4 MB.
	EXPECT_STREQ("Track 01:    4 of    4 MB written (fifo 100%) [buf  99%]"
		"  4.1x.", burn[burn.size() - 4].GetString("progress", ""));

	std::string expected = Checksum(image.c_str());
	ASSERT_EQ(32u, expected.size());

	// Read-back runs with no reply messenger and must return 0. It leaves its data in Kilnrite.TMP
	// under the base directory.
	BString readBack = read_back_command(session).line;
	ASSERT_EQ(0, fLooper->ExecuteCommand(&readBack, 0, nullptr));
	std::string actual = Checksum((std::string(session.fBaseDir.String())
		+ "/Kilnrite.TMP").c_str());
	ASSERT_EQ(32u, actual.size());
	// A single changed byte must change the digest, and an intact copy must match it.
	if (corrupt)
		EXPECT_NE(expected, actual);
	else
		EXPECT_EQ(expected, actual);
}


// Names the two instances Intact and Corrupted.
INSTANTIATE_TEST_SUITE_P(ReadBack, EndToEndBurnTest,
	testing::Values(false, true),
	[](const testing::TestParamInfo<bool>& info) {
		return info.param ? "Corrupted" : "Intact";
	});


// With the real tools and no drive, both burn paths must fail with one reply marked as a real
// burn.
TEST(RealToolsWithoutDrive, BurnsEndInTheFailureReply)
{
	if (access("/usr/bin/wodim", X_OK) != 0
		|| access("/usr/bin/cdrdao", X_OK) != 0)
		FAIL() << "wodim or cdrdao is not installed (deps/burner.list has "
			"them)";
	TempFolder work;
	std::string image = work / "image.iso";
	std::string audio = work / "track.bin";
	std::string toc = work / "disc.toc";
	// 1,764,000 zero bytes is ten seconds at CD audio's 176,400 bytes per second.
	ASSERT_EQ(0, system(("head -c 1000000 /dev/zero > " + Quoted(image)
		+ " && head -c 1764000 /dev/zero > " + Quoted(audio)).c_str()));
	ASSERT_TRUE(write_test_file(toc, "CD_DA\nTRACK AUDIO\nFILE \"" + audio
		+ "\" 0\n"));

	SessionDetails session;
	session.SetDefaultDirectories(work.Path().c_str());
	session.ResetSession();
	session.SetDrive(new BString("1,0,0"));
	session.SetSpeed(4);
	session.fWriteMod = kCdImageKind;
	session.AddFileName(image.c_str());

	RunningMediaLooper looper(false);
	for (int selector : { MediaLooper::kBurnCdSelector,
			MediaLooper::kCopyBurnSelector }) {
		SCOPED_TRACE(selector);
		ToolCommand command;
		if (selector == MediaLooper::kBurnCdSelector)
			command = cdrecord_burn_command(session);
		else {
			// The cdrdao path burns from the table of contents, so the session's files and write
			// kind are switched first.
			session.RemoveAllFiles();
			session.AddFileName(toc.c_str());
			session.fWriteMod = kCdrdaoTocKind;
			command = cdrdao_burn_command(session);
		}
		ReplyCollector replies;
		BMessenger replyTo = replies.Messenger();
		EXPECT_EQ(-1, looper->ExecuteCommand(&command.line, selector,
			&replyTo));
		replies.Sync();
		std::vector<BMessage> messages = replies.Messages();
		ASSERT_EQ(1u, messages.size());
		EXPECT_EQ(kBurnFailedMessage, messages[0].what);
		EXPECT_TRUE(messages[0].GetBool("realburn", false));
		std::string reason = messages[0].GetString("failreason", "");
		// The cdrecord path gives a fixed reason. The cdrdao path passes on cdrdao's own line,
		// which starts with "ERROR".
		if (selector == MediaLooper::kBurnCdSelector)
			EXPECT_EQ("Burn Failed!", reason);
		else
			EXPECT_EQ(0u, reason.find("ERROR")) << reason;
	}
}
