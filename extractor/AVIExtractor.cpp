// AVIExtractor: tracks, formats, chunk delivery and seeking.

#include "AVIExtractor.h"

#include <media/MediaFormats.h>

#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// 128-bit unsigned arithmetic keeps products such as frame × scale × 1000000 from overflowing
// before the division.
typedef unsigned __int128 uint128;

#pragma pack(push, 1)
//! What a reader of a track keeps between calls.
struct TrackCookie {
	uint32	index;		// the next chunk to hand out
	int64	bytes;		// bytes handed out so far
};
#pragma pack(pop)

// AllocateCookie hands out a zeroed block of exactly this size, so a new reader starts at chunk 0
// with no bytes counted; packing holds it at 4 + 8 bytes.
static_assert(sizeof(TrackCookie) == 12, "cookie layout");

// Chunk buffers are sized in whole multiples of 64 KiB, and never smaller than one unit.
const int32 kChunkUnit = 65536;


// Only 8-, 16- and 32-bit PCM is offered; Sniff drops PCM streams of any other depth, so they get
// no track.
bool
is_exposed_pcm(const AVIStream* stream)
{
	uint16 bits = stream->AudioHeader()->bits_per_sample;
	return bits == 8 || bits == 16 || bits == 32;
}


// True when the whole chunk lies within the bytes the caller read at `position`. The test
// subtracts rather than adds, so no sum can overflow. With position 1000 and 500 bytes, a chunk at
// 1200 with 300 bytes fits (200 + 300 ≤ 500); one of 301 bytes does not.
bool
inside_buffer(const AVIIndex& entry, off_t position, const char* buffer,
	int32 bufferSize)
{
	if (buffer == nullptr || bufferSize <= 0 || position < 0)
		return false;
	uint64 start = (uint64)position;
	return entry.offset >= start
		&& entry.offset - start <= (uint64)bufferSize
		&& entry.length <= (uint64)bufferSize - (entry.offset - start);
}

} // namespace


AVIExtractor::AVIExtractor()
	:
	fReader(nullptr),
	fWidth(0),
	fHeight(0),
	fStreamCount(0)
{
}


AVIExtractor::~AVIExtractor()
{
	delete fReader;
}


status_t
AVIExtractor::GetFileFormatInfo(media_file_format* info)
{
	if (info == nullptr)
		return B_BAD_VALUE;
	memset(info, 0, sizeof(*info));
	strcpy(info->mime_type, "video/x-msvideo");
	strcpy(info->pretty_name, "AVI Movie File");
	strcpy(info->short_name, "avi");
	strcpy(info->file_extension, "avi");
	info->family = B_AVI_FORMAT_FAMILY;
	info->capabilities = B_READABLE | B_PERFECTLY_SEEKABLE
		| B_IMPERFECTLY_SEEKABLE | B_KNOWS_RAW_VIDEO | B_KNOWS_RAW_AUDIO
		| B_KNOWS_ENCODED_VIDEO | B_KNOWS_ENCODED_AUDIO;
	return B_OK;
}


