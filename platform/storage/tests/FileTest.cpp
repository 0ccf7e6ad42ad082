/*
 * Tests of BFile. They check how the open-mode flags decide whether a file is created, kept,
 * erased or refused, and how reading, writing and seeking work with and without explicit offsets.
 * They also check access by mode, links, folders, named pipes, opening relative to a folder or by
 * entry and ref, and Dup. Each test works in its own temporary folder under fRoot. The mode cases
 * are table-driven, and the file is removed and rewritten before each case so one result does not
 * carry over.
 */
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/File.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

class FileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRoot = real_path(fFolder.Path());
		ASSERT_FALSE(fRoot.empty());
	}

	std::string Path(const std::string& name) const
	{
		return fRoot + "/" + name;
	}

	TempFolder fFolder;
	std::string fRoot;
};

} // namespace


TEST_F(FileTest, OpenModes)
{
	struct Case {
		const char* what;
		bool exists;
		uint32 mode;
		status_t expected;
		const char* contentAfter;	// null: the file must not exist
	};
	// "old" is rewritten before each case that needs it. Refused opens must leave it untouched,
	// and B_ERASE_FILE must empty it. The last two cases are refused with B_BAD_VALUE.
	const Case cases[] = {
		{ "read missing", false, B_READ_ONLY, B_ENTRY_NOT_FOUND, nullptr },
		{ "create missing", false, B_WRITE_ONLY | B_CREATE_FILE, B_OK, "" },
		{ "create existing", true, B_READ_WRITE | B_CREATE_FILE, B_OK,
			"old" },
		{ "create new only, taken", true,
			B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS,
			"old" },
		{ "create new only, free", false,
			B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_OK, "" },
		{ "erase", true, B_WRITE_ONLY | B_ERASE_FILE, B_OK, "" },
		{ "unknown flag", true, B_READ_ONLY | 0x10000, B_BAD_VALUE, "old" },
		{ "bad access", true, 3, B_BAD_VALUE, "old" },
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		std::string path = Path("file");
		// Removes the previous case's file. If there is none the failure is ignored.
		unlink(path.c_str());
		if (test.exists) {
			ASSERT_TRUE(write_test_file(path, "old"));
		}
		BFile file(path.c_str(), test.mode);
		EXPECT_EQ(test.expected, file.InitCheck());
		if (test.contentAfter == nullptr) {
			EXPECT_FALSE(exists(path));
		} else {
			EXPECT_EQ(test.contentAfter, read_test_file(path));
		}
	}
}


