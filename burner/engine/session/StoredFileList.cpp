/*
 * Converts between a list of paths and the one text a project stores. Each path's blanks are
 * written in the form its kind's pane uses, and every path is followed by one blank. Reading
 * splits on plain blanks and turns each escape back into a blank.
 */
#include "engine/session/StoredFileList.h"

#include "engine/session/SessionDetails.h"

#include <string.h>


const char*
stored_blank_for_kind(int32 kind)
{
	switch (kind) {
		case kAudioCdKind:
		case kAudioDvdKind:
		case kMp3CdKind:
		case kMp3DvdKind:
		case kPictureCdKind:
		case kPictureDvdKind:
			return "*";
		case kCueTocKind:
		case kCdrdaoTocKind:
			return "\\ ";
		default:
			return "// ";
	}
}


BString
stored_file_list(const Orv::Support::BStringList& files, int32 kind)
{
	const char* blank = stored_blank_for_kind(kind);
	BString list;
	for (uint32 i = 0; i < files.CountItems(); i++) {
		BString path(files.ItemAt(i));
		path.ReplaceAll(" ", blank);
		list << path << " ";
	}
	return list;
}


void
read_stored_file_list(const char* text, int32 kind,
	Orv::Support::BStringList& files)
{
	files.MakeEmpty();
	if (text == nullptr)
		return;
	const char* blank = stored_blank_for_kind(kind);
	size_t blankLength = strlen(blank);
	BString path;
	for (const char* c = text; *c != '\0';) {
		if (strncmp(c, blank, blankLength) == 0) {
			path << ' ';
			c += blankLength;
			continue;
		}
		if (*c == ' ') {
			// Runs of separating blanks hold no empty paths.
			if (!path.IsEmpty())
				files.AddItem(path);
			path.Truncate(0);
		} else
			path << *c;
		c++;
	}
	// Keeps a last path that has no trailing blank.
	if (!path.IsEmpty())
		files.AddItem(path);
}
