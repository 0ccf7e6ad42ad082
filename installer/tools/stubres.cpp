// stubres: gives the built OrvanePackage program its own resources (the
// application signature, single launch, version and icons) and its file
// type. Run once after every link of the program.

#include <app/Roster.h>
#include <storage/Node.h>
#include <storage/Resources.h>
#include <support/Errors.h>
#include <support/TypeConstants.h>

#include <stdio.h>
#include <string.h>

namespace {

const char* kSignature = "application/x-vnd.Bw-OrvanePackage";
const char* kFileType = "application/x-vnd.Be-elfexecutable";

struct VersionInfo {
	uint32	major;
	uint32	middle;
	uint32	minor;
	uint32	variety;
	uint32	internal;
	char	shortInfo[64];
	char	longInfo[256];
};


//! A square icon of `size` pixels in 8-bit colour: a box with a frame.
void
MakeIcon(uint8* pixels, int size)
{
	const uint8 kFrame = 0x00;		// black
	const uint8 kBox = 0x1b;		// a warm brown of the system palette
	const uint8 kClear = 0xff;		// transparent
	for (int y = 0; y < size; y++) {
		for (int x = 0; x < size; x++) {
			int inset = size / 8;
			bool inside = x >= inset && x < size - inset && y >= inset
				&& y < size - inset;
			bool edge = inside && (x == inset || x == size - inset - 1
				|| y == inset || y == size - inset - 1 || y == size / 2);
			pixels[y * size + x] = !inside ? kClear : edge ? kFrame : kBox;
		}
	}
}


status_t
AddAll(BResources& resources)
{
	status_t status = resources.AddResource(B_MIME_STRING_TYPE, 1, kSignature,
		strlen(kSignature) + 1, "BEOS:APP_SIG");
	uint32 flags = B_SINGLE_LAUNCH;
	if (status == B_OK) {
		status = resources.AddResource('APPF', 1, &flags, sizeof(flags),
			"BEOS:APP_FLAGS");
	}
	VersionInfo version = {};
	version.major = 1;
	strcpy(version.shortInfo, "OrvanePackage");
	strcpy(version.longInfo, "OrvanePackage, the package installer");
	if (status == B_OK) {
		status = resources.AddResource('APPV', 1, &version, sizeof(version),
			"BEOS:APP_VERSION");
	}
	uint8 large[32 * 32];
	uint8 mini[16 * 16];
	MakeIcon(large, 32);
	MakeIcon(mini, 16);
	if (status == B_OK) {
		status = resources.AddResource(B_LARGE_ICON_TYPE, 101, large,
			sizeof(large), "BEOS:L:STD_ICON");
	}
	if (status == B_OK) {
		status = resources.AddResource(B_MINI_ICON_TYPE, 101, mini,
			sizeof(mini), "BEOS:M:STD_ICON");
	}
	if (status == B_OK)
		status = resources.Sync();
	return status;
}

} // namespace


int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "Usage: stubres <program>\n");
		return 1;
	}
	BResources resources(argv[1]);
	status_t status = resources.InitCheck();
	if (status == B_OK)
		status = AddAll(resources);
	resources.Unset();
	if (status == B_OK) {
		BNode node(argv[1]);
		ssize_t length = strlen(kFileType) + 1;
		if (node.InitCheck() != B_OK || node.WriteAttr("BEOS:TYPE",
				B_MIME_STRING_TYPE, 0, kFileType, length) != length)
			status = B_ERROR;
	}
	if (status != B_OK) {
		fprintf(stderr, "stubres: %s: %s\n", argv[1], status_text(status));
		return 1;
	}
	return 0;
}
