#include "engine/copy/CloneController.h"

#include "engine/copy/CloneDisplay.h"
#include "engine/copy/CopyPrompt.h"
#include "engine/copy/DiscReadCodes.h"
#include "engine/copy/DiscReadJobs.h"
#include "engine/drives/DriveAddress.h"
#include "engine/session/SessionDetails.h"

#include <kernel/OS.h>
#include <storage/MountHook.h>
#include <support/Errors.h>

#include <ctype.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int32 kMostCopies = 99;
const int32 kUnmountTries = 5;
const bigtime_t kUnmountRetryDelay = 1000000;


// The size of the regular file at `path`, or -1 when there is none.
off_t
FileSize(const char* path)
{
	struct stat info;
	if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
		return -1;
	return info.st_size;
}

} // namespace


CloneController::CloneController(SessionDetails* session,
	const BMessenger& window, CopyPrompt* prompt, CloneDisplay* display)
	:
	fSession(session),
	fWindow(window),
	fPrompt(prompt),
	fDisplay(display),
	fLog(stdout),
	fMountHook(BMountHook::Default()),
	fConfirmBeforeBurn(false),
	fEjectSource(false),
	fDeleteImageAfterBurn(true),
	fReadNeeded(true),
	fCancelled(false),
	fReading(false)
{
	// The read kinds only read: the file stays, the user asked for it.
	if (_IsReadKind()) {
		fConfirmBeforeBurn = true;
		fDeleteImageAfterBurn = false;
	}
}


CloneController::~CloneController()
{
	fCommands.WaitAll();
	if (fDeleteImageAfterBurn)
		_RemoveMadeFiles();
	if (fSession->fWriteMod == kReadAudioDiscKind)
		_UnmountMountFolder();
	// The mount point goes only when nothing is left in it (or mounted on
	// it); what it holds is never removed from here.
	if (!fSession->fMountDir.IsEmpty())
		rmdir(fSession->fMountDir.String());
}


void
CloneController::SetMountHook(BMountHook* hook)
{
	fMountHook = hook != nullptr ? hook : BMountHook::Default();
}


void
CloneController::SetSourceDrive(const char* address)
{
	if (fSourceDrive != address)
		fReadNeeded = true;
	fSourceDrive = address;
}


void
CloneController::SetDestinationDrive(const char* address)
{
	if (fDestinationDrive != address)
		fReadNeeded = true;
	fDestinationDrive = address;
}


void
CloneController::SetTargetPath(const char* path)
{
	if (fTargetPath != path)
		fReadNeeded = true;
	fTargetPath = path;
}


void
CloneController::SetConfirmBeforeBurn(bool confirm)
{
	fConfirmBeforeBurn = confirm || _IsReadKind();
}


void
CloneController::SetEjectSource(bool eject)
{
	fEjectSource = eject;
}


void
CloneController::SetDeleteImageAfterBurn(bool remove)
{
	fDeleteImageAfterBurn = remove && !_IsReadKind();
}


void
CloneController::SetCopies(const char* text)
{
	const char* c = text != nullptr ? text : "";
	while (*c == ' ' || *c == '\t')
		c++;
	// Reading stops past the cap, so no number of digits overflows.
	int32 copies = 0;
	for (; isdigit((unsigned char)*c) && copies <= kMostCopies; c++)
		copies = copies * 10 + (*c - '0');

	if (copies < 1) {
		fSession->fCopies = 1;
		fDisplay->ShowCopies("01");
		return;
	}
	if (copies > kMostCopies) {
		fSession->fCopies = kMostCopies;
		BString most;
		most << kMostCopies;
		fDisplay->ShowCopies(most.String());
		return;
	}
	fSession->fCopies = copies;
}


void
CloneController::Copy()
{
	if (fReading)
		return;
	// A read that still stands is burnt again without reading the source;
	// its size was weighed against the disc when it was read.
	if (!fReadNeeded && FileSize(fTargetPath.String()) > 0) {
		_BurnRead();
		return;
	}

	fCancelled = false;
	if (!is_valid_drive_address(fSourceDrive.String())) {
		fPrompt->Tell("No drive", "No compatible drive is detected!", "Ok");
		return;
	}
	if (fTargetPath.IsEmpty()) {
		fPrompt->Tell("CloneFailed",
			"Please choose the file the disc is read to.", "Cancel");
		return;
	}
	if (fPrompt->Ask("Clone CD", "Do you want to start copying?", "Yes",
			"No") != 0)
		return;

	if (!fDestinationDrive.IsEmpty())
		fSession->SetDrive(new BString(fDestinationDrive));

	BMessage request(_IsDvdKind() ? kCloneDvdMessage : kCloneCdMessage);
	request.AddString("selecteddrive", fSourceDrive);
	request.AddString("savetopath", fTargetPath);

	// Files that are there already are someone else's until a read has
	// written them. cdrdao does not overwrite a table of contents: one an
	// earlier read of ours left goes, anyone else's stays and the read
	// says why it stopped.
	if (!_Exists(fTargetPath))
		_RememberMadeFile(fTargetPath);
	if (!_IsDvdKind()) {
		BString toc = _TocPath();
		if (_IsMadeFile(toc))
			unlink(toc.String());
		else if (!_Exists(toc))
			_RememberMadeFile(toc);
	}

	fReading = true;
	fReadNeeded = true;
	fDisplay->ShowReading(true);
	fDisplay->ShowImageSize(0);
	fDisplay->StartPulse();
	_Post(request);
}


