/*
 * BEntry: a named place in the file system - a file, folder or link, or a
 * name in an existing folder where nothing is yet.
 *
 * An entry is kept as an absolute path whose folder part is canonical (no
 * links, no "."/"..") and whose leaf is as given. Without traversal an
 * entry that is a symbolic link stays the link; with traversal the chain of
 * links is followed to what it names. Status calls describe the entry
 * itself, never a link's target.
 */
#ifndef _ENTRY_H
#define _ENTRY_H

#include <storage/Statable.h>
#include <support/EntryRef.h>
#include <support/String.h>

class BDirectory;
class BPath;

class BEntry : public BStatable {
public:
							BEntry();
							BEntry(const BDirectory* directory,
								const char* path, bool traverse = false);
							BEntry(const entry_ref* ref,
								bool traverse = false);
							BEntry(const char* path, bool traverse = false);
							BEntry(const BEntry& entry);
	virtual					~BEntry();

	//! B_OK when set; an entry that does not exist (yet) is still B_OK.
	status_t				InitCheck() const;
	//! True when something is at the entry's place.
	bool					Exists() const;

	/*! Sets the entry to `path`, absolute or relative to the current
		folder. The folder that would hold it must exist. */
	status_t				SetTo(const char* path, bool traverse = false);
	//! `path` relative to `directory`; an absolute path ignores it.
	status_t				SetTo(const BDirectory* directory,
								const char* path, bool traverse = false);
	status_t				SetTo(const entry_ref* ref,
								bool traverse = false);
	void					Unset();

	status_t				GetRef(entry_ref* ref) const;
	status_t				GetPath(BPath* path) const;
	//! The folder that holds the entry; B_ENTRY_NOT_FOUND for "/".
	status_t				GetParent(BEntry* entry) const;
	status_t				GetParent(BDirectory* directory) const;
	//! The leaf name into a buffer of B_FILE_NAME_LENGTH bytes.
	status_t				GetName(char* buffer) const;
	//! The leaf name, or null when the entry is not set.
	const char*				Name() const;

	/*! Renames the entry in its folder (or moves it, when `path` has
		folders in it, relative to the entry's folder). See MoveTo(). */
	status_t				Rename(const char* path, bool clobber = false);
	/*! Moves the entry into `directory`, under `path` (relative to the
		folder) or under its own name. Without `clobber` an existing entry
		at the target is B_FILE_EXISTS and nothing moves; across file
		systems the move fails with B_CROSS_DEVICE_LINK. On success the
		object names the new place. */
	status_t				MoveTo(BDirectory* directory,
								const char* path = nullptr,
								bool clobber = false);
	/*! Removes a file, a link or an empty folder. The object stays set to
		the now empty place. */
	status_t				Remove();

	bool					operator==(const BEntry& item) const;
	bool					operator!=(const BEntry& item) const;
	BEntry&					operator=(const BEntry& item);

protected:
	virtual	status_t		_GetStatX(struct statx* st) const;
	virtual	status_t		_ChangeOwner(uid_t owner, gid_t group);
	virtual	status_t		_ChangePermissions(mode_t permissions);
	virtual	status_t		_ChangeTimes(const struct timespec times[2]);
	virtual	status_t		_GetNodePath(BString* path) const;

private:
	friend class BDirectory;
	friend class BFile;
	friend class BNode;
	friend class BPath;

	status_t				_MoveTo(const BString& target, bool clobber);

	BString					fPath;
	status_t				fCStatus;
};

/*! An entry_ref for `path`: device and inode of the folder that holds it,
	the leaf name and the absolute path. The entry need not exist; its
	folder must. A link at the leaf is not followed. */
status_t get_ref_for_path(const char* path, entry_ref* ref);

#endif // _ENTRY_H
