/*
 * TagEditorHandOff: the CD-TEXT hand-off to the tag editor Tunemark. The
 * audio compilation's tracks go to Tunemark in its launch message; when it
 * has written the table of contents it answers with 'MEDF', whose
 * "at:toc_file" the audio burn then uses.
 */
#ifndef _TAG_EDITOR_HAND_OFF_H
#define _TAG_EDITOR_HAND_OFF_H

#include <app/Message.h>
#include <support/String.h>

#include <vector>

class BRoster;

//! The tag editor's signature.
extern const char* const kTagEditorSignature;
//! Tunemark's answer (and the window's refresh): "at:toc_file", "refs".
const uint32 kTagEditorDoneMessage = 'MEDF';

class TagEditorHandOff {
public:
	/*! The launch message for `paths`: "refs" for each path that names
		an entry, and the three "at:" flags. Paths are taken whole, so
		blanks and "*" in names survive. */
	static BMessage			LaunchMessage(const std::vector<BString>& paths);
	/*! Launches the tag editor with `message`; B_OK (also when it was
		already running and took the message), or the failure with
		`failReason` set to a text for the user: when the editor is not
		installed it says so. */
	static status_t			Open(const BRoster& roster, BMessage& message,
								BString* failReason);
	/*! Reads a 'MEDF' message: the table of contents it names (empty when
		none) and its tracks. False for another message. */
	static bool				TakeDone(const BMessage& message,
								BString* tocFile,
								std::vector<entry_ref>* tracks);
};

#endif // _TAG_EDITOR_HAND_OFF_H
