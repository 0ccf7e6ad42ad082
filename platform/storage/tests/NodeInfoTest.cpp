/*
 * Tests BNodeInfo, which keeps a file's MIME type, preferred app and icons in BNode attributes
 * with fixed names and types, so other programs reading those attributes see the same values. The
 * fixture creates one file, opens fNode on it and binds fInfo to that node before each test.
 * Values written directly, whether by the kit's own WriteAttr or by lsetxattr, check that
 * malformed stored data is reported and never copied past the caller's buffer.
 */
#include <interface/Bitmap.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <support/TypeConstants.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <string>
#include <vector>

namespace {

class NodeInfoTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPath = real_path(fFolder.Path()) + "/project.kilnrite";
		ASSERT_TRUE(write_test_file(fPath, "data"));
		ASSERT_EQ(B_OK, fNode.SetTo(fPath.c_str()));
		// fInfo works through fNode, so the node must be open before SetTo binds the info to it.
		ASSERT_EQ(B_OK, fInfo.SetTo(&fNode));
	}

	TempFolder fFolder;
	std::string fPath;
	BNode fNode;
	BNodeInfo fInfo;
};


TEST_F(NodeInfoTest, TypeIsAMimeStringAttribute)
{
	char type[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fInfo.GetType(type));

	ASSERT_EQ(B_OK, fInfo.SetType("application/x-kilnrite-project"));
	ASSERT_EQ(B_OK, fInfo.GetType(type));
	EXPECT_STREQ("application/x-kilnrite-project", type);

	// Stored as other programs expect: the text with its null, typed.
	attr_info info;
	ASSERT_EQ(B_OK, fNode.GetAttrInfo("BEOS:TYPE", &info));
	EXPECT_EQ((uint32)B_MIME_STRING_TYPE, info.type);
	char raw[64] = {};
	// sizeof of a string literal counts its null, so this checks that the stored bytes are the
	// type plus one terminating null.
	ASSERT_EQ((ssize_t)sizeof("application/x-kilnrite-project"),
		lgetxattr(fPath.c_str(), "user.BEOS:TYPE", raw, sizeof(raw)));

	// An invalid type is refused without replacing the stored one.
	EXPECT_EQ(B_BAD_VALUE, fInfo.SetType("not a type"));
	ASSERT_EQ(B_OK, fInfo.GetType(type));
	EXPECT_STREQ("application/x-kilnrite-project", type);

	// Setting nullptr removes the type attribute.
	ASSERT_EQ(B_OK, fInfo.SetType(nullptr));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fInfo.GetType(type));
}


TEST_F(NodeInfoTest, ForeignValuesNeverOverflowTheBuffer)
{
	// Written by some other program: far too long, or not ended.
	std::string longValue(B_MIME_TYPE_LENGTH + 100, 'a');
	ASSERT_EQ(0, lsetxattr(fPath.c_str(), "user.BEOS:TYPE", longValue.data(),
		longValue.size(), 0));
	// The buffer is 16 bytes larger than B_MIME_TYPE_LENGTH and filled with '#'; the byte at index
	// B_MIME_TYPE_LENGTH still being '#' shows nothing was written past the length a caller must
	// provide.
	char type[B_MIME_TYPE_LENGTH + 16];
	memset(type, '#', sizeof(type));
	EXPECT_EQ(B_BAD_DATA, fInfo.GetType(type));
	EXPECT_EQ('#', type[B_MIME_TYPE_LENGTH]);

	// Ten bytes with no terminating null are still read as a complete type.
	ASSERT_EQ(0, lsetxattr(fPath.c_str(), "user.BEOS:TYPE", "text/plain", 10,
		0));
	ASSERT_EQ(B_OK, fInfo.GetType(type));
	EXPECT_STREQ("text/plain", type);
}


TEST_F(NodeInfoTest, IconsBySize)
{
	std::vector<uint8> mini(256, 3), large(1024, 9);
	ASSERT_EQ(B_OK, fInfo.SetIconBits(mini.data(), mini.size(), B_MINI_ICON));
	ASSERT_EQ(B_OK, fInfo.SetIconBits(large.data(), large.size(),
		B_LARGE_ICON));
	// The sizes are exact: 256 bytes are refused as a large icon, which needs 1024.
	EXPECT_EQ(B_BAD_VALUE, fInfo.SetIconBits(mini.data(), mini.size(),
		B_LARGE_ICON));

	attr_info info;
	ASSERT_EQ(B_OK, fNode.GetAttrInfo("BEOS:M:STD_ICON", &info));
	EXPECT_EQ((uint32)B_MINI_ICON_TYPE, info.type);
	EXPECT_EQ(256, info.size);
	ASSERT_EQ(B_OK, fNode.GetAttrInfo("BEOS:L:STD_ICON", &info));
	EXPECT_EQ((uint32)B_LARGE_ICON_TYPE, info.type);
	EXPECT_EQ(1024, info.size);

	std::vector<uint8> read(1024);
	ASSERT_EQ(B_OK, fInfo.GetIconBits(read.data(), read.size(), B_LARGE_ICON));
	EXPECT_EQ(large, read);
	ASSERT_EQ(B_OK, fInfo.GetIconBits(read.data(), read.size(), B_MINI_ICON));
	EXPECT_EQ(mini, std::vector<uint8>(read.begin(), read.begin() + 256));

	// An icon of the wrong size on disk is not handed out.
	ASSERT_EQ(10, fNode.WriteAttr("BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 0,
		"0123456789", 10));
	EXPECT_EQ(B_BAD_DATA, fInfo.GetIconBits(read.data(), read.size(),
		B_MINI_ICON));
	ASSERT_EQ(B_OK, fInfo.SetIconBits(nullptr, 0, B_MINI_ICON));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fInfo.GetIconBits(read.data(), read.size(),
		B_MINI_ICON));
}


