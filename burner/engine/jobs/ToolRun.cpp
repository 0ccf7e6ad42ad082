/*
 * Starts a command only once the tool table resolves it. The resolved line is logged and handed to
 * the shell with -c through the PipeMgr, and the pipe it gives becomes a ToolOutput. RunToEnd
 * builds on Start and keeps nothing but the exit status.
 */
#include "engine/jobs/ToolRun.h"

#include <orvane/Locale.h>
#include <support/Errors.h>

#include <stdarg.h>


ToolRun::ToolRun()
	:
	fShell("/bin/sh"),
	fLog(stdout)
{
}


status_t
ToolRun::Start(const BString& command, const char* logFormat, bool echo,
	std::unique_ptr<ToolOutput>& output, BString& failReason)
{
	output.reset();
	BString missingTool;
	BString resolved;
	if (fTools.Resolve(command, resolved, &missingTool) != B_OK) {
		failReason = ToolTable::MissingToolText(missingTool.String());
		Log(logFormat, command.String());
		Log("%s\n", failReason.String());
		// The unresolved line is still logged, so the log shows which command was refused.
		return B_ENTRY_NOT_FOUND;
	}

	Log(logFormat, resolved.String());

	// fPipe is reused from run to run, so the previous run's arguments are cleared first.
	fPipe.FlushArgs();
	fPipe << fShell << "-c" << resolved;
	int fds[2] = { -1, -1 };
	thread_id team = fPipe.PipeAll(fds);
	if (team < 0) {
		failReason = BString(be_locale->GetParamStr(
			"The command could not be started: %1")
			<< status_text(team));
		Log("%s\n", failReason.String());
		return team;
	}

	output.reset(new ToolOutput(fds[0], team));
	output->SetEcho(echo ? fLog : nullptr);
	return B_OK;
}


int32
ToolRun::RunToEnd(const BString& command, const char* logFormat,
	BString& failReason)
{
	std::unique_ptr<ToolOutput> output;
	if (Start(command, logFormat, false, output, failReason) != B_OK)
		return -1;
	return output->ExitStatus();
}


void
ToolRun::Log(const char* format, ...)
{
	if (fLog == nullptr)
		return;
	va_list args;
	va_start(args, format);
	vfprintf(fLog, format, args);
	va_end(args);
	fflush(fLog);
}
