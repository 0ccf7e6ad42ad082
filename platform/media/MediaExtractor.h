/*
 * The interface of a reader add-on (an "extractor"). An add-on is a shared
 * object in the media add-on folder that exports, with C linkage:
 *
 *   BPrivate::Extractor* instantiate_extractor();   a new, unsniffed reader
 *   const char* mime_type_sniffer;                  the MIME type it reads
 *
 * The host sets the byte source, calls Sniff, and then serves each track
 * through a cookie of its own. SplitNext never reads the file: the host
 * keeps a buffer of file data starting at `*position` and holding
 * `*bufferSize` bytes; the extractor either points `*chunk` into it, or sets
 * `*chunk` to nullptr and `*position`/`*bufferSize` to the range the host
 * must read before calling again.
 */
#ifndef _MEDIA_EXTRACTOR_H
#define _MEDIA_EXTRACTOR_H

#include <media/MediaDefs.h>
#include <support/DataIO.h>

namespace BPrivate {

class Extractor {
public:
							Extractor();
	virtual					~Extractor();

	//! Describes the file format the extractor reads.
	virtual status_t		GetFileFormatInfo(media_file_format* info) = 0;
	/*! Parses the source; on B_OK, `streamCount` is the number of tracks
		and `chunkSize` a buffer size that holds any chunk. */
	virtual status_t		Sniff(int32* streamCount, int32* chunkSize) = 0;
	//! The file's copyright text, or nullptr.
	virtual const char*		Copyright();
	/*! The track's format and a block of codec information that stays
		owned by the extractor. */
	virtual status_t		TrackInfo(int32 track, media_format* format,
								void** info, int32* infoSize) = 0;
	virtual status_t		CountFrames(int32 track, int64* frames) = 0;
	virtual status_t		GetDuration(int32 track,
								bigtime_t* duration) = 0;
	virtual status_t		AllocateCookie(int32 track, void** cookie) = 0;
	virtual status_t		FreeCookie(int32 track, void* cookie) = 0;
	//! Hands out the next chunk of the track, as described above.
	virtual status_t		SplitNext(int32 track, void* cookie,
								off_t* position, char* buffer,
								int32* bufferSize, char** chunk,
								int32* chunkSize, media_header* header) = 0;
	/*! Finds the chunk to continue from. `toWhat` 2 seeks to `*time`,
		anything else to `*frame`; `flags` are media_seek_type bits. On
		B_OK every output describes the chunk found. */
	virtual status_t		Seek(int32 track, void* cookie, int32 toWhat,
								int32 flags, bigtime_t* time, int64* frame,
								off_t* position, char* buffer, int32* size,
								bool* done) = 0;

	//! Sniffing for a given format (writers); B_NOT_SUPPORTED here.
	virtual status_t		SniffFormat(const media_format* format,
								int32* streamCount, int32* chunkSize);
	virtual status_t		Perform(perform_code code, void* data);
	virtual status_t		ControlFile(int32 selector, void* data,
								size_t size);

	//! The byte source the host opened.
	BDataIO*				Source() const { return fSource; }
	//! Set by the host before Sniff; not owned.
	void					SetSource(BDataIO* source) { fSource = source; }

private:
							Extractor(const Extractor&);
	Extractor&				operator=(const Extractor&);

	virtual void			_ReservedExtractor1();
	virtual void			_ReservedExtractor2();
	virtual void			_ReservedExtractor3();
	virtual void			_ReservedExtractor4();

	BDataIO*				fSource;
};

} // namespace BPrivate

//! The exported entry point of an extractor add-on.
typedef BPrivate::Extractor* (*instantiate_extractor_func)();

//! Seek target selector: seek by time (anything else seeks by frame).
enum {
	B_SEEK_BY_FRAME = 1,
	B_SEEK_BY_TIME = 2
};

#endif // _MEDIA_EXTRACTOR_H
