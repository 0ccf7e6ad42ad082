/*
 * Tests BNode's typed attributes, which live on Linux extended attributes under the "user."
 * prefix. Values are stored byte for byte, and any type other than raw data is kept in a hidden
 * companion attribute that iteration skips. RawAttribute reads what other tools see, so each test
 * can check both the kit's view and the stored bytes. The fixture creates a small file before each
 * test and opens fNode on it. The checks cover partial and offset access, renaming and removal
 * together with the companion, symbolic links, size limits, unsupported file systems and
 * uninitialised nodes.
 */
#include <storage/Entry.h>
#include <storage/File.h>
#include <storage/Node.h>
#include <support/TypeConstants.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <string.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

// The raw extended attribute as any Linux tool sees it; "<none>" when
// missing.
std::string
RawAttribute(const std::string& path, const std::string& name)
{
	char buffer[8192];
	ssize_t length = lgetxattr(path.c_str(), name.c_str(), buffer,
		sizeof(buffer));
	if (length < 0)
		return "<none>";
	return std::string(buffer, length);
}


std::set<std::string>
AttributeNames(BNode& node)
{
	// EXPECT rather than ASSERT is used because gtest's ASSERT macros only work in functions
	// returning void.
	std::set<std::string> names;
	EXPECT_EQ(B_OK, node.RewindAttrs());
	char name[B_ATTR_NAME_LENGTH];
	// Iteration ends at the first status other than B_OK, which after the last name is
	// B_ENTRY_NOT_FOUND (see IterationShowsNamesNotCompanions).
	while (node.GetNextAttrName(name) == B_OK)
		names.insert(name);
	return names;
}


class NodeAttributeTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPath = real_path(fFolder.Path()) + "/person";
		// Every test starts with this file holding "file data" and fNode open on it; a failure
		// here stops the test before its body runs.
		ASSERT_TRUE(write_test_file(fPath, "file data"));
		ASSERT_EQ(B_OK, fNode.SetTo(fPath.c_str()));
	}

	TempFolder fFolder;
	std::string fPath;
	BNode fNode;
};

} // namespace


TEST_F(NodeAttributeTest, ValuesRoundTripWithTheirTypes)
{
	int32 number = 0x01020304;
	struct Case {
		const char* name;
		type_code type;
		std::string value;
	};
	// The string case keeps its trailing null (13 bytes), the int32 is stored as its host-order
	// bytes, and both empty cases check that zero-length values still exist with their type.
	const Case cases[] = {
		{ "META:name", B_STRING_TYPE, std::string("Ada Lovelace\0", 13) },
		{ "META:age", B_INT32_TYPE,
			std::string((const char*)&number, sizeof(number)) },
		{ "raw", B_RAW_TYPE, std::string("\0\1\2\3", 4) },
		{ "empty", B_STRING_TYPE, std::string() },
		{ "empty raw", B_RAW_TYPE, std::string() },
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// WriteAttr returns the byte count written, which is 0 for the empty values.
		EXPECT_EQ((ssize_t)test.value.size(), fNode.WriteAttr(test.name,
			test.type, 0, test.value.data(), test.value.size()));
	}
	// A fresh node sees what the first wrote.
	BNode node(fPath.c_str());
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		attr_info info;
		ASSERT_EQ(B_OK, node.GetAttrInfo(test.name, &info));
		EXPECT_EQ(test.type, info.type);
		EXPECT_EQ((off_t)test.value.size(), info.size);
		// 64 bytes hold every value in the table; the longest is 13 bytes.
		char buffer[64];
		ssize_t length = node.ReadAttr(test.name, test.type, 0, buffer,
			sizeof(buffer));
		ASSERT_EQ((ssize_t)test.value.size(), length);
		EXPECT_EQ(test.value, std::string(buffer, length));
		// Other programs see the bytes unchanged under "user.".
		EXPECT_EQ(test.value, RawAttribute(fPath,
			std::string("user.") + test.name));
	}
}


TEST_F(NodeAttributeTest, TypesAreKeptInACompanionExceptForRawData)
{
	int32 value = 7;
	// A typed write also sets the companion attribute, which holds the 4-byte type code.
	ASSERT_EQ(4, fNode.WriteAttr("count", B_INT32_TYPE, 0, &value, 4));
	std::string type = RawAttribute(fPath, "user.orvane.type:count");
	ASSERT_EQ(4u, type.size());
	// Little endian 'LONG'.
	EXPECT_EQ(std::string("GNOL"), type);

	// Rewriting the same name as raw data deletes the companion, since raw is what a name without
	// a companion means.
	ASSERT_EQ(4, fNode.WriteAttr("count", B_RAW_TYPE, 0, &value, 4));
	EXPECT_EQ("<none>", RawAttribute(fPath, "user.orvane.type:count"));

	// A value written by another tool reads as raw data.
	ASSERT_EQ(0, lsetxattr(fPath.c_str(), "user.foreign", "v", 1, 0));
	attr_info info;
	ASSERT_EQ(B_OK, fNode.GetAttrInfo("foreign", &info));
	EXPECT_EQ((uint32)B_RAW_TYPE, info.type);
	EXPECT_EQ(1, info.size);
}


