// Reading a disc: the cdrdao and dd read interpreters fed by fake tools and
// by the real dd, the read command lines as /bin/sh splits them, and the
// device node of a drive address.

#include "engine/copy/DiscReadCodes.h"
#include "engine/copy/DiscReadJobs.h"
#include "engine/drives/DriveDeviceNode.h"
#include "engine/jobs/ToolOutput.h"
#include "FakeTools.h"
#include "ReplyCollector.h"

#include <support/Errors.h>
#include <support/ShellQuote.h>
#include <toolkit/PipeMgr.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Signature shared by HandleCloneDcd and HandleCloneDvd. It lets one runner feed either
// interpreter the output of a tool and collect what it reports.
typedef int32 (*ReadInterpreter)(ToolOutput& output, BMessenger* replyTo);

// Outcome of one read: the interpreter's return value (the tests expect 0 after success and -1
// after failure) and each reply it posted, in arrival order.
struct ReadRun {
	int32					result;
	std::vector<BMessage>	replies;
};


// Shell-quotes text so that a path or recorded output reaches /bin/sh as a single word, whatever
// spaces, quotes or dollar signs it holds.
std::string
Quoted(const std::string& text)
{
	return shell_quote(text.c_str()).String();
}


// Runs `script` through /bin/sh and reads its output with `interpreter`.
ReadRun
RunRead(ReadInterpreter interpreter, const std::string& script)
{
	// The interpreter posts replies to this collector's messenger. They are read only after Sync,
	// so a message posted just before the interpreter returned is still counted.
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();
	PipeMgr pipe;
	pipe << "/bin/sh" << "-c" << script.c_str();
	int fds[2] = { -1, -1 };
	// PipeAll starts the shell and fills fds with the read end in fds[0]. EXPECT is used because
	// gtest's ASSERT macros only work in functions returning void.
	thread_id team = pipe.PipeAll(fds);
	EXPECT_GT(team, 0);
	ReadRun run;
	{
		// The block ends the ToolOutput's lifetime before the replies are synced and copied out.
		ToolOutput output(fds[0], team);
		run.result = interpreter(output, &replyTo);
	}
	replies.Sync();
	run.replies = replies.Messages();
	return run;
}


// A tool that prints `output` and ends with `exitStatus`.
std::string
Printing(const std::string& output, int exitStatus = 0)
{
	// printf '%s' prints the output byte for byte with no format expansion, so percent signs and
	// backslashes in recorded lines stay literal. The exit status is what the interpreter sees as
	// the tool's end.
	return "printf '%s' " + Quoted(output) + "; exit "
		+ std::to_string(exitStatus);
}


// Reply codes in order, so a whole sequence such as { kFail, kOk } is compared in one assertion.
std::vector<uint32>
Codes(const ReadRun& run)
{
	std::vector<uint32> codes;
	for (const BMessage& reply : run.replies)
		codes.push_back(reply.what);
	return codes;
}


std::string
Reason(const BMessage& reply)
{
	const char* reason = nullptr;
	if (reply.FindString("failreason", &reason) != B_OK)
		return "<none>";
	return reason;
}


// The only two codes the read interpreters are expected to post.
const uint32 kOk = kCloneSucceededMessage;
const uint32 kFail = kCloneFailedMessage;

} // namespace


