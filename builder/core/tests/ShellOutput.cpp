#include "ShellOutput.h"

#include <kernel/OS.h>
#include <toolkit/PipeMgr.h>

#include <errno.h>
#include <unistd.h>

std::vector<std::string>
ShellOutput::Lines() const
{
	std::vector<std::string> lines;
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		lines.push_back(text.substr(start, end - start));
		start = end + 1;
	}
	return lines;
}


ShellOutput
run_shell_in(const std::string& folder, const std::string& script)
{
	ShellOutput output{ -1, std::string() };
	PipeMgr shell;
	// The folder comes in as "$1", so it is never read as shell text.
	shell << "/bin/sh" << "-c"
		<< ("cd \"$1\" || exit 99; LC_ALL=C; export LC_ALL; " + script).c_str()
		<< "sh" << folder.c_str();
	int fds[2] = { -1, -1 };
	thread_id team = shell.PipeAll(fds);
	if (team < 0) {
		output.text = "could not start /bin/sh";
		return output;
	}
	char buffer[4096];
	for (;;) {
		ssize_t got = read(fds[0], buffer, sizeof(buffer));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		output.text.append(buffer, (size_t)got);
	}
	close(fds[0]);
	status_t status = -1;
	if (wait_for_thread(team, &status) == B_OK)
		output.status = status;
	return output;
}
