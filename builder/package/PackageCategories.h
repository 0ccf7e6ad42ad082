/*
 * The category tables of the package builder: a category index of the
 * packaging details names a folder below "apps" and a folder of the
 * system menu. Index 14 ("Custom" in the category menu, after its
 * separator) has neither.
 */
#ifndef _PACKAGE_CATEGORIES_H
#define _PACKAGE_CATEGORIES_H

#include <support/SupportDefs.h>

//! Number of entries in each table (indexes 0 to 13).
const int32 kCategoryCount = 14;
//! The index the category menu's "Custom" item gives.
const int32 kCustomCategory = 14;
//! The category whose menu links go straight into the menu's "Demos".
const int32 kDemosCategory = 12;

//! Application folders below "apps", by category index.
extern const char* const kMakeFileCategory[kCategoryCount];
//! Folders of the system menu, by category index.
extern const char* const kMenuCategory[kCategoryCount];

//! The application folder of `category`, or null when it has none.
const char* category_app_folder(int32 category);
/*! The menu folder of `category` below "home/config/OrvaneMenu"
	("Demos" or "Software/<menu folder>"), or "" when it has none. */
const char* category_menu_folder(int32 category);

#endif // _PACKAGE_CATEGORIES_H
