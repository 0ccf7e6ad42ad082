/*
 * What the audio pane asks about a dropped file: its kind and its length,
 * and the count of files it has asked to convert.
 */
#ifndef _AUDIO_FILES_H
#define _AUDIO_FILES_H

#include <app/Messenger.h>
#include <support/String.h>

class BEntry;
class BMessage;

//! The media kit reads the file as a WAV file, whatever its name says.
bool						IsWave(BEntry* entry);
//! The file's type is "audio/x-mpeg" (typed first when it has no type).
bool						IsMp3(BEntry* entry);
//! The file's type is "audio/x-vorbis".
bool						IsOgg(BEntry* entry);
//! The first track's length in microseconds; 0 for what is not a file.
int64						FileDuration(BEntry* entry);
//! "hh:mm:ss:cc" (hundredths); hours of 100 or more in full.
BString						FormatFileDuration(int64 microseconds);

/*! The pane's conversion requests: each asks the window to convert one
	file and counts it as pending until its answer ('mafs' or 'mafl')
	comes back. */
class AudioConversions {
public:
	//! Requests go to `window`; their answers to `pane`.
							AudioConversions(const BMessenger& window,
								const BMessenger& pane);

	//! Asks for the MP3 file to be converted; gives -1.
	int32					Mp3ToWave(BEntry* entry);
	//! Asks for the Ogg file to be converted; gives -1.
	int32					OggToWave(BEntry* entry);
	/*! Takes an answer: true when `message` ended a pending conversion
		('mafs' or 'mafl'). */
	bool					ConversionEnded(const BMessage* message);
	//! The conversions asked for and not answered yet.
	int32					Pending() const { return fPending; }

private:
	int32					_Request(BEntry* entry);

	BMessenger				fWindow;
	BMessenger				fPane;
	int32					fPending;
};

#endif // _AUDIO_FILES_H
