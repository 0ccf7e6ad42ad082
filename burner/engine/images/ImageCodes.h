/*
 * The message codes of the image looper: the steps of its image chains
 * (each step posts the next to the looper itself), the requests it takes
 * and the results it sends to the main window and the panes.
 */
#ifndef _IMAGE_CODES_H
#define _IMAGE_CODES_H

#include <support/SupportDefs.h>

// Steps and requests of the image looper
//! Build the ISO 9660 image.
const uint32 kIsoImageMessage = 'isoo';
//! Build the UDF image.
const uint32 kUdfImageMessage = 'udfs';
//! Build the HFS image.
const uint32 kHfsImageMessage = 'hfss';
//! Ask the drive for the multisession offsets.
const uint32 kMultiSessionMessage = 'mctm';
//! The offsets: "tracknumber", or "failreason" when they cannot be read.
const uint32 kTrackCheckedMessage = 'mchr';
//! mkisofs finished; "extentswritten" (int64) when it said so.
const uint32 kIsoDoneMessage = 'mifs';
//! Create the blank BFS image file.
const uint32 kBfsImageMessage = 'ksop';
//! The blank file exists: make the file system in it.
const uint32 kBlankImageMessage = 'mris';
//! The file system exists: mount it.
const uint32 kBfsMadeMessage = 'mfss';
//! The image is mounted: copy the staging folder into it.
const uint32 kImageMountedMessage = 'mmom';
//! The image is unmounted: it is done.
const uint32 kImageUnmountedMessage = 'mums';
//! An image job failed: "failreason" (may be absent).
const uint32 kImageFailedMessage = 'mpfm';
//! Is "path" a disc image? Answer to "messenger".
const uint32 kCheckImageMessage = 'mcim';
//! "path" is no BFS image: try ISO 9660.
const uint32 kCheckNotBfsMessage = 'mcbf';
//! "path" is no disc image: "path", "failreason" (sent on to "messenger").
const uint32 kNotAnImageMessage = 'mcfa';
//! Build the Video CD image; "cuefile" names the cue sheet and bin file.
const uint32 kVideoImageMessage = 'vide';
//! vcdimager finished well.
const uint32 kVideoImageDoneMessage = 'mvis';
//! vcdimager failed; "detail" holds its own reason when it gave one.
const uint32 kVideoImageFailedMessage = 'mvif';
//! Author the DVD-Video folder.
const uint32 kDvdVideoMessage = 'dvid';
//! dvdauthor finished the titles: table of contents, then the image.
const uint32 kDvdAuthoredMessage = 'dvsu';

// Results
/*! The image is ready ("extentswritten" from mkisofs when known), or,
	for an image check, "path" is a disc image. */
const uint32 kImageReadyMessage = 'micm';
//! Authoring the DVD-Video failed: "failreason".
const uint32 kDvdVideoFailedMessage = 'maaa';

#endif // _IMAGE_CODES_H
