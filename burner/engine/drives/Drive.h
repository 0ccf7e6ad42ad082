/*
 * Drive: what the capability query of one CD or DVD writer told us.
 * Text fields are null until the drive printed them.
 */
#ifndef _DRIVE_H
#define _DRIVE_H

#include <support/String.h>

class Drive {
public:
							Drive();
	virtual					~Drive();

							Drive(const Drive&) = delete;
	Drive&					operator=(const Drive&) = delete;

	/*! Vendor, a blank, device address, a blank and model; a missing part
		counts as empty. */
	BString					Name() const;
	//! Whether the drive writes DVDs.
	bool					IsDvd() const { return fIsDvd; }
	void					SetDvd(bool isDvd) { fIsDvd = isDvd; }

	//! Replaces one of the text fields below with a copy of `value`.
	static void				SetText(BString*& field, const char* value);

	BString*				fDevice;
	BString*				fVendor;
	BString*				fIdentification;
	BString*				fRevision;
	int32					fCdSpeed;
	int32					fDvdSpeed;
	bool					fIsDvd;
};

#endif // _DRIVE_H
