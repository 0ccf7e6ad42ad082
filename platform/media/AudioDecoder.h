/*
 * The media kit's built-in audio readers. Compressed audio (MP3, Ogg
 * Vorbis) and PCM files (WAV, AIFF, FLAC and the other formats libsndfile
 * reads) are decoded inside the platform, beside the extractor add-ons that
 * split container files into chunks: BMediaFile tries these readers before
 * and after the add-ons (see open_audio_decoder) and serves a decoded file
 * as one raw audio track.
 *
 * A decoder reads through a byte source it does not own and keeps its own
 * reading position, so several decoders may read one source.
 */
#ifndef _AUDIO_DECODER_H
#define _AUDIO_DECODER_H

#include <media/MediaDefs.h>
#include <support/DataIO.h>

namespace BPrivate {

class AudioDecoder {
public:
	virtual					~AudioDecoder();

	//! The file format the decoder reads.
	virtual void			GetFileFormatInfo(media_file_format* info)
								const = 0;
	/*! The format as stored: raw audio for PCM files, encoded audio
		(with an encoding of BMediaFormats' table) for compressed ones. */
	virtual void			GetEncodedFormat(media_format* format) const = 0;
	virtual float			FrameRate() const = 0;
	virtual uint32			ChannelCount() const = 0;
	//! The number of frames the file decodes to; -1 when unknown.
	virtual int64			CountFrames() const = 0;

	/*! Decodes up to `*frameCount` interleaved frames of samples in
		[-1, 1]; `*frameCount` says how many were decoded. At the end of
		the data B_LAST_BUFFER_ERROR with no frames. */
	virtual status_t		ReadFloat(float* frames, int64* frameCount) = 0;
	//! Moves to `*frame` (clamped to the data); reports the frame reached.
	virtual status_t		SeekToFrame(int64* frame) = 0;
};

//! Opens a decoder on `source`, or returns nullptr when it is not its kind.
typedef AudioDecoder* (*audio_decoder_opener)(BPositionIO* source);

AudioDecoder*				open_sndfile_decoder(BPositionIO* source);
AudioDecoder*				open_vorbis_decoder(BPositionIO* source);
AudioDecoder*				open_mpg123_decoder(BPositionIO* source);

/*! The openers tried before the extractor add-ons (formats with a sure
	signature) and after them (MP3, whose frames can only be recognised by
	searching for them), each list ending in nullptr. */
extern const audio_decoder_opener kAudioOpenersFirst[];
extern const audio_decoder_opener kAudioOpenersLast[];

//! Copies `text` into a name field of `size` bytes, cut to fit.
void						set_format_text(char* target, size_t size,
								const char* text);

//! Converts decoded samples to `sampleFormat` (B_AUDIO_SHORT ...).
void						convert_float_samples(const float* from,
								void* to, size_t count,
								uint32 sampleFormat);

} // namespace BPrivate

#endif // _AUDIO_DECODER_H
