// The image looper: its requests, the runner, the data images and the
// image checks. The BFS chain, the video images and the disc-read and
// audio requests have files of their own.

#include "engine/images/CreateImage.h"

#include "engine/audio/AudioCodes.h"
#include "engine/copy/DiscReadCodes.h"
#include "engine/copy/DiscReadJobs.h"
#include "engine/images/ImageCodes.h"
#include "engine/commands/ImageCommands.h"
#include "engine/jobs/JobCodes.h"
#include "engine/jobs/JobNotice.h"
#include "engine/audio/MediaConverter.h"
#include "engine/session/SessionDetails.h"
#include "engine/jobs/ToolOutput.h"

#include <orvane/Locale.h>
#include <storage/Directory.h>
#include <storage/MountHook.h>
#include <support/Autolock.h>

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shown when msinfo reported neither offsets nor a reason. It is passed through the locale like
// the other texts.
const char* const kMultiSessionFailedText
	= "Image creation failed! No such file or directory";


const char*
Text(const char* key)
{
	return be_locale->GetString(key);
}


//! The message that starts a chain, with the session it works on.
BMessage
ChainStart(uint32 what, SessionDetails* session)
{
	BMessage message(what);
	if (session != nullptr)
		message.AddPointer("session", session);
	return message;
}

} // namespace


// The retry delay is in microseconds: 0.1 s between mount attempts and ten times that between
// unmount attempts.
CreateImage::CreateImage(const BMessenger& window, SessionDetails* session)
	:
	BLooper("imagelooper", 10, 100),
	fSession(session),
	fWindow(window),
	fNotice(nullptr),
	fMountHook(BMountHook::Default()),
	fRetryDelay(100000),
	fConverter(nullptr),
	fUseMultiSession(false)
{
}


CreateImage::~CreateImage()
{
	delete fConverter;
}


void
CreateImage::CreateIsoImage(SessionDetails* session)
{
	// A multi-session compilation first asks the drive for the previous session's offsets. The ISO
	// build follows from _TrackChecked.
	BMessage start = ChainStart(session != nullptr && session->fMultiSession
		? kMultiSessionMessage : kIsoImageMessage, session);
	PostMessage(&start);
}


void
CreateImage::CreateUdfImage(SessionDetails* session)
{
	BMessage start = ChainStart(kUdfImageMessage, session);
	PostMessage(&start);
}


void
CreateImage::CreateHfsImage(SessionDetails* session)
{
	BMessage start = ChainStart(kHfsImageMessage, session);
	PostMessage(&start);
}


void
CreateImage::CreateBfsImage(SessionDetails* session)
{
	// The mount folder is made before the chain starts, so the mount step has somewhere to mount.
	// An empty fMountDir skips this.
	if (session != nullptr && !session->fMountDir.IsEmpty())
		create_directory(session->fMountDir.String(), 0777);
	BMessage start = ChainStart(kBfsImageMessage, session);
	PostMessage(&start);
}


void
CreateImage::MessageReceived(BMessage* message)
{
	SessionDetails* session = nullptr;
	// Any message carrying "session" replaces the current session before dispatch. Later chain
	// messages without one work on the last session set.
	if (message->FindPointer("session", (void**)&session) == B_OK)
		_SetSession(session);

	switch (message->what) {
		case kIsoImageMessage:
			// Only _TrackChecked posts this flag as true. _BuildIso clears it after use.
			fUseMultiSession = message->GetBool("multisession", false);
			_BuildIso();
			break;
		case kUdfImageMessage:
		case kHfsImageMessage:
			if (fSession == nullptr)
				_PostFailure(Text("There is no compilation to build."));
			else {
				_BuildDataImage(message->what == kUdfImageMessage
					? udf_image_command(*fSession)
					: hfs_image_command(*fSession));
			}
			break;
		case kMultiSessionMessage:
			_QueryMultiSession();
			break;
		case kTrackCheckedMessage:
			_TrackChecked(message);
			break;
		case kIsoDoneMessage:
			_IsoDone(message);
			break;
		case kImageFailedMessage:
			_ImageFailed(message);
			break;

		// The BFS chain advances one step per message: blank file, mkbfs, mount, copy, unmount.
		// After the unmount the window hears that the image is ready.
		case kBfsImageMessage:
			_MakeBlankImage();
			break;
		case kBlankImageMessage:
			_MakeBfs();
			break;
		case kBfsMadeMessage:
			_MountBfs();
			break;
		case kImageMountedMessage:
			_CopyStaging();
			break;
		case kCopySucceededMessage:
			_UnmountBfs();
			break;
		case kImageUnmountedMessage:
		{
			BMessage ready(kImageReadyMessage);
			_TellWindow(ready);
			break;
		}

		case kCheckImageMessage:
			_CheckBfs(message);
			break;
		case kCheckNotBfsMessage:
			_CheckIso(message);
			break;
		case kNotAnImageMessage:
		{
			BMessenger replyTo;
			message->FindMessenger("messenger", &replyTo);
			// The requester gets the result without the looper's own "messenger" and "session"
			// fields.
			BMessage answer(*message);
			answer.RemoveName("messenger");
			answer.RemoveName("session");
			if (replyTo.IsValid())
				replyTo.SendMessage(&answer);
			break;
		}

		case kVideoImageMessage:
			_BuildVideoCd(message);
			break;
		case kVideoImageDoneMessage:
		{
			BMessage ready(kImageReadyMessage);
			_TellWindow(ready);
			break;
		}
		case kVideoImageFailedMessage:
			_VideoCdFailed(message);
			break;
		case kDvdVideoMessage:
			_AuthorDvd();
			break;
		case kDvdAuthoredMessage:
			_FinishDvd();
			break;

		case kCloneCdMessage:
			_ReadDisc(message, kCloneDcdKind);
			break;
		case kCloneDvdMessage:
			_ReadDisc(message, kCloneDvdKind);
			break;
		case kConvertFilesMessage:
			_ConvertFiles(message);
			break;
		case kNormalizeMessage:
			_Normalize(message);
			break;
		case kMp3GainMessage:
			_Mp3Gain();
			break;

		default:
			BLooper::MessageReceived(message);
			break;
	}
}


