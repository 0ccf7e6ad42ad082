// The interpreters of drive discovery: the bus scan and each drive's
// capability query.

#include "engine/jobs/MediaLooper.h"

#include "engine/drives/Drive.h"
#include "engine/drives/DriveAddress.h"
#include "engine/jobs/ToolOutput.h"
#include "engine/drives/WriteSpeeds.h"

#include <string.h>

namespace {

/*! The device address on a scan line such as
	"\t1,0,0\t  100) 'HL-DT-ST' 'DVDRAM GH24NSD1 ' 'LG00' Removable CD-ROM":
	the token between the first two tabs, so that bus and target numbers
	of any length are read whole. */
BString
ScanLineAddress(const char* line)
{
	const char* first = strchr(line, '\t');
	const char* second = first != nullptr ? strchr(first + 1, '\t') : nullptr;
	BString address;
	if (second != nullptr) {
		address.SetTo(first + 1, (int32)(second - first - 1));
	} else {
		// Without tabs, the five characters around the first comma.
		const char* comma = strchr(line, ',');
		if (comma != nullptr && comma > line)
			address.SetTo(comma - 1, 5);
	}
	address.Trim();
	return address;
}


//! The text between the first and second apostrophe of a capability line.
BString
QuotedValue(const char* line)
{
	const char* open = strchr(line, '\'');
	if (open == nullptr)
		return ToolOutput::LineText(strchr(line, ':') != nullptr
			? strchr(line, ':') + 1 : line).Trim();
	const char* close = strchr(open + 1, '\'');
	if (close == nullptr)
		return ToolOutput::LineText(open + 1);
	return BString(open + 1, (int32)(close - open - 1));
}

} // namespace


int32
MediaLooper::SetDrivesList(ToolOutput& output, BMessenger* /*replyTo*/)
{
	bool found = false;
	char piece[ToolOutput::kMaxPiece + 1];
	while (output.ReadPiece(piece) >= 0) {
		if (strstr(piece, "Removable CD-ROM") == nullptr)
			continue;
		BString address = ScanLineAddress(piece);
		if (!is_valid_drive_address(address.String()))
			continue;
		fDrives.AddItem(address);
		found = true;
	}
	if (!found)
		_Log("No compatible CD/DVD drive detected !\n");
	return 0;
}


int32
MediaLooper::SetDriveDetails(ToolOutput& output, BMessenger* /*replyTo*/)
{
	Drive* drive = new Drive;
	char piece[ToolOutput::kMaxPiece + 1];
	while (output.ReadPiece(piece) >= 0) {
		if (strstr(piece, "Vendor_info    :") != nullptr)
			Drive::SetText(drive->fVendor, QuotedValue(piece).String());
		else if (strstr(piece, "Revision       :") != nullptr)
			Drive::SetText(drive->fRevision, QuotedValue(piece).String());
		else if (strstr(piece, "Identifikation :") != nullptr
			|| strstr(piece, "Identification :") != nullptr)
			Drive::SetText(drive->fIdentification, QuotedValue(piece).String());
		else if (strstr(piece, "scsidev:") != nullptr)
			Drive::SetText(drive->fDevice, QuotedValue(piece).String());
		else if (strstr(piece, "Device seems to be:") != nullptr)
			drive->SetDvd(strstr(piece, "DVD") != nullptr);
		else if (strstr(piece, "Maximum write speed:") != nullptr)
			parse_write_speeds(piece, drive->fCdSpeed, drive->fDvdSpeed);
	}

	_Log(" device-%s", drive->fDevice != nullptr ? drive->fDevice->String()
		: "");
	_Log(" vendor-%s", drive->fVendor != nullptr ? drive->fVendor->String()
		: "");
	_Log(" Max speed %ld\n", (long)drive->fCdSpeed);
	fDriveDetails.AddItem(drive);
	return 0;
}
