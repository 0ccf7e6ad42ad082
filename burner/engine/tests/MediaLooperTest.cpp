// The job looper on the real /bin/sh: launching, the reading convention,
// the request table and the failure replies.

#include "engine/jobs/JobCodes.h"
#include "JobLooperTestSupport.h"
#include "FakeTools.h"
#include "engine/jobs/ToolOutput.h"

#include <toolkit/PipeMgr.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

// lstat is used, so a dangling symlink also counts. The tests use marker files made by `touch` in
// the tool command as proof that the command ran to that point.
bool
Exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}


// Calls ExecuteCommand directly with the disc-info selector, without sending a message. It returns
// the "discinfo" text of the one reply, or a visible placeholder when no reply came or the field
// is missing, so a failed expectation prints something readable.
std::string
DiscInfoOf(MediaLooper* looper, const char* command)
{
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();
	BString line(command);
	looper->ExecuteCommand(&line, MediaLooper::kDiscInfoSelector, &replyTo);
	if (!replies.WaitForCount(1))
		return "<no reply>";
	return replies.Messages()[0].GetString("discinfo", "<none>");
}

} // namespace


TEST(MediaLooper, IsTheMakeLooper)
{
	RunningMediaLooper looper(false);
	EXPECT_STREQ("makelooper", looper->Name());
}


// The expected text alternates lines from both streams in the exact order the shell wrote them.
// That only holds when stdout and stderr come back through one ordered channel.
TEST(MediaLooper, StdoutAndStderrArriveInterleavedInOrder)
{
	RunningMediaLooper looper(false);
	EXPECT_EQ("one\ntwo\nthree\nfour\n", DiscInfoOf(looper.Get(),
		"echo one; echo two >&2; echo three; echo four >&2"));
	// A tool that writes only to its error stream is read the same way.
	EXPECT_EQ("only errors\n", DiscInfoOf(looper.Get(),
		"echo only errors >&2"));
	// The looper logs each command it launches after a ">> " prefix.
	EXPECT_NE(std::string::npos, looper.Log().find(
		">> echo one; echo two >&2; echo three; echo four >&2\n"));
}


// `%0300d` prints 300 zeros and a newline. The first piece is 253 characters and the second is the
// other 47 zeros plus the newline (300 − 253 = 47). After "end\n", ReadPiece returns false at the
// end of output.
TEST(MediaLooper, LongLinesArriveInPiecesOf253)
{
	// Through ToolOutput directly: the pieces themselves.
	PipeMgr pipe;
	pipe << "/bin/sh" << "-c" << "printf '%0300d\\nend\\n' 0";
	int fds[2];
	thread_id team = pipe.PipeAll(fds);
	ASSERT_GT(team, 0);
	// fds[0] is handed to ToolOutput as the end to read, together with the team, which is what
	// ExitStatus reports on.
	ToolOutput output(fds[0], team);
	BString piece;
	ASSERT_TRUE(output.ReadPiece(piece));
	EXPECT_EQ(253, piece.Length());
	ASSERT_TRUE(output.ReadPiece(piece));
	EXPECT_EQ(std::string(47, '0') + "\n", piece.String());
	ASSERT_TRUE(output.ReadPiece(piece));
	EXPECT_STREQ("end\n", piece.String());
	EXPECT_FALSE(output.ReadPiece(piece));
	EXPECT_EQ(0, output.ExitStatus());

	// Through a job: each piece is echoed on its own and matched on its
	// own, so a pattern cut by the 253rd character is not seen.
	RunningMediaLooper looper(false);
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();
	// 250 zeros plus "Bla" fill exactly 253 characters, so "Blanking time" is split across two
	// pieces. The blank job never sees the phrase whole, and ExecuteCommand returns -1 with
	// kBlankFailedMessage.
	BString command("printf '%0250dBlanking time\\n' 0");
	EXPECT_EQ(-1, looper->ExecuteCommand(&command,
		MediaLooper::kBlankCdSelector, &replyTo));
	ASSERT_TRUE(replies.WaitForCount(1));
	EXPECT_EQ(kBlankFailedMessage, replies.Codes()[0]);
	// Each piece goes into the log after a ':', so the cut shows up as ":Bla:nking time".
	std::string expectedEcho = ":" + std::string(250, '0') + "Bla:nking time\n";
	EXPECT_NE(std::string::npos, looper.Log().find(expectedEcho));
}


