// Teams: child programs started with posix_spawn. The child gets its
// standard descriptors through spawn file actions, so the parent's own
// descriptors are never swapped; every other descriptor is closed in the
// child, so a pipe made by one thread never leaks into another's child and
// keeps its reader from seeing the end of the output.

#include <kernel/OS.h>
#include <kernel/TeamTable.h>
#include <support/Errors.h>

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <set>

// The process environment, passed to the child when the caller gives none, so the child inherits
// the parent's environment as it is at spawn time.
extern char** environ;

namespace {

// Ids of children spawned by load_image_etc and not yet reaped; the lock is needed because threads
// may load and wait for teams at the same time.
struct LoadedTeams {
	std::mutex lock;
	std::set<team_id> teams;
};

LoadedTeams&
Teams()
{
	// Built on first use and never deleted, so calls made while static objects are being destroyed
	// still find the set.
	static LoadedTeams* sTeams = new LoadedTeams;
	return *sTeams;
}


// A normal exit gives the child's own exit code, and death by a signal gives 128 plus the signal
// number, as shells report it (SIGTERM, 15, gives 143); any other status gives B_ERROR.
status_t
ExitStatusOf(int waitStatus)
{
	if (WIFEXITED(waitStatus))
		return WEXITSTATUS(waitStatus);
	if (WIFSIGNALED(waitStatus))
		return 128 + WTERMSIG(waitStatus);
	return B_ERROR;
}


// Once a team is dropped, is_loaded_team is false for it, so a second wait or status query returns
// B_BAD_TEAM_ID.
void
Forget(team_id team)
{
	LoadedTeams& teams = Teams();
	std::lock_guard<std::mutex> guard(teams.lock);
	teams.teams.erase(team);
}


// The constructor initialises both spawn objects, Prepare fills them, and the destructor destroys
// only the objects whose init succeeded.
class SpawnSetup {
public:
	SpawnSetup()
	{
		fActionsReady = posix_spawn_file_actions_init(&fActions) == 0;
		fAttributesReady = posix_spawnattr_init(&fAttributes) == 0;
	}

	~SpawnSetup()
	{
		if (fActionsReady)
			posix_spawn_file_actions_destroy(&fActions);
		if (fAttributesReady)
			posix_spawnattr_destroy(&fAttributes);
	}

	// A negative descriptor adds no dup2, so the child keeps whatever the parent has at that
	// standard number; the result is 0 or an errno value.
	int Prepare(int inputFD, int outputFD, int errorFD)
	{
		if (!fActionsReady || !fAttributesReady)
			return ENOMEM;
		int fds[3] = { inputFD, outputFD, errorFD };
		for (int target = 0; target < 3; target++) {
			if (fds[target] < 0)
				continue;
			// Maps each given descriptor onto 0, 1 or 2 in the child; for example an outputFD of 7
			// becomes the child's descriptor 1.
			int result = posix_spawn_file_actions_adddup2(&fActions,
				fds[target], target);
			if (result != 0)
				return result;
		}
		// File actions run in the order they were added, so this close comes after the dup2s,
		// whose sources may be 3 or above; descriptors from other threads never reach the child,
		// even those without close-on-exec.
		int result = posix_spawn_file_actions_addclosefrom_np(&fActions, 3);
		if (result != 0)
			return result;

		// The child starts with no blocked signals, whatever mask the calling thread had.
		sigset_t none;
		sigemptyset(&none);
		sigset_t defaults;
		sigfillset(&defaults);
		// SIGKILL and SIGSTOP are left out of the reset set because their handling cannot be
		// changed.
		sigdelset(&defaults, SIGKILL);
		sigdelset(&defaults, SIGSTOP);
		posix_spawnattr_setsigmask(&fAttributes, &none);
		posix_spawnattr_setsigdefault(&fAttributes, &defaults);
		// Process group 0 gives the child a new group whose id is its own pid, which
		// kill_team_group reaches as -team.
		posix_spawnattr_setpgroup(&fAttributes, 0);
		return posix_spawnattr_setflags(&fAttributes,
			POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF
				| POSIX_SPAWN_SETPGROUP);
	}

