// PipeMgr: the argument list and the launches, on the real /bin/sh.

#include <toolkit/PipeMgr.h>

#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Reads until end of file, which comes once the child has closed its end, or until a read error;
// the descriptor is closed afterwards.
std::string
ReadAll(int fd)
{
	std::string text;
	char buffer[4096];
	ssize_t bytes;
	while ((bytes = read(fd, buffer, sizeof(buffer))) > 0)
		text.append(buffer, bytes);
	close(fd);
	return text;
}


// Waits for the child to end and gives back the exit status that wait_for_thread reports.
int32
Reap(thread_id team)
{
	status_t exitStatus = -1;
	EXPECT_EQ(B_OK, wait_for_thread(team, &exitStatus));
	return exitStatus;
}

} // namespace


TEST(PipeMgr, KeepsItsOwnCopiesInOrder)
{
	PipeMgr pipe;
	char argument[] = "first";
	ASSERT_EQ(0, pipe.AddArg(argument));
	// Changing the caller's buffer after AddArg must not change the stored argument.
	strcpy(argument, "FIRST");
	// An empty BString and a null pointer are both stored as empty strings, making four items.
	pipe << BString("with blanks  inside") << BString() << nullptr;
	ASSERT_EQ(4, pipe.CountItems());
	EXPECT_STREQ("first", pipe.ArgAt(0));
	EXPECT_STREQ("with blanks  inside", pipe.ArgAt(1));
	EXPECT_STREQ("", pipe.ArgAt(2));
	EXPECT_STREQ("", pipe.ArgAt(3));

	int32 count = 0;
	// Argv returns a null-terminated array that points at the manager's own strings, so only the
	// array itself is deleted.
	char** argv = pipe.Argv(count);
	ASSERT_NE(nullptr, argv);
	EXPECT_EQ(4, count);
	EXPECT_EQ(pipe.ArgAt(1), argv[1]);
	EXPECT_EQ(nullptr, argv[4]);
	delete[] argv;

	pipe.FlushArgs();
	EXPECT_EQ(0, pipe.CountItems());
}


TEST(PipeMgr, ChildGetsEveryArgumentWhole)
{
	PipeMgr pipe;
	// "sh" becomes $0 and the rest become $@. Each argument is printed in brackets, which shows it
	// arrived unsplit and without shell expansion.
	pipe << "/bin/sh" << "-c" << "for a in \"$@\"; do printf '[%s]' \"$a\"; done"
		<< "sh" << "a b" << "" << "$(touch /nonexistent/x)" << "'\"`\\"
		<< "line\nbreak";
	int fds[2];
	thread_id team = pipe.PipeAll(fds);
	ASSERT_GT(team, 0);
	// PipeAll gives back only a read end; the unused slot is set to -1.
	EXPECT_EQ(-1, fds[1]);
	EXPECT_EQ("[a b][][$(touch /nonexistent/x)]['\"`\\][line\nbreak]",
		ReadAll(fds[0]));
	EXPECT_EQ(0, Reap(team));
}


TEST(PipeMgr, PipeAllInterleavesBothStreamsInOrder)
{
	struct stat before1, before2;
	// The inode numbers of descriptors 1 and 2 show whether this process's own output was
	// redirected.
	ASSERT_EQ(0, fstat(1, &before1));
	ASSERT_EQ(0, fstat(2, &before2));

	PipeMgr pipe;
	pipe << "/bin/sh" << "-c"
		<< "echo out1; echo err1 >&2; echo out2; echo err2 >&2; exit 3";
	int fds[2];
	thread_id team = pipe.PipeAll(fds);
	ASSERT_GT(team, 0);
	// Both streams share one pipe, so the lines arrive in the order they were written.
	EXPECT_EQ("out1\nerr1\nout2\nerr2\n", ReadAll(fds[0]));
	EXPECT_EQ(3, Reap(team));

	// This program's own descriptors were never swapped.
	struct stat after1, after2;
	ASSERT_EQ(0, fstat(1, &after1));
	ASSERT_EQ(0, fstat(2, &after2));
	EXPECT_EQ(before1.st_ino, after1.st_ino);
	EXPECT_EQ(before2.st_ino, after2.st_ino);
}


TEST(PipeMgr, TwoPipesKeepTheStreamsApart)
{
	PipeMgr pipe;
	pipe << "/bin/sh" << "-c" << "echo out; echo err >&2";
	int out[2];
	int err[2];
	thread_id team = pipe.Pipe(out, err);
	ASSERT_GT(team, 0);
	EXPECT_EQ("out\n", ReadAll(out[0]));
	EXPECT_EQ("err\n", ReadAll(err[0]));
	EXPECT_EQ(0, Reap(team));

	int only[2];
	// With a single array, only the standard output text comes back through it.
	team = pipe.Pipe(only);
	ASSERT_GT(team, 0);
	EXPECT_EQ("out\n", ReadAll(only[0]));
	EXPECT_EQ(0, Reap(team));
}


TEST(PipeMgr, ChildReadsNothingFromTheTerminal)
{
	PipeMgr pipe;
	// cat gets end of file at once instead of waiting on a terminal, so "done" follows.
	pipe << "/bin/sh" << "-c" << "cat; echo done";
	int fds[2];
	thread_id team = pipe.PipeAll(fds);
	ASSERT_GT(team, 0);
	EXPECT_EQ("done\n", ReadAll(fds[0]));
	EXPECT_EQ(0, Reap(team));
}


TEST(PipeMgr, RunToEndDiscardsMuchOutputAndGivesTheStatus)
{
	PipeMgr pipe;
	// Far more than a pipe holds: the child must never block.
	pipe << "/bin/sh" << "-c" << "head -c 2000000 /dev/zero; exit 7";
	// Without arrays, Pipe() returns the child's exit status rather than a team id.
	EXPECT_EQ(7, pipe.Pipe());
}


TEST(PipeMgr, ProgramThatCannotStartIsReported)
{
	PipeMgr pipe;
	pipe << "/nonexistent/program" << "x";
	int fds[2];
	thread_id team = pipe.PipeAll(fds);
	EXPECT_LT(team, 0);
	EXPECT_EQ(-1, fds[0]);
	EXPECT_EQ(-1, fds[1]);
	// A program that cannot start gives negative results and -1 descriptors; so does an empty
	// argument list.
	EXPECT_LT(pipe.Pipe(), 0);

	PipeMgr empty;
	EXPECT_LT(empty.PipeAll(fds), 0);
}


TEST(PipeMgr, PrintToStreamPutsABlankAfterEveryArgument)
{
	PipeMgr pipe;
	testing::internal::CaptureStdout();
	pipe.PrintToStream();
	pipe << "cdrecord" << "dev=1,0,0";
	pipe.PrintToStream();
	// Flushes buffered output so it is in the capture before it is collected.
	fflush(stdout);
	EXPECT_EQ("\ncdrecord dev=1,0,0 \n", testing::internal::GetCapturedStdout());
}
