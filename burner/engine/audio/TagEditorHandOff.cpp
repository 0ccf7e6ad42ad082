// Handing the tracks to the tag editor and taking its answer.

#include "engine/audio/TagEditorHandOff.h"

#include <app/AppDefs.h>
#include <app/Roster.h>
#include <storage/Entry.h>
#include <support/Errors.h>

const char* const kTagEditorSignature = "application/x-vnd.Bw-Tunemark";


// Paths that name no entry are skipped silently, so the message may carry fewer refs than paths,
// even none.
BMessage
TagEditorHandOff::LaunchMessage(const std::vector<BString>& paths)
{
	BMessage message(B_REFS_RECEIVED);
	for (const BString& path : paths) {
		BEntry entry(path.String());
		entry_ref ref;
		if (entry.Exists() && entry.GetRef(&ref) == B_OK)
			message.AddRef("refs", &ref);
	}
	// The three flags are added whatever the refs are.
	message.AddBool("at:open_new_window", true);
	message.AddBool("at:tab_cdtext", true);
	message.AddBool("at:notify_kilnrite", true);
	return message;
}


status_t
TagEditorHandOff::Open(const BRoster& roster, BMessage& message,
	BString* failReason)
{
	status_t status = roster.Launch(kTagEditorSignature, &message);
	// B_ALREADY_RUNNING counts as success, because the running editor receives the message too.
	if (status == B_OK || status == B_ALREADY_RUNNING)
		return B_OK;
	if (failReason != nullptr) {
		// These four codes mean the editor cannot be found and get the "not installed" text; every
		// other failure shows its status text.
		switch (status) {
			case B_LAUNCH_FAILED_APP_NOT_FOUND:
			case B_LAUNCH_FAILED_NO_PREFERRED_APP:
			case B_LAUNCH_FAILED_APP_IN_TRASH:
			case B_ENTRY_NOT_FOUND:
				*failReason = "The tag editor Tunemark is not installed, so"
					" the CD-TEXT cannot be edited.";
				break;
			default:
				failReason->SetToFormat("The tag editor Tunemark cannot be"
					" started: %s.", status_text(status));
				break;
		}
	}
	return status;
}


bool
TagEditorHandOff::TakeDone(const BMessage& message, BString* tocFile,
	std::vector<entry_ref>* tracks)
{
	// For another message, nothing is read and the outputs are left untouched.
	if (message.what != kTagEditorDoneMessage)
		return false;
	const char* toc = nullptr;
	if (tocFile != nullptr)
		*tocFile = message.FindString("at:toc_file", &toc) == B_OK ? toc : "";
	if (tracks != nullptr) {
		// Cleared first, so the list holds only this message's refs.
		tracks->clear();
		entry_ref ref;
		for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++)
			tracks->push_back(ref);
	}
	return true;
}
