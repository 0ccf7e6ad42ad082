/*
 * CopyLoopControl: how a copy (FSCopyFile, FSCopyFolder) talks to whoever
 * started it. The copy reports progress, asks what to do when an entry is
 * already there, polls for a cancel and hands over every failure.
 *
 * The base class is the standard control: no progress shown, never
 * cancelled, existing entries replaced (a folder is merged into), and the
 * copy stopped at the first failure. Derive to change any of that.
 */
#ifndef _COPY_LOOP_CONTROL_H
#define _COPY_LOOP_CONTROL_H

#include <support/SupportDefs.h>

class CopyLoopControl {
public:
	enum OverwriteAnswer {
		//! A file or link is replaced; a folder copied onto a folder is
		//! merged into it (its entries then ask again, one by one).
		kReplace,
		//! This entry is left out; the copy goes on with the next one.
		kSkip,
		//! The whole copy stops with B_CANCELED.
		kCancel
	};

							CopyLoopControl();
	virtual					~CopyLoopControl();

	//! Copying of one entry (file, link or folder) begins.
	virtual void			EntryStarted(const char* sourcePath,
								const char* destinationPath);
	//! `bytes` more bytes of the file `sourcePath` were copied.
	virtual void			UpdateStatus(const char* sourcePath,
								off_t bytes);
	//! Polled before every entry and after every block of data; true
	//! stops the copy with B_CANCELED. The entry being written is removed.
	virtual bool			CheckUserCanceled();
	//! `destinationPath` exists already (a link there counts as a file,
	//! it is never followed).
	virtual OverwriteAnswer	OverwriteOnConflict(const char* sourcePath,
								const char* destinationPath,
								bool sourceIsFolder,
								bool destinationIsFolder);
	/*! Copying `path` failed with `error`; `message` says what was being
		done. When `allowContinue` is true, returning true goes on with
		the next entry (the copy still returns the first error at its
		end); false, or `allowContinue` false, stops the copy. */
	virtual bool			FileError(const char* message, const char* path,
								status_t error, bool allowContinue);
};

#endif // _COPY_LOOP_CONTROL_H
