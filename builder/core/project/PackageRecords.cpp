/*
 * Converts the packaging details and custom install details records between BMessage fields and
 * plain structs. Each ReadFrom takes a value from every field, falling back to the constructor's
 * default when a field is missing. Each Record writes every member back under the same field
 * names. PackageDetails also tracks whether the category and licence text fields were present at
 * all.
 */
#include "core/project/PackageRecords.h"

#include "core/project/ProjectRecords.h"


PackageDetails::PackageDetails()
	:
	category(-1),
	hasCategory(false),
	appFolder("Project1"),
	installInSubFolder(true),
	version("1.0"),
	menuLinks(true),
	licenseIndex(0),
	hasLicenseText(false)
{
}


void
PackageDetails::ReadFrom(const BMessage& record)
{
	*this = PackageDetails();
	// Resetting first means a missing "cat" or "litex" leaves hasCategory and hasLicenseText false
	// instead of keeping values from an earlier read.
	int8 value;
	if (record.FindInt8("cat", &value) == B_OK) {
		category = value;
		hasCategory = true;
	}
	appFolder = record.GetString("appd", "Project1");
	installInSubFolder = record.GetBool("iisd", true);
	version = record.GetString("pkgv", "1.0");
	menuLinks = record.GetBool("linx", true);
	description = record.GetString("pkgdesc", "");
	svgIcon = record.GetString("svgp", "");
	screenshot = record.GetString("scrp", "");
	splash = record.GetString("splash", "");
	licenseIndex = record.GetInt32("lindx", 0);
	licenseName = record.GetString("liname", "");
	const char* text;
	// A licence text field that is present but empty still sets hasLicenseText.
	if (record.FindString("litex", &text) == B_OK) {
		licenseText = text;
		hasLicenseText = true;
	}
}


BMessage
PackageDetails::Record() const
{
	BMessage record(kPackageDetailsWhat);
	// "cat" and "litex" are always written, so reading this record back sets both has-flags to
	// true, even when category is -1.
	record.AddInt8("cat", category);
	record.AddString("appd", appFolder);
	record.AddBool("iisd", installInSubFolder);
	record.AddString("pkgv", version);
	record.AddBool("linx", menuLinks);
	record.AddString("pkgdesc", description);
	record.AddString("svgp", svgIcon);
	record.AddString("scrp", screenshot);
	record.AddString("splash", splash);
	record.AddInt32("lindx", licenseIndex);
	record.AddString("liname", licenseName);
	record.AddString("litex", licenseText);
	return record;
}


CustomDetails::CustomDetails()
	:
	splitProportion(0.5f)
{
}


void
CustomDetails::ReadFrom(const BMessage& record)
{
	preInstall = record.GetString("pre", "");
	postInstall = record.GetString("post", "");
	// A missing "splitr" gives the even split of 0.5.
	splitProportion = record.GetFloat("splitr", 0.5f);
}


BMessage
CustomDetails::Record() const
{
	BMessage record(kCustomDetailsWhat);
	record.AddString("pre", preInstall);
	record.AddString("post", postInstall);
	record.AddFloat("splitr", splitProportion);
	return record;
}
