// Ogg Vorbis files through libvorbisfile.

#include "media/AudioDecoder.h"
#include "media/SourceCursor.h"

#include <vorbis/vorbisfile.h>
#include <errno.h>
#include <string.h>

namespace BPrivate {

namespace {

// The encoding of Vorbis in BMediaFormats' codec table
const uint32 kVorbisEncoding = 112;


// Follows the fread-like contract that vorbisfile expects: the return value counts whole items,
// and errno tells a failure apart from the end of data. A zero item size returns early, so the
// division below never divides by zero.
size_t
cursor_read(void* buffer, size_t size, size_t count, void* data)
{
	if (size == 0)
		return 0;
	ssize_t got = ((SourceCursor*)data)->Read(buffer, size * count);
	if (got < 0) {
		errno = EIO;
		return 0;
	}
	// A partial item is dropped; for example, 10 bytes read with size 4 report 2 items.
	return (size_t)got / size;
}


int
cursor_seek(void* data, ogg_int64_t offset, int whence)
{
	// vorbisfile expects 0 on success and -1 on failure, not the new position.
	return ((SourceCursor*)data)->Seek(offset, whence) < 0 ? -1 : 0;
}


long
cursor_tell(void* data)
{
	return (long)((SourceCursor*)data)->Position();
}


class VorbisDecoder : public AudioDecoder {
public:
	VorbisDecoder(BPositionIO* source)
		:
		fCursor(source),
		fOpen(false),
		fRate(0),
		fChannels(0),
		fFrames(-1)
	{
		// The close callback is null because the cursor is a member that lives and dies with the
		// decoder.
		ov_callbacks callbacks = { cursor_read, cursor_seek, nullptr,
			cursor_tell };
		if (ov_open_callbacks(&fCursor, &fFile, nullptr, 0, callbacks) != 0)
			return;
		// Set only after a successful open, so ov_clear is never called on an unopened fFile.
		fOpen = true;
		// Link -1 asks for the current link of a possibly chained stream. ov_pcm_total with -1
		// sums the whole stream and is negative when it cannot be measured, which leaves fFrames
		// at -1.
		vorbis_info* info = ov_info(&fFile, -1);
		if (info == nullptr)
			return;
		fRate = info->rate;
		fChannels = info->channels;
		ogg_int64_t total = ov_pcm_total(&fFile, -1);
		fFrames = total >= 0 ? total : -1;
	}

	~VorbisDecoder() override
	{
		if (fOpen)
			ov_clear(&fFile);
	}

	bool IsUsable() const
	{
		return fOpen && fRate > 0 && fChannels > 0;
	}

	void GetFileFormatInfo(media_file_format* info) const override
	{
		memset(info, 0, sizeof(*info));
		info->capabilities = B_READABLE | B_PERFECTLY_SEEKABLE
			| B_KNOWS_ENCODED_AUDIO;
		info->family = B_MISC_FORMAT_FAMILY;
		info->version = 100;
		set_format_text(info->mime_type, sizeof(info->mime_type), "audio/x-vorbis");
		set_format_text(info->pretty_name, sizeof(info->pretty_name),
			"Ogg Vorbis audio");
		set_format_text(info->short_name, sizeof(info->short_name), "ogg");
		set_format_text(info->file_extension, sizeof(info->file_extension), "ogg");
	}

	void GetEncodedFormat(media_format* format) const override
	{
		format->Clear();
		format->type = B_MEDIA_ENCODED_AUDIO;
		media_encoded_audio_format& encoded = format->u.encoded_audio;
		encoded.encoding = kVorbisEncoding;
		encoded.output.frame_rate = (float)fRate;
		encoded.output.channel_count = fChannels;
		encoded.output.format = B_AUDIO_FLOAT;
		encoded.output.byte_order = B_MEDIA_LITTLE_ENDIAN;
		encoded.output.buffer_size = 4096 * fChannels * sizeof(float);
		// ov_bitrate takes a non-const pointer; link -1 asks for the average over the whole
		// stream.
		encoded.bit_rate = (float)ov_bitrate(
			const_cast<OggVorbis_File*>(&fFile), -1);
	}

	float FrameRate() const override { return (float)fRate; }
	uint32 ChannelCount() const override { return fChannels; }
	int64 CountFrames() const override { return fFrames; }

	// Returns at most one decoded chunk per call, which can be fewer frames than asked. The
	// request is capped at 1 << 20 frames so the int argument cannot overflow. ov_read_float
	// returns one array per channel, which is interleaved into the caller's buffer.
	status_t ReadFloat(float* frames, int64* frameCount) override
	{
		int64 wanted = *frameCount;
		*frameCount = 0;
		while (true) {
			float** channels = nullptr;
			int section = 0;
			long got = ov_read_float(&fFile, &channels,
				wanted > 1 << 20 ? 1 << 20 : (int)wanted, &section);
			// A hole marks a gap in the data; reading on skips past it.
			if (got == OV_HOLE)
				continue;
			if (got < 0)
				return B_IO_ERROR;
			if (got == 0)
				return B_LAST_BUFFER_ERROR;
			vorbis_info* info = ov_info(&fFile, section);
			// Each link of a chained file is checked against the rate and channel count fixed when
			// the file was opened, since the interleaving and the reported format depend on them.
			if (info == nullptr || info->channels != fChannels
				|| info->rate != fRate) {
				// A chained stream of another shape: not one track
				return B_MEDIA_BAD_FORMAT;
			}
			for (long frame = 0; frame < got; frame++) {
				for (int channel = 0; channel < fChannels; channel++)
					*frames++ = channels[channel][frame];
			}
			*frameCount = got;
			return B_OK;
		}
	}

	status_t SeekToFrame(int64* frame) override
	{
		// A negative frame is treated as 0, and a frame past the end is clamped to the stream
		// length when it is known. The caller receives the position ov_pcm_tell reports after the
		// seek.
		int64 target = *frame < 0 ? 0 : *frame;
		if (fFrames >= 0 && target > fFrames)
			target = fFrames;
		if (ov_pcm_seek(&fFile, target) != 0)
			return B_IO_ERROR;
		*frame = ov_pcm_tell(&fFile);
		return B_OK;
	}

private:
	SourceCursor	fCursor;
	OggVorbis_File	fFile;
	bool			fOpen;
	long			fRate;
	int				fChannels;
	int64			fFrames;
};

} // namespace


// Returns a decoder the caller owns, or nullptr when vorbisfile could not open the stream or found
// no rate or channels.
AudioDecoder*
open_vorbis_decoder(BPositionIO* source)
{
	VorbisDecoder* decoder = new VorbisDecoder(source);
	if (!decoder->IsUsable()) {
		delete decoder;
		return nullptr;
	}
	return decoder;
}

} // namespace BPrivate