// Kinds without an entry get null. ExecuteCommand then still runs and reaps the tool, and the
// result is 0. The clone kinds are handled in ExecuteCommand itself.
CreateImage::Interpreter
CreateImage::_InterpreterFor(int kind)
{
	switch (kind) {
		case kDDKind:
			return &CreateImage::HandleDD;
		case kCopyKind:
			return &CreateImage::HandleCopy;
		case kBfsKind:
			return &CreateImage::HandleBfs;
		case kIsoKind:
			return &CreateImage::HandleIso;
		case kChkIsoKind:
			return &CreateImage::HandleChkIso;
		case kChkBfsKind:
			return &CreateImage::HandleChkBfs;
		case kVideoImageKind:
			return &CreateImage::HandleVideoImage;
		case kCheckTrackKind:
			return &CreateImage::HandleCheckTrack;
		case kDvdVideoKind:
			return &CreateImage::HandleDvdVideo;
		default:
			return nullptr;
	}
}


int32
CreateImage::ExecuteCommand(BString& command, int kind, BMessage* context,
	const char* logFormat)
{
	std::unique_ptr<ToolOutput> output;
	BString reason;
	if (fRun.Start(command, logFormat, true, output, reason) != B_OK) {
		// A tool that cannot start is reported in the form its chain expects, so the chain moves
		// on or fails as if the tool had run.
		_StartFailed(kind, reason.String(), context);
		return -1;
	}

	int32 result = 0;
	if (kind == kCloneDcdKind || kind == kCloneDvdKind) {
		BMessenger replyTo;
		if (context != nullptr)
			context->FindMessenger("messenger", &replyTo);
		result = kind == kCloneDcdKind ? HandleCloneDcd(*output, &replyTo)
			: HandleCloneDvd(*output, &replyTo);
	} else {
		Interpreter interpreter = _InterpreterFor(kind);
		if (interpreter != nullptr)
			result = (this->*interpreter)(*output, context);
	}
	// Whatever the interpreter decided, the tool runs to its end and is
	// reaped before the next job starts.
	output->ExitStatus();
	// Any negative result from an interpreter becomes -1; everything else becomes 0.
	return result < 0 ? -1 : 0;
}


void
CreateImage::_StartFailed(int kind, const char* reason, BMessage* context)
{
	switch (kind) {
		case kChkBfsKind:
		case kChkIsoKind:
		{
			// When a check tool cannot start, the file counts as not of that type. A failed BFS
			// check moves on to the ISO check, and a failed ISO check answers "not an image". The
			// context is copied to keep "path" and "messenger". Copying it replaces `what`, which
			// is why `what` is set again below, and any earlier failreason is swapped for this
			// one.
			BMessage next(kind == kChkBfsKind ? kCheckNotBfsMessage
				: kNotAnImageMessage);
			if (context != nullptr)
				next = *context;
			next.what = kind == kChkBfsKind ? kCheckNotBfsMessage
				: kNotAnImageMessage;
			next.RemoveName("failreason");
			next.AddString("failreason", reason);
			PostMessage(&next);
			break;
		}
		case kCheckTrackKind:
		{
			BMessage checked(kTrackCheckedMessage);
			checked.AddString("failreason", reason);
			PostMessage(&checked);
			break;
		}
		case kVideoImageKind:
		{
			BMessage failed(kVideoImageFailedMessage);
			failed.AddString("detail", reason);
			PostMessage(&failed);
			break;
		}
		case kDvdVideoKind:
			_DvdFailed(reason);
			break;
		case kCloneDcdKind:
		case kCloneDvdKind:
		{
			BMessenger replyTo;
			if (context != nullptr)
				context->FindMessenger("messenger", &replyTo);
			// A clone failure goes straight to the requester instead of through the looper's own
			// failure path.
			BMessage failed(kCloneFailedMessage);
			failed.AddString("failreason", reason);
			if (replyTo.IsValid())
				replyTo.SendMessage(&failed);
			break;
		}
		default:
			_PostFailure(reason);
			break;
	}
}