// Rebuilds the track list from scratch: all video streams first, then all audio streams. A stream
// with no chunks is skipped, and so is audio that _BuildAudioFormat refuses. fFormats and fTracks
// share the track number as their index. The chunk size reported is the largest any video stream
// needs, at least kChunkUnit.
status_t
AVIExtractor::Sniff(int32* streamCount, int32* chunkSize)
{
	if (streamCount == nullptr || chunkSize == nullptr)
		return B_BAD_VALUE;
	BPositionIO* source = dynamic_cast<BPositionIO*>(Source());
	if (source == nullptr)
		return B_IO_ERROR;

	delete fReader;
	fFormats.clear();
	fTracks.clear();
	fReader = new TRIFFReader(source);
	if (!fReader->InitCheck()) {
		delete fReader;
		fReader = nullptr;
		return B_BAD_VALUE;
	}
	fWidth = fReader->Width();
	fHeight = fReader->Height();

	int32 size = kChunkUnit;
	for (int32 i = 0; i < fReader->CountStreams(); i++) {
		const AVIStream* stream = fReader->StreamAt(i);
		if (!stream->IsVideo() || stream->Chunks().empty())
			continue;
		media_format format;
		_BuildVideoFormat(stream, &format, &size);
		fFormats.push_back(format);
		fTracks.push_back(stream);
	}
	for (int32 i = 0; i < fReader->CountStreams(); i++) {
		const AVIStream* stream = fReader->StreamAt(i);
		if (!stream->IsAudio() || stream->Chunks().empty())
			continue;
		media_format format;
		if (!_BuildAudioFormat(stream, &format))
			continue;
		fFormats.push_back(format);
		fTracks.push_back(stream);
	}
	fStreamCount = (int32)fTracks.size();
	// A file with no usable stream is refused in the same way as one the reader cannot parse.
	if (fStreamCount == 0) {
		delete fReader;
		fReader = nullptr;
		return B_BAD_VALUE;
	}
	*streamCount = fStreamCount;
	*chunkSize = size;
	return B_OK;
}


// Fills a video track's format and raises *chunkSize to what its largest chunk needs; it never
// lowers it.
void
AVIExtractor::_BuildVideoFormat(const AVIStream* stream, media_format* format,
	int32* chunkSize)
{
	const AVIVIDSHeader* header = stream->VideoHeader();
	uint32 code = header->compression;
	format->Clear();
	// An unknown compression code still gives an encoded-video format, with any encoding, so the
	// track is kept.
	if (BMediaFormats::GetAVIFormatFor(code, format, B_MEDIA_ENCODED_VIDEO)
			!= B_OK) {
		format->type = B_MEDIA_ENCODED_VIDEO;
		format->u.encoded_video.encoding = B_ANY_ENCODING;
	}
	format->user_data_type = B_CODEC_TYPE_INFO;
	// The user data names the code's four bytes, highest byte first.
	snprintf(format->user_data, sizeof(format->user_data), "AVI %c%c%c%c",
		(char)(code >> 24), (char)(code >> 16), (char)(code >> 8),
		(char)code);

	if (stream->VideoExtraSize() > 0) {
		format->SetMetaData(stream->VideoExtra(), stream->VideoExtraSize());
		// A diagnostic for whoever runs a program that reads the file; it
		// goes to standard error so that it never mixes with its output.
		fprintf(stderr, "  VC-1: Initializing with %d bytes of extradata\n",
			(int)stream->VideoExtraSize());
		for (size_t i = 0; i < stream->VideoExtraSize(); i++)
			fprintf(stderr, " %02X", stream->VideoExtra()[i]);
		fprintf(stderr, "\n");
	}

	int32 height = header->height;
	// The line count is the height's magnitude, so -480 gives 480. Working in unsigned also
	// handles the smallest int32.
	uint32 lines = height < 0 ? 0u - (uint32)height : (uint32)height;
	bigtime_t usPerFrame = _FrameTime(stream, 1);
	media_encoded_video_format& video = format->u.encoded_video;
	video.avg_bit_rate = 1.0f;
	video.max_bit_rate = 1.0f;
	video.frame_size = 65536;
	// The rate comes from the time of frame 1: with scale 1001 and rate 30000, that is 33366 µs,
	// about 29.97 frames per second. A stream with no timing gets 0.
	video.output.field_rate = usPerFrame > 0 ? 1000000.0f / usPerFrame : 0.0f;
	video.output.interlace = 1;
	video.output.orientation = B_VIDEO_TOP_LEFT_RIGHT;
	video.output.pixel_width_aspect = 1;
	video.output.pixel_height_aspect = 1;
	video.output.display.line_width = (uint32)header->width;
	video.output.display.line_count = lines;
	video.output.last_active = lines > 0 ? lines - 1 : 0;

	uint32 largest = 0;
	for (const AVIIndex& entry : stream->Chunks())
		largest = std::max(largest, entry.length);
	// The largest chunk is rounded up to whole units, then capped at the largest multiple that
	// fits an int32. For example, 1000 bytes gives 65536, 100000 gives 131072, and the cap is
	// 32767 × 65536 = 2147418112.
	uint64 size = largest < (uint32)kChunkUnit ? kChunkUnit : largest;
	size = (size + kChunkUnit - 1) / kChunkUnit * kChunkUnit;
	if (size > (uint64)(INT32_MAX / kChunkUnit) * kChunkUnit)
		size = (uint64)(INT32_MAX / kChunkUnit) * kChunkUnit;
	if ((int32)size > *chunkSize)
		*chunkSize = (int32)size;
}


