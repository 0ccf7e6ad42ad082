// PCM files (WAV, AIFF, FLAC, ...) through libsndfile. MP3 and Ogg files
// are left to their own readers, which name their codec.

#include "media/AudioDecoder.h"
#include "media/MediaFormats.h"
#include "media/SourceCursor.h"

#include <sndfile.h>
#include <string.h>

namespace BPrivate {

namespace {

// Returns -1 when the source cannot report its size.
sf_count_t
cursor_length(void* data)
{
	return ((SourceCursor*)data)->Size();
}


sf_count_t
cursor_seek(sf_count_t offset, int whence, void* data)
{
	return ((SourceCursor*)data)->Seek(offset, whence);
}


sf_count_t
cursor_read(void* buffer, sf_count_t count, void* data)
{
	return ((SourceCursor*)data)->Read(buffer, count);
}


// The decoder opens files only in SFM_READ, so writes are answered with zero bytes written.
sf_count_t
cursor_write(const void*, sf_count_t, void*)
{
	return 0;
}


sf_count_t
cursor_tell(void* data)
{
	return ((SourceCursor*)data)->Position();
}


// The fields are in the order SF_VIRTUAL_IO declares: length, seek, read, write, tell.
SF_VIRTUAL_IO kCursorIO = {
	cursor_length, cursor_seek, cursor_read, cursor_write, cursor_tell
};


class SndfileDecoder : public AudioDecoder {
public:
	// libsndfile requires a zeroed format field when opening for reading, and fills fInfo from the
	// header. sf_open_virtual returns nullptr on failure, which IsUsable then rejects.
	SndfileDecoder(BPositionIO* source)
		:
		fCursor(source),
		fFile(nullptr)
	{
		memset(&fInfo, 0, sizeof(fInfo));
		fFile = sf_open_virtual(&kCursorIO, SFM_READ, &fInfo, &fCursor);
	}

	~SndfileDecoder() override
	{
		if (fFile != nullptr)
			sf_close(fFile);
	}

	bool IsUsable() const
	{
		// Refuses a stream with no channels or a zero rate as well as an open failure, since
		// ReadFloat and the format getters divide nothing by these but report them as the track's
		// shape.
		if (fFile == nullptr || fInfo.channels <= 0 || fInfo.samplerate <= 0)
			return false;
		// The type mask selects the container (WAV, AIFF, ...), and the sub mask selects the
		// sample encoding stored in it.
		int major = fInfo.format & SF_FORMAT_TYPEMASK;
		int minor = fInfo.format & SF_FORMAT_SUBMASK;
		// Compressed streams go to the readers made for them
		return major != SF_FORMAT_MPEG && major != SF_FORMAT_OGG
			&& minor != SF_FORMAT_MPEG_LAYER_III && minor != SF_FORMAT_VORBIS;
	}

	void GetFileFormatInfo(media_file_format* info) const override
	{
		memset(info, 0, sizeof(*info));
		info->capabilities = B_READABLE | B_PERFECTLY_SEEKABLE
			| B_KNOWS_RAW_AUDIO;
		info->version = 100;
		SF_FORMAT_INFO format;
		memset(&format, 0, sizeof(format));
		format.format = fInfo.format & SF_FORMAT_TYPEMASK;
		const char* name = "Audio file";
		const char* extension = "";
		// With a null SNDFILE handle, sf_command looks up the container's descriptive name and
		// extension, and returns 0 on success. On failure the generic name and an empty extension
		// remain.
		if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &format, sizeof(format))
				== 0) {
			name = format.name;
			extension = format.extension != nullptr ? format.extension : "";
		}
		// WAVEX and RF64 are WAV variants, so they are reported in the WAV family. Any container
		// without a case gets the misc family and uses its libsndfile extension as its short name.
		switch (fInfo.format & SF_FORMAT_TYPEMASK) {
			case SF_FORMAT_WAV:
			case SF_FORMAT_WAVEX:
			case SF_FORMAT_RF64:
				info->family = B_WAV_FORMAT_FAMILY;
				set_format_text(info->mime_type, sizeof(info->mime_type),
					"audio/x-wav");
				set_format_text(info->short_name, sizeof(info->short_name), "wav");
				break;
			case SF_FORMAT_AIFF:
				info->family = B_AIFF_FORMAT_FAMILY;
				set_format_text(info->mime_type, sizeof(info->mime_type),
					"audio/x-aiff");
				set_format_text(info->short_name, sizeof(info->short_name), "aiff");
				break;
			default:
				info->family = B_MISC_FORMAT_FAMILY;
				set_format_text(info->mime_type, sizeof(info->mime_type),
					"audio/x-raw");
				set_format_text(info->short_name, sizeof(info->short_name),
					extension);
				break;
		}
		set_format_text(info->pretty_name, sizeof(info->pretty_name), name);
		set_format_text(info->file_extension, sizeof(info->file_extension),
			extension);
	}

