/*
 * Exercises the MIME type database that BMimeType reads and writes as one record per type below
 * the settings folder. The checks cover which type strings are valid, how values round-trip
 * through a second object, how the supertype is installed and deleted along with its subtypes, and
 * how damaged records are reported as errors. The fixture removes the whole database after each
 * test, so every test starts with no installed types.
 */
#include <app/Message.h>
#include <storage/FindDirectory.h>
#include <storage/MimeType.h>
#include <storage/Path.h>
#include <support/BootPath.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

std::string
DatabaseFolder()
{
	// The database lives in "mime_db" below the settings folder that boot_path resolves, and
	// record files sit beneath it (see DamagedRecordsAreErrorsNotCrashes).
	return std::string(boot_path("/boot/home/config/settings").String())
		+ "/mime_db";
}


class MimeTypeTest : public ::testing::Test {
protected:
	// Deleting the tree after each test keeps tests independent; for example,
	// BadValuesAreRefusedAndChangeNothing expects "text/x-email" not to be installed.
	void TearDown() override { remove_tree(DatabaseFolder()); }
};


TEST_F(MimeTypeTest, ValidTypes)
{
	struct Case {
		const char*	type;
		bool		valid;
	} cases[] = {
		{ "application/x-forgewright-project", true },
		{ "audio", true },
		{ "text/x-source-code", true },
		{ "image/svg+xml", true },
		{ "Application/X-Vnd.Bw-Kilnrite", true },
		{ "", false },
		{ "audio/", false },
		{ "/mpeg", false },
		{ "audio/x mpeg", false },
		{ "audio/mpeg/extra", false },
		{ "audio/mp;eg", false },
		{ "text/..", false },
		{ "../text", false },
		{ "..", false },
		{ "text/.", false },
		{ "audio/\x7f", false },
		{ "audio/\xc3\xa9", false },
	};
	// Each string is checked twice: once through the static IsValid and once through the
	// constructor, which reports the same verdict through InitCheck.
	for (const Case& test : cases) {
		EXPECT_EQ(test.valid, BMimeType::IsValid(test.type)) << test.type;
		BMimeType type(test.type);
		EXPECT_EQ(test.valid ? B_OK : B_BAD_VALUE, type.InitCheck())
			<< test.type;
	}
	// The subtype alone is B_MIME_TYPE_LENGTH characters long, so with the "application/" prefix
	// the string exceeds the limit.
	std::string tooLong = "application/" + std::string(B_MIME_TYPE_LENGTH, 'x');
	EXPECT_FALSE(BMimeType::IsValid(tooLong.c_str()));
	EXPECT_FALSE(BMimeType::IsValid(nullptr));

	BMimeType type("audio/x-mpeg");
	BMimeType supertype;
	ASSERT_EQ(B_OK, type.GetSupertype(&supertype));
	EXPECT_STREQ("audio", supertype.Type());
	EXPECT_TRUE(supertype.IsSupertypeOnly());
	EXPECT_TRUE(supertype.Contains(&type));
	EXPECT_FALSE(type.Contains(&supertype));
	// Comparison with a plain string ignores case.
	EXPECT_TRUE(type == "AUDIO/X-MPEG");
	BMimeType none;
	// A supertype-only type has no supertype of its own.
	EXPECT_EQ(B_BAD_VALUE, supertype.GetSupertype(&none));
}


