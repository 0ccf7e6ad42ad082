/*
 * JobPrompt: how a job asks the user a question. Jobs never show windows
 * themselves; the main window implements this (with an alert) and tests
 * answer directly.
 */
#ifndef _JOB_PROMPT_H
#define _JOB_PROMPT_H

#include <support/SupportDefs.h>

class JobPrompt {
public:
	virtual					~JobPrompt() {}

	/*! Asks a warning question with two answers; gives 0 for the first,
		1 for the second, or -1 when the question was closed unanswered.
		Called on the job's own thread, which waits for the answer. The
		texts are already in the user's language. */
	virtual int32			AskWarning(const char* title, const char* text,
								const char* firstAnswer,
								const char* secondAnswer) = 0;
};

#endif // _JOB_PROMPT_H
