/*
 * The record codes and fixed tables of a Forgewright project: the what codes
 * of the records kept in a project file, the project types, optimisation
 * levels and package categories, and the defaults a record takes when a
 * field is missing.
 */
#ifndef _PROJECT_RECORDS_H
#define _PROJECT_RECORDS_H

#include <support/SupportDefs.h>

// Top-level record of a project file and its nested records.
enum {
	kProjectFileWhat		= 'mmpj',
	kProjectDetailsWhat		= 'deta',
	kProjectFlagsWhat		= 'flgs',
	kDefaultFlagsWhat		= 'flag',	// what a missing flags record gets
	kCustomLibrariesWhat	= 'clib',
	kLibrariesWhat			= 'libs',
	kSourcesWhat			= 'srcs',
	kHeadersWhat			= 'hdrs',
	kResourcesWhat			= 'rsrc',
	kLocalesWhat			= 'locs',
	kFoldersWhat			= 'fold',
	kCustomPathsWhat		= 'cupp',
	kTodoWhat				= 'todo',
	kTodoExtrasWhat			= 'toex',
	kAdvancedWhat			= 'adva',
	kPackageDetailsWhat		= 'pakg',
	kCustomDetailsWhat		= 'cupp',
	kWindowStateWhat		= 'stat',
	kBuildOutputWhat		= 'buil'
};

//! The MIME type of project files and their extension (with its dot).
extern const char* const kProjectMimeType;
extern const char* const kProjectExtension;

//! Number of project types; menu labels and the makefile's TYPE values.
const int32 kAppTypeCount = 7;
extern const char* const kAppTypes[kAppTypeCount];
extern const char* const kMakeFileAppType[kAppTypeCount];

//! Optimisation levels of the flags record, as the makefile names them.
const int32 kOptimizeCount = 3;
extern const char* const kMakeFileOptimize[kOptimizeCount];

/*! Package categories: the application folder below "apps" of each
	category index (0 to 13), shared by the makefile and the package
	builder. The category menu's own "Custom" item, after its separator,
	gives index 14, which names no folder; -1 is no category. */
const int32 kCategoryCount = 14;
extern const char* const kMakeFileCategory[kCategoryCount];
//! The index the category menu's "Custom" item gives.
const int32 kCustomCategory = 14;
//! The category whose menu links go straight into the menu's "Demos".
const int32 kDemosCategory = 12;

//! The category name for `index`, "" for -1, 14 or anything out of range.
const char* category_name(int32 index);
//! The makefile TYPE for a project type index, "APP" when out of range.
const char* make_file_app_type(int32 index);
//! The menu label of a project type, "" when out of range.
const char* app_type_label(int32 index);

#endif // _PROJECT_RECORDS_H
