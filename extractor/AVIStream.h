/*
 * AVIStream: one stream of an AVI file as the reader found it - its
 * header, its format block and its chunks in order, with the timing rules
 * that follow from them.
 */
#ifndef AVI_STREAM_H
#define AVI_STREAM_H

#include "AVIStructs.h"

#include <vector>

class AVIStream {
public:
							AVIStream();
							~AVIStream();
							AVIStream(const AVIStream&) = delete;
	AVIStream&				operator=(const AVIStream&) = delete;

	bool					IsVideo() const { return fValid && fType == 'vids'; }
	bool					IsAudio() const { return fValid && fType == 'auds'; }
	//! The stream's type ('vids', 'auds', 'txts' ...) from its header.
	uint32					Type() const { return fType; }
	bool					IsValid() const { return fValid; }

	const AVIStreamHeader&	Header() const { return fHeader; }
	//! The video format block (with extra bytes), nullptr for audio.
	const AVIVIDSHeader*	VideoHeader() const;
	//! The audio format block (with extra bytes), nullptr for video.
	const AVIAUDSHeader*	AudioHeader() const;
	//! The size of the format block handed to decoders.
	int32					FormatSize() const { return fFormatSize; }
	const uint8*			VideoExtra() const;
	size_t					VideoExtraSize() const { return fVideoExtraSize; }

	//! Audio: 1 for PCM, extensible PCM included; otherwise the file's tag.
	uint16					FormatTag() const { return fFormatTag; }
	uint32					BytesPerSample() const { return fBytesPerSample; }
	uint64					AudioFrames() const { return fAudioFrames; }
	uint64					TotalBytes() const { return fTotalBytes; }
	//! Audio timed by chunks: sample size 0 and a scale above 1.
	bool					IsVariableBitRate() const;

	//! The chunks in stream order (dropped video frames included).
	const std::vector<AVIIndex>& Chunks() const { return fChunks; }
	//! Chunk numbers of the video key frames, ascending.
	const std::vector<uint32>& KeyFrames() const { return fKeyFrames; }

	//! Audio: the start time of a chunk, in microseconds.
	bigtime_t				TimeOf(const AVIIndex& chunk) const;
	//! Audio: the time after the last chunk.
	bigtime_t				Duration() const;
	//! Audio: the `start` value of the chunk that plays at `time`.
	uint64					UnitsAt(bigtime_t time) const;

private:
	friend class TRIFFReader;

	bigtime_t				_TimeOfUnits(uint64 units) const;
	void					_AddChunk(const AVIIndex& entry);
	void					_Finish();

	uint32					fType;
	bool					fValid;
	AVIStreamHeader			fHeader;
	uint8*					fFormat;
	int32					fFormatSize;
	size_t					fVideoExtraSize;
	uint16					fFormatTag;
	uint32					fBytesPerSample;
	uint64					fAudioFrames;
	uint64					fTotalBytes;
	uint64					fChunkCount;	// audio chunks before splitting
	std::vector<AVIIndex>	fChunks;
	std::vector<uint32>		fKeyFrames;
	// The stream's OpenDML indexes: file positions and sizes of 'ix##'
	std::vector<std::pair<uint64, uint32>> fStandardIndexes;
};

#endif // AVI_STREAM_H
