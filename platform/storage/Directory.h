/*
 * BDirectory: an open folder - walking its entries, finding and creating
 * entries in it.
 *
 * Opening a folder by a path follows links to it. Walking never returns
 * "." or ".."; the order is the file system's. Paths given to the methods
 * are relative to the folder unless they are absolute.
 */
#ifndef _DIRECTORY_H
#define _DIRECTORY_H

#include <storage/Node.h>
#include <storage/StorageDefs.h>

#include <dirent.h>

class BEntry;
class BFile;
class BSymLink;

class BDirectory : public BNode {
public:
							BDirectory();
							BDirectory(const entry_ref* ref);
							BDirectory(const BEntry* entry);
							BDirectory(const char* path);
							BDirectory(const BDirectory* directory,
								const char* path);
	virtual					~BDirectory();

	//! B_NOT_A_DIRECTORY when the target is not a folder.
	status_t				SetTo(const entry_ref* ref);
	status_t				SetTo(const BEntry* entry);
	status_t				SetTo(const char* path);
	status_t				SetTo(const BDirectory* directory,
								const char* path);
	virtual	void			Unset();

	//! The entry of the folder itself.
	status_t				GetEntry(BEntry* entry) const;
	//! True for the root folder of a volume.
	bool					IsRootDirectory() const;

	//! The entry at `path`; B_ENTRY_NOT_FOUND when nothing is there.
	status_t				FindEntry(const char* path, BEntry* entry,
								bool traverse = false) const;
	/*! True when an entry at `path` exists below this folder (at any depth)
		and is of one of the kinds in `nodeFlags` (node_flavor values). */
	bool					Contains(const char* path,
								int32 nodeFlags = B_ANY_NODE) const;
	bool					Contains(const BEntry* entry,
								int32 nodeFlags = B_ANY_NODE) const;
	//! The status of the entry at `path`, a link not followed.
	status_t				GetStatFor(const char* path,
								struct stat* st) const;

	/*! The next entry of the folder; B_ENTRY_NOT_FOUND after the last. With
		`traverse` a link is followed to what it names; a link that leads
		nowhere is returned as the link itself. */
	status_t				GetNextEntry(BEntry* entry,
								bool traverse = false);
	status_t				GetNextRef(entry_ref* ref);
	/*! Up to `count` entries as C library dirent records packed into
		`buffer`; returns how many, 0 after the last. */
	int32					GetNextDirents(struct dirent* buffer,
								size_t bufferSize,
								int32 count = INT32_MAX);
	//! Starts the walk again at the first entry.
	status_t				Rewind();
	//! The number of entries; the walk in progress is not disturbed.
	int32					CountEntries() const;

	//! Makes a new folder (which must not exist) and opens it into `dir`.
	status_t				CreateDirectory(const char* path,
								BDirectory* dir);
	/*! Creates the file read-write; an existing file is emptied, or, with
		`failIfExists`, left alone and B_FILE_EXISTS returned. */
	status_t				CreateFile(const char* path, BFile* file,
								bool failIfExists = false);
	//! Makes a link at `path` that points to `linkToPath` (kept as text).
	status_t				CreateSymLink(const char* path,
								const char* linkToPath, BSymLink* link);

private:
	status_t				_ChildPath(const char* path,
								BString* result) const;
	//! The next name other than "." and ".."; false at the end.
	bool					_NextName(BString* name);
	status_t				_OpenWalk();

	DIR*					fWalk;
};

/*! Makes the folder at `path` together with every missing folder above
	it. An existing folder is fine; a file in the way is
	B_NOT_A_DIRECTORY. */
status_t create_directory(const char* path, mode_t mode);

/*! Removes `path` with everything in it, never following a symbolic link
	(a link is removed, not what it names; a file or link at `path` is
	removed alone). Goes on past entries it cannot remove and returns the
	first error; B_ENTRY_NOT_FOUND when `path` does not exist. */
status_t remove_directory_tree(const char* path);

#endif // _DIRECTORY_H
