/*
 * The packaging details record ('pakg') and the custom details record
 * ('cupp') as plain values: what the packaging pages show after reading a
 * record, with the defaults a missing field takes.
 */
#ifndef _PACKAGE_RECORDS_H
#define _PACKAGE_RECORDS_H

#include <app/Message.h>
#include <support/String.h>

//! The packaging details: category, install folder, images and licence.
struct PackageDetails {
							PackageDetails();

	int8					category;		// -1 when none is marked
	bool					hasCategory;	// false: the field was missing
	BString					appFolder;
	bool					installInSubFolder;
	BString					version;
	bool					menuLinks;
	BString					description;
	BString					svgIcon;
	BString					screenshot;
	BString					splash;
	int32					licenseIndex;
	BString					licenseName;
	BString					licenseText;
	bool					hasLicenseText;	// false: keep the licence shown

	//! Fills every value from `record`, with the defaults for missing
	//! fields.
	void					ReadFrom(const BMessage& record);
	//! A 'pakg' record with every field.
	BMessage				Record() const;
};

//! The pre- and post-install scripts and their split.
struct CustomDetails {
							CustomDetails();

	BString					preInstall;
	BString					postInstall;
	float					splitProportion;

	void					ReadFrom(const BMessage& record);
	//! A 'cupp' record with every field.
	BMessage				Record() const;
};

#endif // _PACKAGE_RECORDS_H
