/*
 * Keeps three pieces of state across the window's calls. `fBusy` is set while a read or burn is
 * running. `fReadingBack` decides whether a read result goes to the verification checksum or to
 * the pane. `fCopyCounter` counts the copies of a multi-copy burn. Reads go to the image looper,
 * while burns and the checksum go to the job looper, each carrying the window's messenger for the
 * reply. `StartBurn` must come before `BurnSucceeded` or `BurnFailed`, because it resets the
 * counter those two read.
 */
#include "engine/copy/DiscCopyFlow.h"

#include "engine/commands/BurnCommands.h"
#include "engine/copy/CopyPrompt.h"
#include "engine/copy/DiscReadCodes.h"
#include "engine/copy/DiscReadRequests.h"
#include "engine/jobs/JobCodes.h"
#include "engine/session/SessionDetails.h"

#include <support/Errors.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a read-back writes, in the session's base folder.
BString
ReadBackPath(const SessionDetails& session)
{
	BString path(session.fBaseDir);
	path << "/" << "Kilnrite.TMP";
	return path;
}


// Removes a file of the suite's own; never a folder.
void
RemoveOwnFile(const BString& path)
{
	struct stat info;
	if (lstat(path.String(), &info) == 0 && !S_ISDIR(info.st_mode))
		unlink(path.String());
}

} // namespace


// `fCopyCounter` holds the number of the next copy to burn, so it starts at 2 and `CopyNumber()`
// gives 1 during the first burn.
DiscCopyFlow::DiscCopyFlow(SessionDetails* session, const BMessenger& window,
	const BMessenger& imageLooper, const BMessenger& jobLooper,
	CopyPrompt* prompt)
	:
	fSession(session),
	fWindow(window),
	fImageLooper(imageLooper),
	fJobLooper(jobLooper),
	fPrompt(prompt),
	fBusy(false),
	fReadingBack(false),
	fCopyCounter(2)
{
}


DiscCopyFlow::~DiscCopyFlow()
{
}


void
DiscCopyFlow::SetPane(const BMessenger& pane)
{
	fPane = pane;
}


void
DiscCopyFlow::SetSysfsRoot(const char* root)
{
	fSysfsRoot = root;
}


void
DiscCopyFlow::SetLog(FILE* log)
{
	fCommands.SetLog(log);
}


void
DiscCopyFlow::ReadRequested(const BMessage& request)
{
	BMessage job;
	BString reason;
	// On failure `make_read_job` fills `reason`, which reaches the pane as "failreason" in the
	// 'mcl2' that `ReadFailed` shows.
	status_t status = make_read_job(request, fSession->fWriteMod, job,
		fClonePath, reason,
		fSysfsRoot.IsEmpty() ? nullptr : fSysfsRoot.String());
	if (status != B_OK) {
		BMessage failed(kCloneFailedMessage);
		failed.AddString("failreason", reason);
		_SendToPane(failed);
		return;
	}

	fBusy = true;
	// Cleared so the result of this read is forwarded to the pane instead of starting a checksum.
	fReadingBack = false;
	job.AddMessenger("messenger", fWindow);
	fImageLooper.SendMessage(&job);
}


void
DiscCopyFlow::StartReadBack()
{
	const char* drive = fSession->Drive() != nullptr
		? fSession->Drive()->String() : "";
	// With no session drive the command gets an empty device word.
	fCommands.Run(load_tray_command(drive).line);

	// cdrdao writes no table of contents over an old one; both files are
	// the suite's own.
	BString data = ReadBackPath(*fSession);
	BString toc(data);
	toc << ".toc";
	RemoveOwnFile(data);
	RemoveOwnFile(toc);

	BMessage job(kCloneCdMessage);
	job.AddString("command", read_back_command(*fSession).line);
	job.AddMessenger("messenger", fWindow);
	fBusy = true;
	fReadingBack = true;
	fImageLooper.SendMessage(&job);
	_TellPane(kJobStartedMessage);
}


