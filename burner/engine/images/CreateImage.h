/*
 * CreateImage: Kilnrite's image looper ("imagelooper"). It builds the
 * disc image of a data compilation (ISO 9660, UDF, HFS, multisession ISO,
 * BFS), the Video CD and DVD-Video images, checks whether a file is a disc
 * image, reads discs into files, and runs the audio preparation jobs.
 *
 * Each image job is a chain of messages the looper posts to itself (codes
 * in ImageCodes.h); the last step tells the main window with 'micm', and
 * every failure ends in one place: a bare 'mbfm' to the window, one notice
 * to the user and the removal of the half-built image. A failure is never
 * taken for success: a tool that is missing, that says it failed or that
 * ends with a non-zero status fails its job, and an image left from an
 * earlier run is removed before a build so it is never reported.
 */
#ifndef _CREATE_IMAGE_H
#define _CREATE_IMAGE_H

#include "engine/jobs/ToolRun.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <support/String.h>

class BMountHook;
class JobNotice;
class MediaConverter;
class SessionDetails;
class ToolOutput;

class CreateImage : public BLooper {
public:
	//! The job kinds of ExecuteCommand(): which interpreter reads a tool.
	enum {
		kDDKind = 1,
		kCopyKind = 3,
		kBfsKind = 5,
		kIsoKind = 6,
		kChkIsoKind = 7,
		kChkBfsKind = 8,
		kVideoImageKind = 9,
		kCloneDcdKind = 12,
		kCheckTrackKind = 15,
		kDvdVideoKind = 16,
		kCloneDvdKind = 18
	};

	/*! The image looper of the main window `window` (where results go),
		reading `session` (not owned; may be set later). Call Run(). */
							CreateImage(const BMessenger& window,
								SessionDetails* session = nullptr);
	virtual					~CreateImage();

	virtual void			MessageReceived(BMessage* message);

	// Starting calls of the main window: each keeps the session and posts
	// the chain's first step.
	//! 'mctm' when the session continues a multisession disc, else 'isoo'.
	void					CreateIsoImage(SessionDetails* session);
	void					CreateUdfImage(SessionDetails* session);
	void					CreateHfsImage(SessionDetails* session);
	//! Makes the mount point and starts the BFS chain.
	void					CreateBfsImage(SessionDetails* session);
	/*! The DVD-Video image for the video DVD kind, otherwise the Video CD
		image, whose cue sheet and data file are `cueFile` + ".cue" and
		".bin" when given. */
	void					CreateVideoImage(SessionDetails* session,
								const char* cueFile);

	/*! Runs `command` through the shell and reads its output with the
		interpreter of `kind`; `context` carries what the interpreter
		needs ("path", "messenger"). `logFormat` prints the command. 0, or
		-1 when the tool is missing, could not start or the interpreter
		reported failure (its failure step is posted either way). */
	int32					ExecuteCommand(BString& command, int kind,
								BMessage* context,
								const char* logFormat = ">> %s\n");

	// Interpreters: each reads the tool to its end, posts the job's next
	// step or failure and gives 0 or -1.
	int32					HandleDD(ToolOutput& output, BMessage* context);
	int32					HandleCopy(ToolOutput& output, BMessage* context);
	int32					HandleBfs(ToolOutput& output, BMessage* context);
	int32					HandleIso(ToolOutput& output, BMessage* context);
	int32					HandleChkIso(ToolOutput& output,
								BMessage* context);
	int32					HandleChkBfs(ToolOutput& output,
								BMessage* context);
	int32					HandleCheckTrack(ToolOutput& output,
								BMessage* context);
	int32					HandleVideoImage(ToolOutput& output,
								BMessage* context);
	int32					HandleDvdVideo(ToolOutput& output,
								BMessage* context);

	/*! Mounts `device` on `mountPoint` through the mount hook, three tries
		apart by the retry delay: 1, or -1 (always for "cdda"). */
	int32					MountImage(const char* device,
								const char* mountPoint,
								const char* fileSystem);
	/*! Unmounts `mountPoint`, five tries a second apart (the retry delay
		times ten): 0, or -1. */
	int32					UnmountImage(const char* mountPoint);

	//! Where failures are told (the main window; not owned). May be null.
	void					SetNotice(JobNotice* notice);
	//! The mount hook (not owned); the system's by default.
	void					SetMountHook(BMountHook* hook);
	//! The pause between mount tries (100 ms by default).
	void					SetRetryDelay(bigtime_t delay);
	//! Where commands and echoed output are logged (standard output).
	void					SetLog(FILE* log);
	//! The tool table jobs are checked against (made at start).
	void					SetToolTable(const ToolTable& table);
	const ToolTable&		Tools() const { return fRun.Tools(); }

private:
	typedef int32 (CreateImage::*Interpreter)(ToolOutput& output,
		BMessage* context);

	static Interpreter		_InterpreterFor(int kind);
	void					_StartFailed(int kind, const char* reason,
								BMessage* context);
	void					_SetSession(SessionDetails* session);

	// Data images (CreateImage.cpp)
	void					_BuildIso();
	void					_BuildDataImage(const BString& command);
	void					_QueryMultiSession();
	void					_TrackChecked(BMessage* message);
	void					_IsoDone(BMessage* message);
	void					_ImageFailed(BMessage* message);
	// The BFS chain (BfsImageSteps.cpp)
	void					_MakeBlankImage();
	void					_MakeBfs();
	void					_MountBfs();
	void					_CopyStaging();
	void					_UnmountBfs();
	// Image checks (CreateImage.cpp)
	void					_CheckBfs(BMessage* message);
	void					_CheckIso(BMessage* message);
	// Video CD and DVD-Video (VideoImageSteps.cpp)
	void					_BuildVideoCd(BMessage* message);
	void					_VideoCdFailed(BMessage* message);
	void					_AuthorDvd();
	void					_FinishDvd();
	void					_DvdFailed(const char* detail);
	// Disc reads and audio preparation (ImageJobRequests.cpp)
	void					_ReadDisc(BMessage* message, int kind);
	void					_ConvertFiles(BMessage* message);
	void					_Normalize(BMessage* message);
	void					_Mp3Gain();

	//! Posts 'mpfm' with `reason` (none when null) to the looper.
	void					_PostFailure(const char* reason);
	//! Sends `message` to the main window and waits until it took it.
	void					_TellWindow(BMessage& message);
	/*! Removes the file at `path` when it is a plain file or a link (never
		a folder or a device); false, with `failReason` set, when an image
		cannot be written there. */
	bool					_RemoveFile(const char* path,
								BString* failReason = nullptr);
	//! _RemoveFile(), posting the job's failure when it is refused.
	bool					_RemoveStaleImage(const char* path);
	//! Flushes written data to the disks.
	void					_Sync();

	ToolRun					fRun;
	SessionDetails*			fSession;
	BMessenger				fWindow;
	JobNotice*				fNotice;
	BMountHook*				fMountHook;
	bigtime_t				fRetryDelay;
	MediaConverter*			fConverter;
	bool					fUseMultiSession;
	BString					fSessionInfo;
	BString					fMountedOn;
	BString					fVideoCue;
	BString					fVideoBin;
};

#endif // _CREATE_IMAGE_H
