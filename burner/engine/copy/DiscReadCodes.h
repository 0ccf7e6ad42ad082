/*
 * The message codes of disc reads: the read requests of the disc-copy
 * pane and the main window, and the results the image looper sends back.
 */
#ifndef _DISC_READ_CODES_H
#define _DISC_READ_CODES_H

#include <support/SupportDefs.h>

/*! Read a CD. From the pane: "selecteddrive" (the source drive's address)
	and "savetopath" (the file to write); to the image looper: "command"
	and "messenger". */
const uint32 kCloneCdMessage = 'mccd';
//! Read a DVD; the same fields as kCloneCdMessage.
const uint32 kCloneDvdMessage = 'mcdd';
//! The read finished; the file at the target path is the disc.
const uint32 kCloneSucceededMessage = 'mcl1';
/*! The read failed or needs the user ("failreason" when known). After
	"Unit not ready, still trying" the read goes on (bool "readgoeson" is
	true) and a final result still follows. */
const uint32 kCloneFailedMessage = 'mcl2';

/*! From the copy pane to the main window: burn the session's files (here
	the file read); the window opens its insert-disc notice first. */
const uint32 kStartBurnMessage = 'mbmg';
//! From the main window to a pane: a job started (the pane pulses).
const uint32 kJobStartedMessage = 'mstm';
//! From the main window to a pane: the job ended.
const uint32 kJobStoppedMessage = 'mssm';

#endif // _DISC_READ_CODES_H
