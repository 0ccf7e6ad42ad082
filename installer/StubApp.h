/*
 * StubApp: the application object of OrvanePackage, the program at the
 * front of every package file. Until the installation wizard exists it
 * installs without windows: the target is the program's argument, else
 * ORVANE_INSTALL_TARGET, else the boot volume; progress and the result are
 * lines on standard output. An argument that starts with "-" is an option
 * ("--help"), never a target; "--" ends the options.
 */
#ifndef _STUB_APP_H
#define _STUB_APP_H

#include <app/Application.h>
#include <support/String.h>

#include <stdio.h>

class InstallerWindow;

namespace Orv {
namespace Private {

//! Codes the stub's application looper handles.
enum {
	kShowInstaller = 'shin',
	kVolumeChosen = 'volc',
	kStartInstall = 'cost',
	kRestartRequest = 'rbit',
	kInstallFinished = 'gtfn'
};

class StubApp : public BApplication {
public:
							StubApp();
	virtual					~StubApp();

	virtual void			ArgvReceived(int32 argc, char** argv);
	virtual void			ReadyToRun();
	virtual void			MessageReceived(BMessage* message);

	//! 0 after a complete installation, 1 after a fatal error.
	int						ExitStatus() const { return fExitStatus; }

private:
	void					_PrintUsage(FILE* stream) const;
	void					_Stop(int exitStatus);
	void					_RunInstallation();
	bool					_IsFromWizard(BMessage* message) const;
	void					FatalError(const BString& message);

	BString					fInstallPath;	// "/boot" or a chosen folder
	uint32					fBlockSize;
	int64					fPayloadSize;
	InstallerWindow*		fWindow;		// none until the wizard exists
	int						fExitStatus;
	bool					fStopped;		// by the arguments
	BString					fProgramName;
};

} // namespace Private
} // namespace Orv

#endif // _STUB_APP_H
