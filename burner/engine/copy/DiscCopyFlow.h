/*
 * DiscCopyFlow: the main window's part of copying a disc. It takes the
 * copy pane's read requests to the image looper, routes the read results
 * (to the pane, or to the verification when the read was the read-back of
 * a verified burn), and burns the file read - with cdrdao from its table
 * of contents for a CD copy, with cdrecord from the file for a DVD copy -
 * once for every copy asked for, never reading the source again.
 *
 * The window keeps one flow and calls it from its message handler; all
 * calls come on the window's thread. Requests carry the window's
 * messenger, so every result comes back there.
 */
#ifndef _DISC_COPY_FLOW_H
#define _DISC_COPY_FLOW_H

#include "engine/jobs/QuietCommands.h"

#include <app/Message.h>
#include <app/Messenger.h>
#include <support/String.h>

#include <stdio.h>

class CopyPrompt;
class SessionDetails;

class DiscCopyFlow {
public:
	/*! The flow of the window `window` for `session` (not owned), whose
		reads run on `imageLooper` and burns on `jobLooper`. */
							DiscCopyFlow(SessionDetails* session,
								const BMessenger& window,
								const BMessenger& imageLooper,
								const BMessenger& jobLooper,
								CopyPrompt* prompt);
	virtual					~DiscCopyFlow();

							DiscCopyFlow(const DiscCopyFlow&) = delete;
	DiscCopyFlow&			operator=(const DiscCopyFlow&) = delete;

	//! The pane shown now, which gets the read results.
	void					SetPane(const BMessenger& pane);
	//! Where the kernel's device list is read (tests; "/sys" at start).
	void					SetSysfsRoot(const char* root);
	//! Where commands are logged (standard output at start).
	void					SetLog(FILE* log);

	/*! The pane's 'mccd' or 'mcdd': remembers the target file and asks the
		image looper to read the disc into it. A request that cannot be
		read answers the pane at once with 'mcl2' and its reason. */
	void					ReadRequested(const BMessage& request);
	/*! Reads the disc just burnt back into the base folder's "Kilnrite.TMP"
		for a verification. */
	void					StartReadBack();
	/*! 'mcl1' or 'mcl2' from the image looper. The result of a read-back
		starts the checksum of what was read, or says the verification
		failed; any other result goes to the pane. */
	void					ReadFinished(const BMessage& result);

	/*! Burns the file read (the session's only file) as the first copy:
		B_OK, or B_BAD_VALUE when the session is no disc copy or has no file
		to burn. The job looper's results come back to the window. */
	status_t				StartBurn();
	/*! A burn succeeded ('mcbs', 'mfsu', or 'mbsm' without fixation).
		While copies are left the user is asked for the next disc and the
		same file is burnt again: true then. False when the burns are over
		(or the user stopped); the window then tells of the success. */
	bool					BurnSucceeded();
	/*! A burn failed ('mbfm'): the pane stops; with a reason the user may
		try again, which burns the same file again (true). */
	bool					BurnFailed(const BMessage& reply);

	//! A read or a burn of the flow is running.
	bool					IsBusy() const { return fBusy; }
	//! The file the last read request writes to.
	const BString&			ClonePath() const { return fClonePath; }
	//! The number of the copy being burnt (1 for the first).
	int32					CopyNumber() const { return fCopyCounter - 1; }

private:
	void					_Burn();
	void					_TellPane(uint32 what);
	void					_SendToPane(const BMessage& message);

	SessionDetails*			fSession;
	BMessenger				fWindow;
	BMessenger				fImageLooper;
	BMessenger				fJobLooper;
	BMessenger				fPane;
	CopyPrompt*				fPrompt;
	QuietCommands			fCommands;
	BString					fSysfsRoot;
	BString					fClonePath;
	bool					fBusy;
	bool					fReadingBack;
	int32					fCopyCounter;
};

#endif // _DISC_COPY_FLOW_H
