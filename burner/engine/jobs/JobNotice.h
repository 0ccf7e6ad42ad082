/*
 * JobNotice: how a job tells the user something that needs no answer (a
 * failure). Jobs never show windows themselves; the main window shows an
 * alert, tests keep what they were told.
 */
#ifndef _JOB_NOTICE_H
#define _JOB_NOTICE_H

class JobNotice {
public:
	virtual					~JobNotice() {}

	/*! Shows `text` under `title` with the one button `button`. Called on
		the job's own thread; the texts are already in the user's
		language. */
	virtual void			ShowNotice(const char* title, const char* text,
								const char* button) = 0;
};

#endif // _JOB_NOTICE_H
