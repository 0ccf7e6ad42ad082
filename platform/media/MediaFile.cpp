// BMediaFile: opening a file through the built-in audio readers or the
// extractor add-ons, and creating files through the audio writer.

#include "media/MediaFile.h"

#include "media/AudioDecoder.h"
#include "media/AudioFileWriter.h"

#include "media/MediaTrack.h"
#include "storage/Entry.h"
#include "storage/File.h"
#include "storage/Path.h"

#include <algorithm>
#include <string.h>
#include <strings.h>

namespace {

// What the file name suggests, so that the add-on for that type sniffs
// first; every add-on still gets its turn.
std::vector<std::string>
mime_hints_for(const char* path)
{
	std::vector<std::string> hints;
	if (path == nullptr)
		return hints;
	// Only the extension after the last dot counts. ".avi" matches case-insensitively, so
	// "clip.AVI" gives two hints. Any other name gives none, and the add-ons then sniff in file
	// order.
	const char* dot = strrchr(path, '.');
	if (dot == nullptr)
		return hints;
	if (strcasecmp(dot, ".avi") == 0) {
		hints.push_back("video/avi");
		hints.push_back("video/x-msvideo");
	}
	return hints;
}

} // namespace


// Every pointer is null before SetTo, because SetTo starts with _Unset, which deletes them.
BMediaFile::BMediaFile(const entry_ref* ref)
	:
	fInitStatus(B_NO_INIT),
	fFile(nullptr),
	fSource(nullptr),
	fDecoder(nullptr),
	fDecodedFileFormat(nullptr),
	fOpenDecoder(nullptr),
	fWriter(nullptr)
{
	SetTo(ref);
}


BMediaFile::BMediaFile(BDataIO* source)
	:
	fInitStatus(B_NO_INIT),
	fFile(nullptr),
	fSource(nullptr),
	fDecoder(nullptr),
	fDecodedFileFormat(nullptr),
	fOpenDecoder(nullptr),
	fWriter(nullptr)
{
	SetTo(source);
}


// Opens the file for writing only, through the audio writer. The last argument is unused.
BMediaFile::BMediaFile(const entry_ref* ref, const media_file_format* format,
	int32)
	:
	fInitStatus(B_NO_INIT),
	fFile(nullptr),
	fSource(nullptr),
	fDecoder(nullptr),
	fDecodedFileFormat(nullptr),
	fOpenDecoder(nullptr),
	fWriter(nullptr)
{
	if (ref == nullptr || format == nullptr) {
		fInitStatus = B_BAD_VALUE;
		return;
	}
	if (!BPrivate::AudioFileWriter::IsWritable(*format)) {
		fInitStatus = B_MEDIA_BAD_FORMAT;
		return;
	}
	BPath path;
	fInitStatus = path.SetTo(ref);
	if (fInitStatus != B_OK)
		return;
	// The writer only records the path. Nothing is created on disk until CommitHeader.
	fWriter = new BPrivate::AudioFileWriter(path.Path(), *format);
	fInitStatus = fWriter->InitCheck();
}


BMediaFile::~BMediaFile()
{
	_Unset();
}


status_t
BMediaFile::SetTo(const entry_ref* ref)
{
	_Unset();
	if (ref == nullptr)
		return fInitStatus = B_BAD_VALUE;
	BPath path;
	// Passing true makes BEntry follow symlinks, so the path names the target file.
	BEntry entry(ref, true);
	status_t status = entry.GetPath(&path);
	if (status != B_OK)
		return fInitStatus = status;
	// This BFile is owned by the media file and becomes the source that every reader uses.
	fFile = new BFile(path.Path(), B_READ_ONLY);
	status = fFile->InitCheck();
	if (status != B_OK) {
		delete fFile;
		fFile = nullptr;
		return fInitStatus = status;
	}
	return fInitStatus = _Open(fFile, mime_hints_for(path.Path()));
}


status_t
BMediaFile::SetTo(BDataIO* source)
{
	_Unset();
	// Only positionable sources can be read. A null source gives B_BAD_VALUE and any other gives
	// B_IO_ERROR. The source is not owned.
	BPositionIO* positionable = dynamic_cast<BPositionIO*>(source);
	if (positionable == nullptr)
		return fInitStatus = (source == nullptr ? B_BAD_VALUE : B_IO_ERROR);
	return fInitStatus = _Open(positionable, std::vector<std::string>());
}


status_t
BMediaFile::InitCheck() const
{
	return fInitStatus;
}


status_t
BMediaFile::GetFileFormatInfo(media_file_format* info) const
{
	if (info == nullptr)
		return B_BAD_VALUE;
	if (fInitStatus != B_OK)
		return fInitStatus;
	// A file opened by a built-in decoder answers first, then a writer, then the extractor add-on.
	if (fDecodedFileFormat != nullptr) {
		*info = *fDecodedFileFormat;
		return B_OK;
	}
	if (fWriter != nullptr) {
		*info = fWriter->FileFormat();
		return B_OK;
	}
	if (fLoaded.extractor == nullptr)
		return B_NOT_ALLOWED;
	return fLoaded.extractor->GetFileFormatInfo(info);
}


const char*
BMediaFile::Copyright() const
{
	if (fInitStatus != B_OK || fLoaded.extractor == nullptr)
		return nullptr;
	return fLoaded.extractor->Copyright();
}


int32
BMediaFile::CountTracks() const
{
	// For a decoder-opened file, _OpenDecoder sets this count to 1.
	return fInitStatus == B_OK ? fLoaded.streamCount : 0;
}