void
CreateImage::_SetSession(SessionDetails* session)
{
	fSession = session;
}


void
CreateImage::_BuildIso()
{
	if (fSession == nullptr) {
		_PostFailure(Text("There is no compilation to build."));
		return;
	}
	if (!_RemoveStaleImage(fSession->fImagePath.String()))
		return;
	// The offsets are used only when the flag is set. Clearing the flag keeps a later plain ISO
	// build from reusing them.
	BString command = iso_image_command(*fSession,
		fUseMultiSession ? fSessionInfo.String() : nullptr);
	fUseMultiSession = false;
	ExecuteCommand(command, kIsoKind, nullptr, "(ISO)>> %s\n");
}


void
CreateImage::_BuildDataImage(const BString& command)
{
	// MessageReceived checks fSession before calling this.
	if (!_RemoveStaleImage(fSession->fImagePath.String()))
		return;
	// A copy is made because ExecuteCommand takes a non-const string.
	BString line(command);
	ExecuteCommand(line, kIsoKind, nullptr);
}


void
CreateImage::_QueryMultiSession()
{
	if (fSession == nullptr) {
		_PostFailure(Text("There is no compilation to build."));
		return;
	}
	const BString* drive = fSession->Drive();
	// When the session names no drive, msinfo_command gets "".
	BString command = msinfo_command(drive != nullptr ? drive->String() : "");
	ExecuteCommand(command, kCheckTrackKind, nullptr);
}


void
CreateImage::_TrackChecked(BMessage* message)
{
	const char* reason = nullptr;
	const char* offsets = nullptr;
	// A reason, or offsets that are missing, means the query failed.
	if (message->FindString("failreason", &reason) == B_OK
		|| message->FindString("tracknumber", &offsets) != B_OK) {
		// Without the previous session's offsets the new session would
		// hide the disc's files: nothing is built.
		fSessionInfo = "";
		_PostFailure(reason != nullptr ? reason : Text(kMultiSessionFailedText));
		return;
	}
	fSessionInfo = offsets;
	// For any other file system the offsets are kept but no ISO build is posted.
	if (fSession != nullptr && fSession->fFileSystem == kIso9660FileSystem) {
		BMessage build(kIsoImageMessage);
		build.AddBool("multisession", true);
		PostMessage(&build);
	}
}


void
CreateImage::_IsoDone(BMessage* message)
{
	BMessage ready(kImageReadyMessage);
	int64 extents = 0;
	// The extent count is passed on only when the interpreter supplied one.
	if (message->FindInt64("extentswritten", &extents) == B_OK)
		ready.AddInt64("extentswritten", extents);
	_TellWindow(ready);
}


void
CreateImage::_ImageFailed(BMessage* message)
{
	const char* reason = message->GetString("failreason", "");

	// The half-built image goes first, so nothing can burn it.
	if (!fMountedOn.IsEmpty()) {
		BString mountPoint(fMountedOn);
		fRun.Log(">> unmount %s\n", mountPoint.String());
		// When the unmount fails, fMountedOn keeps the mount point.
		if (UnmountImage(mountPoint.String()) == 0)
			fMountedOn = "";
	}
	if (fSession != nullptr)
		_RemoveFile(fSession->fImagePath.String());

	BMessage failed(kBurnFailedMessage);
	_TellWindow(failed);
	if (fNotice != nullptr) {
		fNotice->ShowNotice(Text("Image Creation Failed"), reason,
			Text("Cancel"));
	}
}


