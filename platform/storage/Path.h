/*
 * BPath: an absolute path name.
 *
 * A path is always absolute: a relative one is taken from the current
 * folder. Repeated slashes, "." and ".." are removed by the text alone, so
 * a path to something that does not exist can be built; with `normalize`
 * the folder part is also resolved through the disk (links included) when
 * it exists. The leaf is never resolved.
 */
#ifndef _PATH_H
#define _PATH_H

#include <support/EntryRef.h>
#include <support/String.h>

class BDirectory;
class BEntry;

class BPath {
public:
							BPath();
							BPath(const BPath& path);
							BPath(const entry_ref* ref);
							BPath(const BEntry* entry);
							BPath(const char* path, const char* leaf = nullptr,
								bool normalize = false);
							BPath(const BDirectory* directory,
								const char* leaf = nullptr,
								bool normalize = false);
							~BPath();

	//! B_OK when the object holds a path.
	status_t				InitCheck() const;

	/*! `path` with `leaf` added. A leaf with a "/" in it, or an empty
		path, is B_BAD_VALUE. */
	status_t				SetTo(const char* path, const char* leaf = nullptr,
								bool normalize = false);
	status_t				SetTo(const BDirectory* directory,
								const char* leaf = nullptr,
								bool normalize = false);
	status_t				SetTo(const entry_ref* ref);
	status_t				SetTo(const BEntry* entry);
	void					Unset();

	//! Adds a relative path (which may have several parts) at the end.
	status_t				Append(const char* path, bool normalize = false);

	//! The path, or null when the object holds none.
	const char*				Path() const;
	//! The last part; "" for "/", null when the object holds no path.
	const char*				Leaf() const;
	//! The folder the path names something in; B_ENTRY_NOT_FOUND for "/".
	status_t				GetParent(BPath* path) const;

	bool					operator==(const BPath& item) const;
	bool					operator==(const char* path) const;
	bool					operator!=(const BPath& item) const;
	bool					operator!=(const char* path) const;
	BPath&					operator=(const BPath& item);
	BPath&					operator=(const char* path);

private:
	BString					fPath;
	status_t				fCStatus;
};

#endif // _PATH_H
