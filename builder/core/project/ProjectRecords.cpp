/*
 * Defines the project MIME type, the extension and the label tables, with lookups that check both
 * ends of a table and map any index outside it to a fixed fallback.
 */
#include "core/project/ProjectRecords.h"

const char* const kProjectMimeType = "application/x-forgewright-project";
const char* const kProjectExtension = ".fwproj";

const char* const kAppTypes[kAppTypeCount] = {
	"APP: Application",
	"SHARED: Shared Library",
	"ADDON: An Add-on",
	"STATIC: Static Library",
	"DRIVER: Kernel Driver",
	"MODULE: Kernel Module",
	"DECOR: Window Decorator"
};

// Entries line up index for index with kAppTypes, each being the part of that label before its
// colon.
const char* const kMakeFileAppType[kAppTypeCount] = {
	"APP", "SHARED", "ADDON", "STATIC", "DRIVER", "MODULE", "DECOR"
};

const char* const kMakeFileOptimize[kOptimizeCount] = {
	"FULL", "SOME", "NONE"
};

const char* const kMakeFileCategory[kCategoryCount] = {
	"CDTools", "Development", "Emulators", "Games", "Graphics", "Internet",
	"Music", "Network", "Office", "System", "Tools", "Video", "Demos",
	"Custom"
};


const char*
category_name(int32 index)
{
	if (index < 0 || index >= kCategoryCount)
		return "";
	return kMakeFileCategory[index];
}


const char*
make_file_app_type(int32 index)
{
	// Unlike the two label lookups, a bad index here yields the first entry, so the makefile
	// always gets a TYPE value.
	if (index < 0 || index >= kAppTypeCount)
		return kMakeFileAppType[0];
	return kMakeFileAppType[index];
}


const char*
app_type_label(int32 index)
{
	if (index < 0 || index >= kAppTypeCount)
		return "";
	return kAppTypes[index];
}
