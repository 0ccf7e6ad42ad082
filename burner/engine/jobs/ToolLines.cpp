// Running a tool and reading its output by lines.

#include "engine/jobs/ToolLines.h"

#include <kernel/OS.h>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

status_t
run_tool_lines(const std::vector<BString>& argv,
	const std::function<bool(const char*)>& line, int32* exitStatus)
{
	*exitStatus = -1;
	if (argv.empty())
		return B_BAD_VALUE;
	int fds[2];
	if (pipe2(fds, O_CLOEXEC) != 0)
		return status_from_errno(errno);
	int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
	std::vector<const char*> args;
	for (const BString& arg : argv)
		args.push_back(arg.String());
	args.push_back(nullptr);
	thread_id team = load_image_etc((int32)argv.size(), args.data(), nullptr,
		input, fds[1], fds[1]);
	close(fds[1]);
	if (input >= 0)
		close(input);
	if (team < 0) {
		close(fds[0]);
		return team;
	}

	// Once the reader has what it wants the rest is drained unread: a
	// tool stopped halfway could leave a file it rewrites half done
	BString current;
	bool reading = true;
	char buffer[4096];
	while (true) {
		ssize_t got = read(fds[0], buffer, sizeof(buffer));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		for (ssize_t i = 0; i < got && reading; i++) {
			if (buffer[i] == '\n' || buffer[i] == '\r') {
				if (!current.IsEmpty())
					reading = line(current.String());
				current = "";
			} else
				current.Append(buffer[i], 1);
		}
	}
	if (reading && !current.IsEmpty())
		line(current.String());
	close(fds[0]);

	status_t status = -1;
	status_t waited = wait_for_thread(team, &status);
	if (waited != B_OK)
		return waited;
	*exitStatus = status;
	return B_OK;
}
