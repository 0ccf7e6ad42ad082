/*
 * Shared pieces of the disc-copy tests: a log of what happened, in order,
 * that tests can wait on; a prompt that answers from a script; and a pane
 * display that writes what it is told into the log.
 */
#ifndef _CLONE_TEST_SUPPORT_H
#define _CLONE_TEST_SUPPORT_H

#include "engine/copy/CloneDisplay.h"
#include "engine/copy/CopyPrompt.h"

#include "testing/WaitUntil.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

//! "mcl1" for 'mcl1'.
inline std::string
CodeText(uint32 what)
{
	std::string text;
	for (int shift = 24; shift >= 0; shift -= 8)
		text += (char)((what >> shift) & 0xff);
	return text;
}


//! What happened, as lines, from any thread.
class EventLog {
public:
	void Add(const std::string& event)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fEvents.push_back(event);
		fChanged.notify_all();
	}

	std::vector<std::string> All()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fEvents;
	}

	size_t Count(const std::string& event)
	{
		std::lock_guard<std::mutex> guard(fLock);
		return std::count(fEvents.begin(), fEvents.end(), event);
	}

	//! The newest event that starts with `prefix` ("" when none does).
	std::string Last(const std::string& prefix)
	{
		std::lock_guard<std::mutex> guard(fLock);
		for (auto event = fEvents.rbegin(); event != fEvents.rend(); event++) {
			if (event->compare(0, prefix.size(), prefix) == 0)
				return *event;
		}
		return std::string();
	}

	//! Waits until `event` was added `times` times; false when that takes
	//! longer than the tests' patience.
	bool WaitFor(const std::string& event, size_t times = 1)
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard,
			std::chrono::microseconds(kTestPatience), [&] {
			return (size_t)std::count(fEvents.begin(), fEvents.end(), event)
				>= times;
		});
	}

private:
	std::mutex					fLock;
	std::condition_variable		fChanged;
	std::vector<std::string>	fEvents;
};


/*! Answers questions by title, in the order given (0, the first button,
	when the script has no more answers), and logs "ask:TITLE|TEXT" and
	"tell:TITLE|TEXT". */
class ScriptedPrompt : public CopyPrompt {
public:
	explicit ScriptedPrompt(EventLog& log) : fLog(log) {}

	void Answer(const std::string& title, int32 answer)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fAnswers[title].push_back(answer);
	}

	virtual int32 Ask(const char* title, const char* text, const char*,
		const char*, const char*)
	{
		fLog.Add(std::string("ask:") + title + "|" + text);
		std::lock_guard<std::mutex> guard(fLock);
		std::deque<int32>& answers = fAnswers[title];
		if (answers.empty())
			return 0;
		int32 answer = answers.front();
		answers.pop_front();
		return answer;
	}

	virtual void Tell(const char* title, const char* text, const char*)
	{
		fLog.Add(std::string("tell:") + title + "|" + text);
	}

private:
	EventLog&								fLog;
	std::mutex								fLock;
	std::map<std::string, std::deque<int32> > fAnswers;
};


//! Logs what the pane is asked to show; the capacity check says `fFits`.
class LoggingDisplay : public CloneDisplay {
public:
	explicit LoggingDisplay(EventLog& log) : fLog(log), fFits(0) {}

	virtual void StartPulse() { fLog.Add("pulse on"); }
	virtual void StopPulse() { fLog.Add("pulse off"); }
	virtual void ShowImageSize(off_t size)
		{ fLog.Add("size " + std::to_string((long long)size)); }
	virtual void ShowReading(bool reading)
		{ fLog.Add(reading ? "reading on" : "reading off"); }
	virtual void ShowCopies(const char* text)
		{ fLog.Add(std::string("copies ") + text); }
	virtual int32 CheckTotalSize()
	{
		fLog.Add("capacity check");
		return fFits;
	}

	EventLog&	fLog;
	int32		fFits;
};

#endif // _CLONE_TEST_SUPPORT_H
