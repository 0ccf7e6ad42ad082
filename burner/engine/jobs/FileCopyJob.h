/*
 * FileCopyJob: the job looper's copy of one file or folder into a folder
 * (request 'mcfm').
 *
 * The copy is named like its source. When that name is taken, the user is
 * asked through the job prompt whether to overwrite it; without a prompt,
 * or with any answer but "Overwrite", nothing is copied.
 */
#ifndef _FILE_COPY_JOB_H
#define _FILE_COPY_JOB_H

#include <app/Message.h>

class JobPrompt;

class FileCopyJob {
public:
	//! A job that asks its questions through `prompt` (may be null).
	explicit				FileCopyJob(JobPrompt* prompt);

	/*! Copies "srcpath" into the folder "destpath" of `request` and gives
		the reply: 'mcsm' with "path" = the copy (and "overwrite" =
		"overwrite" when an entry was replaced), or 'mcfl' with "path" = the
		source and "failreason". */
	BMessage				Run(const BMessage& request);

private:
	BMessage				_Failure(const char* source, const char* reason);

	JobPrompt*				fPrompt;
};

#endif // _FILE_COPY_JOB_H
