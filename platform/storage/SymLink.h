/*
 * BSymLink: a symbolic link itself - the text it holds and the path that
 * text leads to.
 */
#ifndef _SYM_LINK_H
#define _SYM_LINK_H

#include <storage/Node.h>

class BDirectory;
class BPath;

class BSymLink : public BNode {
public:
							BSymLink();
							BSymLink(const entry_ref* ref);
							BSymLink(const BEntry* entry);
							BSymLink(const char* path);
							BSymLink(const BDirectory* directory,
								const char* path);
	virtual					~BSymLink();

	/*! Copies the link's text into `buffer` with a terminating null (cut to
		fit) and returns its length; B_BAD_VALUE when the node is not a
		link. */
	ssize_t					ReadLink(char* buffer, size_t size);

	/*! The path the link leads to when read from the folder `dirPath`: its
		text when that is absolute, else `dirPath` + "/" + text with "." and
		".." removed. Returns the path's length. */
	ssize_t					MakeLinkedPath(const char* dirPath, BPath* path);
	ssize_t					MakeLinkedPath(const BDirectory* directory,
								BPath* path);
	//! The same, from the folder that holds the link.
	ssize_t					MakeLinkedPath(BPath* path);

	//! True when the link's text is an absolute path.
	bool					IsAbsolute();

private:
	status_t				_ReadText(BString* text);
};

#endif // _SYM_LINK_H
