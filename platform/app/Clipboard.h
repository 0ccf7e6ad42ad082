/*
 * BClipboard: a named clipboard that programs put data on and take it
 * from, as a message of MIME-typed fields ("text/plain" for text).
 *
 * A clipboard object has a working copy of the data (Data()); Lock()
 * refreshes it from what was last committed, Commit() publishes it. All
 * objects of the same name in the program share what was committed. The
 * "system" clipboard (be_clipboard) is also the desktop's: when the
 * program shows its windows on a desktop, its text is what other programs
 * paste, and what they copy is what Lock() brings in.
 */
#ifndef _CLIPBOARD_H
#define _CLIPBOARD_H

#include <app/Messenger.h>
#include <support/Locker.h>
#include <support/SupportDefs.h>

class BMessage;

//! Sent to watchers when a clipboard's data was committed.
enum {
	B_CLIPBOARD_CHANGED = 'CLCH'
};

class BClipboard {
public:
	/*! The clipboard called `name` ("system" for the desktop's). A
		`transient` clipboard is not kept beyond the program anyway. */
							BClipboard(const char* name,
								bool transient = false);
	virtual					~BClipboard();

							BClipboard(const BClipboard&) = delete;
	BClipboard&				operator=(const BClipboard&) = delete;

	const char*				Name() const;

	//! How often this object / anyone committed the clipboard.
	uint32					LocalCount() const;
	uint32					SystemCount() const;

	/*! Takes the clipboard for this thread (nestable) and, on the first
		level, refreshes the working copy from the committed data. */
	bool					Lock();
	void					Unlock();
	bool					IsLocked() const;

	//! Empties the working copy (needs the lock).
	status_t				Clear();
	/*! Publishes the working copy (needs the lock); B_NOT_ALLOWED without
		it, B_ERROR when the desktop refused the text. */
	status_t				Commit();
	/*! With `failIfChanged`, refuses (B_ERROR) when someone committed
		since this object last looked. */
	status_t				Commit(bool failIfChanged);
	//! Throws the working copy's changes away.
	status_t				Revert();

	//! The working copy (null without the lock).
	BMessage*				Data() const;
	//! Who committed last (this program's application, when known).
	BMessenger				DataSource() const;

	//! Sends B_CLIPBOARD_CHANGED to `target` after each commit.
	status_t				StartWatching(BMessenger target);
	status_t				StopWatching(BMessenger target);

private:
			void			_Refresh();

	char*					fName;
	BMessage*				fData;
	BLocker					fLock;
	uint32					fLocalCount;
	uint32					fSeenCount;
};

//! The system clipboard, shared with the desktop.
extern BClipboard* be_clipboard;

#endif // _CLIPBOARD_H
