/*
 * Holds the release string expected of each tool and builds the versions listing from it: a
 * localized heading, a rule of 89 dashes, then a line "name" - version for each row.
 */
#include "engine/tools/UtilList.h"

#include <orvane/Locale.h>

#include <string.h>


const UtilEntry UtilList[] = {
	{ "cdrecord", "Cdrecord-ProDVD-Clone 2.01.01a18" },
	{ "cdrdao", "version 1.1.5" },
	{ "mkisofs", "mkisofs 2.01a34" },
	{ "vcdimager", "0.7.22" },
	{ "dvdauthor", "version 0.6.11" },
	{ "mp3gain", "mp3gain version 1.4.6" },
	{ "normalize", "normalize 0.7.7" },
	{ "dd", "dd (coreutils) 5.2.1" },
	{ "LAST", "" },
};


BString
versions_listing_text()
{
	BString text(be_locale->GetString(
		"The versions of compatible utilities that works with Kilnrite\n"));
	text.Append('-', 89);
	text << "\n";
	// Stops at the "LAST" row, which must stay the last one.
	for (const UtilEntry* entry = UtilList; strcmp(entry->name, "LAST") != 0;
			entry++)
		text << "\"" << entry->name << "\" - " << entry->version << "\n";
	return text;
}
