/*
 * BVolume: a mounted file system, named by its device.
 *
 * Figures are read fresh on every call, so they follow the disk as it
 * fills. The root folder is where the file system is mounted.
 */
#ifndef _VOLUME_H
#define _VOLUME_H

#include <support/String.h>
#include <support/SupportDefs.h>

class BDirectory;

class BVolume {
public:
							BVolume();
							BVolume(dev_t device);
							BVolume(const BVolume& volume);
							~BVolume();

	status_t				InitCheck() const;
	//! B_BAD_VALUE for a device that is not mounted.
	status_t				SetTo(dev_t device);
	void					Unset();

	dev_t					Device() const;
	status_t				GetRootDirectory(BDirectory* directory) const;

	//! Size in bytes; a negative status on failure.
	off_t					Capacity() const;
	//! Bytes this user may still fill; a negative status on failure.
	off_t					FreeBytes() const;
	off_t					BlockSize() const;

	//! The volume's name into a buffer of B_FILE_NAME_LENGTH bytes.
	status_t				GetName(char* name) const;
	status_t				GetName(BString* name) const;
	//! Volumes cannot be renamed from here: B_NOT_SUPPORTED.
	status_t				SetName(const char* name);
	//! The file system's name, such as "ext4" or "tmpfs".
	status_t				GetFileSystemName(BString* name) const;

	bool					IsRemovable() const;
	bool					IsReadOnly() const;
	bool					IsPersistent() const;
	bool					IsShared() const;
	//! True when files there can carry file types (kept as attributes).
	bool					KnowsMime() const;
	//! True when files there can carry attributes.
	bool					KnowsAttr() const;
	bool					KnowsQuery() const;

	bool					operator==(const BVolume& volume) const;
	bool					operator!=(const BVolume& volume) const;
	BVolume&				operator=(const BVolume& volume);

private:
	bool					_HasFlag(uint32 flag) const;

	dev_t					fDevice;
	status_t				fCStatus;
};

#endif // _VOLUME_H
