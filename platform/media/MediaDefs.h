/*
 * The records of the media kit: what kind of data a track carries
 * (media_format), what a delivered chunk is (media_header), what a codec and
 * a file format are called (media_codec_info, media_file_format).
 *
 * media_format is a plain record that may carry a block of meta data (a
 * codec's extra bytes); copying a format copies that block, so a copy never
 * points into the format it came from.
 */
#ifndef _MEDIA_DEFS_H
#define _MEDIA_DEFS_H

#include <support/SupportDefs.h>

enum media_type {
	B_MEDIA_NO_TYPE = -1,
	B_MEDIA_UNKNOWN_TYPE = 0,
	B_MEDIA_RAW_AUDIO = 1,
	B_MEDIA_RAW_VIDEO,
	B_MEDIA_VBL,
	B_MEDIA_TIMECODE,
	B_MEDIA_MIDI,
	B_MEDIA_TEXT,
	B_MEDIA_HTML,
	B_MEDIA_MULTISTREAM,
	B_MEDIA_PARAMETERS,
	B_MEDIA_ENCODED_AUDIO,
	B_MEDIA_ENCODED_VIDEO
};

//! The wildcard encoding: any codec of the format's type.
enum {
	B_ANY_ENCODING = 0
};

//! user_data_type of a format whose user_data names its codec.
#define B_CODEC_TYPE_INFO 0x040807b2

// Raw audio sample formats
enum {
	B_AUDIO_FLOAT = 0x24,
	B_AUDIO_INT = 0x4,
	B_AUDIO_SHORT = 0x2,
	B_AUDIO_UCHAR = 0x11,
	B_AUDIO_CHAR = 0x1,
	B_AUDIO_SIZE_MASK = 0xf
};

enum {
	B_MEDIA_BIG_ENDIAN = 1,
	B_MEDIA_LITTLE_ENDIAN = 2
};

// Video orientation: where the first pixel of the data lies
enum {
	B_VIDEO_TOP_LEFT_RIGHT = 1,
	B_VIDEO_BOTTOM_LEFT_RIGHT = 2
};

//! field_flags of a video chunk that can be decoded on its own.
enum {
	B_MEDIA_KEY_FRAME = 0x1
};

//! How a seek chooses among the key frames around its target.
enum media_seek_type {
	B_MEDIA_SEEK_CLOSEST_FORWARD = 1,
	B_MEDIA_SEEK_CLOSEST_BACKWARD = 2,
	B_MEDIA_SEEK_DIRECTION_MASK = 3,
	//! Report where a seek would land without moving the reading position.
	B_MEDIA_SEEK_PEEK = 0x10000
};

// File format families
enum media_format_family {
	B_ANY_FORMAT_FAMILY = 0,
	B_BEOS_FORMAT_FAMILY = 1,
	B_QUICKTIME_FORMAT_FAMILY = 2,
	B_AVI_FORMAT_FAMILY = 3,
	B_ASF_FORMAT_FAMILY = 4,
	B_MPEG_FORMAT_FAMILY = 5,
	B_WAV_FORMAT_FAMILY = 6,
	B_AIFF_FORMAT_FAMILY = 7,
	B_AVR_FORMAT_FAMILY = 8,
	B_MISC_FORMAT_FAMILY = 99999
};

struct media_raw_audio_format {
	float			frame_rate;
	uint32			channel_count;
	uint32			format;			// B_AUDIO_SHORT ...
	uint32			byte_order;		// B_MEDIA_LITTLE_ENDIAN ...
	size_t			buffer_size;	// bytes
};

struct media_encoded_audio_format {
	media_raw_audio_format	output;	// what a decoder makes of it
	uint32			encoding;
	float			bit_rate;		// bits per second
	size_t			frame_size;
};

struct media_video_display_info {
	uint32			format;			// colour space
	uint32			line_width;
	uint32			line_count;
	uint32			bytes_per_row;
	uint32			pixel_offset;
	uint32			line_offset;
	uint32			flags;
};

struct media_raw_video_format {
	float			field_rate;
	uint32			interlace;
	uint32			first_active;
	uint32			last_active;
	uint32			orientation;
	uint16			pixel_width_aspect;
	uint16			pixel_height_aspect;
	media_video_display_info display;
};

struct media_encoded_video_format {
	media_raw_video_format output;	// what a decoder makes of it
	float			avg_bit_rate;
	float			max_bit_rate;
	uint32			encoding;
	size_t			frame_size;
	int16			forward_history;
	int16			backward_history;
};

/*! What a track carries. `type` chooses the member of `u` that applies.
	The meta data is a copy owned by the format. */
struct media_format {
	media_type		type;
	type_code		user_data_type;
	char			user_data[48];
	union {
		media_raw_audio_format		raw_audio;
		media_raw_video_format		raw_video;
		media_encoded_audio_format	encoded_audio;
		media_encoded_video_format	encoded_video;
		char						_reserved[96];
	} u;

							media_format();
							media_format(const media_format& other);
							~media_format();
	media_format&			operator=(const media_format& other);

	//! Clears every field and drops the meta data.
	void					Clear();

	//! Keeps a copy of `size` bytes; B_NO_MEMORY when it cannot.
	status_t				SetMetaData(const void* data, size_t size);
	const void*				MetaData() const { return fMetaData; }
	size_t					MetaDataSize() const { return fMetaDataSize; }

	bool					IsAudio() const;
	bool					IsVideo() const;
	//! The codec's encoding, or B_ANY_ENCODING for raw data.
	uint32					Encoding() const;

private:
	void*					fMetaData;
	size_t					fMetaDataSize;
};

//! The data of one delivered chunk.
struct media_header {
	media_type		type;
	int32			buffer;
	bigtime_t		start_time;		// microseconds from the start
	size_t			size_used;
	off_t			file_pos;		// where the chunk's data lies in the file
	size_t			orig_size;
	uint32			data_offset;
	union {
		struct {
			uint32	field_flags;	// B_MEDIA_KEY_FRAME
			int16	first_active_line;
			int16	line_count;
			uint32	field_sequence;	// frame number
			uint16	field_number;
			uint16	pulldown_number;
		} encoded_video;
		struct {
			uint32	buffer_flags;
		} encoded_audio;
		char		_reserved[64];
	} u;
};

//! Names of a codec.
struct media_codec_info {
	char			pretty_name[96];
	char			short_name[32];
	int32			id;
	int32			sub_id;
};

// Capabilities of a file format
enum {
	B_READABLE = 0x1,
	B_WRITABLE = 0x2,
	B_PERFECTLY_SEEKABLE = 0x4,
	B_IMPERFECTLY_SEEKABLE = 0x8,
	B_KNOWS_RAW_VIDEO = 0x10,
	B_KNOWS_RAW_AUDIO = 0x20,
	B_KNOWS_MIDI = 0x40,
	B_KNOWS_ENCODED_VIDEO = 0x80,
	B_KNOWS_ENCODED_AUDIO = 0x100
};

//! A kind of media file and what its reader can do.
struct media_file_format {
	uint32			capabilities;
	media_format_family family;
	int32			version;
	char			mime_type[64];
	char			pretty_name[64];
	char			short_name[32];
	char			file_extension[8];
};

#endif // _MEDIA_DEFS_H
