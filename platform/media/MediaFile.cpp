// BMediaFile: opening a file through the extractor add-ons.

#include "media/MediaFile.h"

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


BMediaFile::BMediaFile(const entry_ref* ref)
	:
	fInitStatus(B_NO_INIT),
	fFile(nullptr),
	fSource(nullptr)
{
	SetTo(ref);
}


BMediaFile::BMediaFile(BDataIO* source)
	:
	fInitStatus(B_NO_INIT),
	fFile(nullptr),
	fSource(nullptr)
{
	SetTo(source);
}


BMediaFile::BMediaFile(const entry_ref*, const media_file_format*, int32)
	:
	fInitStatus(B_NOT_SUPPORTED),
	fFile(nullptr),
	fSource(nullptr)
{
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
	BEntry entry(ref, true);
	status_t status = entry.GetPath(&path);
	if (status != B_OK)
		return fInitStatus = status;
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
	return fLoaded.extractor->GetFileFormatInfo(info);
}


const char*
BMediaFile::Copyright() const
{
	if (fInitStatus != B_OK)
		return nullptr;
	return fLoaded.extractor->Copyright();
}


int32
BMediaFile::CountTracks() const
{
	return fInitStatus == B_OK ? fLoaded.streamCount : 0;
}


BMediaTrack*
BMediaFile::TrackAt(int32 index)
{
	if (fInitStatus != B_OK || index < 0 || index >= fLoaded.streamCount)
		return nullptr;
	BMediaTrack* track = new BMediaTrack(fLoaded.extractor, fSource, index,
		fLoaded.chunkSize);
	fTracks.push_back(track);
	return track;
}


status_t
BMediaFile::ReleaseTrack(BMediaTrack* track)
{
	auto found = std::find(fTracks.begin(), fTracks.end(), track);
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
BMediaFile::CreateTrack(media_format*, const media_codec_info*, uint32)
{
	return nullptr;
}


status_t
BMediaFile::CommitHeader()
{
	return B_NOT_SUPPORTED;
}


status_t
BMediaFile::CloseFile()
{
	return B_NOT_SUPPORTED;
}


void
BMediaFile::_Unset()
{
	ReleaseAllTracks();
	BPrivate::ExtractorRoster::Unload(&fLoaded);
	fLoaded = BPrivate::LoadedExtractor();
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
	return BPrivate::ExtractorRoster::Instantiate(source, mimeHints,
		&fLoaded);
}
