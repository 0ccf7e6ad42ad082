// The application registry's records: their text, their file names, and
// which record wins.

#include "RosterTestSupport.h"

#include <app/AppRecord.h>
#include <app/Roster.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

using namespace BPrivate;
using namespace roster_test;


TEST(AppRecord, TextRoundTripsAndUnknownKeysAreIgnored)
{
	AppRecord record;
	record.signature = "application/x-vnd.Bw-Kilnrite";
	record.path = "/opt/suite/Kilnrite";
	record.name = "Kilnrite";
	record.flags = B_SINGLE_LAUNCH | B_BACKGROUND_APP;
	record.team = 4321;
	record.looperToken = 17;

	AppRecord read;
	// The formatted text is parsed back, and each field set above must come out unchanged.
	ASSERT_EQ(B_OK, parse_app_record(format_app_record(record, true).String(),
		&read));
	EXPECT_EQ(record.signature, read.signature);
	EXPECT_EQ(record.path, read.path);
	EXPECT_EQ(record.name, read.name);
	EXPECT_EQ(record.flags, read.flags);
	EXPECT_EQ(4321, read.team);
	EXPECT_EQ(17, read.looperToken);

	// Text written by hand: a comment line, CRLF line ends, an unknown "icon" key, and flags given
	// as words; it still parses.
	ASSERT_EQ(B_OK, parse_app_record("# installed\r\n"
		"signature application/x-vnd.A\r\nicon whatever\r\n"
		"flags exclusive-launch argv-only\r\npath /boot/beos/apps/A\r\n",
		&read));
	EXPECT_EQ((uint32)(B_EXCLUSIVE_LAUNCH | B_ARGV_ONLY), read.flags);
	// The stored path has boot_path() applied, and a record without a team leaves team at -1.
	EXPECT_EQ(boot_path("/boot/beos/apps/A"), read.path);
	EXPECT_EQ(-1, read.team);

	// Without flags a program may run more than once.
	ASSERT_EQ(B_OK, parse_app_record("signature application/x-vnd.B\n", &read));
	EXPECT_EQ((uint32)B_MULTIPLE_LAUNCH, read.flags);

	// Rejected: empty text, a path with no signature, a signature that is not an application type,
	// and a signature key without a value.
	for (const char* bad : { "", "path /bin/true\n", "signature text/plain\n",
			"signature\n" }) {
		EXPECT_EQ(B_BAD_DATA, parse_app_record(bad, &read)) << bad;
	}
}


TEST(AppRecord, FileNamesStayInsideTheirFolder)
{
	// File names are the lowercased signature with '/', '.' and ' ' written as %2F, %2E and %20,
	// so ".." and "application/.." become plain names that cannot point outside the folder.
	struct {
		const char* signature;
		const char* name;
	} cases[] = {
		{ "application/x-vnd.Bw-Kilnrite", "application%2Fx-vnd%2Ebw-kilnrite" },
		{ "APPLICATION/X-VND.A", "application%2Fx-vnd%2Ea" },
		{ "application/..", "application%2F%2E%2E" },
		{ "..", "%2E%2E" },
		{ "application/a b", "application%2Fa%20b" }
	};
	for (const auto& entry : cases) {
		BString name = app_record_file_name(entry.signature);
		EXPECT_STREQ(entry.name, name.String()) << entry.signature;
		// Whatever the signature, the name holds no '/', so it stays one entry inside its folder.
		EXPECT_EQ(B_ERROR, name.FindFirst('/') >= 0 ? B_OK : B_ERROR);
	}
}


// Writes an installed record into the installed registry folder, then checks how lookups combine
// it with a record the program registers itself.
TEST(AppRecord, TheProgramsOwnRecordWinsWhileItsFileExists)
{
	const char* signature = "application/x-vnd.Orvane-RecordTest";
	std::string installed = installed_app_registry_folder().String();
	std::string own = user_app_registry_folder().String();
	create_directory(installed.c_str(), 0755);
	std::string name = app_record_file_name(signature).String();
	write_test_file(installed + "/" + name, std::string("signature ")
		+ signature + "\npath /bin/true\nflags single-launch\n");

	AppRecord record;
	// The lookup is case-insensitive: the lowercased signature finds the record written under
	// mixed case.
	ASSERT_EQ(B_OK, find_registered_app("application/x-vnd.orvane-recordtest",
		&record));
	EXPECT_STREQ("/bin/true", record.path.String());
	EXPECT_EQ((uint32)B_SINGLE_LAUNCH, record.flags);

	// The program ran from elsewhere and said so; the installed record
	// still decides the flags.
	AppRecord ran;
	ran.signature = signature;
	ran.path = "/bin/false";
	ran.flags = B_MULTIPLE_LAUNCH;
	// register_app() records where the program actually ran; the lookup then gives that path but
	// keeps the installed B_SINGLE_LAUNCH, not the B_MULTIPLE_LAUNCH the program gave.
	ASSERT_EQ(B_OK, register_app(ran));
	ASSERT_EQ(B_OK, find_registered_app(signature, &record));
	EXPECT_STREQ("/bin/false", record.path.String());
	EXPECT_EQ((uint32)B_SINGLE_LAUNCH, record.flags);
	// The registered path also works as a key back to the signature.
	ASSERT_EQ(B_OK, find_registered_app_by_path("/bin/false", &record));
	EXPECT_STREQ(signature, record.signature.String());

	// Its file went away: back to what was installed.
	ran.path = (own + "/gone").c_str();
	// The new path names a file that does not exist, so the lookup falls back to the installed
	// record's /bin/true.
	ASSERT_EQ(B_OK, register_app(ran));
	ASSERT_EQ(B_OK, find_registered_app(signature, &record));
	EXPECT_STREQ("/bin/true", record.path.String());

	// A record under the wrong name is not taken for another signature.
	write_test_file(installed + "/" + app_record_file_name(
		"application/x-vnd.Orvane-Other").String(),
		"signature application/x-vnd.Orvane-Impostor\npath /bin/true\n");
	// The file is named for "Other" but its text claims "Impostor", so the lookup for "Other"
	// rejects it instead of returning it.
	EXPECT_EQ(B_LAUNCH_FAILED_APP_NOT_FOUND,
		find_registered_app("application/x-vnd.Orvane-Other", &record));
}
