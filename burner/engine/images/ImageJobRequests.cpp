// The image looper's jobs that are no image chains: reading a disc into
// a file, and the audio preparation (conversion, normalising, MP3 gain).

#include "engine/images/CreateImage.h"

#include "engine/audio/AudioToolJobs.h"
#include "engine/audio/MediaConverter.h"
#include "engine/session/SessionDetails.h"


void
CreateImage::_ReadDisc(BMessage* message, int kind)
{
	BString command(message->GetString("command", ""));
	BMessenger replyTo;
	if (message->FindMessenger("messenger", &replyTo) != B_OK)
		replyTo = fWindow;
	BMessage context(message->what);
	context.AddMessenger("messenger", replyTo);
	ExecuteCommand(command, kind, &context);
}


void
CreateImage::_ConvertFiles(BMessage* message)
{
	fRun.Log("Changing format.......\n");
	if (fConverter == nullptr)
		fConverter = new MediaConverter();
	fConverter->SetDataForConversion(message, 0);
	const char* folder = fSession != nullptr
		? fSession->fTempFilesDir.String() : "";
	fConverter->StartConvert(message, folder);
}


void
CreateImage::_Normalize(BMessage* message)
{
	BMessenger replyTo;
	if (message->FindMessenger("messenger", &replyTo) != B_OK)
		replyTo = fWindow;
	// The entries are whole names, as the burn takes them: never split.
	std::vector<BString> files;
	if (fSession != nullptr) {
		const Orv::Support::BStringList& entries = fSession->Files();
		for (uint32 i = 0; i < entries.CountItems(); i++)
			files.push_back(entries.ItemAt(i));
	}
	NormalizeJob job(Tools(), fRun.LogStream() != nullptr ? fRun.LogStream() : stdout);
	job.Run(files, replyTo);
}


void
CreateImage::_Mp3Gain()
{
	Mp3GainJob::Options options;
	const char* folder = "";
	if (fSession != nullptr) {
		options.trackGain = fSession->fTrackGain;
		options.albumGain = fSession->fAlbumGain;
		options.noClip = fSession->fNoClipGain;
		folder = fSession->fTempFilesDir.String();
	}
	Mp3GainJob job(Tools(), fRun.LogStream() != nullptr ? fRun.LogStream() : stdout);
	job.Run(folder, options, fWindow);
}
