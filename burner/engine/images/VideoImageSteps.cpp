// The Video CD (vcdimager) and DVD-Video (dvdauthor, then mkisofs) jobs
// of the image looper.

#include "engine/images/CreateImage.h"

#include "engine/images/ImageCodes.h"
#include "engine/commands/ImageCommands.h"
#include "engine/jobs/JobCodes.h"
#include "engine/session/SessionDetails.h"

#include <orvane/Locale.h>
#include <storage/Directory.h>

namespace {

// Both texts go through be_locale, so the English strings here are the translation keys.
const char* const kVideoCdFailedText
	= "Failed to create a dvd image!    (Only mpeg-2 files are allowed)";
const char* const kDvdFailedText
	= "Failed to create the video image! Please check the files";

} // namespace


void
CreateImage::CreateVideoImage(SessionDetails* session, const char* cueFile)
{
	// A video DVD write mode starts the dvdauthor chain; any other mode, or a null session, starts
	// the Video CD chain.
	BMessage start(session != nullptr && session->fWriteMod == kVideoDvdKind
		? kDvdVideoMessage : kVideoImageMessage);
	if (session != nullptr)
		start.AddPointer("session", session);
	// Only the Video CD chain reads "cuefile", so it is left off the DVD start message.
	if (start.what == kVideoImageMessage && cueFile != nullptr)
		start.AddString("cuefile", cueFile);
	PostMessage(&start);
}


void
CreateImage::_BuildVideoCd(BMessage* message)
{
	// Without a session no paths or command can be built, so the job goes straight to its failure
	// step.
	if (fSession == nullptr) {
		BMessage failed(kVideoImageFailedMessage);
		PostMessage(&failed);
		return;
	}
	const char* cueFile = nullptr;
	message->FindString("cuefile", &cueFile);
	fVideoCue = video_cd_cue_path(*fSession, cueFile);
	fVideoBin = video_cd_bin_path(*fSession, cueFile);

	// An old cue sheet or data file must never pass for the new image.
	BString reason;
	// Both removals share one reason; because || short-circuits, the data file is left alone when
	// the cue sheet cannot be removed.
	if (!_RemoveFile(fVideoCue.String(), &reason)
		|| !_RemoveFile(fVideoBin.String(), &reason)) {
		BMessage failed(kVideoImageFailedMessage);
		failed.AddString("detail", reason);
		PostMessage(&failed);
		return;
	}
	BString command = video_cd_command(*fSession, cueFile);
	// The Video CD interpreter gets no context, since vcdimager's output alone decides the next
	// step.
	ExecuteCommand(command, kVideoImageKind, nullptr);
}


void
CreateImage::_VideoCdFailed(BMessage* message)
{
	// What vcdimager left behind is no image.
	_RemoveFile(fVideoCue.String());
	// Return values are ignored because a failure is already being reported.
	_RemoveFile(fVideoBin.String());

	BMessage failed(kBurnFailedMessage);
	failed.AddString("failreason",
		be_locale->GetString(kVideoCdFailedText));
	const char* detail = nullptr;
	if (message->FindString("detail", &detail) == B_OK)
		failed.AddString("detail", detail);
	_TellWindow(failed);
}


void
CreateImage::_AuthorDvd()
{
	if (fSession == nullptr || fSession->fTempFilesDir.IsEmpty()) {
		_DvdFailed(be_locale->GetString("There is no compilation to build."));
		return;
	}
	// dvdauthor adds titles to what the folder holds: a video folder of an
	// earlier run would end up on the new disc.
	const char* folder = fSession->fTempFilesDir.String();
	// The folder is created first so that dvdauthor has somewhere to write even on a first run.
	create_directory(folder, 0755);
	for (const char* name : { "VIDEO_TS", "AUDIO_TS" }) {
		BString path(folder);
		path << "/" << name;
		remove_directory_tree(path.String());
	}
	BString command = dvd_author_command(*fSession);
	ExecuteCommand(command, kDvdVideoKind, nullptr);
}


void
CreateImage::_FinishDvd()
{
	BString reason;
	BString toc = dvd_toc_command(*fSession);
	// The table of contents runs synchronously here, and only exit status 0 lets the chain go on
	// to the image.
	int32 status = fRun.RunToEnd(toc, ">> %s\n", reason);
	if (status != 0) {
		// When the tool gave no reason, the exit status is added to a generic text instead.
		if (reason.IsEmpty()) {
			reason = BString(be_locale->GetParamStr(
				"dvdauthor could not write the table of contents "
				"(status %1).") << (int)status);
		}
		_DvdFailed(reason.String());
		return;
	}
	// _RemoveStaleImage posts the failure itself when it refuses, so this step only has to stop.
	if (!_RemoveStaleImage(fSession->fImagePath.String()))
		return;
	BString command = dvd_image_command(*fSession);
	// The DVD image is built with mkisofs and read by the ISO 9660 interpreter, as a data image
	// is.
	ExecuteCommand(command, kIsoKind, nullptr, ">> %s \n");
}


void
CreateImage::_DvdFailed(const char* detail)
{
	BMessage failed(kDvdVideoFailedMessage);
	failed.AddString("failreason", be_locale->GetString(kDvdFailedText));
	if (detail != nullptr)
		failed.AddString("detail", detail);
	_TellWindow(failed);
}
