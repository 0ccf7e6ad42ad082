/*
 * Keeps the program's settings as flattened BMessage records in files under one settings folder.
 * All reads and writes go through load_record_file and save_record_file. The drive choice has a
 * file of its own. Speed, toolbar state and base folder share the "settings" file, and each save
 * of them starts from CurrentSettings, so values it does not set are kept.
 */
#include "engine/session/SettingsFiles.h"

#include "engine/drives/DriveAddress.h"

#include <storage/Directory.h>
#include <support/AtomicFile.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <vector>

namespace {

// Passed through boot_path by kilnrite_settings_path before any use.
const char* kSettingsFolder = "/boot/home/config/settings/Kilnrite";


// The settings record as it is, or an empty one when it is missing or
// cannot be read: a change never fails because of an old file.
BMessage
CurrentSettings()
{
	BMessage record;
	BString path = kilnrite_settings_path("settings");
	// Clears anything a failed read may have put into the record, so callers fall back to their
	// defaults.
	if (load_record_file(path.String(), &record) != B_OK)
		record.MakeEmpty();
	return record;
}

} // namespace


BString
kilnrite_settings_path(const char* leaf)
{
	BString path(kSettingsFolder);
	// A null leaf gives the folder itself, which save_record_file uses to decide whether to create
	// it.
	if (leaf != nullptr)
		path << "/" << leaf;
	return boot_path(path.String());
}


status_t
load_record_file(const char* path, BMessage* record)
{
	FILE* file = fopen(path, "rb");
	if (file == nullptr)
		return status_from_errno(errno);
	std::vector<char> data;
	char buffer[8192];
	size_t bytes;
	// Reads in 8 KiB chunks until fread returns 0, which covers both end of file and a read error.
	while ((bytes = fread(buffer, 1, sizeof(buffer), file)) > 0) {
		data.insert(data.end(), buffer, buffer + bytes);
		// Settings and projects are small; anything huge is no record.
		if (data.size() > 64 * 1024 * 1024) {
			// The size is checked after each chunk, so up to 8191 bytes past 64 MiB may be read
			// before the file is rejected.
			fclose(file);
			return B_BAD_DATA;
		}
	}
	fclose(file);
	// An empty file counts as bad data rather than an empty record, so CurrentSettings resets to
	// empty.
	if (data.empty())
		return B_BAD_DATA;
	return record->Unflatten(data.data(), (ssize_t)data.size());
}


status_t
save_record_file(const char* path, const BMessage& record)
{
	BString folder = kilnrite_settings_path(nullptr);
	// A prefix match on the folder path: only files saved inside the settings folder make it
	// create the folder, and a failure to create it stops the save.
	if (strncmp(path, folder.String(), folder.Length()) == 0) {
		status_t status = create_directory(folder.String(), 0777);
		if (status != B_OK)
			return status;
	}
	ssize_t size = record.FlattenedSize();
	// FlattenedSize reports failure as a negative status, which is returned as is.
	if (size < 0)
		return (status_t)size;
	std::vector<char> data(size);
	status_t status = record.Flatten(data.data(), size);
	if (status != B_OK)
		return status;
	return save_file_atomically(path, data.data(), data.size());
}


BString*
load_drive_settings()
{
	BMessage record;
	BString path = kilnrite_settings_path("drive_settings");
	if (load_record_file(path.String(), &record) != B_OK)
		return nullptr;
	const char* address = nullptr;
	// Fails on a missing field or an address that is_valid_drive_address rejects; the caller owns
	// and must delete the returned string.
	if (record.FindString("selecteddrive", &address) != B_OK
		|| !is_valid_drive_address(address))
		return nullptr;
	return new BString(address);
}


status_t
save_drive_settings(const char* address)
{
	if (!is_valid_drive_address(address))
		return B_BAD_VALUE;
	BMessage record;
	// The record holds only this field, so the drive file is replaced whole rather than merged.
	record.AddString("selecteddrive", address);
	return save_record_file(kilnrite_settings_path("drive_settings").String(),
		record);
}


bool
load_toolbar_expanded()
{
	return CurrentSettings().GetBool("ftoolbarexpanded", true);
}


int32
load_speed_setting(int32 fallback)
{
	return CurrentSettings().GetInt32("speed", fallback);
}


BString
load_base_directory()
{
	BMessage settings = CurrentSettings();
	const char* saved = settings.GetString("fbasedir", nullptr);
	struct stat info;
	// An empty string, as save_quit_settings writes for a null folder, or a folder that no longer
	// exists, falls back to "tmp" in the settings folder.
	if (saved != nullptr && saved[0] != '\0' && stat(saved, &info) == 0
		&& S_ISDIR(info.st_mode))
		return BString(saved);
	return kilnrite_settings_path("tmp");
}


status_t
save_speed_setting(int32 speed)
{
	BMessage record = CurrentSettings();
	// Removes the old value first, because AddInt32 would otherwise append a second "speed" and
	// GetInt32 would go on reading the first.
	record.RemoveName("speed");
	record.AddInt32("speed", speed);
	return save_record_file(kilnrite_settings_path("settings").String(),
		record);
}


status_t
save_quit_settings(bool toolbarExpanded, int32 speed,
	const char* baseDirectory)
{
	BMessage record = CurrentSettings();
	record.RemoveName("ftoolbarexpanded");
	record.RemoveName("speed");
	record.RemoveName("fbasedir");
	record.AddBool("ftoolbarexpanded", toolbarExpanded);
	record.AddInt32("speed", speed);
	// A null folder is stored as "", which load_base_directory treats as unset.
	record.AddString("fbasedir", baseDirectory != nullptr ? baseDirectory : "");
	return save_record_file(kilnrite_settings_path("settings").String(),
		record);
}