TEST_F(MimeTypeTest, InstalledTypeRoundTrips)
{
	// What Forgewright does when it starts.
	BMimeType type("application/x-forgewright-project");
	// The database is empty here, so the type is neither installed nor has a preferred app.
	EXPECT_FALSE(type.IsInstalled());
	char buffer[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(B_ENTRY_NOT_FOUND, type.GetPreferredApp(buffer));

	BMessage extensions('extt');
	extensions.AddString("extensions", "fwproj");
	ASSERT_EQ(B_OK, type.SetFileExtensions(&extensions));
	ASSERT_EQ(B_OK, type.SetShortDescription("Forgewright Project"));
	ASSERT_EQ(B_OK, type.SetLongDescription("Forgewright Project file"));
	ASSERT_EQ(B_OK, type.SetPreferredApp("application/x-vnd.Bw-Forgewright"));
	// No explicit Install call came first: the setters installed the type, so a later Install
	// reports B_FILE_EXISTS.
	EXPECT_TRUE(type.IsInstalled());
	EXPECT_EQ(B_FILE_EXISTS, type.Install());

	// Another object, as another program would see it.
	BMimeType again("Application/X-Forgewright-Project");
	// The lookup is through a differently cased name, which shows records are found regardless of
	// case.
	ASSERT_EQ(B_OK, again.GetShortDescription(buffer));
	EXPECT_STREQ("Forgewright Project", buffer);
	ASSERT_EQ(B_OK, again.GetLongDescription(buffer));
	EXPECT_STREQ("Forgewright Project file", buffer);
	ASSERT_EQ(B_OK, again.GetPreferredApp(buffer));
	EXPECT_STREQ("application/x-vnd.Bw-Forgewright", buffer);
	BMessage stored;
	ASSERT_EQ(B_OK, again.GetFileExtensions(&stored));
	// The message's what code is stored along with its fields and comes back unchanged.
	EXPECT_EQ((uint32)'extt', stored.what);
	EXPECT_STREQ("fwproj", stored.GetString("extensions", ""));

	// The supertype came with it.
	EXPECT_TRUE(BMimeType("application").IsInstalled());
	BMessage types;
	ASSERT_EQ(B_OK, BMimeType::GetInstalledTypes(&types));
	// Installed types come back supertype first, at index 0, then the subtype at index 1.
	EXPECT_STREQ("application", types.GetString("types", 0, ""));
	EXPECT_STREQ("application/x-forgewright-project",
		types.GetString("types", 1, ""));

	// Removing values.
	ASSERT_EQ(B_OK, type.SetPreferredApp(nullptr));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, type.GetPreferredApp(buffer));
	ASSERT_EQ(B_OK, type.SetFileExtensions(nullptr));
	ASSERT_EQ(B_OK, type.GetFileExtensions(&stored));
	EXPECT_FALSE(stored.HasString("extensions"));
}


TEST_F(MimeTypeTest, IconsRoundTripAsPixels)
{
	BMimeType type("application/x-kilnrite-project");
	// Mini icons are 16 by 16 bytes (256) and large ones 32 by 32 (1024). The fill patterns
	// differ, so a mix-up between the two sizes would show.
	std::vector<uint8> mini(16 * 16), large(32 * 32);
	for (size_t i = 0; i < large.size(); i++) {
		large[i] = (uint8)(i * 7);
		if (i < mini.size())
			mini[i] = (uint8)(255 - i);
	}
	ASSERT_EQ(B_OK, type.SetIconBits(mini.data(), mini.size(), B_MINI_ICON));
	ASSERT_EQ(B_OK, type.SetIconBits(large.data(), large.size(), B_LARGE_ICON));
	// The byte count must match the icon size exactly: 1024 bytes for a mini icon is refused.
	EXPECT_EQ(B_BAD_VALUE, type.SetIconBits(large.data(), large.size(),
		B_MINI_ICON));

	std::vector<uint8> read(32 * 32, 0);
	ASSERT_EQ(B_OK, type.GetIconBits(read.data(), read.size(), B_LARGE_ICON));
	EXPECT_EQ(large, read);
	ASSERT_EQ(B_OK, type.GetIconBits(read.data(), 256, B_MINI_ICON));
	EXPECT_EQ(mini, std::vector<uint8>(read.begin(), read.begin() + 256));
	// A buffer of 255 bytes is one short of a mini icon and is refused rather than filled in part.
	EXPECT_EQ(B_BAD_VALUE, type.GetIconBits(read.data(), 255, B_MINI_ICON));

	ASSERT_EQ(B_OK, type.SetIconBits(nullptr, 0, B_MINI_ICON));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, type.GetIconBits(read.data(), 256,
		B_MINI_ICON));
}


