/*
 * CloneController: the job side of the disc-copy pane. It starts reads of
 * the source disc, answers their results, hands a finished read to the
 * main window's burn and cancels a read by ejecting the source disc. The
 * pane forwards its button presses and the window's results here and shows
 * what the controller tells it (CloneDisplay); questions go through a
 * CopyPrompt.
 *
 * A file read stays where it was read to, so further copies burn it again
 * without reading; with "Delete Image After Burn" on, the files the reads
 * wrote are removed when the controller goes away. The pane of an audio
 * disc read unmounts the session's mount folder when it goes, before the
 * folder is removed.
 */
#ifndef _CLONE_CONTROLLER_H
#define _CLONE_CONTROLLER_H

#include "engine/jobs/QuietCommands.h"

#include <app/Message.h>
#include <app/Messenger.h>
#include <support/String.h>

#include <stdio.h>

#include <vector>

class BMountHook;
class CloneDisplay;
class CopyPrompt;
class SessionDetails;

class CloneController {
public:
	/*! The controller of a pane for `session` (not owned), whose reads and
		burns are asked of the main window through `window`. */
							CloneController(SessionDetails* session,
								const BMessenger& window,
								CopyPrompt* prompt, CloneDisplay* display);
	/*! Waits for a pending eject and, when asked to, removes the files
		read; unmounts the mount folder of an audio disc read, then removes
		the folder when nothing is left in it. */
	virtual					~CloneController();

							CloneController(const CloneController&) = delete;
	CloneController&		operator=(const CloneController&) = delete;

	// What the pane's controls hold.
	//! The drive read from (its address); empty when there is none.
	void					SetSourceDrive(const char* address);
	//! The drive written to; it becomes the session's drive at "Copy".
	void					SetDestinationDrive(const char* address);
	//! The file the disc is read to. A new file needs a new read.
	void					SetTargetPath(const char* path);
	const BString&			TargetPath() const { return fTargetPath; }
	void					SetConfirmBeforeBurn(bool confirm);
	//! Eject the source disc after a read.
	void					SetEjectSource(bool eject);
	void					SetDeleteImageAfterBurn(bool remove);
	/*! The number-of-copies field changed: its decimal value (leading
		blanks skipped, read up to the first other character) becomes the
		session's copies when it is above 0; otherwise one copy, and "01"
		goes back into the field. More than 99 copies are 99, and the
		field says so: nobody feeds a drive more discs in one go. */
	void					SetCopies(const char* text);
	//! Where commands are logged (standard output at start).
	void					SetLog(FILE* log) { fLog = log; }
	//! The mount hook (not owned); the system's by default.
	void					SetMountHook(BMountHook* hook);

	// The pane's messages.
	//! "Copy" (or "Read ..."): reads the source, or burns the last read.
	void					Copy();
	//! The read finished ('mcl1').
	void					ReadSucceeded();
	//! The read failed or waits for a disc ('mcl2').
	void					ReadFailed(const BMessage& result);
	//! "Cancel": ejects the source disc, which ends the read.
	void					Cancel();
	//! The drive or the target changed: the next "Copy" reads again.
	void					MarkReadNeeded() { fReadNeeded = true; }

	bool					IsReadNeeded() const { return fReadNeeded; }
	bool					IsReading() const { return fReading; }
	bool					IsCancelled() const { return fCancelled; }
	//! Waits until a background eject has ended (for an orderly end).
	void					WaitForEject() { fCommands.WaitAll(); }

private:
	bool					_IsReadKind() const;
	bool					_IsDvdKind() const;
	void					_BurnRead();
	void					_Eject(bool inBackground);
	BString					_TocPath() const;
	static bool				_Exists(const BString& path);
	bool					_IsMadeFile(const BString& path) const;
	//! Notes a file a read writes, to be removed with the controller.
	void					_RememberMadeFile(const BString& path);
	void					_RemoveMadeFiles();
	void					_UnmountMountFolder();
	void					_Post(BMessage& message);

	SessionDetails*			fSession;
	BMessenger				fWindow;
	CopyPrompt*				fPrompt;
	CloneDisplay*			fDisplay;
	QuietCommands			fCommands;
	FILE*					fLog;
	BMountHook*				fMountHook;

	BString					fSourceDrive;
	BString					fDestinationDrive;
	BString					fTargetPath;
	bool					fConfirmBeforeBurn;
	bool					fEjectSource;
	bool					fDeleteImageAfterBurn;

	bool					fReadNeeded;
	bool					fCancelled;
	bool					fReading;
	std::vector<BString>	fMadeFiles;
};

#endif // _CLONE_CONTROLLER_H
