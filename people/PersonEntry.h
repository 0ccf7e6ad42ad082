/*
 * PersonEntry: one person of the people folder, as read from the
 * attributes of the person's file.
 */
#ifndef _PERSON_ENTRY_H
#define _PERSON_ENTRY_H

#include <support/String.h>

struct PersonEntry {
	BString		path;	// the person's file
	BString		group;	// "META:group", possibly empty
	BString		name;	// "META:name", never empty
	BString		email;	// "META:email", possibly empty
};

#endif // _PERSON_ENTRY_H
