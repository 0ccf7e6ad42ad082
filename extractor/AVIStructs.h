/*
 * The records of an AVI file as the reader keeps them in memory.
 */
#ifndef AVI_STRUCTS_H
#define AVI_STRUCTS_H

#include <support/SupportDefs.h>

#include <stddef.h>

//! The main header ('avih').
struct AVIHeader {
	uint32	us_per_frame;
	uint32	max_bytes_per_sec;
	uint32	padding_granularity;
	uint32	flags;
	uint32	total_frames;
	uint32	initial_frames;
	uint32	streams;
	uint32	suggested_buffer_size;
	uint32	width;
	uint32	height;				// stored as its absolute value
	uint32	reserved[4];
};

//! A stream header ('strh'), without its frame rectangle.
struct AVIStreamHeader {
	uint32	fcc_type;			// 'vids', 'auds' ...
	uint32	fcc_handler;
	uint32	flags;
	uint32	priority;			// priority and language
	uint32	initial_frames;
	uint32	scale;
	uint32	rate;				// rate / scale = units per second
	uint32	start;
	uint32	length;
	uint32	suggested_buffer_size;
	uint32	quality;
	uint32	sample_size;
};

/*! The format of a video stream: the bitmap information header, followed
	in the same block by the codec's extra bytes. */
struct AVIVIDSHeader {
	uint32	size;
	int32	width;
	int32	height;				// positive: the picture is bottom-up
	uint16	planes;
	uint16	bit_count;
	uint32	compression;		// four-character code, big-endian value
	uint32	image_size;
	uint32	x_pels_per_meter;
	uint32	y_pels_per_meter;
	uint32	clr_used;
	uint32	clr_important;
};

//! One pair of MS ADPCM coefficients.
struct AVIADPCMCoefficient {
	int16	coef1;
	int16	coef2;
};

/*! The format of an audio stream, laid out exactly like this because the
	whole block (with the extra bytes from offset 60) goes to decoders. */
struct AVIAUDSHeader {
	uint16	format_tag;
	uint16	channels;
	uint32	samples_per_sec;
	uint32	avg_bytes_per_sec;
	uint16	block_align;
	uint16	bits_per_sample;
	uint16	extra_size;
	uint16	samples_per_block;
	uint16	num_coefficients;
	AVIADPCMCoefficient coefficients[8];
	uint32	total_bytes;		// sum of the audio chunk lengths
	// extra bytes follow
};

static_assert(offsetof(AVIAUDSHeader, samples_per_block) == 18, "layout");
static_assert(offsetof(AVIAUDSHeader, coefficients) == 22, "layout");
static_assert(offsetof(AVIAUDSHeader, total_bytes) == 56, "layout");
static_assert(sizeof(AVIAUDSHeader) == 60, "layout");

//! An index entry's flag: the chunk is a key frame.
const uint32 kAVIKeyFrame = 0x10;
//! Flag of the pieces a long audio chunk is split into.
const uint32 kAVISplitPiece = 0x80000000;
//! The largest audio chunk handed out in one piece.
const uint32 kAVIMaxAudioPiece = 65536;

//! One chunk of a stream, in memory.
struct AVIIndex {
	uint32	chunk_id;			// four-character code, big-endian value
	uint32	flags;				// kAVIKeyFrame, kAVISplitPiece
	uint64	offset;				// file position of the chunk's data
	uint32	length;
	/*! Where the chunk starts in the stream: audio bytes before it for
		audio timed by bytes, its chunk number for audio timed by chunks
		(variable bit rate); unused for video. */
	uint64	start;
};

#endif // AVI_STRUCTS_H