TEST_F(NodeInfoTest, IconsThroughBitmaps)
{
	BBitmap source(BRect(0, 0, 15, 15), B_CMAP8);
	ASSERT_EQ(B_OK, source.InitCheck());
	uint8* row = (uint8*)source.Bits();
	// The row pointer advances by BytesPerRow, so any padding at row ends is skipped. Each pixel
	// gets x * 16 + y, for example x=1, y=0 gives 0x10 and x=0, y=1 gives 0x01.
	for (int32 y = 0; y < 16; y++, row += source.BytesPerRow()) {
		for (int32 x = 0; x < 16; x++)
			row[x] = (uint8)(x * 16 + y);
	}
	ASSERT_EQ(B_OK, fInfo.SetIcon(&source, B_MINI_ICON));
	std::vector<uint8> bits(256);
	ASSERT_EQ(B_OK, fInfo.GetIconBits(bits.data(), bits.size(), B_MINI_ICON));
	// Index 1 is x=1 in the first row and index 16 is x=0 in the second, so these two values show
	// the bits are stored row by row.
	EXPECT_EQ(0x10, bits[1]);
	EXPECT_EQ(0x01, bits[16]);

	// Read back into another colour space: the same colours.
	BBitmap shown(BRect(0, 0, 15, 15), B_RGBA32);
	ASSERT_EQ(B_OK, fInfo.GetIcon(&shown, B_MINI_ICON));
	// Every fifth row and third column is sampled (rows 0, 5, 10, 15), comparing only red, green
	// and blue after conversion into B_RGBA32.
	for (int32 y = 0; y < 16; y += 5) {
		for (int32 x = 0; x < 16; x += 3) {
			rgb_color expected = source.ColorAt(x, y);
			rgb_color actual = shown.ColorAt(x, y);
			EXPECT_EQ(expected.red, actual.red);
			EXPECT_EQ(expected.green, actual.green);
			EXPECT_EQ(expected.blue, actual.blue);
		}
	}

	// Sizes must fit; the type database takes bitmaps the same way.
	BBitmap wrong(BRect(0, 0, 31, 31), B_CMAP8);
	// A 32 by 32 bitmap does not fit a mini icon in either direction.
	EXPECT_EQ(B_BAD_VALUE, fInfo.SetIcon(&wrong, B_MINI_ICON));
	EXPECT_EQ(B_BAD_VALUE, fInfo.GetIcon(&wrong, B_MINI_ICON));
	BMimeType type("application/x-kilnrite-project");
	ASSERT_EQ(B_OK, type.SetIcon(&source, B_MINI_ICON));
	BBitmap fromType(BRect(0, 0, 15, 15), B_CMAP8);
	ASSERT_EQ(B_OK, type.GetIcon(&fromType, B_MINI_ICON));
	// Only the first 16 bytes, the first row, are compared.
	EXPECT_EQ(0, memcmp(source.Bits(), fromType.Bits(), 16));
	// This fixture has no TearDown that clears the type database, so the type installed by SetIcon
	// and its supertype are deleted here.
	ASSERT_EQ(B_OK, type.Delete());
	ASSERT_EQ(B_OK, BMimeType("application").Delete());
}


TEST_F(NodeInfoTest, PreferredApp)
{
	char signature[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fInfo.GetPreferredApp(signature));
	ASSERT_EQ(B_OK, fInfo.SetPreferredApp("application/x-vnd.Bw-Kilnrite"));
	ASSERT_EQ(B_OK, fInfo.GetPreferredApp(signature));
	EXPECT_STREQ("application/x-vnd.Bw-Kilnrite", signature);
	attr_info info;
	ASSERT_EQ(B_OK, fNode.GetAttrInfo("BEOS:PREF_APP", &info));
	EXPECT_EQ((uint32)B_MIME_STRING_TYPE, info.type);
	// As with types, an invalid signature is refused.
	EXPECT_EQ(B_BAD_VALUE, fInfo.SetPreferredApp("bad signature"));
}


TEST_F(NodeInfoTest, NeedsAnOpenNode)
{
	BNodeInfo info;
	char type[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(B_NO_INIT, info.InitCheck());
	EXPECT_EQ(B_NO_INIT, info.GetType(type));
	EXPECT_EQ(B_BAD_VALUE, info.SetTo(nullptr));
	BNode missing((real_path(fFolder.Path()) + "/missing").c_str());
	// Binding to a node that failed to open fails, and the info stays unusable for setters.
	EXPECT_NE(B_OK, info.SetTo(&missing));
	EXPECT_NE(B_OK, info.SetType("text/plain"));
}

} // namespace