// Returns false only for PCM of an unsupported depth; every other tag gets an encoded-audio
// format.
bool
AVIExtractor::_BuildAudioFormat(const AVIStream* stream, media_format* format)
{
	const AVIAUDSHeader* header = stream->AudioHeader();
	format->Clear();
	format->user_data_type = B_CODEC_TYPE_INFO;
	snprintf(format->user_data, sizeof(format->user_data), "AVI audio %d",
		header->format_tag);

	uint64 bits = header->bits_per_sample;
	uint64 rate = header->samples_per_sec;
	uint64 channels = header->channels;
	if (stream->FormatTag() == 1) {
		if (!is_exposed_pcm(stream))
			return false;
		media_raw_audio_format& audio = format->u.raw_audio;
		format->type = B_MEDIA_RAW_AUDIO;
		audio.format = bits == 8 ? B_AUDIO_UCHAR
			: bits == 16 ? B_AUDIO_SHORT : B_AUDIO_INT;
		audio.frame_rate = (float)rate;
		audio.channel_count = (uint32)channels;
		// bits × rate × channels / 8 is bytes per second, and dividing by 20 more gives 50 ms. For
		// example, 16-bit stereo at 44100 Hz gives 8820 bytes, already a multiple of 4 as the mask
		// requires.
		audio.byte_order = B_MEDIA_LITTLE_ENDIAN;
		// 50 ms of sound
		audio.buffer_size = (size_t)(bits * rate * channels / 160) & ~(size_t)3;
		return true;
	}

	// Any tag other than 1 is looked up by a code built from the tag; if nothing matches, the
	// track still gets an encoded format with any encoding.
	if (BMediaFormats::GetAVIFormatFor(0x65610000 + header->format_tag,
			format, B_MEDIA_ENCODED_AUDIO) != B_OK) {
		format->type = B_MEDIA_ENCODED_AUDIO;
		format->u.encoded_audio.encoding = B_ANY_ENCODING;
	}
	media_encoded_audio_format& audio = format->u.encoded_audio;
	audio.bit_rate = (float)header->avg_bytes_per_sec * 8.0f;
	audio.output.frame_rate = (float)rate;
	audio.output.channel_count = (uint32)channels;
	audio.output.byte_order = B_MEDIA_LITTLE_ENDIAN;
	// The output buffer is twice the PCM figure, 100 ms of decoded sound at the header's depth,
	// rate and channels; a header with 0 bits per sample gives 0.
	audio.output.buffer_size
		= (size_t)(bits * rate * channels * 2 / 160) & ~(size_t)3;
	return true;
}


const char*
AVIExtractor::Copyright()
{
	return fReader != nullptr ? fReader->InfoText() : nullptr;
}


const AVIStream*
AVIExtractor::StreamOf(int32 track) const
{
	// Every per-track method goes through this check, so tracks outside 0..fStreamCount-1 are
	// refused with null.
	if (track < 0 || track >= fStreamCount)
		return nullptr;
	return fTracks[track];
}


bigtime_t
AVIExtractor::FrameTime(int32 track, uint64 frame) const
{
	const AVIStream* stream = StreamOf(track);
	if (stream == nullptr || !stream->IsVideo())
		return 0;
	return _FrameTime(stream, frame);
}


