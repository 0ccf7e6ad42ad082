/*
 * Permission failures in tests that may run as root: root reads and
 * writes every file whatever its permission bits say, so such a test
 * runs its steps in a child process that has given that power up.
 */
#ifndef _TESTING_PLAIN_FILE_ACCESS_H
#define _TESTING_PLAIN_FILE_ACCESS_H

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

/*! Runs `body` in a forked child that is held to the permission bits of
	files like their owner (as root, it drops the capabilities that pass
	over them; it stays the owner of what the test made). Returns what
	`body` returned, or -1 when the child could not give the power up or
	did not end normally. */
inline int
run_with_plain_file_access(const std::function<int()>& body)
{
	pid_t child = fork();
	if (child == 0) {
		__user_cap_header_struct header = { _LINUX_CAPABILITY_VERSION_3, 0 };
		__user_cap_data_struct data[2] = {};
		if (syscall(SYS_capget, &header, data) != 0)
			_exit(255);
		for (int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH }) {
			uint32_t bit = 1u << (capability % 32);
			data[capability / 32].effective &= ~bit;
			data[capability / 32].permitted &= ~bit;
			data[capability / 32].inheritable &= ~bit;
		}
		if (syscall(SYS_capset, &header, data) != 0)
			_exit(255);
		_exit(body());
	}
	if (child < 0)
		return -1;
	int status = 0;
	if (waitpid(child, &status, 0) != child || !WIFEXITED(status)
		|| WEXITSTATUS(status) == 255)
		return -1;
	return WEXITSTATUS(status);
}

#endif // _TESTING_PLAIN_FILE_ACCESS_H
