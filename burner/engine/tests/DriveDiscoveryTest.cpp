// Drive discovery: the bus scan and the capability queries, on recorded
// wodim output and on the real wodim of a machine without drives.

#include "engine/drives/Drive.h"
#include "engine/drives/DriveAddress.h"
#include "engine/drives/DriveSelection.h"
#include "engine/session/SettingsFiles.h"
#include "JobLooperTestSupport.h"
#include "FakeTools.h"

#include "testing/TempFolder.h"

#include <support/Errors.h>
#include <support/ShellQuote.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

std::string
Quoted(const std::string& path)
{
	return shell_quote(path.c_str()).String();
}


std::string
Text(const BString* text)
{
	return text != nullptr ? text->String() : "<none>";
}

} // namespace


// Discovery runs on recorded scan and capability output served by a fake cdrecord.
TEST(DriveDiscovery, ScanAndCapabilitiesFromRecordedWodim)
{
	FakeTools tools;
	std::string scan = tools.Folder() + "/.scanbus.out";
	std::string capabilities = tools.Folder() + "/.prcap.out";
	ASSERT_TRUE(write_test_file(scan,
		FakeTools::Transcript("wodim-scanbus.txt")));
	ASSERT_TRUE(write_test_file(capabilities,
		FakeTools::Transcript("wodim-prcap.txt")));
	// The fake answers by its first argument: -scanbus gives the scan, and any other call gives
	// the capability output.
	tools.AddScript("cdrecord", "case \"$1\" in\n"
		"-scanbus) cat " + Quoted(scan) + ";;\n"
		"*) cat " + Quoted(capabilities) + ";;\n"
		"esac");
	RunningMediaLooper looper(false);
	looper->CheckAllDrives();

	// Bus and target numbers of two digits are read whole.
	const Orv::Support::BStringList& drives = looper->Drives();
	ASSERT_EQ(2u, drives.CountItems());
	EXPECT_STREQ("1,0,0", drives.ItemAt(0).String());
	EXPECT_STREQ("12,10,0", drives.ItemAt(1).String());

	std::vector<std::vector<std::string> > calls = tools.Calls("cdrecord");
	// One scan plus one -prcap per drive found. calls[2] is the query for the second drive.
	ASSERT_EQ(3u, calls.size());
	EXPECT_EQ((std::vector<std::string>{ "-scanbus" }), calls[0]);
	EXPECT_EQ((std::vector<std::string>{ "dev=12,10,0", "-prcap" }),
		calls[2]);

	ASSERT_EQ(2, looper->DriveDetails()->CountItems());
	Drive* drive = static_cast<Drive*>(looper->DriveDetails()->ItemAt(0));
	EXPECT_EQ("HL-DT-ST", Text(drive->fVendor));
	// wodim spells it "Identification".
	EXPECT_EQ("DVDRAM GH24NSD1 ", Text(drive->fIdentification));
	EXPECT_EQ("LG00", Text(drive->fRevision));
	EXPECT_EQ("1,0,0", Text(drive->fDevice));
	EXPECT_TRUE(drive->IsDvd());
	EXPECT_EQ(40, drive->fCdSpeed);
	EXPECT_EQ(5, drive->fDvdSpeed);
	// The name joins vendor, address and identification with spaces, and the identification keeps
	// its trailing space.
	EXPECT_STREQ("HL-DT-ST 1,0,0 DVDRAM GH24NSD1 ", drive->Name().String());
	EXPECT_NE(std::string::npos, looper.Log().find(
		" device-1,0,0 vendor-HL-DT-ST Max speed 40\n"));
}


// Only the first scan line counts. The "*" entry, the "Removable Disk" line and the line whose
// address is "$(reboot)" are all left out. The capability output uses the spelling
// "Identifikation".
TEST(DriveDiscovery, PartsSampleLinesAndOddOnes)
{
	FakeTools tools;
	tools.AddScript("cdrecord", "case \"$1\" in\n"
		"-scanbus) printf '\\t1,0,0\\t  100) '\"'\"'HL'\"'\"' Removable "
			"CD-ROM\\n\\t1,1,0\\t 101) *\\n"
			"\\t2,0,0\\t 200) '\"'\"'X'\"'\"' Removable Disk\\n"
			"\\t$(reboot)\\t 300) Removable CD-ROM\\n';;\n"
		"*) printf 'Identifikation : '\"'\"'OLD DRIVE'\"'\"'\\n"
			"Vendor_info    : '\"'\"'ACME'\"'\"'\\n"
			"Maximum write speed: 7056 kB/s (CD  40x, DVD  5x)\\n';;\n"
		"esac");
	RunningMediaLooper looper(false);
	looper->CheckAllDrives();

	ASSERT_EQ(1u, looper->Drives().CountItems());
	EXPECT_STREQ("1,0,0", looper->Drives().ItemAt(0).String());
	ASSERT_EQ(1, looper->DriveDetails()->CountItems());
	Drive* drive = static_cast<Drive*>(looper->DriveDetails()->ItemAt(0));
	EXPECT_EQ("OLD DRIVE", Text(drive->fIdentification));
	EXPECT_EQ("<none>", Text(drive->fDevice));
	// Without "Device seems to be:" the drive stays a CD writer.
	EXPECT_FALSE(drive->IsDvd());
	EXPECT_EQ(40, drive->fCdSpeed);
	// With no device text, the name's middle part is empty, so vendor and identification are
	// separated by two spaces.
	EXPECT_STREQ("ACME  OLD DRIVE", drive->Name().String());
}


