/*
 * AVIExtractor: the media kit's reader of AVI files. Tracks are the video
 * streams that have chunks, then the audio streams that have chunks, in
 * file order within each kind. Each reader of a track works through its
 * own cookie, so the extractor holds no reading state of its own.
 */
#ifndef AVI_EXTRACTOR_H
#define AVI_EXTRACTOR_H

#include "TRIFFReader.h"

#include <media/MediaExtractor.h>

#include <vector>

class AVIExtractor : public BPrivate::Extractor {
public:
							AVIExtractor();
	virtual					~AVIExtractor();

	virtual status_t		GetFileFormatInfo(media_file_format* info);
	virtual status_t		Sniff(int32* streamCount, int32* chunkSize);
	virtual const char*		Copyright();
	virtual status_t		TrackInfo(int32 track, media_format* format,
								void** info, int32* infoSize);
	virtual status_t		CountFrames(int32 track, int64* frames);
	virtual status_t		GetDuration(int32 track, bigtime_t* duration);
	virtual status_t		AllocateCookie(int32 track, void** cookie);
	virtual status_t		FreeCookie(int32 track, void* cookie);
	virtual status_t		SplitNext(int32 track, void* cookie,
								off_t* position, char* buffer,
								int32* bufferSize, char** chunk,
								int32* chunkSize, media_header* header);
	virtual status_t		Seek(int32 track, void* cookie, int32 toWhat,
								int32 flags, bigtime_t* time, int64* frame,
								off_t* position, char* buffer, int32* size,
								bool* done);

	//! The reader behind the tracks, nullptr before a successful Sniff.
	const TRIFFReader*		Reader() const { return fReader; }
	//! The stream behind a track, nullptr for a bad track number.
	const AVIStream*		StreamOf(int32 track) const;
	//! Start time of video frame `frame` of a video track.
	bigtime_t				FrameTime(int32 track, uint64 frame) const;

private:
	bigtime_t				_FrameTime(const AVIStream* stream,
								uint64 frame) const;
	void					_BuildVideoFormat(const AVIStream* stream,
								media_format* format, int32* chunkSize);
	bool					_BuildAudioFormat(const AVIStream* stream,
								media_format* format);
	status_t				_SeekVideo(const AVIStream* stream, int32 track,
								void* cookie, int32 toWhat, int32 flags,
								bigtime_t* time, int64* frame,
								off_t* position, int32* size);
	status_t				_SeekAudio(const AVIStream* stream,
								void* cookie, int32 toWhat, int32 flags,
								bigtime_t* time, int64* frame,
								off_t* position, int32* size);

	TRIFFReader*			fReader;
	std::vector<media_format> fFormats;
	std::vector<const AVIStream*> fTracks;
	uint32					fWidth;
	uint32					fHeight;
	int32					fStreamCount;
};

#endif // AVI_EXTRACTOR_H