void
DiscCopyFlow::ReadFinished(const BMessage& result)
{
	// After "still trying" the read goes on and its result is still due.
	bool readGoesOn = result.GetBool("readgoeson", false);
	if (!readGoesOn)
		fBusy = false;

	if (fReadingBack) {
		// A read-back still waiting for a disc does nothing yet; its final result comes later and
		// is handled then.
		if (readGoesOn)
			return;
		fReadingBack = false;
		if (result.what == kCloneSucceededMessage) {
			BMessage checksum(kFindMd5sumMessage);
			checksum.AddString("command",
				md5sum_command(ReadBackPath(*fSession).String()).line);
			checksum.AddMessenger("messenger", fWindow);
			fJobLooper.SendMessage(&checksum);
		} else {
			_TellPane(kJobStoppedMessage);
			fPrompt->Tell("Verify",
				"Failed to verify Image! Please check the disc manually !",
				"Ok");
		}
		return;
	}

	// A "still trying" reply does not stop the pane's job, but it is still forwarded so the pane
	// can ask for a disc.
	if (result.what == kCloneFailedMessage && !readGoesOn)
		_TellPane(kJobStoppedMessage);
	_SendToPane(result);
}


status_t
DiscCopyFlow::StartBurn()
{
	int32 kind = fSession->fWriteMod;
	if ((kind != kCopyCdKind && kind != kCopyDvdKind)
		|| fSession->Files().CountItems() == 0)
		return B_BAD_VALUE;
	fCopyCounter = 2;
	_Burn();
	return B_OK;
}


bool
DiscCopyFlow::BurnSucceeded()
{
	fBusy = false;
	int32 copies = fSession->fCopies;
	// Example with 3 copies: after burn 1 the counter is 2, so "Copy 2 of 3" is asked and the
	// counter goes to 3. After burn 2 the same happens for copy 3 and the counter goes to 4. After
	// burn 3, 4 > 3 ends the run. With one copy the question is never asked.
	if (copies > 1 && fCopyCounter <= copies) {
		BString text;
		text << "Copy  " << fCopyCounter << " of " << copies << "\n"
			<< "Please load a new disc and press OK";
		// Any answer but "Ok", including a closed prompt (-1), ends the copies.
		if (fPrompt->Ask("", text.String(), "Ok", "Cancel") == 0) {
			fCopyCounter++;
			_Burn();
			return true;
		}
	}
	_TellPane(kJobStoppedMessage);
	return false;
}


bool
DiscCopyFlow::BurnFailed(const BMessage& reply)
{
	// The file read stays: trying again, or a later "Copy", burns it
	// without reading the source disc again.
	fBusy = false;
	_TellPane(kJobStoppedMessage);
	const char* reason = nullptr;
	// Without a reason no retry is offered.
	if (reply.FindString("failreason", &reason) != B_OK)
		return false;
	if (fPrompt->Ask("Burn Failed", reason, "Try Again", "Cancel") != 0)
		return false;
	_Burn();
	return true;
}


void
DiscCopyFlow::_Burn()
{
	BMessage request;
	// `burns_with_cdrdao` picks the message code the window answers to as well as the tool.
	if (burns_with_cdrdao(*fSession)) {
		request.what = kCopyBurnMessage;
		request.AddString("burncommand", cdrdao_burn_command(*fSession).line);
	} else {
		request.what = kBurnCdMessage;
		request.AddString("burncommand",
			cdrecord_burn_command(*fSession).line);
	}
	request.AddMessenger("messenger", fWindow);
	fBusy = true;
	_TellPane(kJobStartedMessage);
	fJobLooper.SendMessage(&request);
}


void
DiscCopyFlow::_TellPane(uint32 what)
{
	BMessage message(what);
	_SendToPane(message);
}


void
DiscCopyFlow::_SendToPane(const BMessage& message)
{
	// Messages sent before `SetPane`, or after the pane has gone, are dropped.
	if (!fPane.IsValid())
		return;
	// Copied because `SendMessage` takes a non-const message.
	BMessage copy(message);
	fPane.SendMessage(&copy);
}