void
CreateImage::_CheckBfs(BMessage* message)
{
	// The context starts as kCheckNotBfsMessage, so when bfsinfo cannot start, _StartFailed hands
	// the path and messenger on to the ISO check.
	BMessage context(kCheckNotBfsMessage);
	context.AddString("path", message->GetString("path", ""));
	BMessenger replyTo;
	message->FindMessenger("messenger", &replyTo);
	context.AddMessenger("messenger", replyTo);

	// Without bfsinfo (as on Linux) no file can be told a BFS image: only
	// the ISO 9660 check remains.
	if (Tools().ProgramFor("bfsinfo") == nullptr) {
		_CheckIso(&context);
		return;
	}
	BString command = bfs_info_command(context.GetString("path", ""));
	ExecuteCommand(command, kChkBfsKind, &context);
}


void
CreateImage::_CheckIso(BMessage* message)
{
	// With kNotAnImageMessage as the context, a start failure answers the requester through
	// MessageReceived.
	BMessage context(kNotAnImageMessage);
	context.AddString("path", message->GetString("path", ""));
	BMessenger replyTo;
	message->FindMessenger("messenger", &replyTo);
	context.AddMessenger("messenger", replyTo);
	BString command = iso_info_command(context.GetString("path", ""));
	ExecuteCommand(command, kChkIsoKind, &context);
}


int32
CreateImage::MountImage(const char* device, const char* mountPoint,
	const char* fileSystem)
{
	// A "cdda" volume is refused without any attempt to mount it.
	if (fileSystem != nullptr && strcmp(fileSystem, "cdda") == 0)
		return -1;
	// There are three attempts, with a wait before the second and the third; success returns 1.
	// UnmountImage instead makes five attempts and returns 0 on success.
	for (int32 attempt = 0; attempt < 3; attempt++) {
		if (attempt > 0)
			snooze(fRetryDelay);
		if (fMountHook->Mount(device, mountPoint, fileSystem) == B_OK)
			return 1;
	}
	return -1;
}


int32
CreateImage::UnmountImage(const char* mountPoint)
{
	for (int32 attempt = 0; attempt < 5; attempt++) {
		if (attempt > 0)
			snooze(fRetryDelay * 10);
		if (fMountHook->Unmount(mountPoint) == B_OK)
			return 0;
	}
	return -1;
}


void
CreateImage::SetNotice(JobNotice* notice)
{
	// The setters lock the looper so a change does not happen while a handler is running in the
	// looper's thread.
	BAutolock lock(this);
	fNotice = notice;
}


void
CreateImage::SetMountHook(BMountHook* hook)
{
	BAutolock lock(this);
	// Passing null restores the default hook.
	fMountHook = hook != nullptr ? hook : BMountHook::Default();
}


void
CreateImage::SetRetryDelay(bigtime_t delay)
{
	BAutolock lock(this);
	fRetryDelay = delay;
}


void
CreateImage::SetLog(FILE* log)
{
	BAutolock lock(this);
	fRun.SetLog(log);
}


void
CreateImage::SetToolTable(const ToolTable& table)
{
	BAutolock lock(this);
	fRun.SetToolTable(table);
}


void
CreateImage::_PostFailure(const char* reason)
{
	// Posted to the looper itself. _ImageFailed then unmounts, removes the image and tells the
	// window.
	BMessage failed(kImageFailedMessage);
	if (reason != nullptr)
		failed.AddString("failreason", reason);
	PostMessage(&failed);
}


void
CreateImage::_TellWindow(BMessage& message)
{
	if (fWindow.IsValid())
		fWindow.SendMessage(&message);
}


bool
CreateImage::_RemoveFile(const char* path, BString* failReason)
{
	struct stat info;
	// A null or empty path, or one lstat cannot reach, counts as already removed.
	if (path == nullptr || path[0] == '\0' || lstat(path, &info) != 0)
		return true;
	if (S_ISDIR(info.st_mode)) {
		if (failReason != nullptr) {
			*failReason = BString(be_locale->GetParamStr(
				"The image cannot be written: %1 is a folder.") << path);
		}
		return false;
	}
	// A device (an image written straight to a drive or /dev/null) is
	// never removed; a plain file or a link is.
	if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
		return true;
	// ENOENT is accepted because the file may have gone between the lstat and the unlink.
	if (unlink(path) != 0 && errno != ENOENT) {
		int error = errno;
		if (failReason != nullptr) {
			*failReason = BString(be_locale->GetParamStr(
				"The old image %1 cannot be removed: %2") << path
				<< strerror(error));
		}
		return false;
	}
	return true;
}


bool
CreateImage::_RemoveStaleImage(const char* path)
{
	BString reason;
	// The callers return at once when this gives false, because the failure has already been
	// posted.
	if (_RemoveFile(path, &reason))
		return true;
	_PostFailure(reason.String());
	return false;
}


void
CreateImage::_Sync()
{
	// Flushes pending writes, so what dd, mkbfs and cp wrote is on disk before the image is
	// mounted or unmounted.
	sync();
}
