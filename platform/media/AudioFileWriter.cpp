// Writing PCM audio files through libsndfile.

#include "media/AudioFileWriter.h"

#include "media/AudioDecoder.h"

#include <support/Errors.h>

#include <sndfile.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// Ties each libsndfile major format to the media kit family and the names GetWritableFormat
// reports. The entry order is the index order that GetWritableFormat and get_next_file_format
// enumerate.
struct WritableFormat {
	int					major;
	media_format_family	family;
	const char*			mimeType;
	const char*			prettyName;
	const char*			shortName;
	const char*			extension;
};

const WritableFormat kWritableFormats[] = {
	{ SF_FORMAT_WAV, B_WAV_FORMAT_FAMILY, "audio/x-wav", "WAV audio",
		"wav", "wav" },
	{ SF_FORMAT_AIFF, B_AIFF_FORMAT_FAMILY, "audio/x-aiff", "AIFF audio",
		"aiff", "aif" },
};
const int32 kWritableFormatCount
	= sizeof(kWritableFormats) / sizeof(kWritableFormats[0]);


const WritableFormat*
find_writable(const media_file_format& format)
{
	// Matches on the short name alone. The caller's family, MIME type and extension are not
	// compared, so any format whose short_name is "wav" or "aiff" is accepted.
	for (int32 i = 0; i < kWritableFormatCount; i++) {
		if (strcmp(kWritableFormats[i].shortName, format.short_name) == 0)
			return &kWritableFormats[i];
	}
	return nullptr;
}


// Maps a media kit sample format to libsndfile's PCM subformat. Callers treat the 0 returned for
// any other format as unsupported.
int
sndfile_subformat(uint32 sampleFormat)
{
	switch (sampleFormat) {
		case B_AUDIO_UCHAR: return SF_FORMAT_PCM_U8;
		case B_AUDIO_CHAR: return SF_FORMAT_PCM_S8;
		case B_AUDIO_SHORT: return SF_FORMAT_PCM_16;
		case B_AUDIO_INT: return SF_FORMAT_PCM_32;
		case B_AUDIO_FLOAT: return SF_FORMAT_FLOAT;
	}
	return 0;
}

} // namespace


AudioFileWriter::AudioFileWriter(const char* path,
	const media_file_format& format)
	:
	fFormat(format),
	fMajorFormat(0),
	fHasTrack(false),
	fFile(nullptr),
	fStatus(B_OK)
{
	// fRaw has defined contents from the start, even if SetTrackFormat is never called.
	memset(&fRaw, 0, sizeof(fRaw));
	const WritableFormat* writable = find_writable(format);
	// Failures are kept in fStatus rather than reported here. While fStatus is not B_OK, every
	// later method returns it unchanged.
	if (path == nullptr || path[0] == '\0')
		fStatus = B_BAD_VALUE;
	else if (writable == nullptr)
		fStatus = B_MEDIA_BAD_FORMAT;
	else {
		fPath = path;
		fMajorFormat = writable->major;
	}
}


AudioFileWriter::~AudioFileWriter()
{
	_Abandon();
}


status_t
AudioFileWriter::SetTrackFormat(const media_raw_audio_format& raw)
{
	if (fStatus != B_OK)
		return fStatus;
	// The track format can be fixed only once, and only before CommitHeader opens the file.
	if (fHasTrack || fFile != nullptr)
		return B_NOT_ALLOWED;
	int subformat = sndfile_subformat(raw.format);
	// The rate test is written as a negated range, so a NaN rate fails too. Channels must be 1 to
	// 256.
	if (subformat == 0 || raw.channel_count == 0 || raw.channel_count > 256
		|| !(raw.frame_rate >= 1.0f && raw.frame_rate <= 768000.0f))
		return B_MEDIA_BAD_FORMAT;
	// These 8-bit combinations are refused here, so CommitHeader's sf_open_fd is not the first
	// place they fail.
	if (fMajorFormat == SF_FORMAT_AIFF && subformat == SF_FORMAT_PCM_U8)
		return B_MEDIA_BAD_FORMAT;
	if (fMajorFormat == SF_FORMAT_WAV && subformat == SF_FORMAT_PCM_S8)
		return B_MEDIA_BAD_FORMAT;
	fRaw = raw;
	fHasTrack = true;
	return B_OK;
}


