// The X server of the window tests: it takes connections while it runs,
// leaves nothing behind when it stops, ends with a test program that dies
// without stopping it, and says why when it does not start.

#include "X11TestSupport.h"

#include <testing/TempFolder.h>

#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef ORVANE_XVFB

extern char** environ;

namespace {

//! Whether `process` still runs (a zombie nobody reaped does not).
bool
is_running(pid_t process)
{
	std::string stat = read_test_file("/proc/" + std::to_string(process)
		+ "/stat");
	size_t name = stat.rfind(')');
	if (name == std::string::npos || name + 2 >= stat.size())
		return false;
	char state = stat[name + 2];
	return state != 'Z' && state != 'X';
}


//! What the server of display `number` leaves behind, "" for nothing.
std::string
leftovers(int number, pid_t process)
{
	std::string found;
	if (XvfbServer::IsStaleSocket(XvfbServer::SocketPath(number)))
		found += XvfbServer::SocketPath(number) + " ";
	if (XvfbServer::LockHolder(number) == process)
		found += XvfbServer::LockPath(number);
	return found;
}

} // namespace


TEST(X11TestServer, TakesConnectionsAndLeavesNothingWhenStopped)
{
	pid_t process;
	int number;
	{
		XvfbServer server(ORVANE_XVFB);
		ASSERT_TRUE(server.Failure().empty()) << server.Failure();
		process = server.Process();
		number = server.Number();
		EXPECT_EQ(server.Name(), ":" + std::to_string(number));
		EXPECT_TRUE(is_running(process));
		struct stat info;
		EXPECT_EQ(lstat(XvfbServer::SocketPath(number).c_str(), &info), 0);
		Display* connection = XOpenDisplay(server.Name().c_str());
		EXPECT_NE(connection, nullptr);
		if (connection != nullptr)
			XCloseDisplay(connection);
	}
	EXPECT_FALSE(is_running(process));
	EXPECT_EQ(leftovers(number, process), "");
}


TEST(X11TestServer, EndsWithATestProgramThatDies)
{
	int output[2];
	ASSERT_EQ(pipe(output), 0);
	const char* argv[] = { XVFB_HOLDER, ORVANE_XVFB, nullptr };
	thread_id holder = load_image_etc(2, argv, (const char* const*)environ,
		-1, output[1], -1);
	close(output[1]);
	ASSERT_GE(holder, 0);
	FILE* said = fdopen(output[0], "r");
	int process = -1;
	int number = -1;
	ASSERT_EQ(fscanf(said, "%d %d", &process, &number), 2);
	fclose(said);
	ASSERT_TRUE(is_running(process));

	// As CTest ends a test program that ran out of time: its group, at
	// once (the server has a group of its own).
	kill_team(holder);
	status_t result;
	wait_for_thread(holder, &result);

	EXPECT_TRUE(wait_until([&] { return !is_running(process); }))
		<< "the server outlives its test program";
	EXPECT_TRUE(wait_until([&] { return leftovers(number, process) == ""; }))
		<< leftovers(number, process);
	if (is_running(process))
		kill(process, SIGKILL);
}


TEST(X11TestServer, SaysWhyItDidNotStart)
{
	struct {
		const char*	program;
		const char*	reason;
	} cases[] = {
		{ "/bin/false", "/bin/false ended with status 1" },
		{ "/no/such/Xvfb", "/no/such/Xvfb ended with status 127" },
		// dash refuses the server's options, and says so.
		{ "/bin/sh", "/bin/sh ended with status 2; it printed:\n"
			"/bin/sh: 0: Illegal option -d\n" },
	};
	for (const auto& entry : cases) {
		XvfbServer server(entry.program);
		EXPECT_EQ(server.Failure(), entry.reason);
		EXPECT_EQ(server.Name(), "");
		EXPECT_EQ(server.Process(), -1);
	}
}

#endif // ORVANE_XVFB
