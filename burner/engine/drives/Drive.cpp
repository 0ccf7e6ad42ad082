/*
 * Holds one drive's capability data: it owns its four heap text fields, which start null and are
 * freed with the drive.
 */
#include "engine/drives/Drive.h"


Drive::Drive()
	:
	fDevice(nullptr),
	fVendor(nullptr),
	fIdentification(nullptr),
	fRevision(nullptr),
	fCdSpeed(0),
	fDvdSpeed(0),
	fIsDvd(false)
{
}


Drive::~Drive()
{
	delete fDevice;
	delete fVendor;
	delete fIdentification;
	delete fRevision;
}


BString
Drive::Name() const
{
	BString name;
	if (fVendor != nullptr)
		name << *fVendor;
	name << " ";
	if (fDevice != nullptr)
		name << *fDevice;
	name << " ";
	if (fIdentification != nullptr)
		name << *fIdentification;
	return name;
}


void
Drive::SetText(BString*& field, const char* value)
{
	// The old string is freed before the new one is stored, so setting a field twice does not
	// leak. `field` must be null or come from an earlier SetText.
	delete field;
	field = new BString(value);
}
