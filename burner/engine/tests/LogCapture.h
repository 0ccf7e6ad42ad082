/*
 * A looper's log kept in a temporary file, for tests that check what a
 * job printed.
 */
#ifndef _LOG_CAPTURE_H
#define _LOG_CAPTURE_H

#include <stdio.h>
#include <string>

//! Everything written to `log` so far; later writes still go to its end.
inline std::string
read_log(FILE* log)
{
	fflush(log);
	std::string text;
	rewind(log);
	char buffer[4096];
	size_t bytes;
	while ((bytes = fread(buffer, 1, sizeof(buffer), log)) > 0)
		text.append(buffer, bytes);
	fseek(log, 0, SEEK_END);
	return text;
}

#endif // _LOG_CAPTURE_H
