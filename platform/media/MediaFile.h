/*
 * BMediaFile: a media file opened for reading through the extractor add-on
 * that recognises it. Writing media files is not offered yet: the writing
 * constructor and calls answer B_NOT_SUPPORTED.
 */
#ifndef _MEDIA_FILE_H
#define _MEDIA_FILE_H

#include <media/ExtractorRoster.h>
#include <media/MediaDefs.h>
#include <support/EntryRef.h>

#include <vector>

class BFile;
class BMediaTrack;
class BPositionIO;

class BMediaFile {
public:
	//! Opens the file for reading.
							BMediaFile(const entry_ref* ref);
	//! Reads from `source`, which must be positionable; not owned.
							BMediaFile(BDataIO* source);
	//! Creating a file of `format`: not offered yet.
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

	//! Writing: not offered yet (nullptr, B_NOT_SUPPORTED).
	BMediaTrack*			CreateTrack(media_format* format,
								const media_codec_info* codec = nullptr,
								uint32 flags = 0);
	status_t				CommitHeader();
	status_t				CloseFile();

private:
							BMediaFile(const BMediaFile&);
	BMediaFile&				operator=(const BMediaFile&);

	void					_Unset();
	status_t				_Open(BPositionIO* source,
								const std::vector<std::string>& mimeHints);

	status_t				fInitStatus;
	BFile*					fFile;		// owned when opened by ref
	BPositionIO*			fSource;
	BPrivate::LoadedExtractor fLoaded;
	std::vector<BMediaTrack*> fTracks;
};

#endif // _MEDIA_FILE_H
