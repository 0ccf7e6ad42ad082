// Teams: programs started with their output handed to a pipe, reaped with
// their exit status.

#include <kernel/OS.h>
#include <support/Errors.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Reads until read() returns 0, which happens only once every write end is closed, or until read()
// fails.
std::string
ReadAll(int fd)
{
	std::string text;
	char buffer[512];
	ssize_t got;
	while ((got = read(fd, buffer, sizeof(buffer))) > 0)
		text.append(buffer, got);
	return text;
}


// Runs `script` with sh, its output and errors on one pipe; gives the
// output and stores the exit status.
std::string
RunScript(const char* script, status_t* exitStatus)
{
	int fds[2];
	// Both ends are close-on-exec; the child gets the write end only as its descriptors 1 and 2,
	// through dup2.
	if (pipe2(fds, O_CLOEXEC) != 0)
		return "<no pipe>";
	const char* argv[] = { "/bin/sh", "-c", script, nullptr };
	thread_id team = load_image_etc(3, argv, nullptr, -1, fds[1], fds[1]);
	// The parent's write end is closed right after the spawn; while it stays open, ReadAll would
	// never see the end of the data.
	close(fds[1]);
	if (team < 0) {
		close(fds[0]);
		*exitStatus = team;
		return "";
	}
	// Resuming a team returns B_OK without doing anything, and wait_for_thread passes a loaded
	// team on to wait_for_team.
	EXPECT_EQ(B_OK, resume_thread(team));
	std::string output = ReadAll(fds[0]);
	close(fds[0]);
	EXPECT_EQ(B_OK, wait_for_thread(team, exitStatus));
	return output;
}

} // namespace


TEST(Team, OutputAndErrorsArriveOnThePipeAndTheStatusIsKept)
{
	status_t status = -1;
	EXPECT_EQ("out\nerr\n", RunScript("echo out; echo err >&2; exit 3",
		&status));
	EXPECT_EQ(3, status);

	// The shell sends SIGTERM to itself, so the expected status is 128 plus 15.
	EXPECT_EQ("", RunScript("kill -TERM $$", &status));
	EXPECT_EQ(128 + SIGTERM, status);

	// sh exits with 127 when exec cannot find the command.
	RunScript("exec no-such-tool-anywhere 2>/dev/null", &status);
	EXPECT_EQ(127, status);
}


TEST(Team, AProgramThatIsNotThereFailsTheLoad)
{
	const char* argv[] = { "no-such-program-of-ours", nullptr };
	EXPECT_LT(load_image(1, argv, nullptr), 0);
	// argc 0 fails the argument check.
	EXPECT_EQ(B_BAD_VALUE, load_image(0, argv, nullptr));
}


TEST(Team, ChildrenOfTwoThreadsNeverShareAPipe)
{
	// Each thread's child must end its reader's output; a pipe end leaked
	// into the other child would keep a reader waiting for its sleep.
	std::vector<std::thread> threads;
	std::vector<std::string> outputs(4);
	// Even-numbered children sleep 0.3 s after echoing and odd ones exit at once.
	for (int i = 0; i < 4; i++) {
		threads.emplace_back([i, &outputs] {
			status_t status;
			std::string script = "echo " + std::to_string(i)
				+ (i % 2 == 0 ? "; sleep 0.3" : "");
			outputs[i] = RunScript(script.c_str(), &status);
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int i = 0; i < 4; i++)
		EXPECT_EQ(std::to_string(i) + "\n", outputs[i]);
}


TEST(Team, EnvironmentIsTheOneGiven)
{
	int fds[2];
	ASSERT_EQ(0, pipe2(fds, O_CLOEXEC));
	const char* argv[] = { "/bin/sh", "-c", "echo \"$ONLY_THIS\"", nullptr };
	const char* environment[] = { "ONLY_THIS=yes", nullptr };
	thread_id team = load_image_etc(3, argv, environment, -1, fds[1], -1);
	close(fds[1]);
	ASSERT_GT(team, 0);
	EXPECT_EQ("yes\n", ReadAll(fds[0]));
	close(fds[0]);
	status_t status;
	EXPECT_EQ(B_OK, wait_for_thread(team, &status));
	EXPECT_EQ(0, status);
	// The first wait reaped and forgot the team, so a second wait no longer knows the id.
	EXPECT_EQ(B_BAD_THREAD_ID, wait_for_thread(team, &status));
}


// The shell and its background sleep share the group created at spawn. kill_team sends SIGKILL to
// that group, so the status is 128 plus 9.
TEST(Team, KillingATeamEndsItsWholeGroup)
{
	const char* argv[] = { "/bin/sh", "-c", "sleep 30 & sleep 30; exit 0",
		nullptr };
	thread_id team = load_image(3, argv, nullptr);
	ASSERT_GT(team, 0);
	status_t status;
	// The shell is still sleeping, so there is no status yet.
	EXPECT_EQ(B_WOULD_BLOCK, get_team_exit_status(team, &status));
	EXPECT_EQ(B_OK, kill_team(team));
	EXPECT_EQ(B_OK, wait_for_thread(team, &status));
	EXPECT_EQ(128 + SIGKILL, status);
	// The wait forgot the team, so its status can no longer be asked for.
	EXPECT_EQ(B_BAD_TEAM_ID, get_team_exit_status(team, &status));
}
