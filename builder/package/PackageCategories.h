/*
 * The category tables of the package builder: a category index of the
 * packaging details names a folder below "apps" (the one table of
 * application folders, kMakeFileCategory, that the makefile uses too) and
 * a folder of the system menu. Index 14 ("Custom" in the category menu,
 * after its separator) has neither.
 */
#ifndef _PACKAGE_CATEGORIES_H
#define _PACKAGE_CATEGORIES_H

#include "core/project/ProjectRecords.h"

//! Folders of the system menu, by category index.
extern const char* const kMenuCategory[kCategoryCount];

//! The application folder of `category`, or null when it has none.
const char* category_app_folder(int32 category);
/*! The menu folder of `category` below "home/config/OrvaneMenu"
	("Demos" or "Software/<menu folder>"), or "" when it has none. */
const char* category_menu_folder(int32 category);

#endif // _PACKAGE_CATEGORIES_H
