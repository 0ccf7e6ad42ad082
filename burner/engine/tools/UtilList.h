/*
 * The tools Kilnrite was made for, with the release of each it expects,
 * and the "Show Versions" listing made from them.
 */
#ifndef _UTIL_LIST_H
#define _UTIL_LIST_H

#include <support/String.h>

//! One row of the tools table.
struct UtilEntry {
	const char*	name;
	const char*	version;
};

//! The tools table; its last row is named "LAST".
extern const UtilEntry UtilList[];

//! The versions listing shown to the user.
BString versions_listing_text();

#endif // _UTIL_LIST_H