status_t
AudioFileWriter::CommitHeader()
{
	if (fStatus != B_OK)
		return fStatus;
	if (!fHasTrack)
		return B_NOT_ALLOWED;
	// Once the header is written, later calls do nothing and succeed.
	if (fFile != nullptr)
		return B_OK;

	// The file is written beside its final place. For example "/a/b.wav" becomes
	// "/a/b.wav.partial-XXXXXX". mkstemp rewrites the six X's in place, so it needs a writable,
	// NUL-terminated copy.
	std::string pattern = fPath + ".partial-XXXXXX";
	std::vector<char> name(pattern.begin(), pattern.end());
	name.push_back('\0');
	int fd = mkstemp(name.data());
	// A failed mkstemp is stored in fStatus, which leaves the writer unusable for good.
	if (fd < 0)
		return fStatus = status_from_errno(errno);
	// The temporary path is recorded before anything else can fail, so _Abandon can unlink it.
	fTemporaryPath = name.data();
	fchmod(fd, 0644);

	SF_INFO info;
	memset(&info, 0, sizeof(info));
	// The rate is rounded to the nearest integer. For example 44099.6 becomes (int)44100.1, which
	// is 44100.
	info.samplerate = (int)(fRaw.frame_rate + 0.5f);
	info.channels = (int)fRaw.channel_count;
	info.format = fMajorFormat | sndfile_subformat(fRaw.format);
	// With SF_TRUE, sf_close closes fd as well, so the descriptor belongs to the SNDFILE from here
	// on.
	SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
	if (file == nullptr) {
		// libsndfile did not take fd, so it is closed here. _Abandon then removes the temporary
		// file.
		close(fd);
		_Abandon();
		return fStatus = B_MEDIA_BAD_FORMAT;
	}
	fFile = file;
	return B_OK;
}


status_t
AudioFileWriter::WriteFrames(const void* data, int64 frameCount)
{
	if (fStatus != B_OK)
		return fStatus;
	if (fFile == nullptr)
		return B_NOT_ALLOWED;
	if (data == nullptr || frameCount < 0)
		return B_BAD_VALUE;
	SNDFILE* file = (SNDFILE*)fFile;
	sf_count_t written = 0;
	// Counts are in frames, and each frame holds channel_count samples of the track's sample type.
	switch (fRaw.format) {
		case B_AUDIO_SHORT:
			written = sf_writef_short(file, (const short*)data, frameCount);
			break;
		case B_AUDIO_INT:
			written = sf_writef_int(file, (const int*)data, frameCount);
			break;
		case B_AUDIO_FLOAT:
			written = sf_writef_float(file, (const float*)data, frameCount);
			break;
		// SetTrackFormat leaves only the two 8-bit formats for this branch, one byte per sample.
		// For example, 100 stereo frames are 200 bytes, and 200 bytes written divided by 2 gives
		// back 100 frames.
		default: {
			// 8-bit samples are written as they are
			sf_count_t bytes = frameCount * fRaw.channel_count;
			written = sf_write_raw(file, data, bytes) / fRaw.channel_count;
			break;
		}
	}
	// A short write poisons the writer: later writes return B_IO_ERROR, and Close abandons the
	// file.
	if (written != frameCount)
		return fStatus = B_IO_ERROR;
	return B_OK;
}


status_t
AudioFileWriter::Close()
{
	// After any earlier failure, Close removes the temporary file and reports the stored error.
	if (fStatus != B_OK) {
		_Abandon();
		return fStatus;
	}
	if (fFile == nullptr)
		return B_NOT_ALLOWED;
	SNDFILE* file = (SNDFILE*)fFile;
	// fFile is cleared before closing, so no _Abandon call in the failure paths below closes the
	// handle a second time.
	fFile = nullptr;
	// The header is completed on closing; an error there loses the file
	sf_write_sync(file);
	// The error is read before sf_close, because the handle is gone afterwards.
	int error = sf_error(file);
	if (sf_close(file) != 0 || error != SF_ERR_NO_ERROR) {
		_Abandon();
		return fStatus = B_IO_ERROR;
	}
	// rename puts the file under its final name in one step, replacing any file already there. If
	// it fails, the temporary file is removed.
	if (rename(fTemporaryPath.c_str(), fPath.c_str()) != 0) {
		status_t status = status_from_errno(errno);
		_Abandon();
		return fStatus = status;
	}
	// Clearing the path keeps the destructor's _Abandon from unlinking the file now under its
	// final name.
	fTemporaryPath.clear();
	return B_OK;
}


bool
AudioFileWriter::IsWritable(const media_file_format& format)
{
	return find_writable(format) != nullptr;
}


bool
AudioFileWriter::GetWritableFormat(int32 index, media_file_format* format)
{
	if (index < 0 || index >= kWritableFormatCount || format == nullptr)
		return false;
	const WritableFormat& writable = kWritableFormats[index];
	// Zero-filling first leaves the unused capability bits clear and pads the text fields with
	// NULs.
	memset(format, 0, sizeof(*format));
	format->capabilities = B_READABLE | B_WRITABLE | B_PERFECTLY_SEEKABLE
		| B_KNOWS_RAW_AUDIO;
	format->family = writable.family;
	format->version = 100;
	set_format_text(format->mime_type, sizeof(format->mime_type), writable.mimeType);
	set_format_text(format->pretty_name, sizeof(format->pretty_name),
		writable.prettyName);
	set_format_text(format->short_name, sizeof(format->short_name),
		writable.shortName);
	set_format_text(format->file_extension, sizeof(format->file_extension),
		writable.extension);
	return true;
}


void
AudioFileWriter::_Abandon()
{
	// Each step clears its own field, so _Abandon can run any number of times, and after a
	// successful Close it does nothing.
	if (fFile != nullptr) {
		sf_close((SNDFILE*)fFile);
		fFile = nullptr;
	}
	if (!fTemporaryPath.empty()) {
		unlink(fTemporaryPath.c_str());
		fTemporaryPath.clear();
	}
}

} // namespace BPrivate
