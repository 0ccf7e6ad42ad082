/*
 * Keeps a program's arguments as malloc'd copies in its inherited list and launches them through
 * load_image_etc(), with input from /dev/null and output into pipes. Each pipe is made
 * close-on-exec; after the launch the parent closes its write ends and keeps only the read ends in
 * fds[0], which the caller reads and closes. PipeAll() and the Pipe() overloads taking descriptor
 * arrays return the new thread id or a negative error, and on error leave their descriptors closed
 * and set to -1.
 */
#include "PipeMgr.h"

#include <support/Errors.h>

#include <fcntl.h>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

void
CloseBoth(int* fds)
{
	for (int i = 0; i < 2; i++) {
		if (fds[i] >= 0)
			close(fds[i]);
		// Resetting to -1 makes a second call close nothing.
		fds[i] = -1;
	}
}


status_t
MakePipe(int* fds)
{
	fds[0] = fds[1] = -1;
	if (pipe2(fds, O_CLOEXEC) != 0) {
		fds[0] = fds[1] = -1;
		return status_from_last_errno();
	}
	return B_OK;
}

} // namespace


PipeMgr::PipeMgr()
{
}


PipeMgr::~PipeMgr()
{
	FlushArgs();
}


void
PipeMgr::FlushArgs()
{
	// AddArg() stored strdup() copies, so each one is freed before the list is emptied.
	for (int32 i = 0; i < CountItems(); i++)
		free(ItemAt(i));
	MakeEmpty();
}


status_t
PipeMgr::AddArg(const char* arg)
{
	// A null argument is stored as an empty string.
	char* copy = strdup(arg != nullptr ? arg : "");
	if (copy == nullptr)
		return -1;
	if (!AddItem(copy)) {
		free(copy);
		return -1;
	}
	return 0;
}


PipeMgr&
PipeMgr::operator<<(const char* arg)
{
	AddArg(arg);
	return *this;
}


PipeMgr&
PipeMgr::operator<<(const BString& arg)
{
	AddArg(arg.String());
	return *this;
}


char**
PipeMgr::Argv(int32& count) const
{
	count = CountItems();
	// One extra slot holds the terminating null: two arguments give three entries. The strings
	// stay owned by the list; the caller deletes only the array, with delete[].
	char** argv = new (std::nothrow) char*[count + 1];
	if (argv == nullptr) {
		count = 0;
		return nullptr;
	}
	for (int32 i = 0; i < count; i++)
		argv[i] = static_cast<char*>(ItemAt(i));
	argv[count] = nullptr;
	return argv;
}


const char*
PipeMgr::ArgAt(int32 index) const
{
	return static_cast<const char*>(ItemAt(index));
}


thread_id
PipeMgr::_Launch(int outputFD, int errorFD) const
{
	int32 count = 0;
	char** argv = Argv(count);
	if (argv == nullptr)
		return B_NO_MEMORY;
	// A launch with no program name is refused.
	if (count == 0) {
		delete[] argv;
		return B_BAD_VALUE;
	}

	int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
	thread_id team = load_image_etc(count, argv, nullptr, input, outputFD,
		errorFD);
	if (input >= 0)
		close(input);
	delete[] argv;
	return team;
}


thread_id
PipeMgr::PipeAll(int* fds) const
{
	status_t status = MakePipe(fds);
	if (status != B_OK)
		return status;
	thread_id team = _Launch(fds[1], fds[1]);
	close(fds[1]);
	fds[1] = -1;
	if (team < 0)
		CloseBoth(fds);
	return team;
}


thread_id
PipeMgr::Pipe(int* outFds, int* errFds) const
{
	status_t status = MakePipe(outFds);
	if (status != B_OK)
		return status;
	status = MakePipe(errFds);
	if (status != B_OK) {
		CloseBoth(outFds);
		return status;
	}
	thread_id team = _Launch(outFds[1], errFds[1]);
	close(outFds[1]);
	outFds[1] = -1;
	close(errFds[1]);
	errFds[1] = -1;
	if (team < 0) {
		CloseBoth(outFds);
		CloseBoth(errFds);
	}
	return team;
}


thread_id
PipeMgr::Pipe(int* outFds) const
{
	status_t status = MakePipe(outFds);
	if (status != B_OK)
		return status;
	int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
	// Standard error is discarded, or passed as -1 when /dev/null cannot be opened.
	thread_id team = _Launch(outFds[1], null >= 0 ? null : -1);
	if (null >= 0)
		close(null);
	close(outFds[1]);
	outFds[1] = -1;
	if (team < 0)
		CloseBoth(outFds);
	return team;
}


int
PipeMgr::Pipe() const
{
	// Writing into /dev/null, the child can never block on a full pipe.
	int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
	if (null < 0)
		return status_from_last_errno();
	thread_id team = _Launch(null, null);
	close(null);
	if (team < 0)
		return team;
	status_t exitStatus = B_ERROR;
	// Blocks until the child finishes and returns its exit status, or the wait's own error.
	status_t status = wait_for_thread(team, &exitStatus);
	if (status != B_OK)
		return status;
	return exitStatus;
}


void
PipeMgr::PrintToStream() const
{
	for (int32 i = 0; i < CountItems(); i++)
		printf("%s ", ArgAt(i));
	printf("\n");
}
