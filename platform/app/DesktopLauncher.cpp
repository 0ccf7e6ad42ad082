/*
 * Starts desktop helper programs as child teams from an argument vector, then reaps each one on a
 * detached thread that waits for it to end.
 */
#include <app/DesktopLauncher.h>

#include <kernel/OS.h>
#include <support/Errors.h>

#include <pthread.h>
#include <stdint.h>

namespace BPrivate {

namespace {

void*
ReapTeam(void* data)
{
	status_t exitStatus;
	// The exit status is discarded.
	wait_for_thread((team_id)(intptr_t)data, &exitStatus);
	return nullptr;
}

} // namespace


void
reap_team_later(team_id team)
{
	// Non-positive ids are ignored.
	if (team <= 0)
		return;
	pthread_attr_t attributes;
	if (pthread_attr_init(&attributes) != 0)
		return;
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	pthread_t thread;
	pthread_create(&thread, &attributes, ReapTeam, (void*)(intptr_t)team);
	pthread_attr_destroy(&attributes);
}


status_t
run_desktop_tool(const char* tool, const std::vector<std::string>& arguments,
	team_id* team)
{
	std::vector<const char*> argv;
	argv.push_back(tool);
	for (const std::string& argument : arguments) {
		// The whole call is refused before anything starts. For example, a file named "-n" would
		// otherwise be read as an option.
		if (argument.empty() || argument[0] == '-')
			return B_BAD_VALUE;
		argv.push_back(argument.c_str());
	}
	argv.push_back(nullptr);

	// The count excludes the terminating null entry.
	thread_id child = load_image_etc((int32)argv.size() - 1, argv.data(),
		nullptr, -1, -1, -1);
	if (child < 0)
		return child;
	// The team id handed back may already belong to a finished team.
	reap_team_later(child);
	if (team != nullptr)
		*team = child;
	return B_OK;
}


status_t
open_with_desktop(const char* pathOrURL, team_id* team)
{
	if (pathOrURL == nullptr || pathOrURL[0] == '\0')
		return B_BAD_VALUE;
	return run_desktop_tool("xdg-open", { pathOrURL }, team);
}

} // namespace BPrivate
