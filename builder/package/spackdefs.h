/*
 * The names of a package's resources, shared by the package builder and the
 * OrvanePackage stub, and the type codes they are stored with. A package is
 * the stub program, its resource container with these resources, and a ZIP
 * archive that starts at the offset "packagemarker" holds.
 */
#ifndef _SPACKDEFS_H
#define _SPACKDEFS_H

#include <support/SupportDefs.h>

// Resource names
extern const char* gkEndScriptName;		// 'CSTR' 101, post-install script
extern const char* gkPreUpdateName;		// 'CSTR' 102, pre-install script
extern const char* gkBitmapName;		// 'bits' 1, splash image
extern const char* gkSVGIcon;			// 'RAWT' 1, SVG icon
extern const char* gkLicenseText;		// 'CSTR' 1
extern const char* gkProductName;		// 'CSTR' 2
extern const char* gkAuthorName;		// 'CSTR' 3
extern const char* gkDescriptionText;	// 'CSTR' 4
extern const char* gkVersion;			// 'CSTR' 5
extern const char* gkFiles;				// 'MSGG' 1, the file list record
extern const char* gkPayloadDigest;		// 'RAWT' 2, SHA-256 of the payload
extern const char* gkPackageOffsetName;	// 'OFFT' 1, written last

//! Name of the text field of the builder's progress messages.
extern const char* gkUpdateMessageName;

//! Type code of the splash image resource (a translatable image).
const type_code kSplashBitmapType = 'bits';
//! Length of the payload digest resource.
const size_t kPayloadDigestLength = 32;

// Resource ids
enum {
	kEndScriptId = 101,
	kPreUpdateId = 102,
	kBitmapId = 1,
	kSVGIconId = 1,
	kLicenseTextId = 1,
	kProductNameId = 2,
	kAuthorNameId = 3,
	kDescriptionTextId = 4,
	kVersionId = 5,
	kFilesId = 1,
	kPayloadDigestId = 2,
	kPackageOffsetId = 1
};

#endif // _SPACKDEFS_H