void
CloneController::ReadSucceeded()
{
	fReading = false;
	fDisplay->ShowReading(false);
	off_t size = FileSize(fTargetPath.String());
	fDisplay->ShowImageSize(size > 0 ? size : 0);

	if (fCancelled) {
		// A cancelled read is not trusted, whatever came of it.
		fDisplay->StopPulse();
		return;
	}
	fReadNeeded = false;
	_RememberMadeFile(fTargetPath);
	if (!_IsDvdKind())
		_RememberMadeFile(_TocPath());

	if (fEjectSource)
		_Eject(false);

	if (_IsReadKind()) {
		fPrompt->Tell("Burn", "Disc image successfully copied!", "Ok");
		fDisplay->StopPulse();
		fReadNeeded = true;
		return;
	}
	// Only a CD copy asks before its burn; a DVD copy burns what it read.
	if (fConfirmBeforeBurn && fSession->fWriteMod == kCopyCdKind
		&& fPrompt->Ask("Burn",
			"Buffering is over. Do you want to burn the image?", "No",
			"Burn") != 1) {
		fDisplay->StopPulse();
		return;
	}
	if (fDisplay->CheckTotalSize() == 0)
		_BurnRead();
	fDisplay->StopPulse();
}


void
CloneController::ReadFailed(const BMessage& result)
{
	fReadNeeded = true;
	if (fCancelled)
		return;

	BString reason;
	const char* text = nullptr;
	if (result.FindString("failreason", &text) == B_OK && text[0] != '\0')
		reason = text;
	else
		reason = "Failed to copy/clone the image!";

	// cdrdao waits for a disc and reads on once there is one.
	if (result.GetBool("readgoeson", false)
		|| reason.FindFirst("still trying") >= 0) {
		reason = "Please insert a disc in the drive!";
	} else {
		fReading = false;
		fDisplay->ShowReading(false);
		fDisplay->StopPulse();
	}
	fPrompt->Tell("CloneFailed", reason.String(), "Cancel");
}


void
CloneController::Cancel()
{
	fCancelled = true;
	fReading = false;
	fReadNeeded = true;
	_Eject(true);
	fDisplay->ShowReading(false);
	fDisplay->ShowImageSize(0);
	fDisplay->StopPulse();
}


bool
CloneController::_IsReadKind() const
{
	int32 kind = fSession->fWriteMod;
	return kind == kReadAudioDiscKind || kind == kReadDataDiscKind
		|| kind == kReadDataDvdKind;
}


bool
CloneController::_IsDvdKind() const
{
	int32 kind = fSession->fWriteMod;
	return kind == kCopyDvdKind || kind == kReadDataDvdKind;
}


void
CloneController::_BurnRead()
{
	fSession->RemoveAllFiles();
	fSession->AddFileName(fTargetPath.String());
	BMessage burn(kStartBurnMessage);
	_Post(burn);
}


void
CloneController::_Eject(bool inBackground)
{
	if (!is_valid_drive_address(fSourceDrive.String()))
		return;
	fCommands.SetLog(fLog);
	BString line = eject_tray_command(fSourceDrive.String()).line;
	if (inBackground)
		fCommands.Start(line);
	else
		fCommands.Run(line);
}


BString
CloneController::_TocPath() const
{
	BString toc(fTargetPath);
	toc << ".toc";
	return toc;
}


bool
CloneController::_Exists(const BString& path)
{
	struct stat info;
	return lstat(path.String(), &info) == 0;
}


bool
CloneController::_IsMadeFile(const BString& path) const
{
	for (const BString& made : fMadeFiles) {
		if (made == path)
			return true;
	}
	return false;
}


void
CloneController::_RememberMadeFile(const BString& path)
{
	if (!_IsMadeFile(path))
		fMadeFiles.push_back(path);
}


void
CloneController::_RemoveMadeFiles()
{
	for (const BString& path : fMadeFiles) {
		struct stat info;
		if (lstat(path.String(), &info) == 0 && !S_ISDIR(info.st_mode))
			unlink(path.String());
	}
	fMadeFiles.clear();
}


void
CloneController::_UnmountMountFolder()
{
	const char* folder = fSession->fMountDir.String();
	struct stat info;
	if (folder[0] == '\0' || lstat(folder, &info) != 0
		|| !S_ISDIR(info.st_mode))
		return;
	// A volume still in use may come free; nothing mounted, or no right
	// to unmount, does not change by waiting.
	for (int32 attempt = 0; attempt < kUnmountTries; attempt++) {
		if (attempt > 0)
			snooze(kUnmountRetryDelay);
		if (fMountHook->Unmount(folder) != B_BUSY)
			return;
	}
}


void
CloneController::_Post(BMessage& message)
{
	fWindow.SendMessage(&message);
}
