// A build step of the about box's tests: "SplashMaker PROGRAM" adds the
// "splashscreen" picture of SplashPicture.h to the program's resources,
// as the kit's bitmap format.

#include "SplashPicture.h"

#include <interface/Bitmap.h>
#include <storage/Resources.h>
#include <support/Errors.h>
#include <translation/BitmapStream.h>
#include <translation/TranslationDefs.h>

#include <stdio.h>

#include <vector>

namespace {

// Fills a bitmap of kSplashBounds with kSplashColor, turns it into the translation kit's flat
// bitmap format, and stores those bytes in the program at path as resource type
// B_TRANSLATOR_BITMAP, id 1, named "splashscreen"; the first failing status is returned.
status_t
AddSplash(const char* path)
{
	BBitmap* bitmap = new BBitmap(kSplashBounds, B_RGB32);
	status_t status = bitmap->InitCheck();
	if (status != B_OK) {
		delete bitmap;
		return status;
	}
	// B_RGB32 keeps each pixel as blue, green, red, alpha bytes; rows step by BytesPerRow, and the
	// loops use <= because IntegerWidth and IntegerHeight are one less than the pixel counts.
	uint8* row = (uint8*)bitmap->Bits();
	for (int32 y = 0; y <= kSplashBounds.IntegerHeight(); y++) {
		for (int32 x = 0; x <= kSplashBounds.IntegerWidth(); x++) {
			uint8* pixel = row + x * 4;
			pixel[0] = kSplashColor.blue;
			pixel[1] = kSplashColor.green;
			pixel[2] = kSplashColor.red;
			pixel[3] = kSplashColor.alpha;
		}
		row += bitmap->BytesPerRow();
	}

	BBitmapStream stream(bitmap);
	off_t size = 0;
	if ((status = stream.GetSize(&size)) != B_OK)
		return status;
	// The whole stream is read into one buffer; a short read counts as an I/O error.
	std::vector<uint8> data(size);
	if (stream.ReadAt(0, data.data(), data.size()) != (ssize_t)size)
		return B_IO_ERROR;

	BResources resources(path);
	if ((status = resources.InitCheck()) != B_OK)
		return status;
	status = resources.AddResource(B_TRANSLATOR_BITMAP, 1, data.data(),
		data.size(), "splashscreen");
	// Sync writes the added resource to the file only when adding it worked.
	if (status == B_OK)
		status = resources.Sync();
	return status;
}

} // namespace


int
main(int argc, char** argv)
{
	// Only the program's path is accepted as an argument.
	if (argc != 2) {
		fprintf(stderr, "Usage: SplashMaker <program>\n");
		return 1;
	}
	status_t status = AddSplash(argv[1]);
	if (status != B_OK) {
		fprintf(stderr, "SplashMaker: %s: %s\n", argv[1], status_text(status));
		return 1;
	}
	return 0;
}
