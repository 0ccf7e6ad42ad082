/*
 * Runs a real program for a test and collects what it prints (standard
 * output and standard error together) and its exit status.
 */
#ifndef _TESTS_RUN_PROGRAM_H
#define _TESTS_RUN_PROGRAM_H

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

struct ProgramRun {
	//! The exit status, or -1 when the program could not be started or
	//! did not exit normally.
	int			exitCode = -1;
	std::string	output;
};


//! Runs `arguments` (the program path first) without a shell, in
//! `folder` when given.
inline ProgramRun
run_program(const std::vector<std::string>& arguments,
	const std::string& folder = std::string())
{
	ProgramRun run;
	int pipeFds[2];
	if (arguments.empty() || pipe2(pipeFds, O_CLOEXEC) != 0)
		return run;

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
	posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
	posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
	if (!folder.empty())
		posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);

	pid_t child;
	int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(),
		environ);
	posix_spawn_file_actions_destroy(&actions);
	close(pipeFds[1]);
	if (error != 0) {
		close(pipeFds[0]);
		return run;
	}

	char buffer[4096];
	for (;;) {
		ssize_t size = read(pipeFds[0], buffer, sizeof(buffer));
		if (size < 0 && errno == EINTR)
			continue;
		if (size <= 0)
			break;
		run.output.append(buffer, size);
	}
	close(pipeFds[0]);

	int status = 0;
	pid_t waited;
	do
		waited = waitpid(child, &status, 0);
	while (waited < 0 && errno == EINTR);
	if (waited == child && WIFEXITED(status))
		run.exitCode = WEXITSTATUS(status);
	return run;
}


//! Runs `script` with /bin/sh (its output and errors kept as above), in
//! `folder` when given.
inline ProgramRun
run_shell(const std::string& script,
	const std::string& folder = std::string())
{
	return run_program({ "/bin/sh", "-c", script }, folder);
}

#endif // _TESTS_RUN_PROGRAM_H
