/*
 * DriveSelection: which of the drives found is the chosen one - the model
 * behind the drive menu of every burn, copy and erase pane. The first
 * drive is chosen at first; the drive saved in "drive_settings" wins when
 * it is still there; every choice of the user is saved.
 */
#ifndef _DRIVE_SELECTION_H
#define _DRIVE_SELECTION_H

#include <support/List.h>
#include <support/String.h>

class Drive;

class DriveSelection {
public:
	/*! A selection among `drives` (the job looper's `Drive` records, not
		owned), with the first drive chosen and then the saved one. */
	explicit				DriveSelection(BList* drives);

	int32					CountDrives() const;
	/*! The menu label of the drive at `index`, or the "no drive" text when
		there is no drive at all. */
	BString					LabelAt(int32 index) const;

	//! The chosen drive, or null.
	Drive*					SelectedDrive() const;
	int32					SelectedIndex() const { return fSelected; }
	/*! The chosen drive's address ("" when the drive has none), or null
		when no drive is chosen. */
	const char*				SelectedDriveName() const;

	/*! Chooses the first drive whose address is `address`; false (and no
		change) for null or when no drive has it. */
	bool					ShowDrive(const BString* address);
	/*! The user chose the drive at `index`: it becomes the chosen one and
		its address is saved. */
	status_t				Select(int32 index);

private:
	Drive*					_DriveAt(int32 index) const;

	BList*					fDrives;
	int32					fSelected;
};

#endif // _DRIVE_SELECTION_H
