// Converting compressed audio to CD audio WAV files.

#include "engine/audio/MediaConverter.h"

#include "engine/audio/AudioCodes.h"
#include "engine/audio/CdAudioFormatter.h"

#include <app/Messenger.h>
#include <media/MediaFile.h>
#include <media/MediaTrack.h>
#include <storage/Entry.h>
#include <storage/Path.h>
#include <support/Errors.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

// Frames read from the source per step
const int64 kReadFrames = 8192;
// Formatted frames collected before they are written
const size_t kWriteSamples = 65536 * 2;

} // namespace


// Both descriptions are zeroed before the search, so one that is not found keeps an empty
// short_name, which SetDataForConversion tests. The codec is looked up only once the WAV format is
// found, because the encoder search is filtered by that format.
MediaConverter::MediaConverter()
	:
	fFileFormat(new media_file_format),
	fAudioCodec(new media_codec_info)
{
	memset(fFileFormat, 0, sizeof(*fFileFormat));
	memset(fAudioCodec, 0, sizeof(*fAudioCodec));
	if (GetFileFormat() == 0)
		GetAudioCodec();
}


MediaConverter::~MediaConverter()
{
	delete fFileFormat;
	delete fAudioCodec;
}


int32
MediaConverter::GetFileFormat()
{
	int32 cookie = 0;
	media_file_format format;
	// The cookie steps through the installed file format writers, and the first of the WAV family
	// wins.
	while (get_next_file_format(&cookie, &format) == B_OK) {
		if (format.family == B_WAV_FORMAT_FAMILY) {
			*fFileFormat = format;
			printf("FileFormat:: %s\n", format.pretty_name);
			return 0;
		}
	}
	// An empty description makes SetDataForConversion leave "file_format" out, and StartConvert
	// then fails every file with "No WAV writer is available."
	memset(fFileFormat, 0, sizeof(*fFileFormat));
	return -1;
}


int32
MediaConverter::GetAudioCodec()
{
	// Cleared first, so a failed search leaves no codec from an earlier call.
	memset(fAudioCodec, 0, sizeof(*fAudioCodec));
	media_format input;
	input.type = B_MEDIA_RAW_AUDIO;
	int32 cookie = 0;
	media_format output;
	media_codec_info codec;
	while (get_next_encoder(&cookie, fFileFormat, &input, &output, &codec)
			== B_OK) {
		// Comparing 9 characters accepts any name that begins with "Raw Audio".
		if (strncmp(codec.pretty_name, "Raw Audio", 9) == 0) {
			*fAudioCodec = codec;
			printf("codecs:%s\n", codec.pretty_name);
			return 0;
		}
	}
	return -1;
}


int32
MediaConverter::SetDataForConversion(BMessage* request, uint32)
{
	request->AddBool("extract_sample", false);
	// Each description is added only when its lookup succeeded; StartConvert treats a missing one
	// as "no WAV writer".
	if (fFileFormat->short_name[0] != '\0') {
		request->AddData("file_format", B_RAW_TYPE, fFileFormat,
			sizeof(*fFileFormat));
	}
	if (fAudioCodec->short_name[0] != '\0') {
		request->AddData("audio_codec", B_RAW_TYPE, fAudioCodec,
			sizeof(*fAudioCodec));
	}
	return 0;
}