// Each case runs printed output through a fake cdrdao. It checks the sequence of reply codes, the
// reason on each reply, whether the read goes on, and the return value.
TEST(DiscReadJobsTest, CdReadOutcomes)
{
	// Lines cdrdao prints before it reads anything, shared by most cases.
	const std::string kBanner = "Cdrdao version 1.2.4 - (C) Andreas Mueller\n"
		"1,0,0: HL-DT-ST DVDRAM GH24NSD1  Rev: LG00\n";
	const std::string kDone = "Reading of toc and track data finished "
		"successfully.\n";
	const std::string kWaiting = "WARNING: Unit not ready, still trying...\n";
	// Made up after cdrdao's own messages, which it prints only with a
	// drive; "no drive" is what cdrdao 1.2.4 prints without one.
	const struct {
		const char*				name;
		std::string				output;
		int						exitStatus;
		std::vector<uint32>		codes;
		std::vector<std::string> reasons;
	} kCases[] = {
		{ "a clean read", kBanner + "Copying data track 1 (MODE1_RAW): "
			"start 00:00:00, length 00:10:00 to \"x.img\"...\n" + kDone, 0,
			{ kOk }, { "<none>" } },
		{ "L-EC errors that cdrdao corrects",
			kBanner + "L-EC error around sector 1200 corrected.\n" + kDone, 0,
			{ kOk }, { "<none>" } },
		{ "a unit that waits asks for a disc once", kBanner + kWaiting
			+ kWaiting + kWaiting + kDone, 0, { kFail, kOk },
			{ "WARNING: Unit not ready, still trying...", "<none>" } },
		{ "a unit that gives up", kBanner + kWaiting + kWaiting
			+ "ERROR: Unit not ready, giving up.\n", 1, { kFail, kFail },
			{ "WARNING: Unit not ready, still trying...",
				"ERROR: Unit not ready, giving up." } },
		{ "an empty disc", kBanner + "Inserted disk is empty.\n", 1,
			{ kFail }, { "Inserted disk is empty." } },
		{ "no drive", "ERROR: Unable to open SCSI device 0,1,0...\n", 1,
			{ kFail }, { "ERROR: Unable to open SCSI device 0,1,0..." } },
		// A read that stops on L-EC errors gave no whole image.
		{ "a read aborted on errors", kBanner
			+ "Use option '--read-raw' to ignore L-EC errors.\n", 1,
			{ kFail }, { "Use option '--read-raw' to ignore L-EC errors." } },
		{ "output that ends without the success line", kBanner
			+ "Copying data track 1\n", 0, { kFail },
			{ "Failed to copy/clone the image!" } },
		{ "the success line but a failed exit", kBanner + kDone, 1,
			{ kFail }, { "Failed to copy/clone the image!" } },
		{ "no output at all", "", 0, { kFail },
			{ "Failed to copy/clone the image!" } },
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.name);
		ReadRun run = RunRead(HandleCloneDcd,
			Printing(test.output, test.exitStatus));
		// ASSERT stops the case when the counts differ, so the loop below never indexes a reason
		// or reply that is not there.
		ASSERT_EQ(test.codes, Codes(run));
		for (size_t i = 0; i < run.replies.size(); i++) {
			// Reasons pair with replies by position. In "a unit that gives up", the first reply
			// names the warning and the second names the final error.
			EXPECT_EQ(test.reasons[i], Reason(run.replies[i]));
			// Only the wait for a disc leaves the read going.
			EXPECT_EQ(test.reasons[i].find("still trying")
					!= std::string::npos,
				run.replies[i].GetBool("readgoeson", false));
		}
		// The return value follows the last reply. The waiting unit ends in kOk after an earlier
		// kFail and so returns 0.
		EXPECT_EQ(test.codes.back() == kOk ? 0 : -1, run.result);
	}
}


// Unlike cdrdao, dd gives exactly one reply per run, however many problems its output shows.
TEST(DiscReadJobsTest, DvdReadOutcomesOfDdsOwnWords)
{
	// Made up after dd's own words, for drives this machine has not; the
	// real dd runs in the tests below.
	const struct {
		const char*		name;
		std::string		output;
		int				exitStatus;
		uint32			code;
		std::string		reason;
	} kCases[] = {
		// "0+0 records out" is part of "10+0 records out": counts are read
		// whole.
		{ "ten records", "10+0 records in\n10+0 records out\n"
			"10485760 bytes (10 MB, 10 MiB) copied, 0.01 s, 1 GB/s\n", 0,
			kOk, "<none>" },
		{ "one short record", "0+1 records in\n0+1 records out\n"
			"100 bytes copied, 0.0001 s, 1 MB/s\n", 0, kOk, "<none>" },
		{ "nothing read", "0+0 records in\n0+0 records out\n"
			"0 bytes copied, 0.0001 s, 0 kB/s\n", 0, kFail,
			"Failed to copy/clone the image!" },
		{ "an error part-way",
			"dd: error reading '/dev/sr0': Input/output error\n"
			"352+0 records in\n352+0 records out\n"
			"369098752 bytes (369 MB, 352 MiB) copied, 90 s, 4 MB/s\n", 1,
			kFail, "dd: error reading '/dev/sr0': Input/output error" },
		{ "an error although dd ended well",
			"dd: error reading '/dev/sr0': Input/output error\n"
			"5+0 records in\n5+0 records out\n", 0, kFail,
			"dd: error reading '/dev/sr0': Input/output error" },
		{ "no medium", "dd: failed to open '/dev/sr0': No medium found\n", 1,
			kFail, "The selected drive doesn't contain any Disc!" },
		{ "no media present", "No media present\n", 1, kFail,
			"The selected drive doesn't contain any Disc!" },
		{ "media changed", "Device media changed\n0+0 records out\n", 1,
			kFail, "Please check the drive!" },
		{ "counts but a failed exit", "4+0 records in\n4+0 records out\n", 1,
			kFail, "Failed to copy/clone the image!" },
		{ "no output at all", "", 0, kFail,
			"Failed to copy/clone the image!" },
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.name);
		ReadRun run = RunRead(HandleCloneDvd,
			Printing(test.output, test.exitStatus));
		// No case may produce a second reply, not even when an error line comes before the record
		// counts.
		ASSERT_EQ(1u, run.replies.size());
		EXPECT_EQ(test.code, run.replies[0].what);
		EXPECT_EQ(test.reason, Reason(run.replies[0]));
		// A failed run returns -1 whichever reason it gave.
		EXPECT_EQ(test.code == kOk ? 0 : -1, run.result);
	}
}


