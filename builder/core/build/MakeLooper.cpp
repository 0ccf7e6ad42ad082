/*
 * Requests arrive as messages and become a make command line that _Run hands to /bin/sh -c.
 * ReadStream splits the pipe's output into lines, classifies each with a fresh
 * BuildLineClassifier, counts errors and warnings and forwards every line; _Run then ends the run
 * with a 'done' message. fLastResult is reset when each run starts, so LastResult describes only
 * the latest run.
 */
#include "core/build/MakeLooper.h"

#include "core/build/BuildOutput.h"
#include "core/build/MakeCommand.h"

#include <support/Errors.h>
#include <toolkit/PipeMgr.h>

#include <errno.h>
#include <unistd.h>

#include <string>

MakeLooper::MakeLooper(bool internalMode)
	:
	BLooper("make_looper", 10, 100),
	fMakeClean(false),
	fInternalMode(internalMode),
	fLastResult{ -1, 0, 0, 0 }
{
}


MakeLooper::~MakeLooper()
{
}


BMessage
MakeLooper::MakeRequest(bool build, bool cleanFirst, const char* folder,
	const char* makefile, BMessenger target)
{
	BMessage request(build ? kBuildRequest : kCleanRequest);
	request.AddMessenger("msngrfld", target);
	request.AddString("folder", folder != nullptr ? folder : "");
	request.AddBool("mkclean", cleanFirst);
	request.AddString("Makefile Name:", makefile != nullptr ? makefile : "");
	return request;
}


void
MakeLooper::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kBuildRequest:
		case kCleanRequest:
		{
			BMessenger target;
			// When the request carries no messenger, target stays invalid and every reply to it is
			// skipped.
			message->FindMessenger("msngrfld", &target);
			BString folder = message->GetString("folder", "");
			BString makefile = message->GetString("Makefile Name:", "");
			fMakeClean = message->GetBool("mkclean", false);
			if (message->what == kBuildRequest) {
				BuildProject(&target, folder.String(), makefile.String(),
					fMakeClean);
			} else
				MakeCleanOnly(&target, folder.String(), makefile.String());
			break;
		}
		default:
			BLooper::MessageReceived(message);
	}
}


int
MakeLooper::BuildProject(BMessenger* target, const char* folder,
	const char* makefile, bool cleanFirst)
{
	return _Run(make_build_command(folder, makefile, cleanFirst), folder,
		target);
}


int
MakeLooper::MakeCleanOnly(BMessenger* target, const char* folder,
	const char* makefile)
{
	return _Run(make_clean_command(folder, makefile), folder, target);
}


int
MakeLooper::_Run(const BString& makeCommand, const char* folder,
	BMessenger* target)
{
	fLastResult = BuildRunResult{ -1, 0, 0, 0 };
	BString command = with_profile(makeCommand, fInternalMode);
	printf(">> %s\n", command.String());
	fflush(stdout);

	PipeMgr pipe;
	// The whole command is a single argument to sh -c, so its ";" and "." are read by the shell.
	pipe << "/bin/sh" << "-c" << command.String();
	int fds[2] = { -1, -1 };
	thread_id team = pipe.PipeAll(fds);
	if (team < 0) {
		// Say so rather than leave the window waiting for a build that
		// never started.
		BString line("Could not start the build: ");
		line << status_text(team) << "\n";
		_SendLine(target, line, true, false);
		fLastResult.errors = 1;
		if (target != nullptr && target->IsValid()) {
			BMessage done(kBuildDone);
			done.AddInt32("status", -1);
			done.AddInt32("result", B_ERROR);
			done.AddInt32("errc", 1);
			done.AddInt32("warnc", 0);
			target->SendMessage(&done);
		}
		return -1;
	}

	// Reading to the end comes before waiting: nothing else drains the pipe, so a parent waiting
	// first would leave make blocked once the pipe is full.
	ReadStream(fds[0], target, folder, fLastResult);
	close(fds[0]);
	status_t exitStatus = -1;
	if (wait_for_thread(team, &exitStatus) != B_OK)
		exitStatus = -1;
	fLastResult.exitStatus = exitStatus;

	// make can fail without printing any line the classifier counts; this added line keeps a
	// failed run from reporting zero errors.
	if (exitStatus != 0 && fLastResult.errors == 0) {
		BString line;
		line.SetToFormat("The build failed: make ended with status %d.\n",
			(int)exitStatus);
		_SendLine(target, line, true, false);
		fLastResult.errors = 1;
	}

	if (target != nullptr && target->IsValid()) {
		BMessage done(kBuildDone);
		done.AddInt32("status", exitStatus);
		done.AddInt32("result", exitStatus == 0 ? B_OK : B_ERROR);
		done.AddInt32("errc", fLastResult.errors);
		done.AddInt32("warnc", fLastResult.warnings);
		target->SendMessage(&done);
	}
	// Returns 0 even when make failed; the outcome travels in the 'done' message and in
	// LastResult.
	return 0;
}


void
MakeLooper::_SendLine(BMessenger* target, const BString& line, bool isError,
	bool isWarning, bool isNotice)
{
	if (target == nullptr || !target->IsValid())
		return;
	BMessage message(kBuildOutputLine);
	message.AddString("opl", line);
	// A flag is added only when set, so its absence means false.
	if (isError)
		message.AddBool("erl", true);
	if (isWarning)
		message.AddBool("war", true);
	if (isNotice)
		message.AddBool("ntc", true);
	target->SendMessage(&message);
}


void
MakeLooper::ReadStream(int fd, BMessenger* target, const char* folder,
	BuildRunResult& result)
{
	// One classifier per run, so the linker flag of one run never affects the next.
	BuildLineClassifier classifier(folder);
	std::string line;
	char buffer[4096];

	auto finishLine = [&]() {
		ClassifiedLine classified = classifier.Classify(line.c_str());
		if (classified.isError)
			result.errors++;
		if (classified.isWarning)
			result.warnings++;
		result.lines++;
		BString text(classified.text);
		text << "\n";
		printf(":%s", text.String());
		_SendLine(target, text, classified.isError, classified.isWarning,
			classified.isNotice);
		line.clear();
	};

	for (;;) {
		ssize_t got = read(fd, buffer, sizeof(buffer));
		// A read interrupted by a signal is retried; end of file or any other failure ends the
		// loop.
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		// A line may span two reads of 4096 bytes; `line` collects it until its newline. Bytes of
		// value 0xff are dropped and never reach the line.
		for (ssize_t i = 0; i < got; i++) {
			char c = buffer[i];
			if (c == '\n')
				finishLine();
			else if ((unsigned char)c != 0xff)
				line += c;
		}
	}
	// The last words of a tool that ends without a line break still count.
	if (!line.empty())
		finishLine();
	fflush(stdout);
}
