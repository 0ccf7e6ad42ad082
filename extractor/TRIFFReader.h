/*
 * TRIFFReader: walks the RIFF structure of an AVI file and builds, for each
 * stream, the list of its chunks with absolute file positions.
 *
 * The reader trusts nothing in the file: every size is checked against its
 * parent chunk and the bytes present, the index is read in bounded blocks,
 * and a damaged structure ends the walk at the damage with what was found
 * before it. Indexes are taken from the OpenDML super-indexes when the
 * streams have them ('indx' and 'ix##', any number of "AVIX" parts, files
 * over 4 GiB), else from 'idx1', else by walking the 'movi' lists.
 *
 * A file is accepted when at least one video or audio stream has chunks.
 */
#ifndef TRIFF_READER_H
#define TRIFF_READER_H

#include "AVIStream.h"

#include <support/DataIO.h>

#include <memory>
#include <vector>

class TRIFFReader {
public:
	//! Reads the file through `source` (not owned).
							TRIFFReader(BPositionIO* source);
	virtual					~TRIFFReader();

	//! Parses again from the start; the result of InitCheck.
	bool					Init();
	//! True when the file was parsed and has an audio or video stream.
	bool					InitCheck() const { return fInitOK; }

	const AVIHeader&		MainHeader() const { return fMainHeader; }
	//! The streams in file order, usable or not.
	int32					CountStreams() const;
	const AVIStream*		StreamAt(int32 index) const;
	//! The first usable video / audio stream, or nullptr.
	const AVIStream*		VideoStream() const;
	const AVIStream*		AudioStream() const;

	//! The first video stream's width, 0 without video.
	uint32					Width() const;
	//! The absolute value of its height, 0 without video.
	uint32					Height() const;
	uint32					VideoDepth() const;
	//! A video stream exists and its height is positive.
	bool					IsBottomUp() const;
	//! Microseconds per frame of the main header; 0 without video.
	uint32					UsPerFrame() const;
	//! The stream header of the first audio stream, or nullptr.
	const AVIStreamHeader*	GetAudioStreamHeader() const;

	//! The copyright text of the file's INFO list, or nullptr.
	const char*				InfoText() const;
	//! File position of the first 'movi' list's type code; 0 when none.
	off_t					MoviOffset() const { return fMoviOffset; }
	//! Where the chunks came from: "indx", "idx1" or "movi".
	const char*				IndexSource() const { return fIndexSource; }

private:
	struct Range {
		off_t	start;
		off_t	end;
	};

	bool					_ParseAVIFile();
	bool					_ParseList(off_t start, off_t end, int depth,
								bool topLevel);
	bool					_ReadChunkHeader(off_t position, off_t end,
								uint32* id, uint32* size);
	void					_KeepCutMovi(off_t position, off_t end);
	bool					_Readavih(off_t position, uint32 size);
	bool					_ReadStreamHeader(off_t position, uint32 size);
	bool					_ReadStreamFormat(off_t position, uint32 size);
	bool					_Readvids(AVIStream* stream, off_t position,
								uint32 size);
	bool					_Readauds(AVIStream* stream, off_t position,
								uint32 size);
	void					_Readindx(off_t position, uint32 size);
	void					_ReadINFO(off_t start, off_t end);

	bool					_IndexFromSuperIndexes();
	bool					_ReadStandardIndex(AVIStream* stream,
								uint64 position, uint32 size);
	bool					_IndexFromidx1();
	bool					_IndexFromMovi();
	void					_WalkMovi(off_t start, off_t end, int depth);
	void					_AddEntry(AVIStream* stream, uint32 id,
								uint32 flags, uint64 offset, uint32 length);
	AVIStream*				_StreamFor(uint32 chunkId) const;
	void					_Reset();

	BPositionIO*			fFile;
	bool					fInitOK;
	off_t					fFileSize;
	AVIHeader				fMainHeader;
	bool					fHasMainHeader;
	std::vector<std::unique_ptr<AVIStream>> fStreams;
	bool					fLastStreamHasFormat;
	off_t					fMoviOffset;
	std::vector<Range>		fMoviLists;
	off_t					fidx1Position;
	uint32					fidx1Size;
	uint64					fWrapCount;		// 4 GiB wraps of old big files
	char*					fInfoText;
	const char*				fIndexSource;
};

#endif // TRIFF_READER_H