/*!	Video frames are timed by the stream's own rate when it has one, so
	that long files at rates like 30000/1001 do not drift; otherwise by the
	main header's microseconds per frame.
*/
bigtime_t
AVIExtractor::_FrameTime(const AVIStream* stream, uint64 frame) const
{
	const AVIStreamHeader& header = stream->Header();
	uint128 value;
	// With scale 1001 and rate 30000, frame 30 is 30 × 1001 × 1000000 / 30000 = 1001000 µs.
	// Results beyond int64 are clamped to INT64_MAX.
	if (header.scale != 0 && header.rate != 0)
		value = (uint128)frame * header.scale * 1000000 / header.rate;
	else
		value = (uint128)frame * fReader->MainHeader().us_per_frame;
	return value > (uint128)INT64_MAX ? INT64_MAX : (bigtime_t)value;
}


status_t
AVIExtractor::TrackInfo(int32 track, media_format* format, void** info,
	int32* infoSize)
{
	const AVIStream* stream = StreamOf(track);
	if (stream == nullptr)
		return B_BAD_INDEX;
	if (format != nullptr)
		*format = fFormats[track];
	if (info != nullptr)
		*info = stream->IsVideo() ? (void*)stream->VideoHeader()
			: (void*)stream->AudioHeader();
	if (infoSize != nullptr)
		*infoSize = stream->FormatSize();
	return B_OK;
}


status_t
AVIExtractor::CountFrames(int32 track, int64* frames)
{
	const AVIStream* stream = StreamOf(track);
	if (stream == nullptr)
		return B_BAD_INDEX;
	if (frames == nullptr)
		return B_BAD_VALUE;
	// For video, the frame count is the chunk count, dropped frames included; PCM audio uses the
	// stream's frame count. Compressed audio counts its duration at the sample rate, e.g. 2 s at
	// 44100 Hz gives 88200.
	if (stream->IsVideo())
		*frames = (int64)stream->Chunks().size();
	else if (stream->IsAudio()) {
		if (stream->FormatTag() == 1)
			*frames = (int64)stream->AudioFrames();
		else {
			// Compressed audio: as many frames as its time holds
			*frames = (int64)((uint128)stream->Duration()
				* stream->AudioHeader()->samples_per_sec / 1000000);
		}
	}
	return B_OK;
}


status_t
AVIExtractor::GetDuration(int32 track, bigtime_t* duration)
{
	const AVIStream* stream = StreamOf(track);
	if (stream == nullptr)
		return B_BAD_INDEX;
	if (duration == nullptr)
		return B_BAD_VALUE;
	// A video track ends where the frame after its last chunk would start: n chunks take the time
	// of frame n.
	if (stream->IsVideo())
		*duration = FrameTime(track, stream->Chunks().size());
	else if (stream->IsAudio())
		*duration = stream->Duration();
	return B_OK;
}


status_t
AVIExtractor::AllocateCookie(int32, void** cookie)
{
	if (cookie == nullptr)
		return B_BAD_VALUE;
	*cookie = calloc(1, sizeof(TrackCookie));
	return *cookie != nullptr ? B_OK : B_NO_MEMORY;
}


status_t
AVIExtractor::FreeCookie(int32, void* cookie)
{
	free(cookie);
	return B_OK;
}


