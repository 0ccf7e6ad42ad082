/*
 * Runs helper programs to their end, either directly or as one shell line; for the shell form a
 * nonzero exit becomes B_ERROR.
 */
#include "RunProgram.h"

#include <kernel/OS.h>

#include <stdio.h>


status_t
run_program(int32 argc, const char* const* argv, const char* const* environ,
	int32* exitStatus, int outputFD)
{
	// Flushes buffered output first, so it does not appear after the child's output on a shared
	// descriptor.
	fflush(stdout);
	thread_id team = load_image_etc(argc, argv, environ, -1, outputFD, -1);
	if (team < 0)
		return team;
	status_t result = B_ERROR;
	status_t status = wait_for_thread(team, &result);
	if (status != B_OK)
		return status;
	if (exitStatus != nullptr)
		*exitStatus = result;
	return B_OK;
}


status_t
run_shell_line(const BString& commandLine, int32* exitStatus)
{
	printf(">> %s\n", commandLine.String());
	const char* argv[] = { "/bin/sh", "-c", commandLine.String(), nullptr };
	int32 result = -1;
	status_t status = run_program(3, argv, nullptr, &result);
	if (exitStatus != nullptr)
		*exitStatus = result;
	if (status != B_OK)
		return status;
	return result == 0 ? B_OK : B_ERROR;
}
