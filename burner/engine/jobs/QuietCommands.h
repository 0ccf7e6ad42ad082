/*
 * QuietCommands: short tool runs whose output nobody reads, such as
 * ejecting a tray. A command runs like every job (ToolRun: its tool looked
 * up in the tool table, the line logged), either waited for or on a
 * thread of its own, so a command that takes long (an eject that ends a
 * running read) does not hold the caller. Every command started is waited
 * for before the object goes away.
 */
#ifndef _QUIET_COMMANDS_H
#define _QUIET_COMMANDS_H

#include <kernel/OS.h>
#include <support/Locker.h>
#include <support/String.h>

#include <stdio.h>

#include <vector>

class QuietCommands {
public:
	//! Commands are printed as ">> %s" to `log` (null: not printed).
	explicit				QuietCommands(FILE* log = stdout);
	//! Waits for the commands still running.
	virtual					~QuietCommands();

							QuietCommands(const QuietCommands&) = delete;
	QuietCommands&			operator=(const QuietCommands&) = delete;

	//! Where commands are printed from now on (null: nowhere).
	void					SetLog(FILE* log) { fLog = log; }

	/*! Runs `line` and waits for it: its exit status, or a negative
		status when its tool is missing or it could not be started. */
	int32					Run(const BString& line);
	/*! Starts `line` and returns at once; B_OK, or a negative status when
		no thread could be made (a missing tool is only logged). */
	status_t				Start(const BString& line);
	//! Waits until every command started has ended.
	void					WaitAll();

private:
	static status_t			_RunThread(void* data);

	FILE*					fLog;
	BLocker					fLock;
	std::vector<thread_id>	fThreads;
};

#endif // _QUIET_COMMANDS_H
