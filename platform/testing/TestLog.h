/*
 * Logging for the small programs that tests start: each line they note
 * goes whole, in one write, to the file a variable of the environment
 * names, so a test can read what the program saw while it still runs.
 */
#ifndef _TEST_LOG_H
#define _TEST_LOG_H

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

//! Appends `line` and a line end to the file named by `variable`, if set.
inline void
append_test_log_line(const char* variable, const std::string& line)
{
	const char* path = getenv(variable);
	if (path == nullptr)
		return;
	int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
	if (fd < 0)
		return;
	std::string text = line + "\n";
	ssize_t written = write(fd, text.data(), text.size());
	(void)written;
	close(fd);
}

#endif // _TEST_LOG_H