TEST(MediaLooper, ToolRunsToItsEndAfterTheVerdict)
{
	TempFolder folder;
	std::string marker = folder / "finished";
	RunningMediaLooper looper(false);
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();
	// The failure is decided on the first line; the tool still writes a
	// lot afterwards and must neither die of a closed pipe nor be left.
	BString command("echo 'Cannot blank disk'; head -c 1000000 /dev/zero; "
		"touch '");
	command << marker.c_str() << "'";
	// `head` writes a million bytes after the verdict line. The marker from the last command
	// already exists when ExecuteCommand returns, so the output was drained to its end and the
	// tool was waited for.
	EXPECT_EQ(-1, looper->ExecuteCommand(&command,
		MediaLooper::kBlankCdSelector, &replyTo));
	EXPECT_TRUE(Exists(marker));
	ASSERT_TRUE(replies.WaitForCount(1));
	// The reply carries the looper's fixed failure text, not the tool's own line.
	EXPECT_STREQ("Erase Falied! Cannot erase disk",
		replies.Messages()[0].GetString("failreason", ""));
}


TEST(MediaLooper, RequestWithoutMessengerStillRuns)
{
	TempFolder folder;
	std::string marker = folder / "ran";
	RunningMediaLooper looper;
	BMessenger target(looper.Get());

	BString command("touch '");
	command << marker.c_str() << "'";
	// With no replyTo, JobRequest adds no "messenger" field, so this job has nowhere to reply.
	BMessage silent = JobRequest(kFindMd5sumMessage, "command",
		command.String(), nullptr);
	ASSERT_EQ(B_OK, target.SendMessage(&silent));

	// Requests run in arrival order: once the second one answers, the
	// first has run.
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();
	BMessage second = JobRequest(kDiscInfoMessage, "command", "echo next",
		&replyTo);
	ASSERT_EQ(B_OK, target.SendMessage(&second));
	ASSERT_TRUE(replies.WaitForCount(1));
	EXPECT_TRUE(Exists(marker));
	// Exactly one reply arrived, which shows the request without a messenger sent nothing.
	EXPECT_EQ(1u, replies.Messages().size());
}


TEST(MediaLooper, SpeedQueryWithAndWithoutDriveName)
{
	FakeTools tools;
	tools.AddTranscript("cdrecord", "wodim-prcap.txt");
	RunningMediaLooper looper;
	BMessenger target(looper.Get());
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();

	// With no "drivename", the fake records "dev=" with nothing after it.
	BMessage withoutName(kCheckSpeedMessage);
	withoutName.AddMessenger("messenger", replyTo);
	ASSERT_EQ(B_OK, target.SendMessage(&withoutName));
	// A name from outside stays one argument and runs nothing.
	BMessage hostile(kCheckSpeedMessage);
	// The shell syntax in this name must come back below as a single "dev=..." argument, proving
	// it was never run by a shell.
	hostile.AddString("drivename", "1,0,0; touch $(pwd)/x `id`");
	hostile.AddMessenger("messenger", replyTo);
	ASSERT_EQ(B_OK, target.SendMessage(&hostile));
	ASSERT_TRUE(replies.WaitForCount(2));

	std::vector<std::vector<std::string> > calls = tools.Calls("cdrecord");
	ASSERT_EQ(2u, calls.size());
	EXPECT_EQ((std::vector<std::string>{ "dev=", "-prcap" }), calls[0]);
	EXPECT_EQ((std::vector<std::string>{
		"dev=1,0,0; touch $(pwd)/x `id`", "-prcap" }), calls[1]);
	EXPECT_NE(std::string::npos, looper.Log().find(">> cdrecord  dev= -prcap\n"));

	// Both replies come from the same transcript, so each reports the same 40 and 5.
	for (const BMessage& reply : replies.Messages()) {
		EXPECT_EQ(kSpeedsMessage, reply.what);
		EXPECT_EQ(40, reply.GetInt32("cdspeed", -1));
		EXPECT_EQ(5, reply.GetInt32("dvdspeed", -1));
	}
}


TEST(MediaLooper, MissingToolFailsItsJobNamingIt)
{
	FakeTools tools;
	// Only cdrecord exists among the fakes, so the cdrdao and md5sum jobs below both fail with
	// "not installed" replies.
	tools.Add("cdrecord", "");
	RunningMediaLooper looper;
	// Only the fakes' folder is searched: cdrdao is not there.
	looper->SetToolTable(ToolTable(tools.Folder().c_str()));
	BMessenger target(looper.Get());
	ReplyCollector replies;
	BMessenger replyTo = replies.Messenger();

	BMessage burn = JobRequest(kCopyBurnMessage, "burncommand",
		"cdrdao write --reload  --device 1,0,0 x.toc", &replyTo);
	ASSERT_EQ(B_OK, target.SendMessage(&burn));
	BMessage md5 = JobRequest(kFindMd5sumMessage, "command", "md5sum  x",
		&replyTo);
	ASSERT_EQ(B_OK, target.SendMessage(&md5));
	ASSERT_TRUE(replies.WaitForCount(2));

	std::vector<BMessage> messages = replies.Messages();
	// Replies come back in request order: the burn failure first, marked as a real burn, then the
	// md5sum failure naming its program in quotes.
	EXPECT_EQ(kBurnFailedMessage, messages[0].what);
	EXPECT_TRUE(messages[0].GetBool("realburn", false));
	EXPECT_STREQ("The program \"cdrdao\" is not installed on this system.",
		messages[0].GetString("failreason", ""));
	EXPECT_EQ(kMd5sumFailedMessage, messages[1].what);
	EXPECT_NE(nullptr, strstr(messages[1].GetString("failreason", ""),
		"\"md5sum\""));
}


