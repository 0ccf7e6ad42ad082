#include "StubApp.h"

#include "PackageInstaller.h"

#include <app/Messenger.h>
#include <support/BootPath.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace Orv {
namespace Private {

namespace {

const char* kSignature = "application/x-vnd.Bw-OrvanePackage";
const char* kRosterSignature = "application/x-vnd.Be-ROST";
const uint32 kRosterRestart = 302;
const char* kTargetVariable = "ORVANE_INSTALL_TARGET";

} // namespace


StubApp::StubApp()
	:
	BApplication(kSignature),
	fInstallPath("/boot"),
	fBlockSize(0),
	fPayloadSize(0),
	fWindow(nullptr),
	fExitStatus(0)
{
	const char* target = getenv(kTargetVariable);
	if (target != nullptr && target[0] != '\0')
		fInstallPath = target;
}


StubApp::~StubApp()
{
}


void
StubApp::ArgvReceived(int32 argc, char** argv)
{
	if (argc > 1 && argv[1][0] != '\0')
		fInstallPath = argv[1];
}


void
StubApp::ReadyToRun()
{
	// Without the wizard the installation starts at once.
	PostMessage(kStartInstall);
}


void
StubApp::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kVolumeChosen:
		{
			const char* volume;
			if (message->FindString("volume", &volume) == B_OK
				&& volume[0] != '\0')
				fInstallPath = volume;
			break;
		}
		case kStartInstall:
			_RunInstallation();
			break;
		case kRestartRequest:
		{
			// Only the installer's own last page may restart the system.
			if (!_IsFromWizard(message)) {
				printf("Restart request ignored.\n");
				break;
			}
			BMessenger roster(kRosterSignature);
			roster.SendMessage(kRosterRestart);
			PostMessage(B_QUIT_REQUESTED);
			break;
		}
		default:
			BApplication::MessageReceived(message);
			break;
	}
}


void
StubApp::_RunInstallation()
{
	BString target = boot_path(fInstallPath.String());
	if (!target.StartsWith("/")) {
		char* folder = getcwd(nullptr, 0);
		if (folder != nullptr) {
			target.Prepend("/").Prepend(folder);
			free(folder);
		}
	}
	printf("Installing into %s\n", target.String());
	PackageInstaller installer("/proc/self/exe", target.String());
	status_t status = installer.Install();
	fPayloadSize = installer.PayloadSize();
	if (status != B_OK) {
		FatalError(installer.ErrorText());
		return;
	}
	printf("Instalation Complete.\n");
	fflush(stdout);
	if (fWindow == nullptr)
		PostMessage(B_QUIT_REQUESTED);
}


bool
StubApp::_IsFromWizard(BMessage* message) const
{
	// The wizard window does not exist yet, so no request comes from it.
	(void)message;
	return fWindow != nullptr;
}


void
StubApp::FatalError(const BString& message)
{
	printf("%s\n", message.String());
	fflush(stdout);
	fExitStatus = 1;
	PostMessage(B_QUIT_REQUESTED);
}

} // namespace Private
} // namespace Orv