TEST_F(NodeAttributeTest, PartialReadsAndReadsAtAnOffset)
{
	std::string value(1000, '\0');
	// Each byte is distinct from its neighbours, so a read at the wrong offset would show as
	// different text.
	for (size_t i = 0; i < value.size(); i++)
		value[i] = 'a' + i % 26;
	ASSERT_EQ(1000, fNode.WriteAttr("long", B_STRING_TYPE, 0, value.data(),
		value.size()));

	char buffer[256];
	ASSERT_EQ(256, fNode.ReadAttr("long", B_STRING_TYPE, 0, buffer,
		sizeof(buffer)));
	EXPECT_EQ(value.substr(0, 256), std::string(buffer, 256));

	// Type 0 reads regardless of the stored type. From offset 990 only 1000 - 990 = 10 bytes
	// remain, so 10 is returned even though 256 were asked for.
	ASSERT_EQ(10, fNode.ReadAttr("long", 0, 990, buffer, sizeof(buffer)));
	EXPECT_EQ(value.substr(990), std::string(buffer, 10));
	// A read that starts at or past the end returns 0 bytes, not an error; only a negative offset
	// is refused.
	EXPECT_EQ(0, fNode.ReadAttr("long", 0, 1000, buffer, sizeof(buffer)));
	EXPECT_EQ(0, fNode.ReadAttr("long", 0, 5000, buffer, sizeof(buffer)));
	EXPECT_EQ(B_BAD_VALUE, fNode.ReadAttr("long", 0, -1, buffer, 1));
	EXPECT_EQ(B_ENTRY_NOT_FOUND,
		fNode.ReadAttr("missing", 0, 0, buffer, sizeof(buffer)));
}


TEST_F(NodeAttributeTest, WritesAtAnOffsetKeepTheRest)
{
	ASSERT_EQ(6, fNode.WriteAttr("text", B_STRING_TYPE, 0, "abcdef", 6));
	// An offset write keeps the bytes around it: "XY" at offset 2 over "abcdef" gives "abXYef".
	ASSERT_EQ(2, fNode.WriteAttr("text", B_STRING_TYPE, 2, "XY", 2));
	EXPECT_EQ("abXYef", RawAttribute(fPath, "user.text"));

	// Past the end the gap is filled with zeros.
	ASSERT_EQ(2, fNode.WriteAttr("text", B_STRING_TYPE, 8, "zz", 2));
	EXPECT_EQ(std::string("abXYef\0\0zz", 10), RawAttribute(fPath,
		"user.text"));

	// At offset 0 the whole value is replaced.
	ASSERT_EQ(1, fNode.WriteAttr("text", B_STRING_TYPE, 0, "q", 1));
	EXPECT_EQ("q", RawAttribute(fPath, "user.text"));

	// A new attribute written at an offset starts with zeros.
	ASSERT_EQ(1, fNode.WriteAttr("fresh", B_RAW_TYPE, 3, "!", 1));
	EXPECT_EQ(std::string("\0\0\0!", 4), RawAttribute(fPath, "user.fresh"));
	EXPECT_EQ(B_BAD_VALUE, fNode.WriteAttr("fresh", B_RAW_TYPE, -2, "!", 1));
}


