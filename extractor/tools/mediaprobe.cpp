// mediaprobe: what a media file holds, through the media kit alone.
//
//   mediaprobe FILE            the file format and each track
//   mediaprobe --chunks FILE   one line per chunk: track, start time in
//                              microseconds, size, file position, key frame

#include <media/MediaFile.h>
#include <media/MediaTrack.h>
#include <storage/Entry.h>

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

namespace {

const char* kUsage = "usage: mediaprobe [--chunks] FILE\n";


void
print_track(int32 index, BMediaTrack* track)
{
	media_format format;
	// A track without an encoded format gets an "unreadable" line and nothing more.
	if (track->EncodedFormat(&format) != B_OK) {
		printf("track %" PRId32 ": unreadable\n", index);
		return;
	}
	media_codec_info codec;
	const char* codecName = "unknown codec";
	if (track->GetCodecInfo(&codec) == B_OK)
		codecName = codec.pretty_name;

	const char* kind = format.IsVideo() ? "video"
		: format.IsAudio() ? "audio" : "other";
	printf("track %" PRId32 ": %s, %s", index, kind, codecName);
	if (format.IsVideo()) {
		// Raw video keeps size and rate in u.raw_video. Encoded video takes them from the
		// decoder's output format, and audio is handled the same way.
		const media_raw_video_format& video = format.type == B_MEDIA_RAW_VIDEO
			? format.u.raw_video : format.u.encoded_video.output;
		printf(", %" PRIu32 "x%" PRIu32 ", %.3f frames/s",
			video.display.line_width, video.display.line_count,
			video.field_rate);
	} else if (format.IsAudio()) {
		const media_raw_audio_format& audio = format.type == B_MEDIA_RAW_AUDIO
			? format.u.raw_audio : format.u.encoded_audio.output;
		// One channel is singular; any other count takes a plural.
		printf(", %.0f Hz, %" PRIu32 " channel%s", audio.frame_rate,
			audio.channel_count, audio.channel_count == 1 ? "" : "s");
	}
	printf(", %" PRId64 " frames, %" PRId64 " us\n", track->CountFrames(),
		(int64_t)track->Duration());
}


// Returns 0 when the track ends with B_LAST_BUFFER_ERROR, and 1 after reporting any other error.
int
print_chunks(int32 index, BMediaTrack* track)
{
	media_format format;
	// The format is read once, only to tell video apart; its status is not checked.
	track->EncodedFormat(&format);
	while (true) {
		char* data = nullptr;
		int32 size = 0;
		media_header header;
		status_t status = track->ReadChunk(&data, &size, &header);
		if (status == B_LAST_BUFFER_ERROR)
			return 0;
		if (status != B_OK) {
			fprintf(stderr, "mediaprobe: track %" PRId32 ": %s\n", index,
				status_text(status));
			return 1;
		}
		// Chunks of audio or other tracks always count as key frames. Video takes the flag from
		// the header's field_flags.
		int key = 1;
		if (format.IsVideo())
			key = (header.u.encoded_video.field_flags & B_MEDIA_KEY_FRAME) != 0;
		// Prints the five comma-separated fields the tests parse.
		printf("%" PRId32 ",%" PRId64 ",%" PRId32 ",%" PRId64 ",%d\n", index,
			(int64_t)header.start_time, size, (int64_t)header.file_pos, key);
	}
}

} // namespace


// Exit status is 2 for usage errors, 1 when the file or any track cannot be read, and 0 otherwise.
int
main(int argc, char** argv)
{
	bool chunks = false;
	const char* path = nullptr;
	// --chunks may appear anywhere. The first other argument is the path, and a second one is a
	// usage error.
	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "--chunks") == 0)
			chunks = true;
		else if (path == nullptr)
			path = argv[i];
		else {
			fputs(kUsage, stderr);
			return 2;
		}
	}
	if (path == nullptr) {
		fputs(kUsage, stderr);
		return 2;
	}

	entry_ref ref;
	status_t status = get_ref_for_path(path, &ref);
	if (status != B_OK) {
		fprintf(stderr, "mediaprobe: %s: %s\n", path, status_text(status));
		return 1;
	}
	BMediaFile file(&ref);
	status = file.InitCheck();
	if (status != B_OK) {
		// B_MEDIA_NO_HANDLER is given in plain words; every other status uses status_text.
		fprintf(stderr, "mediaprobe: %s: %s\n", path,
			status == B_MEDIA_NO_HANDLER ? "not a media file this system reads"
				: status_text(status));
		return 1;
	}

	int result = 0;
	if (!chunks) {
		media_file_format info;
		if (file.GetFileFormatInfo(&info) == B_OK)
			printf("file: %s (%s)\n", info.pretty_name, info.mime_type);
		if (const char* copyright = file.Copyright())
			printf("copyright: %s\n", copyright);
	}
	// A failing track is reported and the remaining ones are still printed. The OR means any
	// failing print_chunks makes the result 1.
	for (int32 i = 0; i < file.CountTracks(); i++) {
		BMediaTrack* track = file.TrackAt(i);
		if (track == nullptr || track->InitCheck() != B_OK) {
			fprintf(stderr, "mediaprobe: track %" PRId32 " cannot be read\n",
				i);
			result = 1;
			continue;
		}
		if (chunks)
			result |= print_chunks(i, track);
		else
			print_track(i, track);
		file.ReleaseTrack(track);
	}
	return result;
}
