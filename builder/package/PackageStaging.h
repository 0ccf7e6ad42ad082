/*
 * PackageStaging: lays out what a package will install in a staging
 * folder that mirrors the target volume ("apps/<category>/<folder>" with
 * the program and the package data, a menu link below
 * "home/config/OrvaneMenu"), writes the licence and script files, and
 * sets up a SpackEngine with all of it. Both folders are private to one
 * run and removed when the object goes.
 */
#ifndef _PACKAGE_STAGING_H
#define _PACKAGE_STAGING_H

#include "core/project/PackageRecords.h"

#include <orvane/StringList.h>
#include <support/String.h>

class SpackEngine;

//! Where the staging steps write their progress lines.
class PackageOutput {
public:
	virtual					~PackageOutput() {}
	//! Appends `text` (with its own line ends) to the output.
	virtual void			Output(const char* text) = 0;
};

//! Everything a package run needs from the project.
struct PackageRequest {
	BString					executable;		// "" when there is none
	PackageDetails			details;
	CustomDetails			custom;
	bool					hasCustom;		// the "custpakg" record came
	BString					productName;
	BString					authorName;
	Orv::Support::BStringList dataPaths;	// full paths
	Orv::Support::BStringList customPaths;	// absolute, below /boot
	BString					projectFile;	// the ".fwproj" file
	BString					stubFile;		// "" for the installed stub

							PackageRequest();
};

class PackageStaging {
public:
	explicit				PackageStaging(PackageOutput* output);
	//! Removes the staging and extras folders.
	virtual					~PackageStaging();

	/*! Stages `request` and sets `engine` up to write its package.
		B_BAD_VALUE without a chosen category; a clear error line has been
		output for every other failure. */
	status_t				Stage(const PackageRequest& request,
								SpackEngine* engine);

	//! The package file's path: the project file's, ".fwproj" made ".opkg".
	static BString			PackagePath(const char* projectFile);
	//! The link target of the menu link, relative to the link's folder.
	static BString			MenuLinkTarget(int32 category,
								const BString& appPath, const char* leaf);

	const BString&			StagingFolder() const { return fStaging; }
	const BString&			ExtrasFolder() const { return fExtras; }
	const BString&			PackageFile() const { return fPackagePath; }

private:
	status_t				_CopyInto(const BString& path,
								const BString& folder);
	status_t				_MakeFolders(const BString& path);
	status_t				_WriteExtra(const char* name,
								const BString& text, BString* path);
	void					_Output(const char* text);
	status_t				_Error(const BString& text, status_t status);

	PackageOutput*			fOutput;
	BString					fStaging;
	BString					fExtras;
	BString					fPackagePath;
};

#endif // _PACKAGE_STAGING_H
