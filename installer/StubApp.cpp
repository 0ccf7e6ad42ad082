/*
 * Runs the package installation from the application's looper. The constructor and ArgvReceived
 * settle the target folder, ReadyToRun posts kStartInstall unless the arguments stopped the
 * program, and the installation runs while that message is handled. The package file is the
 * running program itself, read through /proc/self/exe. Each way of ending posts B_QUIT_REQUESTED
 * and leaves fExitStatus for ExitStatus().
 */
#include "StubApp.h"

#include "PackageInstaller.h"

#include <app/Messenger.h>
#include <support/BootPath.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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
	fExitStatus(0),
	fStopped(false),
	fProgramName("OrvanePackage")
{
	// An unset or empty ORVANE_INSTALL_TARGET keeps "/boot"; an argument read later replaces
	// either value.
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
	if (argc > 0 && argv[0][0] != '\0') {
		const char* slash = strrchr(argv[0], '/');
		// Only the part after the last '/' is used in messages.
		fProgramName = slash != nullptr ? slash + 1 : argv[0];
	}
	bool optionsEnded = false;
	bool hasTarget = false;
	for (int32 i = 1; i < argc; i++) {
		const char* argument = argv[i];
		// A lone "-" also counts as an option and is refused; after "--", an argument starting
		// with '-' is taken as the target.
		if (!optionsEnded && argument[0] == '-') {
			if (strcmp(argument, "--") == 0) {
				optionsEnded = true;
				continue;
			}
			if (strcmp(argument, "--help") == 0) {
				_PrintUsage(stdout);
				_Stop(0);
				return;
			}
			fprintf(stderr, "%s: unknown option '%s'\n",
				fProgramName.String(), argument);
			_PrintUsage(stderr);
			_Stop(1);
			return;
		}
		if (hasTarget) {
			fprintf(stderr, "%s: only one target folder may be given\n",
				fProgramName.String());
			_PrintUsage(stderr);
			_Stop(1);
			return;
		}
		hasTarget = true;
		// An empty argument still counts as the one target but keeps the path already chosen.
		if (argument[0] != '\0')
			fInstallPath = argument;
	}
}


void
StubApp::ReadyToRun()
{
	// Without the wizard the installation starts at once.
	if (!fStopped)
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
			if (!fStopped)
				_RunInstallation();
			break;
		case kRestartRequest:
		{
			// Only the installer's own last page may restart the system.
			if (!_IsFromWizard(message)) {
				printf("Restart request ignored.\n");
				break;
			}
			// The restart is asked of the roster by message, then the stub quits.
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
StubApp::_PrintUsage(FILE* stream) const
{
	fprintf(stream, "Usage: %s [--help] [[--] target folder]\n"
		"Installs this package into the target folder: by default %s when\n"
		"it is set, else /boot.\n", fProgramName.String(), kTargetVariable);
	fflush(stream);
}


void
StubApp::_Stop(int exitStatus)
{
	fStopped = true;
	fExitStatus = exitStatus;
	PostMessage(B_QUIT_REQUESTED);
}


void
StubApp::_RunInstallation()
{
	BString target = boot_path(fInstallPath.String());
	// A relative target is made absolute against the working folder; when getcwd fails, it stays
	// relative.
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
	// The installation stands without its record; the user is told.
	if (installer.RecordStatus() != B_OK) {
		fprintf(stderr, "%s\n", installer.RecordErrorText().String());
		fflush(stderr);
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
	// Sets exit status 1 and quits; the message goes to standard output like the other progress
	// lines.
	fExitStatus = 1;
	PostMessage(B_QUIT_REQUESTED);
}

} // namespace Private
} // namespace Orv
