/*
 * Tracker's copy loop: copying files, symbolic links and folder trees with
 * everything they carry. A copied file keeps its data, its attributes
 * (with their types), its permissions and its access and modification
 * times; a symbolic link is copied as a link, never followed; a folder is
 * copied entry by entry, sub-folders included.
 *
 * Every copied file or link is written under a temporary name in the
 * destination folder and renamed into place when complete, so a failed or
 * cancelled copy never leaves a half-written file, and a replaced file is
 * swapped in one step. What to do about existing entries, progress, cancel
 * and errors is up to the CopyLoopControl (null means the standard one).
 */
#ifndef _FS_UTILS_H
#define _FS_UTILS_H

#include <support/SupportDefs.h>
#include <tracker/CopyLoopControl.h>

/*! Copies the file or symbolic link at `sourcePath` into the existing
	folder `destinationFolder`, named `destinationName` or, when that is
	null, like the source. A folder source gives B_IS_A_DIRECTORY, a
	device, FIFO or socket B_NOT_SUPPORTED, a name with a "/" or one of
	"", ".", ".." B_BAD_VALUE, the source itself as destination
	B_BAD_VALUE. Returns B_OK also when the control chose to skip an
	existing destination, B_CANCELED when it cancelled. */
status_t FSCopyFile(const char* sourcePath, const char* destinationFolder,
	CopyLoopControl* control, const char* destinationName = nullptr);

/*! Copies the folder at `sourcePath` with everything in it into the
	existing folder `destinationFolder`, named as FSCopyFile() names its
	copy. A folder that is already there is merged into when the control
	says replace: its own permissions and times stay, attributes are added.
	A new folder gets the source's permissions, times and attributes. A
	destination inside the source is refused with B_BAD_VALUE. When the
	control lets the copy go on past a failed entry, the first error is
	still returned at the end. */
status_t FSCopyFolder(const char* sourcePath, const char* destinationFolder,
	CopyLoopControl* control, const char* destinationName = nullptr);

#endif // _FS_UTILS_H
