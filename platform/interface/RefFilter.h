/*
 * BRefFilter: decides which entries a file panel lists.
 */
#ifndef _REF_FILTER_H
#define _REF_FILTER_H

#include <support/EntryRef.h>

#include <sys/stat.h>

class BNode;

class BRefFilter {
public:
	virtual					~BRefFilter() {}

	/*! Whether the panel lists the entry `ref`; `node` is open on it (a
		link is not followed), `stat` describes it and `mimeType` is its
		file type. Folders that are left out cannot be entered either. */
	virtual bool			Filter(const entry_ref* ref, BNode* node,
								struct stat* stat, const char* mimeType) = 0;
};

#endif // _REF_FILTER_H
