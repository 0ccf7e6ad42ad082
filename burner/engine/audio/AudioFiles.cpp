// Recognising audio files, their length, and conversion requests.

#include "engine/audio/AudioFiles.h"

#include "engine/audio/AudioCodes.h"

#include <app/Message.h>
#include <media/MediaFile.h>
#include <media/MediaTrack.h>
#include <storage/Entry.h>
#include <storage/Mime.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <storage/Path.h>

#include <string.h>
#include <strings.h>

namespace {

bool
has_type(BEntry* entry, const char* wanted)
{
	if (entry == nullptr || !entry->IsFile())
		return false;
	BNode node(entry);
	BNodeInfo info(&node);
	char type[B_MIME_TYPE_LENGTH];
	if (info.GetType(type) != B_OK) {
		// A file that was never typed is typed now, as on a drop
		BPath path;
		if (entry->GetPath(&path) != B_OK
			|| update_mime_info(path.Path(), 0, 1, 0) != B_OK
			|| info.GetType(type) != B_OK) {
			return false;
		}
	}
	// The comparison ignores case, so a stored type of "Audio/X-MPEG" still matches
	// "audio/x-mpeg".
	return strcasecmp(type, wanted) == 0;
}


void
append_two_digits(BString& text, int64 value)
{
	// Only values below 10 are padded: 7 gives "07" and 123 gives "123", so hours above 99 are
	// written in full.
	if (value < 10)
		text << "0";
	text << value;
}

} // namespace


bool
IsWave(BEntry* entry)
{
	entry_ref ref;
	if (entry == nullptr || !entry->IsFile() || entry->GetRef(&ref) != B_OK)
		return false;
	BMediaFile file(&ref);
	media_file_format format;
	// The media kit's file format family decides, so the file's MIME type and its name play no
	// part.
	return file.InitCheck() == B_OK
		&& file.GetFileFormatInfo(&format) == B_OK
		&& format.family == B_WAV_FORMAT_FAMILY;
}


bool
IsMp3(BEntry* entry)
{
	return has_type(entry, "audio/x-mpeg");
}


bool
IsOgg(BEntry* entry)
{
	return has_type(entry, "audio/x-vorbis");
}


int64
FileDuration(BEntry* entry)
{
	entry_ref ref;
	if (entry == nullptr || !entry->IsFile() || entry->GetRef(&ref) != B_OK)
		return 0;
	BMediaFile file(&ref);
	if (file.InitCheck() != B_OK)
		return 0;
	// Only the first track is measured. A file the media kit cannot open, or one with no track,
	// gives 0, just as an entry that is not a file does.
	BMediaTrack* track = file.TrackAt(0);
	if (track == nullptr)
		return 0;
	return track->Duration();
}


BString
FormatFileDuration(int64 microseconds)
{
	// The value is split into hours, minutes, seconds and hundredths, and the rest is dropped.
	// 3723450000 gives 1 hour; the 123450000 left make 2 minutes; the 3450000 left make 3 seconds
	// and 45 hundredths, so the text is "01:02:03:45".
	int64 hours = microseconds / 3600000000LL;
	int64 rest = microseconds % 3600000000LL;
	int64 minutes = rest / 60000000;
	int64 second = rest % 60000000;
	BString text;
	append_two_digits(text, hours);
	text << ":";
	append_two_digits(text, minutes);
	text << ":";
	append_two_digits(text, second / 1000000);
	text << ":";
	append_two_digits(text, (second % 1000000) / 10000);
	return text;
}


AudioConversions::AudioConversions(const BMessenger& window,
	const BMessenger& pane)
	:
	fWindow(window),
	fPane(pane),
	fPending(0)
{
}


int32
AudioConversions::Mp3ToWave(BEntry* entry)
{
	return _Request(entry);
}


int32
AudioConversions::OggToWave(BEntry* entry)
{
	return _Request(entry);
}


bool
AudioConversions::ConversionEnded(const BMessage* message)
{
	if (message == nullptr || (message->what != kConvertedFileMessage
			&& message->what != kConvertFailedMessage)) {
		return false;
	}
	// The count stops at 0, so an answer with no pending request behind it does not drive it
	// negative.
	if (fPending > 0)
		fPending--;
	return true;
}


int32
AudioConversions::_Request(BEntry* entry)
{
	entry_ref ref;
	if (entry == nullptr || entry->GetRef(&ref) != B_OK)
		return -1;
	BMessage request(kConvertFilesMessage);
	request.AddRef("refs", &ref);
	request.AddMessenger("messenger", fPane);
	// Only a request the window accepted is counted as pending. The result is -1 whether or not
	// the request was sent.
	if (fWindow.SendMessage(&request) == B_OK)
		fPending++;
	return -1;
}