// Hands out the track's next chunk in two steps. If the chunk is not wholly inside `buffer` as
// read at *position, the call sets *chunk to null and puts in *position and *bufferSize where and
// how much to read. It then returns B_OK without moving on. Called again with those bytes, it
// points *chunk into the buffer, fills `header`, sets *position to the next chunk (0 after the
// last) and advances the cookie.
status_t
AVIExtractor::SplitNext(int32 track, void* cookie, off_t* position,
	char* buffer, int32* bufferSize, char** chunk, int32* chunkSize,
	media_header* header)
{
	const AVIStream* stream = StreamOf(track);
	if (stream == nullptr)
		return B_BAD_INDEX;
	if (cookie == nullptr || position == nullptr || bufferSize == nullptr
		|| chunk == nullptr || chunkSize == nullptr || header == nullptr) {
		return B_BAD_VALUE;
	}
	TrackCookie* state = (TrackCookie*)cookie;
	const std::vector<AVIIndex>& chunks = stream->Chunks();
	uint64 count = chunks.size();
	uint64 index = state->index;
	bool video = stream->IsVideo();

	if (video) {
		header->u.encoded_video.field_number = 0;
		// Dropped frames (length 0) count in the timing but are never
		// handed out.
		while (index < count && chunks[index].length == 0)
			index++;
		// Past the end, the header still gets the end time, which is the time of the frame after
		// the last.
		if (index >= count) {
			header->start_time = FrameTime(track, index);
			return B_LAST_BUFFER_ERROR;
		}
		header->start_time = FrameTime(track, index);
		header->u.encoded_video.field_sequence = (uint32)index;
	} else if (index >= count) {
		header->start_time = stream->Duration();
		return B_LAST_BUFFER_ERROR;
	}

	const AVIIndex& entry = chunks[index];
	if (!inside_buffer(entry, *position, buffer, *bufferSize)) {
		*chunk = nullptr;
		*position = (off_t)entry.offset;
		*bufferSize = (int32)std::min<uint64>(entry.length, INT32_MAX);
		return B_OK;
	}

	*chunk = buffer + (entry.offset - (uint64)*position);
	*chunkSize = (int32)entry.length;
	header->orig_size = entry.length;
	header->size_used = entry.length;

	// The next position also skips dropped video frames, so the caller reads the next chunk that
	// will actually be handed out.
	uint64 next = index + 1;
	if (video) {
		while (next < count && chunks[next].length == 0)
			next++;
	}
	*position = next < count ? (off_t)chunks[next].offset : 0;

	if (video) {
		header->type = B_MEDIA_ENCODED_VIDEO;
		header->u.encoded_video.field_flags
			= (entry.flags & kAVIKeyFrame) != 0 ? B_MEDIA_KEY_FRAME : 0;
	} else {
		header->type = fFormats[track].type;
		header->start_time = stream->TimeOf(entry);
	}
	header->file_pos = *position;
	state->index = (uint32)next;
	state->bytes += entry.length;
	return B_OK;
}


// Dispatches to the video or the audio search by the track's kind; *done is set only on success.
status_t
AVIExtractor::Seek(int32 track, void* cookie, int32 toWhat, int32 flags,
	bigtime_t* time, int64* frame, off_t* position, char*, int32* size,
	bool* done)
{
	const AVIStream* stream = StreamOf(track);
	if (stream == nullptr)
		return B_BAD_INDEX;
	if (cookie == nullptr || time == nullptr || frame == nullptr
		|| position == nullptr || size == nullptr || done == nullptr) {
		return B_BAD_VALUE;
	}
	status_t status;
	if (stream->IsVideo()) {
		status = _SeekVideo(stream, track, cookie, toWhat, flags, time, frame,
			position, size);
	} else {
		status = _SeekAudio(stream, cookie, toWhat, flags, time, frame,
			position, size);
	}
	if (status == B_OK)
		*done = true;
	return status;
}


