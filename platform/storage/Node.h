/*
 * BNode: an open node of the file system (a file, folder or symbolic link)
 * and its attributes.
 *
 * A BNode made from a path addresses the entry itself: on a symbolic link it
 * is the link, not what the link points to. Attributes are stored as Linux
 * extended attributes ("META:name" is "user.META:name", the bytes as they
 * are); their type codes are kept beside them, so other programs see the
 * data and this kit also gets the types back. Attribute calls never follow
 * links; links carry no attributes of their own.
 *
 * Errors of attribute calls: B_ENTRY_NOT_FOUND for a missing attribute,
 * B_ATTRIBUTES_UNSUPPORTED on a file system without extended attributes,
 * B_DEVICE_FULL when a value does not fit in the room the file system keeps
 * for one node's attributes (about 4 KiB on ext4), B_NOT_ALLOWED for
 * writing to a link.
 */
#ifndef _NODE_H
#define _NODE_H

#include <storage/Statable.h>
#include <storage/fs_attr.h>
#include <support/String.h>

#include <string>
#include <vector>

class BDirectory;
class BEntry;
class BPath;

class BNode : public BStatable {
public:
							BNode();
							BNode(const entry_ref* ref);
							BNode(const BEntry* entry);
							BNode(const char* path);
							BNode(const BDirectory* directory,
								const char* path);
	virtual					~BNode();

	//! B_OK when the node is open; B_NO_INIT before any SetTo().
	status_t				InitCheck() const;

	status_t				SetTo(const entry_ref* ref);
	status_t				SetTo(const BEntry* entry);
	status_t				SetTo(const char* path);
	//! `path` relative to `directory` (or absolute).
	status_t				SetTo(const BDirectory* directory,
								const char* path);
	virtual	void			Unset();

	//! An exclusive advisory lock; B_BUSY while another holder has it.
	status_t				Lock();
	status_t				Unlock();
	//! Writes the node's data and status to the disk.
	status_t				Sync();

	/*! A duplicate of the node's descriptor (closed on exec); the caller
		closes it. A negative status when the node is not open. */
	int						Dup();

	// Attributes
	/*! Writes `length` bytes at `offset` and sets the type. At offset 0 the
		old value is replaced; beyond, the old bytes around the written
		range stay and a gap is filled with zeros. Returns the bytes
		written or an error; on an error the old value is unchanged. */
	ssize_t					WriteAttr(const char* name, type_code type,
								off_t offset, const void* buffer,
								size_t length);
	/*! Copies up to `length` bytes of the value from `offset` on and
		returns how many (fewer at the end of the value). `type` is not
		checked. */
	ssize_t					ReadAttr(const char* name, type_code type,
								off_t offset, void* buffer,
								size_t length) const;
	status_t				RemoveAttr(const char* name);
	//! Fails with B_FILE_EXISTS when `newName` is taken.
	status_t				RenameAttr(const char* oldName,
								const char* newName);
	status_t				GetAttrInfo(const char* name,
								attr_info* info) const;
	/*! The next attribute name into `buffer` (B_ATTR_NAME_LENGTH bytes);
		B_ENTRY_NOT_FOUND after the last. The names are read at the first
		call after a SetTo() or RewindAttrs(). */
	status_t				GetNextAttrName(char* buffer);
	status_t				RewindAttrs();
	//! Writes the text with its terminating null as a B_STRING_TYPE value.
	status_t				WriteAttrString(const char* name,
								const BString* data);
	//! The value up to its first null byte.
	status_t				ReadAttrString(const char* name,
								BString* result) const;

	//! Two nodes are equal when they are the same node on disk.
	bool					operator==(const BNode& node) const;
	bool					operator!=(const BNode& node) const;

protected:
	//! Takes `fd` (which may be an O_PATH descriptor) for the node at `path`.
	void					_Adopt(int fd, const BString& path,
								bool pathOnly);
	//! The absolute path the node was opened by.
	const char*				_Path() const { return fPath.String(); }
	int						_Descriptor() const { return fFd; }
	bool					_IsPathOnly() const { return fPathOnly; }
	void					_SetStatus(status_t status) { fCStatus = status; }

	virtual	status_t		_GetStatX(struct statx* st) const;
	virtual	status_t		_ChangeOwner(uid_t owner, gid_t group);
	virtual	status_t		_ChangePermissions(mode_t permissions);
	virtual	status_t		_ChangeTimes(const struct timespec times[2]);
	virtual	status_t		_GetNodePath(BString* path) const;

private:
	friend class BDirectory;
	friend class BEntry;
	friend class BFile;
	friend class BPath;
	friend class BSymLink;

							BNode(const BNode&);
	BNode&					operator=(const BNode&);

	status_t				_SetToEntryPath(const BString& path);
	void					_Close();
	bool					_IsLink() const;

	int						fFd;
	bool					fPathOnly;
	BString					fPath;
	status_t				fCStatus;

	std::vector<std::string> fAttrNames;
	size_t					fAttrIndex;
	bool					fAttrsListed;
};

#endif // _NODE_H
