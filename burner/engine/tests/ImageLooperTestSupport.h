/*
 * Shared pieces of the image looper tests: a running CreateImage whose
 * results go to a reply collector standing in for the main window, with
 * its log in a file, the notices it shows kept, and a session whose
 * folders live in a private temporary folder.
 */
#ifndef _IMAGE_LOOPER_TEST_SUPPORT_H
#define _IMAGE_LOOPER_TEST_SUPPORT_H

#include "engine/images/CreateImage.h"
#include "engine/jobs/JobNotice.h"
#include "engine/session/SessionDetails.h"
#include "LogCapture.h"
#include "ReplyCollector.h"
#include "ShellOutput.h"

#include "testing/TempFolder.h"
#include "testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <vector>

//! Keeps every notice shown, as "title|text|button".
class RecordingNotice : public JobNotice {
public:
	void ShowNotice(const char* title, const char* text,
		const char* button) override
	{
		std::lock_guard<std::mutex> lock(fLock);
		fNotices.push_back(std::string(title) + "|" + text + "|" + button);
		fChanged.notify_all();
	}

	//! The notices once there are `count` of them (or when that takes
	//! longer than the tests' patience).
	std::vector<std::string> WaitForNotices(size_t count)
	{
		std::unique_lock<std::mutex> lock(fLock);
		fChanged.wait_for(lock, std::chrono::microseconds(kTestPatience),
			[&] { return fNotices.size() >= count; });
		return fNotices;
	}

	std::vector<std::string> Notices()
	{
		std::lock_guard<std::mutex> lock(fLock);
		return fNotices;
	}

private:
	std::mutex					fLock;
	std::condition_variable		fChanged;
	std::vector<std::string>	fNotices;
};


//! A running image looper talking to a collector as its window.
class RunningImageLooper {
public:
	RunningImageLooper()
		:
		fLog(tmpfile())
	{
		fLooper = new CreateImage(fWindow.Messenger());
		fLooper->SetLog(fLog);
		fLooper->SetNotice(&fNotice);
		fLooper->Run();
	}

	~RunningImageLooper()
	{
		if (fLooper->Lock())
			fLooper->Quit();
		fclose(fLog);
	}

	CreateImage* operator->() { return fLooper; }
	CreateImage* Get() { return fLooper; }
	ReplyCollector& Window() { return fWindow; }
	RecordingNotice& Notice() { return fNotice; }

	//! Waits for the job's first result at the window; its code or 0.
	BMessage WaitForResult(bigtime_t timeout = 120000000)
	{
		if (!fWindow.WaitForCount(1, timeout))
			return BMessage((uint32)0);
		return fWindow.Messages()[0];
	}

	//! What the looper printed so far.
	std::string Log() { return read_log(fLog); }

private:
	ReplyCollector		fWindow;
	RecordingNotice		fNotice;
	FILE*				fLog;
	CreateImage*		fLooper;
};


//! A session whose base folder is `base` (made, with its staging folder).
inline void
SetUpSession(SessionDetails& session, const std::string& base)
{
	mkdir(base.c_str(), 0755);
	session.SetDefaultDirectories(base.c_str());
	session.SetSessionDefaults();
	mkdir(session.fTempFilesDir.String(), 0755);
	session.fDiscName = "Test Disc";
}


inline bool
PathExists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}

#endif // _IMAGE_LOOPER_TEST_SUPPORT_H
