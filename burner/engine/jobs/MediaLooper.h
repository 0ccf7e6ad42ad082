/*
 * MediaLooper: Kilnrite's job looper ("makelooper"). It runs one disc tool
 * at a time through "/bin/sh" -c, hands the tool's merged output to the
 * job's interpreter and answers the requester with reply messages (codes
 * in JobCodes.h). It also keeps the drives found at start.
 *
 * Every request is answered: a tool that cannot be started, or that is not
 * installed, gets the job's failure reply with a "failreason" saying so.
 */
#ifndef _MEDIA_LOOPER_H
#define _MEDIA_LOOPER_H

#include "engine/jobs/ToolRun.h"
#include "engine/tools/ToolTable.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <orvane/StringList.h>
#include <support/List.h>
#include <support/String.h>

#include <stdio.h>

class Drive;
class JobPrompt;
class ToolOutput;

class MediaLooper : public BLooper {
public:
	//! The selectors of ExecuteCommand(): which interpreter reads a job.
	enum {
		kDrivesListSelector = 1,
		kDriveDetailsSelector = 2,
		kBurnCdSelector = 5,
		kBlankCdSelector = 6,
		kCheckSpeedSelector = 9,
		kDiscInfoSelector = 10,
		kFormatDiscSelector = 12,
		kFindMd5sumSelector = 13,
		kCopyBurnSelector = 14
	};

	/*! A job looper whose tools are looked up on the environment's PATH
		now. Call Run() to start it. */
							MediaLooper();
	virtual					~MediaLooper();

	virtual void			MessageReceived(BMessage* message);

	/*! Runs `command` through "/bin/sh" -c and reads its output with the
		interpreter of `selector`, whose replies go to `replyTo` (may be
		null). 0 on success; -1 when the tool is missing or could not be
		started (the job's failure reply is sent) or when the interpreter
		reported failure. */
	int32					ExecuteCommand(BString* command, int selector,
								BMessenger* replyTo);
	//! ExecuteCommand() with the cdrecord burn interpreter.
	int32					BurnCd(BString& command, BMessenger& replyTo);

	//! FindDrives(), then FindDriveDetails().
	void					CheckAllDrives();
	//! Scans the bus for CD and DVD writers ("cdrecord -scanbus").
	void					FindDrives();
	//! Asks every drive found for its capabilities; -1 when there is none.
	int32					FindDriveDetails();

	//! The device addresses of the drives, in scan order.
	const Orv::Support::BStringList& Drives() const { return fDrives; }
	//! The drives' `Drive` records (owned by the looper), in scan order.
	BList*					DriveDetails() { return &fDriveDetails; }

	/*! Where the questions of jobs go (the main window; not owned). With
		none, a job that would ask takes the careful answer. */
	void					SetPrompt(JobPrompt* prompt);
	//! Where commands and echoed output are logged (standard output).
	void					SetLog(FILE* log);
	//! The tool table jobs are checked against (made at start).
	void					SetToolTable(const ToolTable& table);
	const ToolTable&		Tools() const { return fRun.Tools(); }
	//! The shell commands run through ("/bin/sh").
	void					SetShell(const char* shell);

	// Interpreters. Each reads the tool's output, sends its replies to
	// `replyTo` and gives 0 for success or -1 for failure.
	int32					SetDrivesList(ToolOutput& output,
								BMessenger* replyTo);
	int32					SetDriveDetails(ToolOutput& output,
								BMessenger* replyTo);
	int32					HandleBurnCd(ToolOutput& output,
								BMessenger* replyTo);
	int32					HandleBlankCd(ToolOutput& output,
								BMessenger* replyTo);
	int32					HandleCheckSpeed(ToolOutput& output,
								BMessenger* replyTo);
	int32					HandleDiscInfo(ToolOutput& output,
								BMessenger* replyTo);
	int32					HandleFormatDisc(ToolOutput& output,
								BMessenger* replyTo);
	int32					HandleFindMd5sum(ToolOutput& output,
								BMessenger* replyTo);
	int32					HandleCopyBurn(ToolOutput& output,
								BMessenger* replyTo);

private:
	typedef int32 (MediaLooper::*Interpreter)(ToolOutput& output,
		BMessenger* replyTo);

	struct InterpreterEntry {
		int					selector;
		Interpreter			interpreter;
		bool				echo;
	};

	static const InterpreterEntry* _InterpreterFor(int selector);

	void					_RunRequest(BMessage* message,
								const char* commandField, int selector);
	void					_CheckSpeed(BMessage* message);
	void					_CopyFile(BMessage* message);
	//! Sends the failure reply of the job `selector` with `reason`.
	void					_ReplyFailure(int selector, const char* reason,
								BMessenger* replyTo);
	//! Sends `reply` and waits until the target has taken it.
	void					_Reply(BMessenger* replyTo, BMessage& reply);
	void					_Log(const char* format, ...)
								__attribute__((format(printf, 2, 3)));
	void					_ClearDrives();

	ToolRun					fRun;
	Orv::Support::BStringList fDrives;
	BList					fDriveDetails;
	JobPrompt*				fPrompt;
};

#endif // _MEDIA_LOOPER_H
