/*
 * The two audio tool jobs run before an audio burn: loudness normalisation
 * of the compilation's WAV files with normalize (normalize-audio on
 * Debian), and the MP3 gain pass of a staging folder with mp3gain. Every
 * file name reaches the tool as one argument of its own, whatever it holds
 * (blanks, "&", "$", quotes, "*"); a tool that is missing or fails fails
 * its job, and the reason the user reads is in the user's language.
 */
#ifndef _AUDIO_TOOL_JOBS_H
#define _AUDIO_TOOL_JOBS_H

#include "engine/tools/ToolTable.h"

#include <app/Messenger.h>
#include <support/String.h>

#include <stdio.h>
#include <vector>

class NormalizeJob {
public:
	//! Tools are taken from `tools`; commands and output echo to `log`.
							NormalizeJob(const ToolTable& tools,
								FILE* log = stdout);

	/*! Normalises `files` (the session's entries, each one whole name) in
		place; 'mnfm' or 'mnfa' (with "failreason") goes to `replyTo`. 0,
		or -1 when it failed. */
	int32					Run(const std::vector<BString>& files,
								const BMessenger& replyTo);
	/*! Reads one output line: false, with `failReason` set, when it tells
		of a failure. */
	static bool				HandleNormalize(const char* line,
								BString& failReason);

private:
	const ToolTable&		fTools;
	FILE*					fLog;
};


class Mp3GainJob {
public:
	struct Options {
		bool				trackGain = false;
		bool				albumGain = false;
		bool				noClip = false;
	};

							Mp3GainJob(const ToolTable& tools,
								FILE* log = stdout);

	/*! Applies the gain to the MP3 files of `folder` (the files whose type
		is "audio/x-mpeg", whatever their names), each subfolder first
		(links are not followed into). 0, or -1 with `failReason` set. */
	int32					Mp3gainApply(const char* folder,
								const Options& options, BString* failReason);
	/*! Mp3gainApply on `folder`, then 'mp3s' to `replyTo`, with
		"failreason" when it failed. */
	int32					Run(const char* folder, const Options& options,
								const BMessenger& replyTo);
	//! The argument vector run for `files` (program name first).
	static std::vector<BString> Arguments(const char* program,
								const Options& options,
								const std::vector<BString>& files);

private:
	const ToolTable&		fTools;
	FILE*					fLog;
};

#endif // _AUDIO_TOOL_JOBS_H