	void GetEncodedFormat(media_format* format) const override
	{
		format->Clear();
		media_raw_audio_format& raw = format->u.raw_audio;
		raw.frame_rate = (float)fInfo.samplerate;
		raw.channel_count = fInfo.channels;
		raw.byte_order = B_MEDIA_LITTLE_ENDIAN;
		// Plain PCM and float samples are described as raw audio. 24-bit PCM is reported as 32-bit
		// int, and double is reported as float.
		switch (fInfo.format & SF_FORMAT_SUBMASK) {
			case SF_FORMAT_PCM_S8:
				raw.format = B_AUDIO_CHAR;
				break;
			case SF_FORMAT_PCM_U8:
				raw.format = B_AUDIO_UCHAR;
				break;
			case SF_FORMAT_PCM_16:
				raw.format = B_AUDIO_SHORT;
				break;
			case SF_FORMAT_PCM_24:
			case SF_FORMAT_PCM_32:
				raw.format = B_AUDIO_INT;
				break;
			case SF_FORMAT_FLOAT:
			case SF_FORMAT_DOUBLE:
				raw.format = B_AUDIO_FLOAT;
				break;
			// Every other sub-format is reported as encoded audio whose decoded output is 16-bit.
			default:
				// ADPCM, A-law, FLAC...: stored encoded
				format->type = B_MEDIA_ENCODED_AUDIO;
				format->u.encoded_audio.output = raw;
				format->u.encoded_audio.output.format = B_AUDIO_SHORT;
				return;
		}
		format->type = B_MEDIA_RAW_AUDIO;
		// For 16-bit stereo, 4096 frames * 2 channels * 2 bytes gives 16384 bytes. The sample size
		// is taken from the low bits of the raw format code.
		raw.buffer_size = 4096 * raw.channel_count
			* (raw.format & B_AUDIO_SIZE_MASK);
	}

	float FrameRate() const override { return (float)fInfo.samplerate; }
	uint32 ChannelCount() const override { return fInfo.channels; }
	// Taken from the header when the file is opened; libsndfile does not read the whole file for
	// this.
	int64 CountFrames() const override { return fInfo.frames; }

	status_t ReadFloat(float* frames, int64* frameCount) override
	{
		// sf_readf_float counts whole frames, one float per channel, converting from the stored
		// encoding.
		sf_count_t got = sf_readf_float(fFile, frames, *frameCount);
		*frameCount = got > 0 ? got : 0;
		if (got > 0)
			return B_OK;
		// Zero frames with no recorded error means the end of the data; with an error, it is an
		// I/O failure.
		return sf_error(fFile) != SF_ERR_NO_ERROR ? B_IO_ERROR
			: B_LAST_BUFFER_ERROR;
	}

	status_t SeekToFrame(int64* frame) override
	{
		// A negative frame is treated as 0, and one past the end is clamped to the frame count.
		// The caller receives the frame sf_seek reports.
		int64 target = *frame < 0 ? 0 : *frame;
		if (target > fInfo.frames)
			target = fInfo.frames;
		sf_count_t reached = sf_seek(fFile, target, SEEK_SET);
		if (reached < 0)
			return B_IO_ERROR;
		*frame = reached;
		return B_OK;
	}

private:
	// Passed to libsndfile as the virtual I/O user data, so it must outlive fFile. The destructor
	// closes fFile first.
	SourceCursor	fCursor;
	SNDFILE*		fFile;
	SF_INFO			fInfo;
};

} // namespace


// Compressed streams that libsndfile would decode itself (and measure by
// reading them whole) are left to their own readers at once.
static bool
is_compressed_stream(BPositionIO* source)
{
	// ReadAt reads from offset 0 without moving any cursor. A file shorter than 4 bytes is not
	// treated as compressed and is left to libsndfile.
	uint8 head[4];
	if (source->ReadAt(0, head, sizeof(head)) != (ssize_t)sizeof(head))
		return false;
	if (memcmp(head, "ID3", 3) == 0 || memcmp(head, "OggS", 4) == 0)
		return true;
	// An MPEG audio frame header
	return head[0] == 0xff && (head[1] & 0xe0) == 0xe0;
}


AudioDecoder*
open_sndfile_decoder(BPositionIO* source)
{
	// Such streams are refused before libsndfile can open and measure them.
	if (is_compressed_stream(source))
		return nullptr;
	SndfileDecoder* decoder = new SndfileDecoder(source);
	if (!decoder->IsUsable()) {
		delete decoder;
		return nullptr;
	}
	return decoder;
}

} // namespace BPrivate
