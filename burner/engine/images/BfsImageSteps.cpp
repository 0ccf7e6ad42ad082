// The BFS image chain of the image looper: a blank file (dd), the file
// system in it (mkbfs), mounted through the mount hook, the staging
// folder copied in (cp), unmounted.

#include "engine/images/CreateImage.h"

#include "engine/images/ImageCodes.h"
#include "engine/commands/ImageCommands.h"
#include "engine/session/SessionDetails.h"

#include <orvane/Locale.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <support/ShellQuote.h>

#include <vector>

namespace {

/*! Gives `target` the icons of `iconFile` (both sizes it has); B_OK, or
	why not. */
status_t
set_icon_for_file(const char* iconFile, const char* target)
{
	BNode source(iconFile);
	BNodeInfo sourceInfo(&source);
	BNode node(target);
	BNodeInfo targetInfo(&node);
	status_t status = sourceInfo.InitCheck();
	if (status == B_OK)
		status = targetInfo.InitCheck();
	if (status != B_OK)
		return status;
	status = B_ENTRY_NOT_FOUND;
	for (icon_size which : { B_MINI_ICON, B_LARGE_ICON }) {
		std::vector<uint8> bits((size_t)which * which);
		if (sourceInfo.GetIconBits(bits.data(), bits.size(), which) != B_OK)
			continue;
		status = targetInfo.SetIconBits(bits.data(), bits.size(), which);
		if (status != B_OK)
			break;
	}
	return status;
}

} // namespace



void
CreateImage::_MakeBlankImage()
{
	if (fSession == nullptr) {
		_PostFailure(be_locale->GetString("There is no compilation to build."));
		return;
	}
	// Linux has no BFS tools of its own: say so before anything is written.
	if (Tools().ProgramFor("mkbfs") == nullptr) {
		_PostFailure(be_locale->GetString("BFS images cannot be made on this "
			"system: the program \"mkbfs\" is not installed."));
		return;
	}
	if (!_RemoveStaleImage(fSession->fImagePath.String()))
		return;
	BString command = blank_image_command(fSession->fImagePath.String(),
		blank_image_megabytes(fSession->fImageSize));
	ExecuteCommand(command, kDDKind, nullptr, "(BFS)>> %s\n");
}


void
CreateImage::_MakeBfs()
{
	BString command = make_bfs_command(fSession->fImagePath.String(),
		fSession->fDiscName.String());
	ExecuteCommand(command, kBfsKind, nullptr);
	_Sync();
}


void
CreateImage::_MountBfs()
{
	_Sync();
	const char* image = fSession->fImagePath.String();
	const char* mountPoint = fSession->fMountDir.String();
	fRun.Log(">> mount -t bfs %s %s\n", shell_quote(image).String(),
		shell_quote(mountPoint).String());
	if (MountImage(image, mountPoint, "bfs") == 1) {
		fMountedOn = mountPoint;
		BMessage mounted(kImageMountedMessage);
		PostMessage(&mounted);
	} else {
		BString reason(be_locale->GetParamStr(
			"The image could not be mounted on %1.") << mountPoint);
		_PostFailure(reason.String());
	}
	_Sync();
}


void
CreateImage::_CopyStaging()
{
	BString command = staging_copy_command(fSession->fTempFilesDir.String(),
		fSession->fMountDir.String());
	ExecuteCommand(command, kCopyKind, nullptr, ">> %s \n");
	_Sync();
}


void
CreateImage::_UnmountBfs()
{
	_Sync();
	BString mountPoint = !fMountedOn.IsEmpty() ? fMountedOn
		: fSession->fMountDir;
	// A volume without the icon is still a good image: a failure is only
	// noted.
	if (fSession->fFileSystem == kBfsFileSystem
		&& !fSession->fImageIcon.IsEmpty()
		&& set_icon_for_file(fSession->fImageIcon.String(),
			mountPoint.String()) != B_OK) {
		fRun.Log("The volume icon could not be set from %s\n",
			fSession->fImageIcon.String());
	}
	fRun.Log(">> unmount %s\n", shell_quote(mountPoint.String()).String());
	if (UnmountImage(mountPoint.String()) == 0) {
		fMountedOn = "";
		fRun.Log("unmounted: %s  \n", mountPoint.String());
		BMessage unmounted(kImageUnmountedMessage);
		PostMessage(&unmounted);
	} else {
		BString reason(be_locale->GetParamStr(
			"The image could not be unmounted from %1.")
			<< mountPoint.String());
		_PostFailure(reason.String());
	}
	_Sync();
}
