/*
 * MediaConverter: converts MP3 and Ogg files (anything the media kit
 * decodes) to CD audio WAV files for an audio compilation. The image
 * looper makes one on its first conversion request and keeps it.
 *
 * Whatever the source's rate and channels, the WAV written is CD audio
 * (44,100 Hz, 16-bit, stereo), so the burn never refuses it. A WAV file
 * takes its name only when it was written whole; every file of a request
 * is answered, with 'mafs' when it was converted and 'mafl' (with the
 * reason) when it was not, so the sender can count its pending files.
 */
#ifndef _MEDIA_CONVERTER_H
#define _MEDIA_CONVERTER_H

#include <app/Message.h>
#include <media/MediaDefs.h>
#include <support/String.h>

class BMediaFile;
class BMediaTrack;

class MediaConverter {
public:
	//! Finds the WAV writer and its "Raw Audio" encoder.
							MediaConverter();
							~MediaConverter();

	/*! The first writable file format of the WAV family, into
		fFileFormat; 0, or -1 when there is none. */
	int32					GetFileFormat();
	/*! The first encoder of that format whose name begins with
		"Raw Audio", into fAudioCodec; 0, or -1 when there is none. */
	int32					GetAudioCodec();

	/*! Completes a conversion request: "extract_sample" (false) and the
		"file_format" and "audio_codec" descriptions. Gives 0. */
	int32					SetDataForConversion(BMessage* request, uint32);
	/*! Converts every "refs" file of `request` into `outputFolder` and
		answers each to the request's "messenger". 0 when all were
		converted, -1 otherwise. */
	int32					StartConvert(BMessage* request,
								const char* outputFolder);

	/*! The last audio and video tracks of `file` (other tracks are
		released); 0 when there is one of them, -1 otherwise. */
	int32					GetMediaTracks(BMediaFile* file,
								BMediaTrack** video, BMediaTrack** audio);
	/*! `folder`/`name` with a three-letter extension replaced by
		`extension` (any other name gets it appended). */
	BString					CreateOutputPath(BString name,
								BString extension, const char* folder);
	/*! Writes the audio track as a CD audio file at `outputPath`. The
		video track and the time range are not used (whole files). 0 on
		success; -1 with `failReason` (when given) set otherwise. */
	int32					ConvertFile(BMediaTrack* video,
								BMediaTrack* audio, const char* outputPath,
								const char* fileFormatName,
								const char* videoCodecName,
								const char* audioCodecName, bigtime_t start,
								bigtime_t end, BString* failReason = nullptr);

	const media_file_format* FileFormat() const { return fFileFormat; }
	const media_codec_info*	AudioCodec() const { return fAudioCodec; }

private:
	//! A path in the folder for `name` that no other file holds yet.
	BString					_UniqueOutputPath(const BString& name,
								const char* extension, const char* folder);

	media_file_format*		fFileFormat;
	media_codec_info*		fAudioCodec;
};

#endif // _MEDIA_CONVERTER_H