TEST(DriveDiscovery, RealWodimWithoutDrivesFindsNone)
{
	// A missing wodim fails the test instead of skipping it.
	if (access("/usr/bin/wodim", X_OK) != 0)
		FAIL() << "wodim is not installed (deps/burner.list has it)";
	RunningMediaLooper looper(false);
	looper->CheckAllDrives();
	EXPECT_EQ(0u, looper->Drives().CountItems());
	EXPECT_EQ(0, looper->DriveDetails()->CountItems());
	// With no drives, the lookup gives -1.
	EXPECT_EQ(-1, looper->FindDriveDetails());
	EXPECT_NE(std::string::npos, looper.Log().find(
		"No compatible CD/DVD drive detected !\n"));
}


TEST(DriveDiscovery, AddressesThatMayEnterACommand)
{
	for (const char* good : { "1,0,0", "12,10,0", "ATAPI:0,1,0", "/dev/sr0",
			"/dev/cdrom_1" })
		EXPECT_TRUE(is_valid_drive_address(good)) << good;
	for (const char* bad : std::initializer_list<const char*>{ "", "-scanbus", "1,0,0 -eject", "$(reboot)",
			"1,0,0;ls", "a'b", "dev\nice", nullptr })
		EXPECT_FALSE(is_valid_drive_address(bad)) << (bad ? bad : "null");
	// An address of 200 digits is refused.
	EXPECT_FALSE(is_valid_drive_address(std::string(200, '1').c_str()));
}


TEST(DriveSelection, SavedDriveWinsWhenStillThere)
{
	// Removing the settings makes the first selection start at index 0 rather than at a drive
	// saved by an earlier run.
	remove_tree(kilnrite_settings_path(nullptr).String());
	BList drives;
	for (const char* address : { "1,0,0", "2,0,0" }) {
		Drive* drive = new Drive;
		Drive::SetText(drive->fDevice, address);
		Drive::SetText(drive->fVendor, "ACME");
		Drive::SetText(drive->fIdentification, "Writer");
		drives.AddItem(drive);
	}

	{
		DriveSelection selection(&drives);
		EXPECT_EQ(0, selection.SelectedIndex());
		EXPECT_STREQ("ACME 2,0,0 Writer", selection.LabelAt(1).String());
		ASSERT_EQ(B_OK, selection.Select(1));
		EXPECT_STREQ("2,0,0", selection.SelectedDriveName());
		// An out-of-range index is refused. The next selection still finds drive 1, so the refused
		// index was not saved.
		EXPECT_EQ(B_BAD_INDEX, selection.Select(5));
	}
	{
		// The next start finds the saved drive chosen.
		DriveSelection selection(&drives);
		EXPECT_EQ(1, selection.SelectedIndex());
		BString gone("9,0,0");
		// Asking for a drive that is not listed fails and leaves the selection as it was.
		EXPECT_FALSE(selection.ShowDrive(&gone));
		EXPECT_EQ(1, selection.SelectedIndex());
	}
	// A saved drive that is no longer listed falls back to index 0.
	ASSERT_EQ(B_OK, save_drive_settings("9,0,0"));
	{
		DriveSelection selection(&drives);
		EXPECT_EQ(0, selection.SelectedIndex());
	}

	// With no drives, the selection yields null for the drive and its name, and a placeholder
	// label.
	BList none;
	DriveSelection empty(&none);
	EXPECT_EQ(nullptr, empty.SelectedDrive());
	EXPECT_EQ(nullptr, empty.SelectedDriveName());
	EXPECT_STREQ("No Compatible drive is detected!",
		empty.LabelAt(0).String());

	// The test owns the Drive objects it added to the list and deletes them.
	for (int32 i = 0; i < drives.CountItems(); i++)
		delete static_cast<Drive*>(drives.ItemAt(i));
}
