// MPEG audio (MP3) through libmpg123, decoded to float. The frames are
// counted by scanning the file once, so a file without a Xing header
// reports its true length rather than an estimate.

#include "media/AudioDecoder.h"
#include "media/SourceCursor.h"

#include <mpg123.h>
#include <mutex>
#include <string.h>

namespace BPrivate {

namespace {

// Encodings of BMediaFormats' codec table
const uint32 kMp3Encoding = 107;
const uint32 kMp2Encoding = 106;


// Adapts the mpg123 reader callback to the cursor, so the decoder reads through its own position
// and buffer; a negative result from Read is passed straight back to mpg123 as a read failure.
ssize_t
cursor_read(void* data, void* buffer, size_t size)
{
	return ((SourceCursor*)data)->Read(buffer, size);
}


off_t
cursor_seek(void* data, off_t offset, int whence)
{
	return ((SourceCursor*)data)->Seek(offset, whence);
}


// Calls mpg123_init once per process, through std::call_once, so concurrent first decoders cannot
// initialise the library twice; the outcome is cached, so a failed init is never retried and every
// later decoder is refused.
bool
library_ready()
{
	static std::once_flag once;
	static bool ready = false;
	std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
	return ready;
}


class Mpg123Decoder : public AudioDecoder {
public:
	// Each early return leaves a field that IsUsable checks unset, so open_mpg123_decoder deletes
	// the half-built object. The order matters: flags and the resync limit are set before the
	// stream is opened, and the reader must be replaced before mpg123_open_handle.
	Mpg123Decoder(BPositionIO* source)
		:
		fCursor(source),
		fHandle(nullptr),
		fOpen(false),
		fRate(0),
		fChannels(0),
		fFrames(-1),
		fLayer(3),
		fBitRate(0)
	{
		if (!library_ready())
			return;
		fHandle = mpg123_new(nullptr, nullptr);
		if (fHandle == nullptr)
			return;
		// Quiet keeps library messages off the console. Forced float makes mpg123_read produce
		// 32-bit floats, which ReadFloat copies straight into the caller's buffer. Gapless trims
		// the encoder delay and padding where the stream records them.
		mpg123_param(fHandle, MPG123_ADD_FLAGS,
			MPG123_QUIET | MPG123_FORCE_FLOAT | MPG123_GAPLESS, 0);
		// Only a stream that starts with MPEG frames (after its tags) is
		// one: the decoder must not find "frames" deep inside other data.
		mpg123_param(fHandle, MPG123_RESYNC_LIMIT, 2048, 0);
		// The cursor's address is the handle mpg123 hands back to cursor_read and cursor_seek, so
		// fCursor must stay in place for as long as fHandle is open.
		if (mpg123_replace_reader_handle(fHandle, cursor_read, cursor_seek,
				nullptr) != MPG123_OK
			|| mpg123_open_handle(fHandle, &fCursor) != MPG123_OK)
			return;
		// Set as soon as the open succeeds, so the destructor closes the handle even when a later
		// step returns early.
		fOpen = true;

		long rate = 0;
		int channels = 0;
		int encoding = 0;
		// Reading the format makes mpg123 parse the stream's first frame; a non-positive rate or
		// channel count leaves fRate and fChannels at 0, and IsUsable then refuses the file.
		if (mpg123_getformat(fHandle, &rate, &channels, &encoding)
				!= MPG123_OK || rate <= 0 || channels <= 0)
			return;
		// Keep the one format the stream starts with
		mpg123_format_none(fHandle);
		mpg123_format(fHandle, rate, channels, MPG123_ENC_FLOAT_32);

		mpg123_frameinfo info;
		if (mpg123_info(fHandle, &info) == MPG123_OK) {
			fLayer = info.layer;
			fBitRate = info.bitrate;
		}
		// mpg123_scan reads the whole stream through the cursor to count its frames exactly.
		// mpg123_length then gives the count in samples per channel. If either call fails, fFrames
		// stays -1 and SeekToFrame does not clamp.
		if (mpg123_scan(fHandle) == MPG123_OK) {
			off_t length = mpg123_length(fHandle);
			fFrames = length >= 0 ? length : -1;
		}
		fRate = rate;
		fChannels = channels;
	}

	~Mpg123Decoder() override
	{
		if (fHandle != nullptr) {
			if (fOpen)
				mpg123_close(fHandle);
			mpg123_delete(fHandle);
		}
	}

	bool IsUsable() const
	{
		return fOpen && fRate > 0 && fChannels > 0;
	}

