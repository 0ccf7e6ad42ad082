/*
 * The message codes of audio preparation: converting MP3 and Ogg files to
 * CD audio, normalising and MP3 gain.
 */
#ifndef _AUDIO_CODES_H
#define _AUDIO_CODES_H

#include <support/SupportDefs.h>

//! Convert files to WAV: "refs", "messenger" (+ the converter's fields).
const uint32 kConvertFilesMessage = 'mcfo';
//! A WAV file is ready: "refs" (the WAV), "source" (the file converted).
const uint32 kConvertedFileMessage = 'mafs';
//! A conversion failed: "refs" (the file), "failreason". Like 'mafs', it
//! ends one pending conversion.
const uint32 kConvertFailedMessage = 'mafl';
//! Normalise the compilation: "messenger".
const uint32 kNormalizeMessage = 'mnor';
//! Normalisation done.
const uint32 kNormalizeDoneMessage = 'mnfm';
//! Normalisation failed: "failreason".
const uint32 kNormalizeFailedMessage = 'mnfa';
//! Apply MP3 gain before burning: "messenger".
const uint32 kMp3GainMessage = 'mp3g';
//! MP3 gain done (or not needed); "failreason" when it failed.
const uint32 kMp3GainDoneMessage = 'mp3s';
//! MP3 gain declined by the user.
const uint32 kMp3GainDeclinedMessage = 'mp3f';

#endif // _AUDIO_CODES_H