// The real dd reads a plain file standing in for the disc and copies it, through the same command
// line a real read uses.
TEST(DiscReadJobsTest, RealDdReadsAPlainFileStandingInForTheDisc)
{
	TempFolder folder;
	// The apostrophe in the name makes the command line's quoting matter when the real shell
	// splits it.
	std::string disc = folder / "disc's image.iso";
	std::string target = folder / "copy of disc.img";
	// With bs=1M, 3 * 1048576 + 17 bytes gives three whole records and a 17-byte short one ("3+1
	// records"), so the short-record path is also exercised.
	std::string content(3 * 1024 * 1024 + 17, '\0');
	for (size_t i = 0; i < content.size(); i++)
		content[i] = (char)(i * 7 + i / 4096);
	ASSERT_TRUE(write_test_file(disc, content));

	ToolCommand command = dvd_read_command(disc.c_str(), target.c_str());
	ReadRun run = RunRead(HandleCloneDvd, command.line.String());
	ASSERT_EQ(std::vector<uint32>{ kOk }, Codes(run));
	EXPECT_EQ(0, run.result);
	// The whole copy must match byte for byte, not just its length.
	EXPECT_TRUE(read_test_file(target) == content);
}


// Each case makes the real dd fail in a different way and needs exactly one failure reply whose
// reason holds the case's words.
TEST(DiscReadJobsTest, RealDdFailuresFail)
{
	TempFolder folder;
	std::string disc = folder / "disc.iso";
	ASSERT_TRUE(write_test_file(disc, std::string(4096, 'd')));
	// /dev/full refuses every write with "No space left on device". For the folder case, only the
	// "dd:" prefix is required in the reason.
	const struct {
		const char*	name;
		std::string	device;
		std::string	target;
		const char*	words;
	} kCases[] = {
		{ "a missing device", folder / "no-such-drive", folder / "a.img",
			"No such file or directory" },
		{ "a full disk", disc, "/dev/full", "No space left on device" },
		{ "a folder that cannot be read", folder.Path(), folder / "b.img",
			"dd:" },
		{ "an unwritable target", disc, folder / "missing/dir/c.img",
			"No such file or directory" },
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.name);
		ToolCommand command = dvd_read_command(test.device.c_str(),
			test.target.c_str());
		ReadRun run = RunRead(HandleCloneDvd, command.line.String());
		ASSERT_EQ(std::vector<uint32>{ kFail }, Codes(run));
		// On a mismatch, the streamed reason shows what dd actually reported.
		EXPECT_NE(std::string::npos,
			Reason(run.replies[0]).find(test.words))
			<< Reason(run.replies[0]);
		// Every failing run must return -1.
		EXPECT_EQ(-1, run.result);
	}
}


