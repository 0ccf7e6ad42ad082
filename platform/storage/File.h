/*
 * BFile: a file opened for reading and/or writing, with the node's
 * attributes and status.
 *
 * Opening by a path follows symbolic links, except when a new file is
 * demanded (B_CREATE_FILE | B_FAIL_IF_EXISTS): then a link at the path
 * counts as an existing entry. A folder cannot be opened as a file
 * (B_IS_A_DIRECTORY). Read and Write move the file position; ReadAt and
 * WriteAt do not.
 */
#ifndef _FILE_H
#define _FILE_H

#include <storage/Node.h>
#include <storage/StorageDefs.h>
#include <support/DataIO.h>

class BFile : public BNode, public BPositionIO {
public:
							BFile();
							BFile(const entry_ref* ref, uint32 openMode);
							BFile(const BEntry* entry, uint32 openMode);
							BFile(const char* path, uint32 openMode);
							BFile(const BDirectory* directory,
								const char* path, uint32 openMode);
	virtual					~BFile();

	/*! Opens with a mode made of one of B_READ_ONLY, B_WRITE_ONLY,
		B_READ_WRITE and any of B_CREATE_FILE, B_FAIL_IF_EXISTS,
		B_ERASE_FILE, B_OPEN_AT_END. New files get the permissions 0666
		less the process's umask. */
	status_t				SetTo(const entry_ref* ref, uint32 openMode);
	status_t				SetTo(const BEntry* entry, uint32 openMode);
	status_t				SetTo(const char* path, uint32 openMode);
	status_t				SetTo(const BDirectory* directory,
								const char* path, uint32 openMode);
	virtual	void			Unset();

	bool					IsReadable() const;
	bool					IsWritable() const;

	virtual	ssize_t			Read(void* buffer, size_t size);
	virtual	ssize_t			ReadAt(off_t position, void* buffer,
								size_t size);
	virtual	ssize_t			Write(const void* buffer, size_t size);
	//! With B_OPEN_AT_END the data goes to the end whatever `position`.
	virtual	ssize_t			WriteAt(off_t position, const void* buffer,
								size_t size);

	//! `seekMode` is SEEK_SET, SEEK_CUR or SEEK_END.
	virtual	off_t			Seek(off_t position, uint32 seekMode);
	virtual	off_t			Position() const;

	//! Cuts or extends (with zeros) the file; it must be open for writing.
	virtual	status_t		SetSize(off_t size);
	virtual	status_t		GetSize(off_t* size) const;

private:
	status_t				_Open(const BString& path, uint32 openMode);

	uint32					fMode;
};

#endif // _FILE_H
