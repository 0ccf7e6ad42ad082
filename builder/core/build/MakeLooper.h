/*
 * MakeLooper: the looper that runs make for a project and reports its
 * output line by line.
 *
 * Requests ('pbld' clean if asked then build, 'clll' clean only) carry
 * copies of all they need: "folder" (the project's base folder),
 * "Makefile Name:", "mkclean" and the reply target "msngrfld". Each output
 * line goes to the target as 'oppp' ("opl" the line with its line break,
 * "erl" / "war" set for error and warning lines, which count, "ntc" for
 * notices, entries of the error list that count as neither); the end of
 * the run as
 * 'done' with "status" (make's exit status), "result" (B_OK only when make
 * succeeded), "errc" and "warnc". A build that failed always counts at
 * least one error, so nothing takes it for a clean build.
 */
#ifndef _MAKE_LOOPER_H
#define _MAKE_LOOPER_H

#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <support/String.h>

#include <stdio.h>

enum {
	kBuildRequest		= 'pbld',
	kCleanRequest		= 'clll',
	kBuildOutputLine	= 'oppp',
	kBuildDone			= 'done'
};

//! What one run of make gave.
struct BuildRunResult {
	int32					exitStatus;	// -1 when the shell did not start
	int32					errors;
	int32					warnings;
	int32					lines;
};

class MakeLooper : public BLooper {
public:
							MakeLooper(bool internalMode);
	virtual					~MakeLooper();

	virtual void			MessageReceived(BMessage* message);

	/*! Runs make on `folder`, after "make clean" with `cleanFirst`. 0, or
		-1 when the shell could not be started. */
	int						BuildProject(BMessenger* target,
								const char* folder, const char* makefile,
								bool cleanFirst = false);
	//! Runs "make clean"; 0, or -1 when the shell could not be started.
	int						MakeCleanOnly(BMessenger* target,
								const char* folder, const char* makefile);

	/*! Reads `fd` to its end, sending every line to `target`; `folder`
		is the folder make runs in. */
	void					ReadStream(int fd, BMessenger* target,
								const char* folder, BuildRunResult& result);

	//! The outcome of the last run.
	BuildRunResult			LastResult() const { return fLastResult; }

	/*! Builds a request with everything the looper needs, copied: the
		window calls this with its project's folder and makefile name. */
	static BMessage			MakeRequest(bool build, bool cleanFirst,
								const char* folder, const char* makefile,
								BMessenger target);

private:
	int						_Run(const BString& command, const char* folder,
								BMessenger* target);
	void					_SendLine(BMessenger* target, const BString& line,
								bool isError, bool isWarning,
								bool isNotice = false);

	bool					fMakeClean;
	bool					fInternalMode;
	BuildRunResult			fLastResult;
};

#endif // _MAKE_LOOPER_H
