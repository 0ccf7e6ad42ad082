/*
 * BMediaTrack: one track of a media file. A track of a file opened for
 * reading reads through a cookie of its own and a buffer of its own, so
 * tracks of one file can be read one after the other in any order; a track
 * of a compressed audio file decodes through a decoder of its own. A track
 * of a file created for writing takes frames through WriteFrames.
 */
#ifndef _MEDIA_TRACK_H
#define _MEDIA_TRACK_H

#include <media/MediaDefs.h>

class BMediaFile;
class BPositionIO;

namespace BPrivate {
class AudioDecoder;
class AudioFileWriter;
class Extractor;
}

class BMediaTrack {
public:
	//! B_OK when the track can be read.
	status_t				InitCheck() const;

	//! The names of the track's codec.
	status_t				GetCodecInfo(media_codec_info* info) const;
	//! The format as stored in the file.
	status_t				EncodedFormat(media_format* format) const;
	/*! The format ReadFrames delivers. Raw audio is delivered as stored.
		Audio the platform decodes (MP3, Ogg Vorbis, PCM files) is
		delivered at its own frame rate and channel count in the sample
		format asked for in `inOutFormat` (B_AUDIO_SHORT, B_AUDIO_FLOAT,
		B_AUDIO_INT ...; 16-bit when none is asked for). Other encoded
		formats have no decoder: B_MEDIA_BAD_FORMAT. */
	status_t				DecodedFormat(media_format* inOutFormat,
								uint32 flags = 0);
	//! The extractor's codec information block and its size (not owned).
	status_t				GetCodecInfoBlock(const void** info,
								int32* size) const;

	int64					CountFrames() const;
	bigtime_t				Duration() const;
	//! Where the next chunk starts, as a frame and as a time.
	int64					CurrentFrame() const;
	bigtime_t				CurrentTime() const;

	/*! The next chunk as stored in the file. `*buffer` stays valid until
		the next call on this track. B_LAST_BUFFER_ERROR at the end. The
		header's file_pos is the file position of the chunk's data. */
	status_t				ReadChunk(char** buffer, int32* size,
								media_header* header = nullptr);
	/*! Raw audio only: up to `*frameCount` frames into `buffer`, which holds
		the format's buffer size or more; `*frameCount` says how many. */
	status_t				ReadFrames(void* buffer, int64* frameCount,
								media_header* header = nullptr);

	/*! Writing: appends `frameCount` frames of the track's format.
		An error when not all of them were written. */
	status_t				WriteFrames(const void* data, int32 frameCount,
								int32 flags = 0);
	//! Writing raw audio: appends `size` bytes of whole frames.
	status_t				WriteChunk(const void* data, size_t size,
								uint32 flags = 0);

	/*! Moves to the key frame nearest `*time` in the direction `flags`
		asks (B_MEDIA_SEEK_CLOSEST_BACKWARD by default) and reports the
		time reached. */
	status_t				SeekToTime(bigtime_t* time, int32 flags = 0);
	//! The same, by frame number.
	status_t				SeekToFrame(int64* frame, int32 flags = 0);
	//! Where a seek would land, without moving.
	status_t				FindKeyFrameForTime(bigtime_t* time,
								int32 flags = 0) const;
	status_t				FindKeyFrameForFrame(int64* frame,
								int32 flags = 0) const;

private:
	friend class BMediaFile;

							BMediaTrack(BPrivate::Extractor* extractor,
								BPositionIO* source, int32 track,
								int32 chunkSize);
	//! A track that decodes through `decoder`, which it owns.
							BMediaTrack(BPrivate::AudioDecoder* decoder);
	//! A track written through `writer` (owned by the file).
							BMediaTrack(BPrivate::AudioFileWriter* writer,
								const media_format& format);
							~BMediaTrack();
							BMediaTrack(const BMediaTrack&);
	BMediaTrack&			operator=(const BMediaTrack&);

	status_t				_Fill(off_t position, int32 size);
	status_t				_Seek(int32 toWhat, bigtime_t* time,
								int64* frame, int32 flags) const;

	// The decoding track's side (MediaTrackDecoding.cpp)
	status_t				_DecodedFormat(media_format* inOutFormat);
	status_t				_ReadDecoded(void* buffer, int64* frameCount,
								media_header* header);
	status_t				_SeekDecoded(int32 toWhat, bigtime_t* time,
								int64* frame, int32 flags) const;

	BPrivate::Extractor*	fExtractor;
	BPositionIO*			fSource;
	int32					fTrack;
	void*					fCookie;
	status_t				fInitStatus;
	media_format			fFormat;

	char*					fBuffer;
	int32					fBufferCapacity;
	int32					fChunkSize;
	off_t					fBufferPosition;	// file position of fBuffer
	int32					fBufferLength;		// valid bytes in fBuffer

	int64					fCurrentFrame;
	bigtime_t				fCurrentTime;

	// ReadFrames' unread rest of the last chunk
	char*					fPending;
	int32					fPendingSize;

	BPrivate::AudioDecoder*	fDecoder;		// owned
	media_format			fDecodedFormat;
	float*					fScratch;		// decoded samples
	int64					fScratchFrames;
	BPrivate::AudioFileWriter* fWriter;		// owned by the file
};

#endif // _MEDIA_TRACK_H
