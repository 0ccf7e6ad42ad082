/*
 * ZipDirectory: the entries of a ZIP archive as its central directory
 * lists them (the list unzip works from), with each entry's kind and, for
 * symbolic links, the path the link holds. Reading is bounded by the file:
 * a directory that points past it or does not add up is refused, and so is
 * one that does not end exactly at the end record, since unzip would then
 * read its directory from another place.
 */
#ifndef _ZIP_DIRECTORY_H
#define _ZIP_DIRECTORY_H

#include <support/SupportDefs.h>
#include <support/String.h>

#include <vector>

//! One entry of an archive.
struct ZipEntry {
	BString					name;			// as stored
	bool					isFolder;
	bool					isLink;
	bool					isEncrypted;
	BString					linkTarget;		// links only
};

class ZipDirectory {
public:
							ZipDirectory();

	/*! Reads the central directory of the archive at `path`. B_OK with
		every entry; otherwise B_BAD_DATA (or the error of reading) with a
		text in ErrorText(). */
	status_t				SetTo(const char* path);

	const std::vector<ZipEntry>& Entries() const { return fEntries; }
	const BString&			ErrorText() const { return fError; }

private:
	status_t				_FindEnd(int fd, off_t size, uint64* count,
								uint64* directoryOffset,
								uint64* directorySize);
	status_t				_ReadLinkTarget(int fd, off_t size,
								uint64 localOffset, uint64 length,
								BString* target);
	status_t				_Fail(const char* text,
								status_t status = B_BAD_DATA);

	std::vector<ZipEntry>	fEntries;
	BString					fError;
};

#endif // _ZIP_DIRECTORY_H
