/*
 * Turns the disc-copy pane's read request into the image looper's job: the request's code is
 * checked against the compilation kind, then the drive address and the target file, and only then
 * is the cdrdao or dd command line built. On any refusal `job` is left as it was and `reason`
 * holds the user's text, though `target` has already been set.
 */
#include "engine/copy/DiscReadRequests.h"

#include "engine/copy/DiscReadCodes.h"
#include "engine/copy/DiscReadJobs.h"
#include "engine/drives/DriveAddress.h"
#include "engine/drives/DriveDeviceNode.h"
#include "engine/session/SessionDetails.h"

#include <support/Errors.h>


status_t
make_read_job(const BMessage& request, int32 kind, BMessage& job,
	BString& target, BString& reason, const char* sysfsRoot)
{
	// A missing field keeps "", so a request without a drive fails the address check and one
	// without a file fails the target check.
	const char* drive = "";
	request.FindString("selecteddrive", &drive);
	const char* path = "";
	request.FindString("savetopath", &path);
	target = path;

	bool cdKind = kind == kCopyCdKind || kind == kReadAudioDiscKind
		|| kind == kReadDataDiscKind;
	bool dvdKind = kind == kReadDataDvdKind || kind == kCopyDvdKind;
	// A DVD kind with a 'mccd' request is refused, and so is a CD kind with 'mcdd'. Any code other
	// than these two is refused whatever the kind.
	if ((request.what == kCloneCdMessage && !cdKind)
		|| (request.what == kCloneDvdMessage && !dvdKind)
		|| (request.what != kCloneCdMessage
			&& request.what != kCloneDvdMessage)) {
		reason = "This kind of compilation does not read this disc.";
		return B_BAD_VALUE;
	}
	if (!is_valid_drive_address(drive)) {
		reason = "No compatible drive is detected!";
		return B_BAD_VALUE;
	}
	if (target.IsEmpty()) {
		reason = "Please choose the file the disc is read to.";
		return B_BAD_VALUE;
	}

	ToolCommand command;
	if (request.what == kCloneCdMessage) {
		command = cd_read_command(drive, path);
	} else {
		BString device;
		if (drive_device_node(drive, device, sysfsRoot) != B_OK) {
			reason = "The selected drive could not be found on this "
				"system.";
			return B_ENTRY_NOT_FOUND;
		}
		command = dvd_read_command(device.String(), path);
	}

	// Emptied first, so a reused job message carries no fields from an earlier job.
	job.MakeEmpty();
	job.what = request.what;
	job.AddString("command", command.line);
	return B_OK;
}