TEST(MediaLooper, LaunchFailureAnswersEveryJob)
{
	// Each selector has its expected first reply and reply count. The format job answers twice: a
	// failure, then kFormatDoneMessage. The speed and disc-info jobs answer with their usual codes
	// but still carry a failreason.
	static const struct {
		int			selector;
		uint32		firstReply;
		size_t		replies;
	} kCases[] = {
		{ MediaLooper::kBurnCdSelector, kBurnFailedMessage, 1 },
		{ MediaLooper::kCopyBurnSelector, kBurnFailedMessage, 1 },
		{ MediaLooper::kBlankCdSelector, kBlankFailedMessage, 1 },
		{ MediaLooper::kCheckSpeedSelector, kSpeedsMessage, 1 },
		{ MediaLooper::kDiscInfoSelector, kDiscInfoReplyMessage, 1 },
		{ MediaLooper::kFormatDiscSelector, kFormatFailedMessage, 2 },
		{ MediaLooper::kFindMd5sumSelector, kMd5sumFailedMessage, 1 },
	};

	RunningMediaLooper looper(false);
	// A shell path that doesn't exist makes the launch itself fail for every selector.
	looper->SetShell("/nonexistent/sh");
	for (const auto& testCase : kCases) {
		SCOPED_TRACE(testCase.selector);
		ReplyCollector replies;
		BMessenger replyTo = replies.Messenger();
		BString command("echo never");
		EXPECT_EQ(-1, looper->ExecuteCommand(&command, testCase.selector,
			&replyTo));
		ASSERT_TRUE(replies.WaitForCount(testCase.replies));
		std::vector<BMessage> messages = replies.Messages();
		EXPECT_EQ(testCase.firstReply, messages[0].what);
		EXPECT_NE(nullptr, strstr(messages[0].GetString("failreason", ""),
			"could not be started"));
		if (testCase.replies == 2) {
			EXPECT_EQ(kFormatDoneMessage, messages[1].what);
		}
	}
}


TEST(MediaLooper, UnknownSelectorRunsTheToolAndReadsNothing)
{
	TempFolder folder;
	std::string marker = folder / "ran";
	RunningMediaLooper looper(false);
	BString command("echo output; touch '");
	command << marker.c_str() << "'";
	// Selector 3 is passed with no messenger. The tool still runs, as the marker shows, and the
	// call returns 0.
	EXPECT_EQ(0, looper->ExecuteCommand(&command, 3, nullptr));
	EXPECT_TRUE(Exists(marker));
}


// Each command loops 2000 times, echoing its tag once to stdout and once to stderr, so one reply
// holds 4000 tag lines. Four rounds per looper are queued before any reply is awaited.
TEST(MediaLooper, TwoLoopersLaunchingTogetherNeverMixOutputs)
{
	// The job looper and the image looper run their tools at the same
	// time; each must read only its own tool's output, all of it.
	RunningMediaLooper first;
	RunningMediaLooper second;
	ReplyCollector firstReplies;
	ReplyCollector secondReplies;
	const int kLines = 2000;
	const int kRounds = 4;
	for (int round = 0; round < kRounds; round++) {
		for (int which = 0; which < 2; which++) {
			const char* tag = which == 0 ? "aaaa" : "bbbb";
			BString command;
			command << "i=0; while [ $i -lt " << kLines << " ]; do echo "
				<< tag << "; echo " << tag << " >&2; i=$((i+1)); done";
			BMessenger replyTo = which == 0 ? firstReplies.Messenger()
				: secondReplies.Messenger();
			BMessage request = JobRequest(kDiscInfoMessage, "command",
				command.String(), &replyTo);
			ASSERT_EQ(B_OK, BMessenger(which == 0 ? first.Get()
				: second.Get()).SendMessage(&request));
		}
	}
	ASSERT_TRUE(firstReplies.WaitForCount(kRounds));
	ASSERT_TRUE(secondReplies.WaitForCount(kRounds));

	std::string expectedFirst;
	std::string expectedSecond;
	// 2 × kLines lines per reply: one from each stream per loop pass.
	for (int i = 0; i < 2 * kLines; i++) {
		expectedFirst += "aaaa\n";
		expectedSecond += "bbbb\n";
	}
	for (const BMessage& reply : firstReplies.Messages())
		EXPECT_EQ(expectedFirst, reply.GetString("discinfo", ""));
	for (const BMessage& reply : secondReplies.Messages())
		EXPECT_EQ(expectedSecond, reply.GetString("discinfo", ""));
}