BMediaTrack*
BMediaFile::TrackAt(int32 index)
{
	if (fInitStatus != B_OK || index < 0 || index >= fLoaded.streamCount)
		return nullptr;
	BMediaTrack* track = nullptr;
	if (fOpenDecoder != nullptr) {
		// Each track decodes on its own, from its own reading position;
		// the first takes the decoder that recognised the file
		BPrivate::AudioDecoder* decoder = fDecoder;
		// Only the first track gets the decoder that recognised the file.
		fDecoder = nullptr;
		if (decoder == nullptr)
			decoder = fOpenDecoder(fSource);
		if (decoder == nullptr)
			return nullptr;
		track = new BMediaTrack(decoder);
	} else if (fLoaded.extractor != nullptr) {
		// Extractor tracks share one extractor and source and are told apart by their index.
		track = new BMediaTrack(fLoaded.extractor, fSource, index,
			fLoaded.chunkSize);
	} else
		return nullptr;
	// Every track is recorded, so ReleaseAllTracks and _Unset delete it.
	fTracks.push_back(track);
	return track;
}


status_t
BMediaFile::ReleaseTrack(BMediaTrack* track)
{
	auto found = std::find(fTracks.begin(), fTracks.end(), track);
	// Only tracks of this file are released. A foreign pointer is reported and left alone.
	if (track == nullptr || found == fTracks.end())
		return B_BAD_VALUE;
	fTracks.erase(found);
	delete track;
	return B_OK;
}


status_t
BMediaFile::ReleaseAllTracks()
{
	for (BMediaTrack* track : fTracks)
		delete track;
	fTracks.clear();
	return B_OK;
}


BMediaTrack*
BMediaFile::CreateTrack(media_format* format, const media_codec_info* codec,
	uint32)
{
	if (fInitStatus != B_OK || fWriter == nullptr || format == nullptr
		|| format->type != B_MEDIA_RAW_AUDIO) {
		return nullptr;
	}
	if (codec != nullptr) {
		// The writer's one encoder stores raw audio as it comes
		int32 cookie = 0;
		media_file_format fileFormat;
		media_codec_info offered;
		media_format output;
		bool found = false;
		GetFileFormatInfo(&fileFormat);
		// Stops at the first offered encoder whose short name matches the requested codec.
		while (!found && get_next_encoder(&cookie, &fileFormat, format,
				&output, &offered) == B_OK) {
			found = strcmp(offered.short_name, codec->short_name) == 0;
		}
		if (!found)
			return nullptr;
	}
	if (fWriter->SetTrackFormat(format->u.raw_audio) != B_OK)
		return nullptr;
	// The track gets a copy whose byte order reads little-endian. The caller's format is left
	// unchanged.
	media_format stored = *format;
	stored.u.raw_audio.byte_order = B_MEDIA_LITTLE_ENDIAN;
	BMediaTrack* track = new BMediaTrack(fWriter, stored);
	fTracks.push_back(track);
	return track;
}


status_t
BMediaFile::CommitHeader()
{
	// Without a writer this returns the open error, or B_NOT_SUPPORTED for a file opened for
	// reading.
	if (fWriter == nullptr)
		return fInitStatus != B_OK ? fInitStatus : B_NOT_SUPPORTED;
	return fWriter->CommitHeader();
}


status_t
BMediaFile::CloseFile()
{
	if (fWriter == nullptr)
		return fInitStatus != B_OK ? fInitStatus : B_NOT_SUPPORTED;
	return fWriter->Close();
}


void
BMediaFile::_Unset()
{
	// Tracks go first, because they hold the extractor, a decoder on the source, or the writer.
	ReleaseAllTracks();
	BPrivate::ExtractorRoster::Unload(&fLoaded);
	// Unload leaves the stream count, chunk size and add-on path as they were, so the record is
	// reset here.
	fLoaded = BPrivate::LoadedExtractor();
	delete fDecoder;
	fDecoder = nullptr;
	delete fDecodedFileFormat;
	fDecodedFileFormat = nullptr;
	fOpenDecoder = nullptr;
	// A file being written and not closed is abandoned
	delete fWriter;
	fWriter = nullptr;
	// The file goes last, after everything that reads through fSource.
	delete fFile;
	fFile = nullptr;
	fSource = nullptr;
	fInitStatus = B_NO_INIT;
}


status_t
BMediaFile::_Open(BPositionIO* source,
	const std::vector<std::string>& mimeHints)
{
	fSource = source;
	// Built-in audio openers try first, then the add-ons, then the remaining openers. A total
	// failure returns the add-on search's status.
	if (_OpenDecoder(BPrivate::kAudioOpenersFirst))
		return B_OK;
	status_t status = BPrivate::ExtractorRoster::Instantiate(source,
		mimeHints, &fLoaded);
	if (status == B_OK)
		return B_OK;
	if (_OpenDecoder(BPrivate::kAudioOpenersLast))
		return B_OK;
	return status;
}


bool
BMediaFile::_OpenDecoder(const BPrivate::audio_decoder_opener* openers)
{
	// The opener list ends with a null entry.
	for (; *openers != nullptr; openers++) {
		BPrivate::AudioDecoder* decoder = (*openers)(fSource);
		if (decoder != nullptr) {
			// The decoder is kept for the first track and the opener for later ones. The file
			// format is kept for GetFileFormatInfo.
			fDecodedFileFormat = new media_file_format;
			decoder->GetFileFormatInfo(fDecodedFileFormat);
			fDecoder = decoder;
			fOpenDecoder = *openers;
			fLoaded.streamCount = 1;
			return true;
		}
	}
	return false;
}
