/*
 * The command lines of the image looper, built from the session: the
 * ISO 9660, UDF and HFS images, the multisession query, the BFS steps,
 * the image checks and the Video CD and DVD-Video jobs. Every path, label
 * and file name is quoted as one shell word, so whatever it holds (blanks,
 * quotes, "$", a newline) it reaches the tool as one argument and runs
 * nothing; plain values read as they are.
 */
#ifndef _IMAGE_COMMANDS_H
#define _IMAGE_COMMANDS_H

#include <support/String.h>

class SessionDetails;

/*! mkisofs building the ISO 9660 image of the staging folder; with
	`sessionOffsets` ("start,next") the image continues the previous
	session read from the session's drive. */
BString iso_image_command(const SessionDetails& session,
	const char* sessionOffsets);
//! mkisofs building the UDF image of the staging folder.
BString udf_image_command(const SessionDetails& session);
//! mkisofs building the HFS hybrid image of the staging folder.
BString hfs_image_command(const SessionDetails& session);
//! cdrecord asking the disc in `drive` for its multisession offsets.
BString msinfo_command(const char* drive);

//! The size of a blank BFS image in megabytes for `imageSize` bytes.
int64 blank_image_megabytes(int64 imageSize);
//! dd writing the blank BFS image file of `megabytes` megabytes.
BString blank_image_command(const char* image, int64 megabytes);
//! mkbfs making the file system named `name` in `image`.
BString make_bfs_command(const char* image, const char* name);
/*! cp copying everything in the staging folder, dot-files included and
	links followed, into the mounted image. */
BString staging_copy_command(const char* staging, const char* mountPoint);

//! bfsinfo asked about the file at `path`.
BString bfs_info_command(const char* path);
//! isoinfo describing the ISO 9660 image at `path`.
BString iso_info_command(const char* path);

/*! vcdimager making the Video CD of the session's files: the cue sheet
	and data file are `cueFile` + ".cue" and ".bin", or, without one, the
	image path and the image path + ".bin". */
BString video_cd_command(const SessionDetails& session, const char* cueFile);
//! The cue sheet a Video CD job writes.
BString video_cd_cue_path(const SessionDetails& session, const char* cueFile);
//! The data file a Video CD job writes.
BString video_cd_bin_path(const SessionDetails& session, const char* cueFile);

//! dvdauthor making the titles of the session's files (dvdauthor 0.7.2).
BString dvd_author_command(const SessionDetails& session);
//! dvdauthor writing the table of contents of the authored folder.
BString dvd_toc_command(const SessionDetails& session);
//! mkisofs making the DVD-Video image of the authored folder.
BString dvd_image_command(const SessionDetails& session);

#endif // _IMAGE_COMMANDS_H