TEST_F(NodeAttributeTest, IterationShowsNamesNotCompanions)
{
	int32 value = 1;
	// The two "x" and "y" writes pass length 2, so each stores its character and the null.
	fNode.WriteAttr("META:name", B_STRING_TYPE, 0, "x", 2);
	fNode.WriteAttr("META:group", B_STRING_TYPE, 0, "y", 2);
	fNode.WriteAttr("count", B_INT32_TYPE, 0, &value, 4);
	fNode.WriteAttr("blob", B_RAW_TYPE, 0, "z", 1);

	// Only the four names written show up; the companion made by the int32 write is hidden.
	EXPECT_EQ((std::set<std::string>{ "META:name", "META:group", "count",
		"blob" }), AttributeNames(fNode));

	char name[B_ATTR_NAME_LENGTH];
	// Iteration already reached its end in AttributeNames, so a further call keeps reporting
	// B_ENTRY_NOT_FOUND.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fNode.GetNextAttrName(name));
	EXPECT_EQ(B_BAD_VALUE, fNode.GetNextAttrName(nullptr));

	// The reserved names cannot be reached through the kit.
	EXPECT_EQ(B_BAD_VALUE, fNode.WriteAttr("orvane.type:count", B_RAW_TYPE,
		0, "x", 1));
	// Empty and null names are refused in the same way as the reserved companion prefix.
	EXPECT_EQ(B_BAD_VALUE, fNode.WriteAttr("", B_RAW_TYPE, 0, "x", 1));
	EXPECT_EQ(B_BAD_VALUE, fNode.WriteAttr(nullptr, B_RAW_TYPE, 0, "x", 1));
}


TEST_F(NodeAttributeTest, RemovingAndRenaming)
{
	int32 value = 42;
	ASSERT_EQ(4, fNode.WriteAttr("old", B_INT32_TYPE, 0, &value, 4));
	// Renaming moves the companion too: the new name keeps B_INT32_TYPE, and no companion is left
	// under the old name.
	ASSERT_EQ(B_OK, fNode.RenameAttr("old", "new"));
	attr_info info;
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fNode.GetAttrInfo("old", &info));
	ASSERT_EQ(B_OK, fNode.GetAttrInfo("new", &info));
	EXPECT_EQ((uint32)B_INT32_TYPE, info.type);
	EXPECT_EQ("<none>", RawAttribute(fPath, "user.orvane.type:old"));

	ASSERT_EQ(1, fNode.WriteAttr("other", B_RAW_TYPE, 0, "o", 1));
	// A rename onto an existing name fails and leaves the existing value untouched.
	EXPECT_EQ(B_FILE_EXISTS, fNode.RenameAttr("new", "other"));
	EXPECT_EQ("o", RawAttribute(fPath, "user.other"));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fNode.RenameAttr("missing", "x"));

	// Removing an attribute also removes its companion.
	ASSERT_EQ(B_OK, fNode.RemoveAttr("new"));
	EXPECT_EQ("<none>", RawAttribute(fPath, "user.new"));
	EXPECT_EQ("<none>", RawAttribute(fPath, "user.orvane.type:new"));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fNode.RemoveAttr("new"));
}


TEST_F(NodeAttributeTest, StringsWithTheirNull)
{
	BString name("Grace Hopper");
	ASSERT_EQ(B_OK, fNode.WriteAttrString("META:name", &name));
	// WriteAttrString stores the text with its null: 12 characters become 13 bytes.
	EXPECT_EQ(std::string("Grace Hopper\0", 13),
		RawAttribute(fPath, "user.META:name"));
	BString read;
	ASSERT_EQ(B_OK, fNode.ReadAttrString("META:name", &read));
	EXPECT_EQ(name, read);

	// Text written by other tools usually has no null.
	ASSERT_EQ(0, lsetxattr(fPath.c_str(), "user.META:email", "a@b.c", 5, 0));
	// ReadAttrString also accepts a value stored without a null.
	ASSERT_EQ(B_OK, fNode.ReadAttrString("META:email", &read));
	EXPECT_STREQ("a@b.c", read.String());
	EXPECT_EQ(B_ENTRY_NOT_FOUND, fNode.ReadAttrString("none", &read));
}


TEST_F(NodeAttributeTest, ATooBigValueFailsAndKeepsTheOldOne)
{
	ASSERT_EQ(3, fNode.WriteAttr("big", B_STRING_TYPE, 0, "old", 3));
	std::string huge(70000, 'h');
	// 70000 bytes is more than the 64 KiB limit Linux sets on an extended attribute value, so the
	// write fails as B_DEVICE_FULL.
	EXPECT_EQ(B_DEVICE_FULL, fNode.WriteAttr("big", B_INT32_TYPE, 0,
		huge.data(), huge.size()));
	struct statfs fileSystem;
	ASSERT_EQ(0, statfs(fPath.c_str(), &fileSystem));
	if (fileSystem.f_type == EXT4_SUPER_MAGIC) {
		// ext2/3/4 keep one block of attributes per node.
		std::string large(8000, 'l');
		EXPECT_EQ(B_DEVICE_FULL, fNode.WriteAttr("big", B_INT32_TYPE, 0,
			large.data(), large.size()));
		// A write of one byte at offset 7990 would need a value of 7991 bytes, which is refused
		// just as the 8000-byte write is.
		EXPECT_EQ(B_DEVICE_FULL, fNode.WriteAttr("big", B_STRING_TYPE, 7990,
			"x", 1));
	}

	// None of the failed writes changed anything: neither the value's bytes nor its type, which
	// would have become B_INT32_TYPE.
	attr_info info;
	ASSERT_EQ(B_OK, fNode.GetAttrInfo("big", &info));
	EXPECT_EQ((uint32)B_STRING_TYPE, info.type);
	EXPECT_EQ("old", RawAttribute(fPath, "user.big"));
}