TEST_F(FileTest, ReadWriteSeekAndPositions)
{
	BFile file(Path("data").c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(B_OK, file.InitCheck());
	EXPECT_TRUE(file.IsReadable());
	EXPECT_TRUE(file.IsWritable());

	EXPECT_EQ(10, file.Write("0123456789", 10));
	EXPECT_EQ(10, file.Position());
	EXPECT_EQ(2, file.Seek(2, SEEK_SET));
	char buffer[16] = {};
	EXPECT_EQ(3, file.Read(buffer, 3));
	EXPECT_STREQ("234", buffer);
	// Seek returns the new position. After the read the position is 5, so +2 gives 7. From the end
	// of 10 bytes, -2 gives 8.
	EXPECT_EQ(7, file.Seek(2, SEEK_CUR));
	EXPECT_EQ(8, file.Seek(-2, SEEK_END));
	// 7 is none of SEEK_SET, SEEK_CUR or SEEK_END.
	EXPECT_EQ(B_BAD_VALUE, file.Seek(0, 7));

	// Positioned calls leave the position alone.
	EXPECT_EQ(2, file.WriteAt(12, "AB", 2));
	EXPECT_EQ(8, file.Position());
	memset(buffer, 0, sizeof(buffer));
	EXPECT_EQ(14, file.ReadAt(0, buffer, sizeof(buffer)));
	EXPECT_EQ(0, memcmp("0123456789\0\0AB", buffer, 14));
	// Reading past the end returns 0 bytes. A negative offset is refused.
	EXPECT_EQ(0, file.ReadAt(100, buffer, 4));
	EXPECT_EQ(B_BAD_VALUE, file.ReadAt(-1, buffer, 4));

	off_t size;
	ASSERT_EQ(B_OK, file.GetSize(&size));
	EXPECT_EQ(14, size);
	// SetSize shrinks the file on disk to its first four bytes, while a negative size is refused.
	ASSERT_EQ(B_OK, file.SetSize(4));
	ASSERT_EQ(B_OK, file.GetSize(&size));
	EXPECT_EQ(4, size);
	EXPECT_EQ(B_BAD_VALUE, file.SetSize(-1));
	EXPECT_EQ("0123", read_test_file(Path("data")));
}


TEST_F(FileTest, AccessFollowsTheMode)
{
	ASSERT_TRUE(write_test_file(Path("file"), "text"));
	char buffer[8];

	BFile reader(Path("file").c_str(), B_READ_ONLY);
	EXPECT_FALSE(reader.IsWritable());
	// A read-only object refuses every write and resize with B_NOT_ALLOWED.
	EXPECT_EQ(B_NOT_ALLOWED, reader.Write("x", 1));
	EXPECT_EQ(B_NOT_ALLOWED, reader.WriteAt(0, "x", 1));
	EXPECT_EQ(B_NOT_ALLOWED, reader.SetSize(0));

	BFile writer(Path("file").c_str(), B_WRITE_ONLY);
	EXPECT_FALSE(writer.IsReadable());
	// A write-only object refuses reads, and opening it without B_ERASE_FILE leaves the content as
	// it was.
	EXPECT_EQ(B_NOT_ALLOWED, writer.Read(buffer, 1));
	EXPECT_EQ("text", read_test_file(Path("file")));

	BFile none;
	// An unset BFile answers B_NO_INIT, even from Position.
	EXPECT_EQ(B_NO_INIT, none.Read(buffer, 1));
	EXPECT_EQ(B_NO_INIT, none.Write("x", 1));
	EXPECT_EQ(B_NO_INIT, none.Position());
	EXPECT_FALSE(none.IsReadable());
}


TEST_F(FileTest, AppendingWritesAtTheEnd)
{
	ASSERT_TRUE(write_test_file(Path("log"), "one\n"));
	BFile file(Path("log").c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
	ASSERT_EQ(B_OK, file.InitCheck());
	// The seek to 0 has no effect on where the write goes: with B_OPEN_AT_END the write goes to
	// the end, so "two" follows "one".
	file.Seek(0, SEEK_SET);
	EXPECT_EQ(4, file.Write("two\n", 4));
	EXPECT_EQ("one\ntwo\n", read_test_file(Path("log")));
}


TEST_F(FileTest, LinksAreFollowedExceptForANewFile)
{
	ASSERT_TRUE(write_test_file(Path("target"), "through"));
	ASSERT_EQ(0, symlink("target", Path("link").c_str()));
	ASSERT_EQ(0, symlink("nowhere", Path("dangling").c_str()));

	BFile file(Path("link").c_str(), B_READ_ONLY);
	char buffer[16] = {};
	EXPECT_EQ(7, file.Read(buffer, sizeof(buffer)));
	EXPECT_STREQ("through", buffer);

	// Asking for a new file never writes through a link.
	BFile fresh(Path("dangling").c_str(),
		B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	EXPECT_EQ(B_FILE_EXISTS, fresh.InitCheck());
	// Nothing was created at the link's target.
	EXPECT_FALSE(exists(Path("nowhere")));

	// Creating through a dangling link makes its target, as open() does.
	BFile created(Path("dangling").c_str(), B_WRITE_ONLY | B_CREATE_FILE);
	EXPECT_EQ(B_OK, created.InitCheck());
	EXPECT_TRUE(exists(Path("nowhere")));
}


TEST_F(FileTest, FoldersAndPipes)
{
	ASSERT_EQ(0, mkdir(Path("folder").c_str(), 0755));
	// A folder is refused in both read and read-write modes.
	EXPECT_EQ(B_IS_A_DIRECTORY,
		BFile(Path("folder").c_str(), B_READ_ONLY).InitCheck());
	EXPECT_EQ(B_IS_A_DIRECTORY,
		BFile(Path("folder").c_str(), B_READ_WRITE).InitCheck());

	// Opening a named pipe without a writer must not hang.
	ASSERT_EQ(0, mkfifo(Path("pipe").c_str(), 0600));
	BFile pipe(Path("pipe").c_str(), B_READ_ONLY);
	EXPECT_EQ(B_OK, pipe.InitCheck());
}


TEST_F(FileTest, OpeningRelativeToAFolderAndByEntry)
{
	ASSERT_EQ(0, mkdir(Path("dir").c_str(), 0755));
	BDirectory directory(Path("dir").c_str());
	// The name is resolved against the folder object, not the working directory.
	BFile file(&directory, "inside", B_WRITE_ONLY | B_CREATE_FILE);
	ASSERT_EQ(B_OK, file.InitCheck());
	EXPECT_EQ(2, file.Write("hi", 2));
	EXPECT_EQ("hi", read_test_file(Path("dir/inside")));

	BEntry entry(Path("dir/inside").c_str());
	BFile byEntry(&entry, B_READ_ONLY);
	EXPECT_EQ(B_OK, byEntry.InitCheck());
	entry_ref ref;
	ASSERT_EQ(B_OK, entry.GetRef(&ref));
	BFile byRef(&ref, B_READ_ONLY);
	EXPECT_EQ(B_OK, byRef.InitCheck());
	// Opened by entry and by ref, the two objects name the same file and compare equal.
	EXPECT_TRUE(byRef == byEntry);
}


TEST_F(FileTest, DupGivesAnIndependentDescriptor)
{
	ASSERT_TRUE(write_test_file(Path("file"), "abc"));
	int fd;
	{
		BFile file(Path("file").c_str(), B_READ_ONLY);
		// The duplicate is close-on-exec and stays open after the BFile at the end of this block
		// is gone. pread then reads from offset 0.
		fd = file.Dup();
		ASSERT_GE(fd, 0);
		EXPECT_NE(0, fcntl(fd, F_GETFD) & FD_CLOEXEC);
	}
	char buffer[4] = {};
	EXPECT_EQ(3, pread(fd, buffer, 3, 0));
	EXPECT_STREQ("abc", buffer);
	close(fd);

	BFile none;
	// Without a file, Dup returns a negative value.
	EXPECT_LT(none.Dup(), 0);
}
