/*
 * BVolume keeps only a device number and an init status, and every figure, name and flag is read
 * fresh from fs_stat_dev on each call, never cached. SetTo accepts a device only when fs_stat_dev
 * succeeds for it, and each query returns fCStatus first when that is not B_OK. Copying and
 * assignment copy both fields, and equality compares devices only when both volumes are
 * initialized.
 */
#include <storage/Volume.h>

#include <storage/Directory.h>
#include <storage/MountTable.h>
#include <storage/fs_info.h>

#include <stdio.h>


BVolume::BVolume()
	:
	fDevice((dev_t)-1),
	fCStatus(B_NO_INIT)
{
}


BVolume::BVolume(dev_t device)
	:
	BVolume()
{
	// The result is dropped here, so callers must check InitCheck.
	SetTo(device);
}


BVolume::BVolume(const BVolume& volume)
	:
	fDevice(volume.fDevice),
	fCStatus(volume.fCStatus)
{
}


BVolume::~BVolume()
{
}


status_t
BVolume::InitCheck() const
{
	return fCStatus;
}


status_t
BVolume::SetTo(dev_t device)
{
	// Unsetting first means a failed SetTo leaves the device at -1, with fCStatus holding the
	// error.
	Unset();
	fs_info info;
	status_t status = fs_stat_dev(device, &info);
	if (status != B_OK)
		return fCStatus = status;
	fDevice = device;
	return fCStatus = B_OK;
}


void
BVolume::Unset()
{
	fDevice = (dev_t)-1;
	fCStatus = B_NO_INIT;
}


dev_t
BVolume::Device() const
{
	return fDevice;
}


status_t
BVolume::GetRootDirectory(BDirectory* directory) const
{
	if (directory == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	BPrivate::Storage::MountEntry mount;
	status_t status = BPrivate::Storage::find_mount(fDevice, &mount);
	if (status != B_OK)
		return status;
	return directory->SetTo(mount.mountPoint.String());
}


off_t
BVolume::Capacity() const
{
	// The error status is returned as the off_t value, so callers tell failure by a negative
	// result.
	if (fCStatus != B_OK)
		return fCStatus;
	fs_info info;
	status_t status = fs_stat_dev(fDevice, &info);
	if (status != B_OK)
		return status;
	// For example, 1000 blocks of 4096 bytes give 4096000.
	return info.total_blocks * info.block_size;
}


off_t
BVolume::FreeBytes() const
{
	if (fCStatus != B_OK)
		return fCStatus;
	fs_info info;
	status_t status = fs_stat_dev(fDevice, &info);
	if (status != B_OK)
		return status;
	return info.free_blocks * info.block_size;
}


off_t
BVolume::BlockSize() const
{
	if (fCStatus != B_OK)
		return fCStatus;
	fs_info info;
	status_t status = fs_stat_dev(fDevice, &info);
	if (status != B_OK)
		return status;
	return info.block_size;
}


status_t
BVolume::GetName(char* name) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	BString text;
	status_t status = GetName(&text);
	if (status == B_OK)
		snprintf(name, B_FILE_NAME_LENGTH, "%s", text.String());
	return status;
}


status_t
BVolume::GetName(BString* name) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	fs_info info;
	status_t status = fs_stat_dev(fDevice, &info);
	if (status == B_OK)
		name->SetTo(info.volume_name);
	return status;
}


status_t
BVolume::SetName(const char*)
{
	return B_NOT_SUPPORTED;
}


status_t
BVolume::GetFileSystemName(BString* name) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	fs_info info;
	status_t status = fs_stat_dev(fDevice, &info);
	if (status == B_OK)
		name->SetTo(info.fsh_name);
	return status;
}


bool
BVolume::IsRemovable() const
{
	return _HasFlag(B_FS_IS_REMOVABLE);
}


bool
BVolume::IsReadOnly() const
{
	return _HasFlag(B_FS_IS_READONLY);
}


bool
BVolume::IsPersistent() const
{
	return _HasFlag(B_FS_IS_PERSISTENT);
}


bool
BVolume::IsShared() const
{
	return _HasFlag(B_FS_IS_SHARED);
}


bool
BVolume::KnowsMime() const
{
	return _HasFlag(B_FS_HAS_MIME);
}


bool
BVolume::KnowsAttr() const
{
	return _HasFlag(B_FS_HAS_ATTR);
}


bool
BVolume::KnowsQuery() const
{
	return _HasFlag(B_FS_HAS_QUERY);
}


bool
BVolume::operator==(const BVolume& volume) const
{
	// Two uninitialized volumes compare equal, whatever their error codes; an initialized volume
	// never equals an uninitialized one.
	if (fCStatus != B_OK || volume.fCStatus != B_OK)
		return fCStatus != B_OK && volume.fCStatus != B_OK;
	return fDevice == volume.fDevice;
}


bool
BVolume::operator!=(const BVolume& volume) const
{
	return !(*this == volume);
}


BVolume&
BVolume::operator=(const BVolume& volume)
{
	fDevice = volume.fDevice;
	fCStatus = volume.fCStatus;
	return *this;
}


bool
BVolume::_HasFlag(uint32 flag) const
{
	// An uninitialized volume reads as having no flags.
	if (fCStatus != B_OK)
		return false;
	fs_info info;
	// A failing fs_stat_dev also reads as the flag not being set.
	return fs_stat_dev(fDevice, &info) == B_OK && (info.flags & flag) != 0;
}
