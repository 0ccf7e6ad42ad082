#include "testing/XvfbServer.h"

#include "testing/TempFolder.h"
#include "testing/WaitUntil.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/*! Whether `process` ended within `patience`; it is reaped if so, and
	its wait status goes to `status`. */
bool
reap_within(pid_t process, bigtime_t patience, int* status = nullptr)
{
	int ignored;
	if (status == nullptr)
		status = &ignored;
	*status = 0;
	return wait_until([=] {
		pid_t result = waitpid(process, status, WNOHANG);
		return result == process || (result < 0 && errno == ECHILD);
	}, patience);
}


std::string
exit_description(int status)
{
	if (WIFEXITED(status))
		return "ended with status " + std::to_string(WEXITSTATUS(status));
	if (WIFSIGNALED(status))
		return "ended by signal " + std::to_string(WTERMSIG(status));
	return "ended";
}

} // namespace


XvfbServer::XvfbServer(const char* program)
	:
	fProcess(-1),
	fNumber(-1),
	fLog(-1)
{
	_Start(program);
}


XvfbServer::~XvfbServer()
{
	_Stop();
	if (fLog >= 0)
		close(fLog);
}


std::string
XvfbServer::SocketPath(int number)
{
	return "/tmp/.X11-unix/X" + std::to_string(number);
}


std::string
XvfbServer::LockPath(int number)
{
	return "/tmp/.X" + std::to_string(number) + "-lock";
}


pid_t
XvfbServer::LockHolder(int number)
{
	// The lock file holds the server's process id as text.
	std::string text = read_test_file(LockPath(number));
	char* end = nullptr;
	long process = strtol(text.c_str(), &end, 10);
	if (end == text.c_str() || process <= 0)
		return -1;
	return (pid_t)process;
}


void
XvfbServer::_Start(const char* program)
{
	// What the server prints goes to a file nobody else sees; it explains
	// a server that does not start.
	const std::string& root = test_run_root();
	std::string logName = (root.empty() ? std::string("/tmp") : root)
		+ "/xvfb-log.XXXXXX";
	fLog = mkostemp(&logName[0], O_CLOEXEC);
	if (fLog >= 0)
		unlink(logName.c_str());

	int number[2];
	if (pipe2(number, O_CLOEXEC) != 0) {
		fFailure = std::string("no pipe for Xvfb: ") + strerror(errno);
		return;
	}
	int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
	int errors = fLog >= 0 ? fLog : input;
	// Xvfb picks a free display itself and writes its number to fd 1.
	const char* argv[] = { program, "-displayfd", "1", "-nolisten", "tcp",
		"-screen", "0", "640x480x24", nullptr };
	pid_t parent = getpid();
	pid_t child = fork();
	if (child == 0) {
		// Only calls that are safe between fork() and exec() from here.
		setpgid(0, 0);
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		if (getppid() != parent)
			_exit(127);
		dup2(input, 0);
		dup2(number[1], 1);
		dup2(errors, 2);
		execv(program, const_cast<char* const*>(argv));
		_exit(127);
	}
	int forkError = errno;
	close(number[1]);
	if (input >= 0)
		close(input);
	if (child < 0) {
		close(number[0]);
		fFailure = std::string("cannot start Xvfb: ") + strerror(forkError);
		return;
	}
	// Set from both sides: whichever runs first makes the group.
	setpgid(child, child);
	fProcess = child;

	std::string digits;
	bool ended = false;
	wait_until([&] {
		struct pollfd wait = { number[0], POLLIN, 0 };
		if (poll(&wait, 1, 0) <= 0)
			return false;
		char c;
		ssize_t got = read(number[0], &c, 1);
		if (got <= 0 || c == '\n') {
			ended = got <= 0;
			return true;
		}
		digits += c;
		return false;
	}, kTestPatience, 1000);
	close(number[0]);

	if (!digits.empty() && !ended) {
		fNumber = atoi(digits.c_str());
		fName = ":" + digits;
		return;
	}
	// Its end closed the pipe; it is gone a moment later.
	int status = 0;
	if (ended && reap_within(fProcess, kTestPatience, &status)) {
		fProcess = -1;
		fFailure = std::string(program) + " " + exit_description(status);
	} else {
		fFailure = std::string(program) + " did not name its display within "
			+ std::to_string(kTestPatience / 1000000) + " s";
	}
	std::string printed = _Printed();
	if (!printed.empty())
		fFailure += "; it printed:\n" + printed;
}


void
XvfbServer::_Stop()
{
	if (fProcess <= 0)
		return;
	// The server shuts down cleanly on SIGTERM, removing its socket and
	// lock file; whatever else is in its group goes with it.
	if (kill(-fProcess, SIGTERM) != 0)
		kill(fProcess, SIGTERM);
	if (!reap_within(fProcess, kTestPatience)) {
		if (kill(-fProcess, SIGKILL) != 0)
			kill(fProcess, SIGKILL);
		waitpid(fProcess, nullptr, 0);
	}
	// A server that was killed leaves them; another server may own the
	// number by now, so the lock only while it names ours and the socket
	// only while nobody listens on it.
	if (fNumber >= 0) {
		if (LockHolder(fNumber) == fProcess)
			unlink(LockPath(fNumber).c_str());
		if (IsStaleSocket(SocketPath(fNumber)))
			unlink(SocketPath(fNumber).c_str());
	}
	fProcess = -1;
}


bool
XvfbServer::IsStaleSocket(const std::string& path)
{
	struct sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	if (path.size() >= sizeof(address.sun_path))
		return false;
	memcpy(address.sun_path, path.c_str(), path.size() + 1);
	int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (probe < 0)
		return false;
	bool stale = connect(probe, (struct sockaddr*)&address, sizeof(address))
		!= 0 && errno == ECONNREFUSED;
	close(probe);
	return stale;
}


std::string
XvfbServer::_Printed() const
{
	if (fLog < 0)
		return std::string();
	std::string text;
	char buffer[4096];
	off_t offset = 0;
	ssize_t got;
	while (text.size() < 65536
		&& (got = pread(fLog, buffer, sizeof(buffer), offset)) > 0) {
		text.append(buffer, got);
		offset += got;
	}
	return text;
}