	void GetFileFormatInfo(media_file_format* info) const override
	{
		memset(info, 0, sizeof(*info));
		info->capabilities = B_READABLE | B_IMPERFECTLY_SEEKABLE
			| B_KNOWS_ENCODED_AUDIO;
		info->family = B_MPEG_FORMAT_FAMILY;
		info->version = 100;
		set_format_text(info->mime_type, sizeof(info->mime_type), "audio/x-mpeg");
		set_format_text(info->pretty_name, sizeof(info->pretty_name),
			"MPEG audio");
		set_format_text(info->short_name, sizeof(info->short_name), "mp3");
		set_format_text(info->file_extension, sizeof(info->file_extension), "mp3");
	}

	void GetEncodedFormat(media_format* format) const override
	{
		format->Clear();
		format->type = B_MEDIA_ENCODED_AUDIO;
		media_encoded_audio_format& encoded = format->u.encoded_audio;
		encoded.encoding = fLayer == 3 ? kMp3Encoding : kMp2Encoding;
		encoded.output.frame_rate = (float)fRate;
		encoded.output.channel_count = fChannels;
		encoded.output.format = B_AUDIO_FLOAT;
		encoded.output.byte_order = B_MEDIA_LITTLE_ENDIAN;
		// Room for 4096 float frames: for stereo, 4096 * 2 * 4 = 32768 bytes.
		encoded.output.buffer_size = 4096 * fChannels * sizeof(float);
		// mpg123 reports the bit rate in kbit/s, so 128 becomes 128000 bit/s.
		encoded.bit_rate = fBitRate * 1000.0f;
		encoded.frame_size = fLayer == 1 ? 384 : 1152;
	}

	float FrameRate() const override { return (float)fRate; }
	uint32 ChannelCount() const override { return fChannels; }
	int64 CountFrames() const override { return fFrames; }

	// The frame count is turned into bytes, one float per channel. For example, 1024 stereo frames
	// ask for 1024 * 8 = 8192 bytes, and 8192 bytes returned become 1024 frames again. Frames read
	// are reported before the result code is looked at, so samples that come with MPG123_DONE are
	// not lost.
	status_t ReadFloat(float* frames, int64* frameCount) override
	{
		size_t frameBytes = sizeof(float) * fChannels;
		size_t wanted = (size_t)*frameCount * frameBytes;
		*frameCount = 0;
		size_t done = 0;
		int result = mpg123_read(fHandle, (unsigned char*)frames, wanted,
			&done);
		*frameCount = done / frameBytes;
		if (*frameCount > 0)
			return B_OK;
		if (result == MPG123_DONE)
			return B_LAST_BUFFER_ERROR;
		if (result == MPG123_NEW_FORMAT) {
			// Only the format fixed at opening is allowed, so a new format
			// is announced once, with no samples; read on.
			result = mpg123_read(fHandle, (unsigned char*)frames, wanted,
				&done);
			*frameCount = done / frameBytes;
			if (*frameCount > 0)
				return B_OK;
			if (result == MPG123_DONE)
				return B_LAST_BUFFER_ERROR;
		}
		// A read that succeeds but yields no whole frame is treated as the end of the stream; any
		// other code is an I/O error.
		return result == MPG123_OK ? B_LAST_BUFFER_ERROR : B_IO_ERROR;
	}

	// A negative frame is treated as 0. A frame past the end is clamped to the scanned length, but
	// only when that length is known. The caller receives the sample offset mpg123 actually
	// reached, which can differ from the one asked for.
	status_t SeekToFrame(int64* frame) override
	{
		int64 target = *frame < 0 ? 0 : *frame;
		if (fFrames >= 0 && target > fFrames)
			target = fFrames;
		off_t reached = mpg123_seek(fHandle, target, SEEK_SET);
		if (reached < 0)
			return B_IO_ERROR;
		*frame = reached;
		return B_OK;
	}

private:
	SourceCursor	fCursor;
	mpg123_handle*	fHandle;
	bool			fOpen;
	long			fRate;
	int				fChannels;
	// Frames per channel, or -1 when the scan failed.
	int64			fFrames;
	// Stays 3 if mpg123_info fails.
	int				fLayer;
	// In kbit/s, as mpg123_frameinfo gives it.
	int				fBitRate;
};

} // namespace


// Returns a decoder the caller owns, or nullptr when the stream could not be opened or has no
// usable format.
AudioDecoder*
open_mpg123_decoder(BPositionIO* source)
{
	Mpg123Decoder* decoder = new Mpg123Decoder(source);
	if (!decoder->IsUsable()) {
		delete decoder;
		return nullptr;
	}
	return decoder;
}

} // namespace BPrivate