/*!	The key frame before or after the target: the target is a time (seek by
	time) or a frame clamped to the track (seek by frame). Key frames are
	searched in the stream's key-frame table.
*/
status_t
AVIExtractor::_SeekVideo(const AVIStream* stream, int32 track, void* cookie,
	int32 toWhat, int32 flags, bigtime_t* time, int64* frame,
	off_t* position, int32* size)
{
	const std::vector<AVIIndex>& chunks = stream->Chunks();
	const std::vector<uint32>& keys = stream->KeyFrames();
	int64 count = (int64)chunks.size();
	if (count == 0)
		return B_ERROR;

	bool byTime = toWhat == B_SEEK_BY_TIME;
	int64 target;
	if (byTime)
		target = *time;
	else
		target = std::min<int64>(std::max<int64>(*frame, 0), count - 1);
	// `value` turns a key frame's index into what is being compared: its time when seeking by
	// time, otherwise the index itself. The binary searches below rely on the key table being in
	// ascending order.
	auto value = [&](uint32 key) -> int64 {
		return byTime ? FrameTime(track, key) : (int64)key;
	};

	auto firstAtOrAfter = std::lower_bound(keys.begin(), keys.end(), target,
		[&](uint32 key, int64 goal) { return value(key) < goal; });
	auto firstAfter = std::upper_bound(keys.begin(), keys.end(), target,
		[&](int64 goal, uint32 key) { return goal < value(key); });

	// With keys {0, 30, 60} and target frame 45, after is 60 and before is 30. With target 30,
	// both are 30, because an exact match counts as either. When no key is at or after the target,
	// after equals count.
	int64 after = firstAtOrAfter != keys.end() ? *firstAtOrAfter : count;
	int64 before = -1;
	if (firstAtOrAfter != keys.end() && value(*firstAtOrAfter) == target)
		before = *firstAtOrAfter;
	else if (firstAfter != keys.begin())
		before = *(firstAfter - 1);

	int64 result;
	// Forward seeks take the next key and fail past the last one; all others take the previous
	// key, or frame 0 when there is none.
	if ((flags & B_MEDIA_SEEK_DIRECTION_MASK) == B_MEDIA_SEEK_CLOSEST_FORWARD)
		result = after;
	else
		result = before < 0 ? 0 : before;
	if (result >= count)
		return B_ERROR;

	const AVIIndex& entry = chunks[result];
	*frame = result;
	if ((flags & B_MEDIA_SEEK_PEEK) == 0)
		((TrackCookie*)cookie)->index = (uint32)result;
	*position = (off_t)entry.offset;
	*size = (int32)std::min<uint64>(entry.length, INT32_MAX);
	*time = FrameTime(track, result);
	return B_OK;
}


/*!	The audio chunk that plays at the target time. A seek by frame takes the
	frame's time at the stream's sample rate. The time reported is the
	chunk's own start, which is where reading continues.
*/
status_t
AVIExtractor::_SeekAudio(const AVIStream* stream, void* cookie, int32 toWhat,
	int32 flags, bigtime_t* time, int64* frame, off_t* position, int32* size)
{
	const std::vector<AVIIndex>& chunks = stream->Chunks();
	uint32 rate = stream->AudioHeader()->samples_per_sec;
	bigtime_t target;
	// By frame, frame 44100 at 44100 Hz gives a target of 1000000 µs; a zero rate seeks to the
	// start.
	if (toWhat == B_SEEK_BY_TIME)
		target = *time;
	else if (rate == 0)
		target = 0;
	else
		target = (bigtime_t)((__int128)*frame * 1000000 / rate);

	// Targets at or past the end fail; negative targets are clamped to the start only after this
	// check.
	if (chunks.empty() || target >= stream->Duration())
		return B_DEV_SEEK_ERROR;
	if (target < 0)
		target = 0;

	auto byTime = [&](bigtime_t goal, const AVIIndex& entry) {
		return goal < stream->TimeOf(entry);
	};
	// upper_bound finds the first chunk that starts after the target, and stepping back one gives
	// the last chunk starting at or before it. If the target precedes every chunk, the first chunk
	// is used.
	auto found = std::upper_bound(chunks.begin(), chunks.end(), target,
		byTime);
	if (found != chunks.begin())
		--found;
	// Pieces of one chunk and tiny chunks may share a start time: go to
	// the first of them.
	bigtime_t start = stream->TimeOf(*found);
	found = std::lower_bound(chunks.begin(), found + 1, start,
		[&](const AVIIndex& entry, bigtime_t goal) {
			return stream->TimeOf(entry) < goal;
		});
	// The frame reported is the chunk's start time at the sample rate: 500000 µs at 44100 Hz gives
	// 22050.
	size_t index = found - chunks.begin();

	// Unless peeking, the cookie moves to that chunk and takes its byte count from the entry's
	// start field.
	if ((flags & B_MEDIA_SEEK_PEEK) == 0) {
		TrackCookie* state = (TrackCookie*)cookie;
		state->index = (uint32)index;
		state->bytes = (int64)found->start;
	}
	*position = (off_t)found->offset;
	*size = (int32)found->length;
	*time = start;
	*frame = (int64)((__int128)start * rate / 1000000);
	return B_OK;
}
