/*
 * The message codes of the job looper: the requests it accepts and the
 * replies its jobs send back to the requester's messenger.
 */
#ifndef _JOB_CODES_H
#define _JOB_CODES_H

#include <support/SupportDefs.h>

// Requests
//! Burn with cdrecord: "burncommand", "messenger".
const uint32 kBurnCdMessage = 'mfbm';
//! Burn with cdrdao: "burncommand", "messenger".
const uint32 kCopyBurnMessage = 'mcpb';
//! Erase: "blankcommand", "messenger".
const uint32 kBlankCdMessage = 'mbld';
//! Disc information: "command", "messenger".
const uint32 kDiscInfoMessage = 'mdif';
//! Format: "command", "messenger".
const uint32 kFormatDiscMessage = 'mfdm';
//! Checksum: "command", "messenger".
const uint32 kFindMd5sumMessage = 'mmd5';
//! Maximum write speeds of a drive: "drivename", "messenger".
const uint32 kCheckSpeedMessage = 'mcsp';
//! Copy a file or folder: "srcpath", "destpath", "messenger".
const uint32 kCopyFileMessage = 'mcfm';

// Replies
//! A burn's progress line: "progress".
const uint32 kBurnProgressMessage = 'mbpm';
//! cdrecord reported its writing time.
const uint32 kBurnWriteTimeMessage = 'mbsm';
//! cdrecord started fixating.
const uint32 kBurnFixatingMessage = 'mfix';
//! cdrecord finished (its buffer statistics were seen).
const uint32 kBurnFinishedMessage = 'mfsu';
//! cdrdao finished the burn.
const uint32 kCopyBurnSucceededMessage = 'mcbs';
//! A burn failed: "failreason", from burns also "realburn" = true.
const uint32 kBurnFailedMessage = 'mbfm';
//! The erase finished.
const uint32 kBlankSucceededMessage = 'mbls';
//! The erase failed: "failreason".
const uint32 kBlankFailedMessage = 'mbfa';
//! Disc information: "discinfo".
const uint32 kDiscInfoReplyMessage = 'mdis';
//! The format job ended.
const uint32 kFormatDoneMessage = 'mfds';
//! The drive or medium refused the format: "failreason".
const uint32 kFormatFailedMessage = 'mfdf';
//! A drive's maximum write speeds: int32 "cdspeed", "dvdspeed".
const uint32 kSpeedsMessage = 'mnds';
//! Checksum output: "md5sum".
const uint32 kMd5sumMessage = 'mmds';
//! The checksum failed: "failreason".
const uint32 kMd5sumFailedMessage = 'mmdf';
//! The copy finished: "path", and "overwrite" when an entry was replaced.
const uint32 kCopySucceededMessage = 'mcsm';
//! The copy failed: "path" (the source) and "failreason".
const uint32 kCopyFailedMessage = 'mcfl';

#endif // _JOB_CODES_H
