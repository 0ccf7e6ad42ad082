/*
 * SpackEngine: writes one package file. It zips the staging folder (and
 * the custom paths below /boot), copies the stub program with its
 * attributes, adds the package resources, writes the package marker last
 * and appends the archive. Every step is reported as a progress message;
 * the run ends with kSpackDone or kSpackFailed.
 *
 * The package is written under a temporary name beside the output file
 * and renamed over it at the end, so an existing package is replaced
 * whole and a failed run leaves the old one as it was.
 */
#ifndef _SPACK_ENGINE_H
#define _SPACK_ENGINE_H

#include <app/Message.h>
#include <app/Messenger.h>
#include <orvane/StringList.h>
#include <support/String.h>

class BResources;

//! Progress text of the current step, in the field gkUpdateMessageName.
const uint32 kSpackUpdate = 'bSEU';
//! The package is written.
const uint32 kSpackDone = 'bSED';
//! The package could not be written.
const uint32 kSpackFailed = 'bSEF';

class SpackEngine {
public:
							SpackEngine();
	virtual					~SpackEngine();

	/*! Paths below /boot to ship as they are; "/boot/" is taken off each.
		A path outside /boot or with a ".." part fails the run. */
	void					SetPathsToZip(const Orv::Support::BStringList& paths);
	//! The staging folder whose contents become the target volume's root.
	void					SetFolderToZip(const char* folder);
	void					SetStubFile(const char* path);
	void					SetOutputFile(const char* path);
	void					SetLicenceFile(const char* path);
	void					SetProductName(const char* name);
	void					SetAuthorName(const char* name);
	void					SetDescriptionText(const char* text);
	//! Script files; none set means no such script in the package.
	void					SetPostScriptFile(const char* path);
	void					SetPreScriptFile(const char* path);
	//! Image and icon files; a path that names nothing is skipped.
	void					SetSplash(const char* path);
	void					SetSVGIcon(const char* path);
	void					SetVersion(const char* version);
	//! Kept for the package looper; the engine does not read it.
	void					SetValidationDir(const char* path);
	//! Where progress and result messages go.
	void					SetMessenger(const BMessenger& messenger);

	/*! Runs every step. B_OK once the package is written (kSpackDone
		sent); otherwise the error text was sent as progress, then
		kSpackFailed, and the error is returned. */
	status_t				CreatePackage();

	//! The file list record built by the last run.
	const BMessage&			Files() const { return fFiles; }
	//! The package offset written by the last run (-1 before one).
	off_t					PackageOffset() const { return fOffset; }
	//! The length of the archive appended by the last run.
	off_t					ArchiveSize() const { return fArchiveSize; }
	//! The text of the failure of the last run ("" after a success).
	const BString&			ErrorText() const { return fError; }

protected:
	/*! Sends kSpackUpdate with `text` to the messenger, or prints it when
		there is no valid messenger. */
	virtual void			SendUpdate(const BString& text);
	//! Sends kSpackDone or kSpackFailed the same way.
	virtual void			SendResult(uint32 what);

private:
	status_t				_Run();
	status_t				_MakeWorkFolder();
	status_t				Zip();
	int64					AddPaths(const BString& folder);
	status_t				CopyStub();
	status_t				AddEndScript(BResources& resources);
	status_t				AddBeginScript(BResources& resources);
	status_t				AddSplashGraphic(BResources& resources);
	status_t				AddSVGIcon(BResources& resources);
	status_t				AddDetails(BResources& resources);
	status_t				SetPackageOffset(BResources& resources);
	status_t				AddPackage();

	status_t				ValidateSourceFile(const BString& path);
	status_t				_Fail(const BString& text,
								status_t status = B_ERROR);
	status_t				_AddText(BResources& resources, int32 id,
								const char* name, const BString& text);

	Orv::Support::BStringList fPathsToZip;
	BString					fFolderToZip;
	BString					fStubFile;
	BString					fOutputFile;
	BString					fPostScriptFile;
	BString					fPreScriptFile;
	BString					fSplash;
	BString					fLicenceFile;
	BString					fProductName;
	BString					fAuthorName;
	BString					fDescriptionText;
	BString					fVersion;
	BString					fSVGIcon;
	BString					fValidationDir;
	BString					fArchivePath;
	BMessage				fFiles;
	BMessenger				fMessenger;

	BString					fWorkFolder;	// private to one run
	BString					fTemporaryOutput;
	BString					fBadPath;		// a custom path that is refused
	off_t					fOffset;
	off_t					fArchiveSize;
	BString					fError;
};

#endif // _SPACK_ENGINE_H
