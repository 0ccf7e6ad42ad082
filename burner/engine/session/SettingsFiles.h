/*
 * Kilnrite's settings files: flattened message records in
 * "/boot/home/config/settings/Kilnrite" ("settings" and "drive_settings").
 * Every file is saved atomically, and a change of one value merges into
 * what the file already holds.
 */
#ifndef _SETTINGS_FILES_H
#define _SETTINGS_FILES_H

#include <app/Message.h>
#include <support/String.h>

//! The Linux path of the settings file `leaf` (its folder for null).
BString kilnrite_settings_path(const char* leaf);

/*! Reads the record of the file at `path`; B_OK, or the error (a file
	that is no record gives B_BAD_DATA or B_NOT_A_MESSAGE). */
status_t load_record_file(const char* path, BMessage* record);
/*! Saves `record` atomically at `path`, creating the settings folder when
	needed. */
status_t save_record_file(const char* path, const BMessage& record);

/*! The saved drive address ("selecteddrive"), as a new string, or null
	when there is none or it is no drive address. */
BString* load_drive_settings();
//! Saves `address` as the chosen drive; B_BAD_VALUE for no drive address.
status_t save_drive_settings(const char* address);

//! Whether the toolbar was expanded (true when not saved).
bool load_toolbar_expanded();
//! The last write speed, or `fallback` when not saved.
int32 load_speed_setting(int32 fallback);
/*! The base folder for images and temporary files: the saved one when it
	still exists, else "/boot/home/config/settings/Kilnrite/tmp". */
BString load_base_directory();
//! Merges "speed" into the settings file, keeping its other values.
status_t save_speed_setting(int32 speed);
//! Merges the values saved at quit into the settings file.
status_t save_quit_settings(bool toolbarExpanded, int32 speed,
	const char* baseDirectory);

#endif // _SETTINGS_FILES_H
