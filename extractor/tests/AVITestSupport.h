/*
 * Opening a file with the extractor directly, reading a track the way the
 * host does, and the linear key-frame walk seeks are checked against.
 */
#ifndef AVI_TEST_SUPPORT_H
#define AVI_TEST_SUPPORT_H

#include "AVIExtractor.h"
#include "AVIFixtures.h"

#include <memory>
#include <string>
#include <vector>

struct OpenedAVI {
	explicit OpenedAVI(const std::string& path)
		:
		source(path)
	{
		extractor.SetSource(&source);
		status = extractor.Sniff(&tracks, &chunkSize);
	}

	FileSource		source;
	AVIExtractor	extractor;
	status_t		status = B_ERROR;
	int32			tracks = 0;
	int32			chunkSize = 0;
};

//! One chunk as handed out.
struct ChunkRecord {
	bigtime_t	start;
	int32		size;
	int64		position;
	bool		key;
	uint32		sequence;
};

/*! Reads every chunk of a track through a host-like buffer of `bufferSize`
	bytes (the extractor's chunk size when 0). */
std::vector<ChunkRecord> read_track(OpenedAVI& avi, int32 track,
	int32 bufferSize = 0);

/*! The key-frame search as a walk over the whole chunk list, numbering
	frames and comparing each key frame's time (or number) with the
	target; what the table search must equal. */
status_t linear_video_seek(const AVIExtractor& extractor, int32 track,
	bool byTime, int32 flags, bigtime_t* time, int64* frame);

#endif // AVI_TEST_SUPPORT_H
