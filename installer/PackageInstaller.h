/*
 * PackageInstaller: the installation sequence of the OrvanePackage stub,
 * without any window. It reads the package's resources, checks the
 * package offset and the payload's digest, copies the payload into a
 * private folder and checks its directory and every entry, and only then
 * runs the pre-install script, unpacks the payload with unzip into an
 * empty folder of its own inside the target, checks what was really
 * unpacked, moves it into place, writes the uninstall record and runs the
 * post-install script. Any failure but the record's stops the sequence
 * with a text for the user; nothing is unpacked and no script runs when
 * the package does not pass its checks.
 */
#ifndef _PACKAGE_INSTALLER_H
#define _PACKAGE_INSTALLER_H

#include "ZipDirectory.h"

#include <app/Message.h>
#include <support/String.h>

#include <string>
#include <vector>

class BResources;

class PackageInstaller {
public:
	/*! Installs the package file `packagePath` into the folder `target`
		(a Linux path; made when missing). */
							PackageInstaller(const char* packagePath,
								const char* target);
	//! Removes the private folder with the payload copy and the scripts.
	virtual					~PackageInstaller();

	//! Runs the whole sequence; B_OK, or an error with ErrorText() set.
	status_t				Install();

	//! The user's text for the failure of Install().
	const BString&			ErrorText() const { return fError; }
	//! The size of the payload (file size minus offset), once located.
	int64					PayloadSize() const { return fPayloadSize; }
	//! The path of the uninstall record written (after a success).
	const BString&			UninstallRecordPath() const
								{ return fRecordPath; }
	/*! B_OK when the uninstall record was written. A record that cannot
		be written does not fail the installation; this and
		RecordErrorText() tell the user afterwards. */
	status_t				RecordStatus() const { return fRecordStatus; }
	const BString&			RecordErrorText() const { return fRecordError; }

	/*! The file name of the uninstall record of `productName`: the name
		with "/" and control characters made "_", never hidden, never
		empty, at most 200 bytes. */
	static BString			RecordFileName(const char* productName);

private:
	status_t				_ReadResources();
	status_t				_ExtractPayload();
	status_t				_CheckPayload();
	status_t				_RunScript(const char* resourceName,
								const char* missingText, const char* label);
	status_t				_Unpack();
	status_t				_UnpackInto(const BString& folder,
								int targetFolder);
	status_t				_WriteUninstallRecord();
	status_t				_Fail(const BString& text,
								status_t status = B_ERROR);

	BString					fPackagePath;
	BString					fTarget;
	BString					fWorkFolder;
	BString					fPayloadPath;
	BString					fError;
	BString					fRecordPath;
	BString					fRecordError;
	status_t				fRecordStatus;

	off_t					fOffset;
	int64					fPayloadSize;
	uint32					fBlockSize;
	std::vector<ZipEntry>	fEntries;		// as checked

	// Copies of the resources, read once before anything else happens.
	BString					fPreScript;
	bool					fHasPreScript;
	BString					fPostScript;
	bool					fHasPostScript;
	BString					fProductName;
	BString					fVersion;
	BString					fDescription;
	BMessage				fFiles;
	std::string				fSVGIcon;
	bool					fHasSVGIcon;
	std::string				fDigest;
	bool					fHasDigest;
};

#endif // _PACKAGE_INSTALLER_H
