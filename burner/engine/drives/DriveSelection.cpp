/*
 * Keeps the index of the chosen drive in a list it does not own. The constructor loads the saved
 * address, and each Select writes the address back. An index of -1 means no drive, and lookups
 * give null for it.
 */
#include "engine/drives/DriveSelection.h"

#include "engine/drives/Drive.h"
#include "engine/session/SettingsFiles.h"

#include <orvane/Locale.h>
#include <support/Errors.h>


DriveSelection::DriveSelection(BList* drives)
	:
	fDrives(drives),
	fSelected(CountDrives() > 0 ? 0 : -1)
{
	BString* saved = load_drive_settings();
	ShowDrive(saved);
	// The saved address is heap-allocated and freed here. When nothing was saved it is null, and
	// ShowDrive ignores that.
	delete saved;
}


int32
DriveSelection::CountDrives() const
{
	return fDrives != nullptr ? fDrives->CountItems() : 0;
}


Drive*
DriveSelection::_DriveAt(int32 index) const
{
	if (fDrives == nullptr)
		return nullptr;
	// BList::ItemAt gives null for an index out of range, -1 included.
	return static_cast<Drive*>(fDrives->ItemAt(index));
}


BString
DriveSelection::LabelAt(int32 index) const
{
	if (CountDrives() == 0)
		return BString(be_locale->GetString("No Compatible drive is detected!"));
	Drive* drive = _DriveAt(index);
	return drive != nullptr ? drive->Name() : BString();
}


Drive*
DriveSelection::SelectedDrive() const
{
	return _DriveAt(fSelected);
}


const char*
DriveSelection::SelectedDriveName() const
{
	Drive* drive = SelectedDrive();
	if (drive == nullptr)
		return nullptr;
	return drive->fDevice != nullptr ? drive->fDevice->String() : "";
}


bool
DriveSelection::ShowDrive(const BString* address)
{
	if (address == nullptr)
		return false;
	for (int32 i = 0; i < CountDrives(); i++) {
		Drive* drive = _DriveAt(i);
		// A drive without an address never matches. Every list item is taken to be a Drive.
		if (drive->fDevice != nullptr && *drive->fDevice == *address) {
			fSelected = i;
			return true;
		}
	}
	return false;
}


status_t
DriveSelection::Select(int32 index)
{
	if (_DriveAt(index) == nullptr)
		return B_BAD_INDEX;
	// The selection changes even when saving then fails, and the save's status is what the caller
	// receives.
	fSelected = index;
	return save_drive_settings(SelectedDriveName());
}
