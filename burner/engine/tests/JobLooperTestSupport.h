/*
 * Shared pieces of the job looper tests: a looper that is running, with
 * its log in a file, and the requests the window would send it.
 */
#ifndef _JOB_LOOPER_TEST_SUPPORT_H
#define _JOB_LOOPER_TEST_SUPPORT_H

#include "engine/jobs/MediaLooper.h"
#include "LogCapture.h"
#include "ReplyCollector.h"

#include <stdio.h>
#include <string>

//! A running MediaLooper that logs into a temporary file.
class RunningMediaLooper {
public:
	explicit RunningMediaLooper(bool run = true)
		:
		fLooper(new MediaLooper),
		fLog(tmpfile())
	{
		fLooper->SetLog(fLog);
		if (run)
			fLooper->Run();
	}

	~RunningMediaLooper()
	{
		if (fLooper->Lock())
			fLooper->Quit();
		fclose(fLog);
	}

	MediaLooper* operator->() { return fLooper; }
	MediaLooper* Get() { return fLooper; }

	//! What the looper printed so far.
	std::string Log() { return read_log(fLog); }

private:
	MediaLooper*	fLooper;
	FILE*			fLog;
};


//! A job request as the main window builds it.
inline BMessage
JobRequest(uint32 what, const char* field, const char* command,
	const BMessenger* replyTo)
{
	BMessage request(what);
	if (field != nullptr)
		request.AddString(field, command);
	if (replyTo != nullptr)
		request.AddMessenger("messenger", *replyTo);
	return request;
}

#endif // _JOB_LOOPER_TEST_SUPPORT_H