int32
MediaConverter::StartConvert(BMessage* request, const char* outputFolder)
{
	BMessage work(*request);
	BMessenger replyTo;
	// With no "messenger" field, replyTo stays invalid and the replies below are skipped, but the
	// conversions still run.
	work.FindMessenger("messenger", &replyTo);

	const void* data = nullptr;
	ssize_t size = 0;
	media_file_format fileFormat;
	media_codec_info audioCodec;
	// A field counts only when its size matches the struct exactly; any other size is taken as
	// absent rather than copied.
	bool haveFormat = work.FindData("file_format", B_RAW_TYPE, &data, &size)
		== B_OK && size == sizeof(fileFormat);
	if (haveFormat)
		memcpy(&fileFormat, data, sizeof(fileFormat));
	bool haveCodec = work.FindData("audio_codec", B_RAW_TYPE, &data, &size)
		== B_OK && size == sizeof(audioCodec);
	if (haveCodec)
		memcpy(&audioCodec, data, sizeof(audioCodec));

	int32 result = 0;
	entry_ref ref;
	// Every ref gets exactly one reply, converted or failed, so the sender can count them off.
	for (int32 i = 0; work.FindRef("refs", i, &ref) == B_OK; i++) {
		BString failReason;
		BString outputPath;
		bigtime_t duration = 0;
		if (!haveFormat || !haveCodec)
			failReason = "No WAV writer is available.";
		else {
			BMediaFile file(&ref);
			BMediaTrack* video = nullptr;
			BMediaTrack* audio = nullptr;
			if (file.InitCheck() != B_OK) {
				failReason.SetToFormat("The file cannot be read: %s.",
					status_text(file.InitCheck()));
			} else if (GetMediaTracks(&file, &video, &audio) != 0
				|| audio == nullptr) {
				failReason = "The file holds no audio.";
			} else {
				duration = audio->Duration();
				// The output name comes from the source's leaf name and the format's extension,
				// numbered when a file by that name already exists.
				outputPath = _UniqueOutputPath(ref.name,
					fileFormat.file_extension, outputFolder);
				printf("outputpath %s\n", outputPath.String());
				// The video track, video codec and time range are passed empty because ConvertFile
				// ignores them; `failReason` is filled only when the conversion fails.
				ConvertFile(nullptr, audio, outputPath.String(),
					fileFormat.short_name, nullptr, audioCodec.short_name, 0,
					0, &failReason);
			}
		}

		BMessage reply(kConvertedFileMessage);
		entry_ref outputRef;
		// Success also needs the written path to resolve to an entry_ref, since that ref is what
		// the reply carries.
		if (failReason.IsEmpty()
			&& get_ref_for_path(outputPath.String(), &outputRef) != B_OK)
			failReason = "The converted file cannot be found.";
		if (failReason.IsEmpty()) {
			reply.AddRef("refs", &outputRef);
			reply.AddRef("source", &ref);
			printf("Duration: %ld secs\n", (long)(duration / 1000000));
		} else {
			// A failed file is answered with its source ref under "refs" and the reason under
			// "failreason".
			reply.what = kConvertFailedMessage;
			reply.AddRef("refs", &ref);
			reply.AddString("failreason", failReason);
			printf("conversion of %s failed: %s\n", ref.name,
				failReason.String());
			// One failure makes the result -1, but the remaining files are still converted.
			result = -1;
		}
		if (replyTo.IsValid())
			replyTo.SendMessage(&reply);
	}
	return result;
}


int32
MediaConverter::GetMediaTracks(BMediaFile* file, BMediaTrack** video,
	BMediaTrack** audio)
{
	*video = nullptr;
	*audio = nullptr;
	// Each track is sorted by its encoded type. Tracks of any other type are released at once, and
	// when a second track of a kind turns up, the earlier one is released, so only the last audio
	// and video tracks are kept.
	int32 count = file->CountTracks();
	for (int32 i = 0; i < count; i++) {
		BMediaTrack* track = file->TrackAt(i);
		if (track == nullptr)
			continue;
		media_format format;
		track->EncodedFormat(&format);
		BMediaTrack** slot = nullptr;
		if (format.type == B_MEDIA_RAW_AUDIO
			|| format.type == B_MEDIA_ENCODED_AUDIO)
			slot = audio;
		else if (format.type == B_MEDIA_RAW_VIDEO
			|| format.type == B_MEDIA_ENCODED_VIDEO)
			slot = video;
		if (slot == nullptr) {
			file->ReleaseTrack(track);
			continue;
		}
		if (*slot != nullptr)
			file->ReleaseTrack(*slot);
		*slot = track;
	}
	// 0 when either kind was found, so the caller still has to check `audio` for null.
	return *video != nullptr || *audio != nullptr ? 0 : -1;
}