	posix_spawn_file_actions_t* Actions() { return &fActions; }
	posix_spawnattr_t* Attributes() { return &fAttributes; }

private:
	posix_spawn_file_actions_t	fActions;
	posix_spawnattr_t			fAttributes;
	bool						fActionsReady;
	bool						fAttributesReady;
};

} // namespace


bool
is_loaded_team(team_id team)
{
	LoadedTeams& teams = Teams();
	std::lock_guard<std::mutex> guard(teams.lock);
	return teams.teams.count(team) != 0;
}


status_t
wait_for_team(team_id team, status_t* exitStatus)
{
	// Only ids in the set are waited on, so other children of this process are never reaped here.
	if (!is_loaded_team(team))
		return B_BAD_TEAM_ID;
	int waitStatus = 0;
	pid_t result;
	// A wait cut short by a signal is retried until the child is reaped or a real error occurs.
	do {
		result = waitpid(team, &waitStatus, 0);
	} while (result < 0 && errno == EINTR);
	// The team is dropped whether or not waitpid succeeded.
	Forget(team);
	if (result < 0)
		return status_from_last_errno();
	if (exitStatus != nullptr)
		*exitStatus = ExitStatusOf(waitStatus);
	return B_OK;
}


extern "C" thread_id
load_image_etc(int32 argc, const char* const* argv,
	const char* const* environment, int inputFD, int outputFD, int errorFD)
{
	// argv must hold argc strings followed by nullptr, with a non-empty program name; for example
	// argc 1 needs { "prog", nullptr }.
	if (argc < 1 || argv == nullptr || argv[0] == nullptr || argv[0][0] == '\0'
		|| argv[argc] != nullptr)
		return B_BAD_VALUE;

	SpawnSetup setup;
	int result = setup.Prepare(inputFD, outputFD, errorFD);
	if (result != 0)
		return status_from_errno(result);

	if (environment == nullptr)
		environment = environ;
	pid_t child = -1;
	// posix_spawnp searches PATH when argv[0] has no slash; the child starts running at once, with
	// no suspended state.
	result = posix_spawnp(&child, argv[0], setup.Actions(),
		setup.Attributes(), const_cast<char* const*>(argv),
		const_cast<char* const*>(environment));
	if (result != 0)
		return status_from_errno(result);

	// The child is recorded only after a successful spawn, so failed loads leave nothing to wait
	// for.
	LoadedTeams& teams = Teams();
	std::lock_guard<std::mutex> guard(teams.lock);
	teams.teams.insert(child);
	return child;
}


extern "C" thread_id
load_image(int32 argc, const char** argv, const char** environment)
{
	return load_image_etc(argc, argv, environment, -1, -1, -1);
}


extern "C" status_t
kill_team_group(team_id team, int signal)
{
	// A team id of 0 or below is refused because kill() reads 0 and negative ids as process
	// groups, and -0 would mean the caller's own group.
	if (team <= 0)
		return B_BAD_TEAM_ID;
	if (kill(-team, signal) == 0)
		return B_OK;
	// The team may have left its group (or never made one): reach it alone.
	if (kill(team, signal) == 0)
		return B_OK;
	return status_from_last_errno();
}


extern "C" status_t
kill_team(team_id team)
{
	return kill_team_group(team, SIGKILL);
}


extern "C" status_t
get_team_exit_status(team_id team, status_t* exitStatus)
{
	if (!is_loaded_team(team))
		return B_BAD_TEAM_ID;
	int waitStatus = 0;
	// WNOHANG returns 0 while the child is still running; in that case the team stays recorded so
	// it can be waited for later.
	pid_t result = waitpid(team, &waitStatus, WNOHANG);
	if (result == 0)
		return B_WOULD_BLOCK;
	Forget(team);
	if (result < 0)
		return status_from_last_errno();
	if (exitStatus != nullptr)
		*exitStatus = ExitStatusOf(waitStatus);
	return B_OK;
}