// Checks the exact command lines, then that /bin/sh hands each tool its argument vector unchanged.
TEST(DiscReadJobsTest, ReadCommandsKeepEveryPathOneArgument)
{
	ToolCommand cd = cd_read_command("1,0,0", "/home/u/My Disc/it's.img");
	// The apostrophe is closed, escaped and reopened as '\''. The table of contents is the data
	// file name plus ".toc".
	EXPECT_STREQ("cdrdao read-cd  --read-raw  --driver generic-mmc  --device "
		"1,0,0 --datafile '/home/u/My Disc/it'\\''s.img' "
		"'/home/u/My Disc/it'\\''s.img.toc'", cd.line.String());

	ToolCommand dvd = dvd_read_command("/dev/sr0", "/tmp/copy.img");
	// Plain paths stay unquoted.
	EXPECT_STREQ("dd if=/dev/sr0 bs=1M of=/tmp/copy.img", dvd.line.String());

	// What /bin/sh hands the tools is exactly the argument vectors, however
	// hostile the names.
	FakeTools tools;
	// Fake tools with empty scripts, which only record the arguments they were called with.
	tools.Add("cdrdao", "");
	tools.Add("dd", "");
	// Names with command substitution, backquotes, a leading dash, both quote kinds and a
	// semicolon.
	const char* kPaths[] = { "/t/a b/$(touch x)`id`.img", "-starts-dashed",
		"/t/quote\"and'apostrophe;rm -rf ~" };
	for (const char* path : kPaths) {
		SCOPED_TRACE(path);
		ToolCommand commands[] = { cd_read_command("1,0,0", path),
			dvd_read_command(path, path) };
		for (const ToolCommand& command : commands) {
			// Item 0 of arguments is the tool name, and the fake is looked up by it.
			std::string tool = command.arguments.ItemAt(0).String();
			PipeMgr pipe;
			pipe << "/bin/sh" << "-c" << command.line;
			ASSERT_EQ(0, pipe.Pipe());
			std::vector<std::vector<std::string> > calls = tools.Calls(tool);
			ASSERT_FALSE(calls.empty());
			std::vector<std::string> expected;
			// Starts at 1 because the recorded call holds only the arguments after the tool name.
			for (uint32 i = 1; i < command.arguments.CountItems(); i++)
				expected.push_back(command.arguments.ItemAt(i).String());
			// calls.back() is the call just made by this command.
			EXPECT_EQ(expected, calls.back());
		}
	}
	// A name that starts with a dash is not taken for an option.
	EXPECT_EQ("of=./-starts-dashed",
		std::string(dvd_read_command("/dev/sr0", "-starts-dashed")
			.arguments.ItemAt(3).String()));
}


// drive_device_node looks an address up under a given sysfs root, so a built tree can stand in for
// the kernel's.
TEST(DiscReadJobsTest, DeviceNodeOfADriveAddress)
{
	// A sysfs tree as the kernel shows two optical drives and a disk.
	TempFolder sysfs;
	// Each pair is a scsi_device folder name and the block device beneath it.
	const char* kDevices[][2] = { { "1:0:0:0", "sr0" }, { "12:1:10:0", "sr1" },
		{ "12:0:10:0", "sr2" }, { "0:0:0:0", "sda" } };
	for (const auto& device : kDevices) {
		std::string folder = sysfs / "class/scsi_device/";
		folder += device[0];
		std::string block = folder + "/device/block/" + device[1];
		// mkdir -p also creates every parent folder of the block path.
		ASSERT_EQ(0, system(("mkdir -p " + Quoted(block)).c_str()));
	}

	// "12,10,0" resolves to sr2 under 12:0:10:0, not sr1 under 12:1:10:0. "0,0,0" finds only sda
	// and is not found. "/dev/sr7" is returned as given. An ATAPI address or an appended command
	// is a bad value.
	const struct {
		const char*	address;
		status_t	status;
		const char*	node;
	} kCases[] = {
		{ "1,0,0", B_OK, "/dev/sr0" },
		{ "12,10,0", B_OK, "/dev/sr2" },
		{ "/dev/sr7", B_OK, "/dev/sr7" },
		{ "0,0,0", B_ENTRY_NOT_FOUND, "" },
		{ "3,0,0", B_ENTRY_NOT_FOUND, "" },
		{ "ATAPI:0,1,0", B_BAD_VALUE, "" },
		{ "1,0,0;reboot", B_BAD_VALUE, "" },
		{ "", B_BAD_VALUE, "" },
	};
	for (const auto& test : kCases) {
		SCOPED_TRACE(test.address);
		BString node;
		EXPECT_EQ(test.status, drive_device_node(test.address, node,
			sysfs.Path().c_str()));
		// The node is compared only on success.
		if (test.status == B_OK) {
			EXPECT_STREQ(test.node, node.String());
		}
	}
}
