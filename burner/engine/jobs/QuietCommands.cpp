/*
 * Runs commands whose output is only drained, each through a fresh ToolRun, either on the caller's
 * thread or on a spawned thread whose id is kept in fThreads under fLock. WaitAll joins those ids
 * and the destructor calls it, so no started thread outlives the object.
 */
#include "engine/jobs/QuietCommands.h"

#include "engine/jobs/ToolRun.h"

#include <support/Autolock.h>
#include <support/Errors.h>

namespace {

struct QuietRun {
	BString	line;
	FILE*	log;
};

} // namespace


QuietCommands::QuietCommands(FILE* log)
	:
	fLog(log),
	fLock("quiet commands")
{
}


QuietCommands::~QuietCommands()
{
	WaitAll();
}


status_t
QuietCommands::_RunThread(void* data)
{
	QuietRun* run = static_cast<QuietRun*>(data);
	// The table is made now: the search path may have changed since start.
	ToolRun tool;
	tool.SetLog(run->log);
	BString reason;
	int32 status = tool.RunToEnd(run->line, ">> %s\n", reason);
	if (status < 0)
		tool.Log("%s\n", reason.String());
	delete run;
	return status < 0 ? B_ERROR : status;
}


int32
QuietCommands::Run(const BString& line)
{
	// The record goes on the heap because _RunThread always deletes it.
	return _RunThread(new QuietRun{ line, fLog });
}


status_t
QuietCommands::Start(const BString& line)
{
	QuietRun* run = new QuietRun{ line, fLog };
	thread_id thread = spawn_thread(&QuietCommands::_RunThread,
		"quiet command", B_NORMAL_PRIORITY, run);
	if (thread < 0) {
		delete run;
		return thread;
	}
	BAutolock lock(fLock);
	fThreads.push_back(thread);
	resume_thread(thread);
	return B_OK;
}


void
QuietCommands::WaitAll()
{
	while (true) {
		thread_id thread;
		{
			// The lock is held only while one id is taken, so Start can still add threads while
			// another is joined; those are joined too.
			BAutolock lock(fLock);
			if (fThreads.empty())
				return;
			thread = fThreads.back();
			fThreads.pop_back();
		}
		status_t result;
		wait_for_thread(thread, &result);
	}
}
