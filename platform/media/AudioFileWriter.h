/*
 * The media kit's writer of PCM audio files (WAV, AIFF) through libsndfile.
 * The file is written under a temporary name beside its place and takes its
 * name only when it was closed without an error, so a failed or abandoned
 * write never leaves a damaged file under the final name.
 */
#ifndef _AUDIO_FILE_WRITER_H
#define _AUDIO_FILE_WRITER_H

#include <media/MediaDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

class AudioFileWriter {
public:
	//! Prepares writing `path` as `format` (one of the writable formats).
							AudioFileWriter(const char* path,
								const media_file_format& format);
	//! Removes the temporary file of a write that was not closed.
							~AudioFileWriter();

	status_t				InitCheck() const { return fStatus; }
	//! The file format being written.
	const media_file_format& FileFormat() const { return fFormat; }

	/*! Fixes the one track's raw audio format; B_MEDIA_BAD_FORMAT for
		a format the file cannot hold. */
	status_t				SetTrackFormat(const media_raw_audio_format& raw);
	//! Creates the temporary file and writes the header.
	status_t				CommitHeader();
	/*! Appends `frameCount` frames in the track format; an error when not
		every frame was written (a full disk, ...). */
	status_t				WriteFrames(const void* data, int64 frameCount);
	//! Completes the header and gives the file its name.
	status_t				Close();

	//! Whether the formats the writer knows include `format`.
	static bool				IsWritable(const media_file_format& format);
	//! The writable formats, one by one from index 0.
	static bool				GetWritableFormat(int32 index,
								media_file_format* format);

private:
	void					_Abandon();

	media_file_format		fFormat;
	std::string				fPath;
	std::string				fTemporaryPath;
	int						fMajorFormat;
	media_raw_audio_format	fRaw;
	bool					fHasTrack;
	void*					fFile;		// SNDFILE*
	status_t				fStatus;
};

} // namespace BPrivate

#endif // _AUDIO_FILE_WRITER_H
