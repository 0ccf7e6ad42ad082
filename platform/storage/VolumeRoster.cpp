#include <storage/VolumeRoster.h>

#include <storage/EntryPaths.h>
#include <storage/Volume.h>
#include <storage/fs_info.h>
#include <support/BootPath.h>

#include <errno.h>
#include <sys/stat.h>


BVolumeRoster::BVolumeRoster()
	:
	fCookie(0)
{
}


BVolumeRoster::~BVolumeRoster()
{
}


status_t
BVolumeRoster::GetNextVolume(BVolume* volume)
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	// A volume that went away between two calls is skipped.
	while (true) {
		dev_t device = next_dev(&fCookie);
		if ((status_t)device < 0)
			return B_BAD_VALUE;
		if (volume->SetTo(device) == B_OK)
			return B_OK;
	}
}


void
BVolumeRoster::Rewind()
{
	fCookie = 0;
}


status_t
BVolumeRoster::GetBootVolume(BVolume* volume)
{
	if (volume == nullptr)
		return B_BAD_VALUE;
	// The "/boot" folder may not have been made yet; the nearest folder
	// above it that exists is on the same volume it will be on.
	BString path = boot_path("/boot");
	BString clean;
	status_t status = BPrivate::Storage::clean_path(path.String(), true,
		&clean);
	if (status != B_OK)
		return status;
	struct stat info;
	while (stat(clean.String(), &info) != 0) {
		if (clean == "/")
			return status_from_errno(errno);
		BString parent, leaf;
		BPrivate::Storage::split_path(clean, &parent, &leaf);
		clean = parent;
	}
	return volume->SetTo(info.st_dev);
}