TEST_F(NodeAttributeTest, LinksAreNeverFollowed)
{
	std::string link = real_path(fFolder.Path()) + "/link";
	ASSERT_EQ(0, symlink(fPath.c_str(), link.c_str()));
	// The length 4 includes the null, so the buffer read back through the file can be compared as
	// a C string.
	ASSERT_EQ(4, fNode.WriteAttr("mark", B_STRING_TYPE, 0, "tgt", 4));

	// A BNode set to a link refers to the link itself, which carries none of the target's
	// attributes.
	BNode linkNode(link.c_str());
	ASSERT_EQ(B_OK, linkNode.InitCheck());
	EXPECT_TRUE(linkNode.IsSymLink());
	char buffer[16];
	EXPECT_EQ(B_ENTRY_NOT_FOUND,
		linkNode.ReadAttr("mark", 0, 0, buffer, sizeof(buffer)));
	attr_info info;
	EXPECT_EQ(B_ENTRY_NOT_FOUND, linkNode.GetAttrInfo("mark", &info));
	EXPECT_TRUE(AttributeNames(linkNode).empty());

	// Changes through a link node are refused with B_NOT_ALLOWED, and the target's value stays as
	// it was.
	EXPECT_EQ(B_NOT_ALLOWED, linkNode.WriteAttr("mark", B_STRING_TYPE, 0,
		"lnk", 4));
	EXPECT_EQ(B_NOT_ALLOWED, linkNode.RemoveAttr("mark"));
	EXPECT_EQ(B_NOT_ALLOWED, linkNode.RenameAttr("mark", "other"));
	EXPECT_EQ(std::string("tgt\0", 4), RawAttribute(fPath, "user.mark"));

	// A file opened through the link is the target, attributes and all.
	BFile file(link.c_str(), B_READ_ONLY);
	ASSERT_EQ(4, file.ReadAttr("mark", 0, 0, buffer, sizeof(buffer)));
	EXPECT_STREQ("tgt", buffer);
}


TEST_F(NodeAttributeTest, WriteOnlyFilesAndFoldersCarryAttributes)
{
	// Attributes do not depend on the file's open mode: a write-only BFile can still read and
	// write them.
	BFile writer(fPath.c_str(), B_WRITE_ONLY);
	ASSERT_EQ(2, writer.WriteAttr("w", B_STRING_TYPE, 0, "w", 2));
	char buffer[4];
	EXPECT_EQ(2, writer.ReadAttr("w", 0, 0, buffer, sizeof(buffer)));

	BNode folder(fFolder.Path().c_str());
	ASSERT_EQ(1, folder.WriteAttr("f", B_RAW_TYPE, 0, "f", 1));
	EXPECT_EQ("f", RawAttribute(fFolder.Path(), "user.f"));
}


TEST(NodeAttributes, FileSystemsWithoutAttributesSaySo)
{
	// Files under /proc take no user attributes, and both reads and writes report
	// B_ATTRIBUTES_UNSUPPORTED.
	BNode node("/proc/self/status");
	ASSERT_EQ(B_OK, node.InitCheck());
	EXPECT_EQ(B_ATTRIBUTES_UNSUPPORTED,
		node.WriteAttr("x", B_RAW_TYPE, 0, "x", 1));
	char buffer[4];
	EXPECT_EQ(B_ATTRIBUTES_UNSUPPORTED,
		node.ReadAttr("x", 0, 0, buffer, sizeof(buffer)));
}


TEST(NodeAttributes, UnsetNodes)
{
	BNode node;
	EXPECT_EQ(B_NO_INIT, node.InitCheck());
	char buffer[4];
	EXPECT_EQ(B_NO_INIT, node.ReadAttr("x", 0, 0, buffer, 4));
	EXPECT_EQ(B_NO_INIT, node.WriteAttr("x", 0, 0, buffer, 4));
	EXPECT_EQ(B_NO_INIT, node.GetNextAttrName(buffer));
	// A failed SetTo leaves its error as the node's InitCheck result instead of B_NO_INIT.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, node.SetTo("/no/such/node"));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, node.InitCheck());
}
