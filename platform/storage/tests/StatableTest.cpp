/*
 * Checks that BEntry and BNode, used through the shared BStatable interface, report what stat sees
 * for the same file: node identity, size, owner, kind and volume. It also covers setting times and
 * permissions. The fixture makes a 5-byte file and a relative symbolic link to it inside a
 * temporary folder resolved to its real path. Links are expected to describe themselves, with time
 * changes landing on the link and not its target, and unset or missing entries report errors.
 */
#include <storage/Entry.h>
#include <storage/File.h>
#include <storage/Node.h>
#include <storage/Volume.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace {

class StatableTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Resolving the folder keeps every path free of links, so only fLink is one.
		fRoot = real_path(fFolder.Path());
		fFile = fRoot + "/file";
		fLink = fRoot + "/link";
		ASSERT_TRUE(write_test_file(fFile, "12345"));
		// A relative target, resolved against the link's own folder.
		ASSERT_EQ(0, symlink("file", fLink.c_str()));
	}

	TempFolder fFolder;
	std::string fRoot;
	std::string fFile;
	std::string fLink;
};

} // namespace


TEST_F(StatableTest, EntriesAndNodesDescribeTheSameFile)
{
	struct stat expected;
	ASSERT_EQ(0, stat(fFile.c_str(), &expected));
	BEntry entry(fFile.c_str());
	BNode node(fFile.c_str());
	BStatable* both[] = { &entry, &node };
	for (BStatable* statable : both) {
		node_ref ref;
		ASSERT_EQ(B_OK, statable->GetNodeRef(&ref));
		EXPECT_EQ(expected.st_dev, ref.device);
		EXPECT_EQ(expected.st_ino, ref.node);
		off_t size;
		ASSERT_EQ(B_OK, statable->GetSize(&size));
		EXPECT_EQ(5, size);
		uid_t owner;
		ASSERT_EQ(B_OK, statable->GetOwner(&owner));
		EXPECT_EQ(expected.st_uid, owner);
		EXPECT_TRUE(statable->IsFile());
		EXPECT_FALSE(statable->IsDirectory());

		BVolume volume;
		ASSERT_EQ(B_OK, statable->GetVolume(&volume));
		EXPECT_EQ(expected.st_dev, volume.Device());
	}
}


TEST_F(StatableTest, TimesAndPermissions)
{
	BNode node(fFile.c_str());
	const time_t kThen = 1000000000;
	ASSERT_EQ(B_OK, node.SetModificationTime(kThen));
	time_t time;
	ASSERT_EQ(B_OK, node.GetModificationTime(&time));
	EXPECT_EQ(kThen, time);
	ASSERT_EQ(B_OK, node.SetAccessTime(kThen + 5));
	ASSERT_EQ(B_OK, node.GetAccessTime(&time));
	EXPECT_EQ(kThen + 5, time);
	// Setting one time leaves the other.
	ASSERT_EQ(B_OK, node.GetModificationTime(&time));
	EXPECT_EQ(kThen, time);

	// Birth time where the file system keeps one, else the change time;
	// either way not before the file was made, and not in the future.
	time_t created;
	ASSERT_EQ(B_OK, node.GetCreationTime(&created));
	// Setting the modification time must not have moved the creation time, which still follows the
	// file's creation in SetUp.
	EXPECT_GT(created, kThen);
	EXPECT_LE(created, ::time(nullptr) + 1);
	EXPECT_EQ(B_NOT_SUPPORTED, node.SetCreationTime(kThen));

	ASSERT_EQ(B_OK, node.SetPermissions(0640));
	mode_t permissions;
	ASSERT_EQ(B_OK, node.GetPermissions(&permissions));
	EXPECT_EQ(0640u, permissions);
	struct stat info;
	ASSERT_EQ(0, stat(fFile.c_str(), &info));
	// The 07777 mask keeps the permission and special bits and drops the file-type bits of
	// st_mode.
	EXPECT_EQ(0640u, info.st_mode & 07777);

	BEntry entry(fFile.c_str());
	ASSERT_EQ(B_OK, entry.SetPermissions(0604));
	ASSERT_EQ(0, stat(fFile.c_str(), &info));
	EXPECT_EQ(0604u, info.st_mode & 07777);
}


TEST_F(StatableTest, LinksAreDescribedThemselves)
{
	const time_t kThen = 1200000000;
	BNode target(fFile.c_str());
	ASSERT_EQ(B_OK, target.SetModificationTime(kThen));

	BEntry entry(fLink.c_str());
	BNode node(fLink.c_str());
	BStatable* both[] = { &entry, &node };
	for (BStatable* statable : both) {
		EXPECT_TRUE(statable->IsSymLink());
		EXPECT_FALSE(statable->IsFile());
		EXPECT_EQ(B_NOT_SUPPORTED, statable->SetPermissions(0600));
		// Changing the link's time must leave the target's time alone, which is checked after the
		// loop.
		ASSERT_EQ(B_OK, statable->SetModificationTime(kThen + 100));
		time_t time;
		ASSERT_EQ(B_OK, statable->GetModificationTime(&time));
		EXPECT_EQ(kThen + 100, time);
	}
	time_t time;
	ASSERT_EQ(B_OK, target.GetModificationTime(&time));
	EXPECT_EQ(kThen, time);
}


TEST_F(StatableTest, UnsetAndMissingEntries)
{
	BEntry unset;
	struct stat info;
	EXPECT_EQ(B_NO_INIT, unset.GetStat(&info));
	EXPECT_FALSE(unset.IsFile());

	BEntry missing((fRoot + "/missing").c_str());
	// An entry for a path that does not exist still initialises; only asking for its status fails.
	ASSERT_EQ(B_OK, missing.InitCheck());
	EXPECT_EQ(B_ENTRY_NOT_FOUND, missing.GetStat(&info));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, missing.SetModificationTime(0));
	EXPECT_EQ(B_BAD_VALUE, missing.GetStat(nullptr));
}