BString
MediaConverter::CreateOutputPath(BString name, BString extension,
	const char* folder)
{
	// Only a dot four characters from the end counts as an extension: "song.mp3" (dot at 4, length
	// 8) becomes "song.wav", while "track.flac" (dot at 5, length 10) becomes "track.flac.wav".
	int32 dot = name.FindLast(".");
	if (dot >= 0 && dot == name.Length() - 4)
		name.Truncate(dot);
	name << "." << extension;
	BString path(folder);
	path << "/" << name;
	return path;
}


int32
MediaConverter::ConvertFile(BMediaTrack*, BMediaTrack* audio,
	const char* outputPath, const char* fileFormatName, const char*,
	const char* audioCodecName, bigtime_t, bigtime_t, BString* failReason)
{
	// The do/while(false) lets each failing step break out to one place where the reason is handed
	// back.
	BString reason;
	int32 result = -1;
	do {
		entry_ref ref;
		status_t status = get_ref_for_path(outputPath, &ref);
		if (status != B_OK) {
			printf("problem with get_ref_for_path() -- %s\n",
				status_text(status));
			reason = "The output file cannot be named.";
			break;
		}
		media_file_format fileFormat;
		bool found = false;
		int32 cookie = 0;
		// The format is looked up again by short name, because only the name is passed in.
		while (!found && get_next_file_format(&cookie, &fileFormat) == B_OK)
			found = strcmp(fileFormat.short_name, fileFormatName) == 0;
		if (!found) {
			printf("failed to find a file format handler !\n");
			reason = "No writer for the output format.";
			break;
		}
		BMediaFile output(&ref, &fileFormat);
		if (output.InitCheck() != B_OK) {
			printf("failed to properly init the output file... (%s)\n",
				status_text(output.InitCheck()));
			reason = "The output file cannot be created.";
			break;
		}

		// Float is asked for, but the decoder may answer with another format; anything but float
		// is refused, since the formatter reads floats. The rate and channel count are whatever
		// the decoder reports.
		media_format decoded;
		decoded.type = B_MEDIA_RAW_AUDIO;
		decoded.u.raw_audio.format = B_AUDIO_FLOAT;
		if (audio->DecodedFormat(&decoded) != B_OK
			|| decoded.u.raw_audio.format != B_AUDIO_FLOAT) {
			reason = "The audio cannot be decoded.";
			break;
		}
		CdAudioFormatter formatter(decoded.u.raw_audio.frame_rate,
			decoded.u.raw_audio.channel_count);
		if (formatter.InitCheck() != B_OK) {
			reason = "The audio format cannot be converted to CD audio.";
			break;
		}

		// The track takes 16-bit little-endian stereo at 44,100 Hz; buffer_size is one write batch
		// in bytes, 131072 samples × 2 = 262144.
		media_format cd;
		cd.type = B_MEDIA_RAW_AUDIO;
		cd.u.raw_audio.frame_rate = CdAudioFormatter::kRate;
		cd.u.raw_audio.channel_count = CdAudioFormatter::kChannels;
		cd.u.raw_audio.format = B_AUDIO_SHORT;
		cd.u.raw_audio.byte_order = B_MEDIA_LITTLE_ENDIAN;
		cd.u.raw_audio.buffer_size = kWriteSamples * sizeof(int16);
		media_codec_info codec;
		media_format encoderOutput;
		bool haveEncoder = false;
		cookie = 0;
		// The search stops at the first encoder whose short name equals `audioCodecName`; when
		// none does, the track is created with no codec.
		while (!haveEncoder && get_next_encoder(&cookie, &fileFormat, &cd,
				&encoderOutput, &codec) == B_OK) {
			printf("found audio encoder %s (%lu)\n", codec.pretty_name,
				(unsigned long)codec.id);
			haveEncoder = audioCodecName != nullptr
				&& strcmp(codec.short_name, audioCodecName) == 0;
		}
		BMediaTrack* track = output.CreateTrack(&cd,
			haveEncoder ? &codec : nullptr);
		if (track == nullptr) {
			printf("Failed to create audio track\n");
			reason = "The output track cannot be created.";
			break;
		}
		// The header must be committed before any frames are written.
		status = output.CommitHeader();
		if (status != B_OK) {
			reason.SetToFormat("The output file cannot be written: %s.",
				status_text(status));
			break;
		}

		printf("processing audio frames...\n");
		printf("Total audio frame count : %llu\n",
			(unsigned long long)audio->CountFrames());
		uint32 channels = decoded.u.raw_audio.channel_count;
		// One read step in interleaved floats, e.g. 8192 frames × 6 channels = 49152 floats for a
		// 5.1 source.
		std::vector<float> buffer(kReadFrames * channels);
		std::vector<int16> pending;
		pending.reserve(kWriteSamples + 65536);
		uint64 framesWritten = 0;
		bool ended = false;
		// The loop runs to the end of the data: a frame count from the
		// file's header may be only an estimate
		while (reason.IsEmpty()) {
			// The read count goes in as the most to read, and ReadFrames replaces it with the
			// frames actually read.
			int64 frames = kReadFrames;
			if (!ended) {
				status = audio->ReadFrames(buffer.data(), &frames);
				// The end is signalled either way; the resampler is then flushed once, and `ended`
				// stops any further reads.
				if (status == B_LAST_BUFFER_ERROR || (status == B_OK
						&& frames == 0)) {
					ended = true;
					status = formatter.Flush(pending);
				} else if (status == B_OK)
					status = formatter.Process(buffer.data(), frames,
						pending);
				else {
					printf("audio: ReadFrames error -- %s\n",
						status_text(status));
					reason.SetToFormat("The audio cannot be decoded: %s.",
						status_text(status));
					break;
				}
				if (status != B_OK) {
					reason = "The audio cannot be converted to CD audio.";
					break;
				}
			}
			// A batch is written when it is full, or at the end when anything is left. The frame
			// count is samples / 2 because the output is stereo.
			if (pending.size() >= kWriteSamples || (ended
					&& !pending.empty())) {
				int32 count = (int32)(pending.size() / 2);
				status = track->WriteFrames(pending.data(), count);
				if (status != B_OK) {
					printf("err %s (0x%lx) writing audio frame %llu\n",
						status_text(status), (unsigned long)status,
						(unsigned long long)framesWritten);
					reason.SetToFormat("The WAV file cannot be written: %s.",
						status_text(status));
					break;
				}
				framesWritten += count;
				pending.clear();
			}
			// The loop ends only after the last leftover samples are written.
			if (ended && pending.empty())
				break;
		}
		printf("\n");
		if (!reason.IsEmpty())
			break;
		// Closing the file finishes it; a failure here still counts as a failed conversion.
		status = output.CloseFile();
		if (status != B_OK) {
			reason.SetToFormat("The WAV file cannot be written: %s.",
				status_text(status));
			break;
		}
		result = 0;
	} while (false);

	// On success, `failReason` is left as the caller had it.
	if (result != 0 && failReason != nullptr)
		*failReason = reason;
	return result;
}


BString
MediaConverter::_UniqueOutputPath(const BString& name, const char* extension,
	const char* folder)
{
	BString path = CreateOutputPath(name, extension, folder);
	// Sources with one leaf name ("song.mp3", "song.ogg", or files of other
	// folders) each get a file of their own
	for (int32 number = 2; access(path.String(), F_OK) == 0; number++) {
		// Numbering starts at 2: when "folder/song.wav" exists, the base "folder/song" (the
		// extension and its dot, 3 + 1 characters, cut off) gives "folder/song-2.wav", then "-3"
		// and so on, until no file holds the name.
		BString numbered = CreateOutputPath(name, extension, folder);
		numbered.Truncate(numbered.Length() - strlen(extension) - 1);
		numbered << "-" << number << "." << extension;
		path = numbered;
	}
	return path;
}
