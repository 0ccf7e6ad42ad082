/*
 * BMediaFile: a media file opened for reading, or created for writing.
 *
 * A file is read by the platform's own audio readers (PCM files through
 * libsndfile, Ogg Vorbis through libvorbisfile, MP3 through libmpg123; each
 * such file is one decoded audio track) or by the extractor add-on that
 * recognises it. Files are written in the formats get_next_file_format
 * lists (WAV and AIFF, one raw audio track): create the file, CreateTrack,
 * CommitHeader, WriteFrames on the track, CloseFile. The file takes its
 * name only when CloseFile succeeds.
 */
#ifndef _MEDIA_FILE_H
#define _MEDIA_FILE_H

#include <media/ExtractorRoster.h>
#include <media/MediaDefs.h>
#include <support/EntryRef.h>

#include <vector>

namespace BPrivate {
class AudioDecoder;
class AudioFileWriter;
}

class BFile;
class BMediaTrack;
class BPositionIO;

class BMediaFile {
public:
	//! Opens the file for reading.
							BMediaFile(const entry_ref* ref);
	//! Reads from `source`, which must be positionable; not owned.
							BMediaFile(BDataIO* source);
	/*! Creates the file `ref` names in `format`, one of the writable
		formats; InitCheck says whether it can be written. */
							BMediaFile(const entry_ref* ref,
								const media_file_format* format,
								int32 flags = 0);
	virtual					~BMediaFile();

	/*! Opens another file. B_ENTRY_NOT_FOUND and the like when it cannot
		be opened, B_MEDIA_NO_HANDLER when no add-on reads it. */
	status_t				SetTo(const entry_ref* ref);
	status_t				SetTo(BDataIO* source);
	//! B_OK when the file was recognised.
	status_t				InitCheck() const;

	status_t				GetFileFormatInfo(media_file_format* info) const;
	//! The file's copyright text, or nullptr.
	const char*				Copyright() const;

	int32					CountTracks() const;
	/*! The track `index`, owned by the file until ReleaseTrack; nullptr for
		a bad index. Each call makes a new reader of the track. */
	BMediaTrack*			TrackAt(int32 index);
	status_t				ReleaseTrack(BMediaTrack* track);
	status_t				ReleaseAllTracks();

	/*! Writing: the one track, of raw audio `format`, with `codec`
		(the "Raw Audio" encoder) or none; nullptr when the file cannot
		take it. The track stays owned by the file. */
	BMediaTrack*			CreateTrack(media_format* format,
								const media_codec_info* codec = nullptr,
								uint32 flags = 0);
	//! Writes the header; frames are written after it.
	status_t				CommitHeader();
	/*! Completes the file and gives it its name; an error when anything
		written was lost, and the file is then not made. */
	status_t				CloseFile();

private:
							BMediaFile(const BMediaFile&);
	BMediaFile&				operator=(const BMediaFile&);

	void					_Unset();
	status_t				_Open(BPositionIO* source,
								const std::vector<std::string>& mimeHints);
	bool					_OpenDecoder(
								BPrivate::AudioDecoder* (*const* openers)(
									BPositionIO* source));

	status_t				fInitStatus;
	BFile*					fFile;		// owned when opened by ref
	BPositionIO*			fSource;
	BPrivate::LoadedExtractor fLoaded;
	BPrivate::AudioDecoder*	fDecoder;		// for the next track, owned
	media_file_format*		fDecodedFileFormat;	// of a decoded file
	BPrivate::AudioDecoder*	(*fOpenDecoder)(BPositionIO* source);
	BPrivate::AudioFileWriter* fWriter;		// owned
	std::vector<BMediaTrack*> fTracks;
};

/*! Walks the file formats that can be written: B_OK and the next one
	while `*cookie` (start at 0) has not reached the end, then
	B_BAD_INDEX. */
status_t					get_next_file_format(int32* cookie,
								media_file_format* format);

/*! Walks the encoders `fileFormat` offers for `inputFormat` (a raw format,
	wildcards allowed): B_OK with the encoder's names and the format it
	writes, then B_BAD_INDEX. */
status_t					get_next_encoder(int32* cookie,
								const media_file_format* fileFormat,
								const media_format* inputFormat,
								media_format* outputFormat,
								media_codec_info* codecInfo);

#endif // _MEDIA_FILE_H