TEST_F(MimeTypeTest, BadValuesAreRefusedAndChangeNothing)
{
	BMimeType type("text/x-email");
	std::string tooLong(B_MIME_TYPE_LENGTH, 'd');
	EXPECT_EQ(B_BAD_VALUE, type.SetShortDescription(tooLong.c_str()));
	EXPECT_EQ(B_BAD_VALUE, type.SetPreferredApp("not a signature"));
	// Both refused setters left nothing behind, so no record was created.
	EXPECT_FALSE(type.IsInstalled());

	BMimeType invalid("no good");
	EXPECT_EQ(B_BAD_VALUE, invalid.Install());
	EXPECT_EQ(B_BAD_VALUE, invalid.SetShortDescription("x"));
	EXPECT_EQ(B_BAD_VALUE, BMimeType("text/..").Install());
	EXPECT_EQ(B_BAD_VALUE, BMimeType("..").Install());
	// Had ".." been accepted, its record would have been named ".." plus ".type" directly in the
	// database folder; this checks that no such file escaped the type-to-path mapping.
	EXPECT_FALSE(exists(DatabaseFolder() + "/...type"));
}


TEST_F(MimeTypeTest, DeleteRemovesTypesAndSubtypes)
{
	ASSERT_EQ(B_OK, BMimeType("audio/x-mpeg").Install());
	ASSERT_EQ(B_OK, BMimeType("audio/x-vorbis").Install());
	ASSERT_EQ(B_OK, BMimeType("text/plain").Install());

	ASSERT_EQ(B_OK, BMimeType("audio/x-mpeg").Delete());
	EXPECT_FALSE(BMimeType("audio/x-mpeg").IsInstalled());
	EXPECT_TRUE(BMimeType("audio/x-vorbis").IsInstalled());
	// Deleting a type that is no longer installed reports B_ENTRY_NOT_FOUND.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, BMimeType("audio/x-mpeg").Delete());

	// Deleting a supertype also removes all its subtypes, but leaves other supertypes alone.
	ASSERT_EQ(B_OK, BMimeType("audio").Delete());
	EXPECT_FALSE(BMimeType("audio/x-vorbis").IsInstalled());
	EXPECT_TRUE(BMimeType("text/plain").IsInstalled());
	BMessage types;
	// Given a supertype, GetInstalledTypes lists only its subtypes, so "text" yields exactly one
	// entry here.
	ASSERT_EQ(B_OK, BMimeType::GetInstalledTypes("text", &types));
	EXPECT_STREQ("text/plain", types.GetString("types", 0, ""));
	EXPECT_FALSE(types.HasString("types", 1));
}


TEST_F(MimeTypeTest, DamagedRecordsAreErrorsNotCrashes)
{
	ASSERT_EQ(B_OK, BMimeType("text/x-damaged").SetShortDescription("ok"));
	// A record is stored as "<subtype>.type" inside a folder named after the supertype.
	std::string record = DatabaseFolder() + "/text/x-damaged.type";
	ASSERT_TRUE(exists(record));

	// The record is overwritten with empty content, plain text, and 5000 bytes of high-bit data;
	// each must make the getter fail, not crash.
	const std::string contents[] = { "", "garbage", std::string(5000, '\xff') };
	for (const std::string& content : contents) {
		ASSERT_TRUE(write_test_file(record, content));
		char buffer[B_MIME_TYPE_LENGTH];
		EXPECT_NE(B_OK, BMimeType("text/x-damaged").GetShortDescription(buffer));
	}

	// A description too long for the callers' buffers, written by hand.
	BMessage longRecord('MIMt');
	longRecord.AddString("type", "text/x-damaged");
	longRecord.AddString("short description",
		std::string(B_MIME_TYPE_LENGTH + 10, 'x').c_str());
	std::string flat(longRecord.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, longRecord.Flatten(&flat[0], flat.size()));
	ASSERT_TRUE(write_test_file(record, flat));
	char buffer[B_MIME_TYPE_LENGTH];
	// The stored description is 10 characters longer than the caller's B_MIME_TYPE_LENGTH buffer,
	// so it is refused with B_BAD_DATA instead of being copied.
	EXPECT_EQ(B_BAD_DATA, BMimeType("text/x-damaged").GetShortDescription(buffer));
}

} // namespace
