/*
 * Tests of BEntry and entry_ref: naming entries that do not exist yet, and resolving links in the
 * folder part of a path, and in the leaf only on request. They also cover converting between
 * paths, refs and entries, and moving, renaming and removing. Each test works under fRoot, the
 * real_path of its own temporary folder, and compares the paths returned by BEntry and BPath as
 * strings with Path() results. The move test builds a fresh folder for each case, so one case's
 * files cannot affect the next.
 */
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

class EntryTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRoot = real_path(fFolder.Path());
		// An empty fRoot would put every Path() name directly under the root, so the test stops
		// here.
		ASSERT_FALSE(fRoot.empty());
	}

	std::string Path(const std::string& name) const
	{
		// Joins a name below fRoot without normalising it.
		return fRoot + "/" + name;
	}

	TempFolder fFolder;
	std::string fRoot;
};

} // namespace


TEST_F(EntryTest, NamesPlacesThatDoNotExistYet)
{
	// An entry may name a missing leaf. Only its folder must exist, as TheFolderMustExist shows.
	BEntry entry(Path("new-file").c_str());
	ASSERT_EQ(B_OK, entry.InitCheck());
	EXPECT_FALSE(entry.Exists());
	EXPECT_STREQ("new-file", entry.Name());

	BPath path;
	ASSERT_EQ(B_OK, entry.GetPath(&path));
	EXPECT_EQ(Path("new-file"), path.Path());

	ASSERT_TRUE(write_test_file(Path("new-file"), "x"));
	// The same object sees the file made after it was set, so Exists checks the disk at each call.
	EXPECT_TRUE(entry.Exists());
	EXPECT_TRUE(entry.IsFile());
}


TEST_F(EntryTest, TheFolderMustExist)
{
	ASSERT_TRUE(write_test_file(Path("file"), "x"));
	BEntry entry;
	// A missing folder gives B_ENTRY_NOT_FOUND, and InitCheck keeps that error.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, entry.SetTo(Path("missing/x").c_str()));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, entry.InitCheck());
	// A file used as a folder gives B_NOT_A_DIRECTORY.
	EXPECT_EQ(B_NOT_A_DIRECTORY, entry.SetTo(Path("file/x").c_str()));
	EXPECT_EQ(B_BAD_VALUE, entry.SetTo((const char*)nullptr));
	std::string longLeaf(B_FILE_NAME_LENGTH, 'n');
	// A leaf of exactly B_FILE_NAME_LENGTH characters is refused, so the longest accepted leaf is
	// shorter than that.
	EXPECT_EQ(B_NAME_TOO_LONG, entry.SetTo(Path(longLeaf).c_str()));
}


TEST_F(EntryTest, LinksInTheFolderPartAreResolvedTheLeafOnlyOnRequest)
{
	ASSERT_EQ(0, mkdir(Path("real").c_str(), 0755));
	ASSERT_EQ(0, symlink("real", Path("dirlink").c_str()));
	ASSERT_TRUE(write_test_file(Path("real/file"), "data"));
	ASSERT_EQ(0, symlink("file", Path("real/link").c_str()));
	ASSERT_EQ(0, symlink("link", Path("real/link2").c_str()));

	// "dirlink" in the folder part is resolved, so the path lies under "real". The leaf "link2" is
	// left as a link.
	BEntry entry(Path("dirlink/link2").c_str());
	BPath path;
	ASSERT_EQ(B_OK, entry.GetPath(&path));
	EXPECT_EQ(Path("real/link2"), path.Path());
	EXPECT_TRUE(entry.IsSymLink());

	// With traversal the leaf chain link2 -> link -> file is followed to its end, two hops.
	ASSERT_EQ(B_OK, entry.SetTo(Path("dirlink/link2").c_str(), true));
	ASSERT_EQ(B_OK, entry.GetPath(&path));
	EXPECT_EQ(Path("real/file"), path.Path());
	EXPECT_TRUE(entry.IsFile());

	// ".." is resolved on the disk, from where the link leads.
	ASSERT_EQ(0, mkdir(Path("real/sub").c_str(), 0755));
	ASSERT_EQ(0, symlink("real/sub", Path("sublink").c_str()));
	// "sublink/.." is the parent of real/sub, which is "real". A textual clean-up would give fRoot
	// instead, and "file" would not be found there.
	ASSERT_EQ(B_OK, entry.SetTo(Path("sublink/../file").c_str()));
	ASSERT_EQ(B_OK, entry.GetPath(&path));
	EXPECT_EQ(Path("real/file"), path.Path());
}


TEST_F(EntryTest, TraversalOfBrokenAndLoopingLinks)
{
	ASSERT_EQ(0, symlink("nothing-here", Path("dangling").c_str()));
	// Traversing a dangling link still succeeds, because the target's folder exists. The entry
	// names the missing target "nothing-here".
	BEntry entry(Path("dangling").c_str(), true);
	ASSERT_EQ(B_OK, entry.InitCheck());
	EXPECT_FALSE(entry.Exists());
	EXPECT_STREQ("nothing-here", entry.Name());

	ASSERT_EQ(0, symlink("nowhere/x", Path("deep-dangling").c_str()));
	// Here the target's folder "nowhere" is missing, so traversal fails.
	EXPECT_EQ(B_ENTRY_NOT_FOUND,
		entry.SetTo(Path("deep-dangling").c_str(), true));

	ASSERT_EQ(0, symlink("loop-b", Path("loop-a").c_str()));
	ASSERT_EQ(0, symlink("loop-a", Path("loop-b").c_str()));
	// Two links that point at each other never end, so traversal stops with B_LINK_LIMIT. The link
	// itself can still be named.
	EXPECT_EQ(B_LINK_LIMIT, entry.SetTo(Path("loop-a").c_str(), true));
	EXPECT_EQ(B_OK, entry.SetTo(Path("loop-a").c_str(), false));
}


TEST_F(EntryTest, RefsRoundTripThroughPaths)
{
	ASSERT_EQ(0, mkdir(Path("folder").c_str(), 0755));
	ASSERT_TRUE(write_test_file(Path("folder/file"), "x"));

	entry_ref ref;
	// The path is normalised: "//" and "." are dropped. The ref keeps the folder's device and
	// inode plus the leaf.
	ASSERT_EQ(B_OK, get_ref_for_path(Path("folder//./file").c_str(), &ref));
	struct stat folder;
	ASSERT_EQ(0, stat(Path("folder").c_str(), &folder));
	EXPECT_EQ(folder.st_dev, ref.device);
	EXPECT_EQ(folder.st_ino, ref.directory);
	EXPECT_STREQ("file", ref.name);
	EXPECT_EQ(Path("folder/file"), ref.path());

	BPath path(&ref);
	EXPECT_EQ(Path("folder/file"), path.Path());
	entry_ref again;
	// The round trip path -> ref -> BPath -> ref gives an equal ref.
	ASSERT_EQ(B_OK, get_ref_for_path(path.Path(), &again));
	EXPECT_EQ(ref, again);

	BEntry entry(&ref);
	entry_ref fromEntry;
	ASSERT_EQ(B_OK, entry.GetRef(&fromEntry));
	EXPECT_EQ(ref, fromEntry);
	// device and directory are also checked field by field, so an operator== that ignored them
	// could not hide a difference.
	EXPECT_EQ(ref.device, fromEntry.device);
	EXPECT_EQ(ref.directory, fromEntry.directory);

	// Refs of entries that are not there yet; never of a missing folder.
	ASSERT_EQ(B_OK, get_ref_for_path(Path("folder/later").c_str(), &ref));
	EXPECT_STREQ("later", ref.name);
	EXPECT_EQ(B_ENTRY_NOT_FOUND,
		get_ref_for_path(Path("gone/later").c_str(), &ref));
}


TEST_F(EntryTest, ParentsAndNames)
{
	ASSERT_EQ(0, mkdir(Path("a").c_str(), 0755));
	BEntry entry(Path("a/b").c_str());
	BEntry parent;
	// GetParent works for the missing leaf "b" because "a" exists.
	ASSERT_EQ(B_OK, entry.GetParent(&parent));
	EXPECT_EQ(BEntry(Path("a").c_str()), parent);

	BDirectory directory;
	// The overload that takes a BDirectory opens the same folder.
	ASSERT_EQ(B_OK, entry.GetParent(&directory));
	BEntry directoryEntry;
	ASSERT_EQ(B_OK, directory.GetEntry(&directoryEntry));
	EXPECT_EQ(parent, directoryEntry);

	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(B_OK, entry.GetName(name));
	EXPECT_STREQ("b", name);

	BEntry root("/");
	// The root has no parent, which is reported as B_ENTRY_NOT_FOUND. It is still a directory.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, root.GetParent(&parent));
	EXPECT_TRUE(root.IsDirectory());

	BEntry unset;
	// An unset entry fails with B_NO_INIT, does not exist, and equals any other unset entry.
	EXPECT_EQ(B_NO_INIT, unset.GetName(name));
	EXPECT_EQ(B_NO_INIT, unset.GetParent(&parent));
	EXPECT_FALSE(unset.Exists());
	EXPECT_TRUE(unset == BEntry());
	EXPECT_TRUE(unset != entry);
}


TEST_F(EntryTest, MovesAndRenames)
{
	struct Case {
		const char* what;
		bool targetExists;
		bool clobber;
		status_t expected;
	};
	// Only a taken target without clobber fails. Then both files keep their contents, and the
	// entry still names the source.
	const Case cases[] = {
		{ "free target", false, false, B_OK },
		{ "free target, clobber", false, true, B_OK },
		{ "taken target", true, false, B_FILE_EXISTS },
		{ "taken target, clobber", true, true, B_OK },
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		TempFolder folder;
		// Each case gets its own folder, so a file moved in one case cannot become the taken
		// target of another.
		std::string root = real_path(folder.Path());
		ASSERT_EQ(0, mkdir((root + "/to").c_str(), 0755));
		ASSERT_TRUE(write_test_file(root + "/from", "moving"));
		if (test.targetExists) {
			ASSERT_TRUE(write_test_file(root + "/to/from", "staying"));
		}

		BEntry entry((root + "/from").c_str());
		BDirectory target((root + "/to").c_str());
		// A null name keeps the leaf "from" in the new folder.
		EXPECT_EQ(test.expected, entry.MoveTo(&target, nullptr, test.clobber));
		if (test.expected == B_OK) {
			EXPECT_FALSE(exists(root + "/from"));
			EXPECT_EQ("moving", read_test_file(root + "/to/from"));
			BPath path;
			ASSERT_EQ(B_OK, entry.GetPath(&path));
			// After a successful move the entry names the file's new place.
			EXPECT_EQ(root + "/to/from", path.Path());
		} else {
			EXPECT_EQ("moving", read_test_file(root + "/from"));
			EXPECT_EQ("staying", read_test_file(root + "/to/from"));
			BPath path;
			ASSERT_EQ(B_OK, entry.GetPath(&path));
			EXPECT_EQ(root + "/from", path.Path());
		}
	}
}


TEST_F(EntryTest, RenameWithinTheFolderAndFoldersOntoFolders)
{
	ASSERT_EQ(0, mkdir(Path("dir").c_str(), 0755));
	ASSERT_EQ(0, mkdir(Path("dir/sub").c_str(), 0755));
	ASSERT_TRUE(write_test_file(Path("dir/file"), "1"));

	BEntry entry(Path("dir/file").c_str());
	// Rename takes a name relative to the entry's folder, and that name may include a subfolder:
	// "sub/inside" moves the file into dir/sub.
	ASSERT_EQ(B_OK, entry.Rename("renamed"));
	EXPECT_EQ("1", read_test_file(Path("dir/renamed")));
	EXPECT_STREQ("renamed", entry.Name());
	ASSERT_EQ(B_OK, entry.Rename("sub/inside"));
	EXPECT_EQ("1", read_test_file(Path("dir/sub/inside")));
	// An empty name is refused, and a missing subfolder fails.
	EXPECT_EQ(B_BAD_VALUE, entry.Rename(""));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, entry.Rename("missing/x"));

	// An empty folder in the way is kept unless clobbering.
	ASSERT_EQ(0, mkdir(Path("other").c_str(), 0755));
	BEntry folder(Path("dir").c_str());
	// Without clobber the empty folder "other" blocks the rename. With clobber it is replaced by
	// "dir" and everything inside it.
	EXPECT_EQ(B_FILE_EXISTS, folder.Rename("other"));
	EXPECT_TRUE(exists(Path("dir/sub/inside")));
	EXPECT_EQ(B_OK, folder.Rename("other", true));
	EXPECT_TRUE(exists(Path("other/sub/inside")));

	// Renaming onto itself changes nothing.
	EXPECT_EQ(B_OK, folder.Rename("other"));
	EXPECT_TRUE(exists(Path("other/sub/inside")));

	BEntry missing(Path("nothing").c_str());
	// Renaming an entry that does not exist fails.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, missing.Rename("something"));
}


TEST_F(EntryTest, MovingToAnotherFileSystemFailsWithoutLoss)
{
	// other_device_folder should return a writable folder on a different device from fRoot. The
	// test cannot run without one.
	std::string other = other_device_folder(fRoot);
	// /dev/shm is a tmpfs of its own on Debian.
	ASSERT_FALSE(other.empty()) << "no second writable file system: "
		"/dev/shm and /run/user are missing or on the device of " << fRoot;
	// The process id in the name keeps parallel runs from colliding.
	std::string target = other + "/orvane-entry-test-"
		+ std::to_string(getpid());
	ASSERT_EQ(0, mkdir(target.c_str(), 0755));

	ASSERT_TRUE(write_test_file(Path("file"), "keep"));
	BEntry entry(Path("file").c_str());
	BDirectory directory(target.c_str());
	// A move across file systems fails with B_CROSS_DEVICE_LINK instead of copying, and the file
	// stays where it was.
	EXPECT_EQ(B_CROSS_DEVICE_LINK, entry.MoveTo(&directory));
	EXPECT_EQ("keep", read_test_file(Path("file")));
	EXPECT_FALSE(exists(target + "/file"));
	// The folder made outside the TempFolder is removed by hand.
	remove_tree(target);
}


TEST_F(EntryTest, RemoveFilesLinksAndEmptyFolders)
{
	ASSERT_TRUE(write_test_file(Path("file"), "x"));
	ASSERT_EQ(0, symlink("file", Path("link").c_str()));
	ASSERT_EQ(0, mkdir(Path("empty").c_str(), 0755));
	ASSERT_EQ(0, mkdir(Path("full").c_str(), 0755));
	ASSERT_TRUE(write_test_file(Path("full/x"), "x"));

	BEntry link(Path("link").c_str());
	// Removing a link removes only the link. The entry stays initialised, and a second Remove
	// fails because the name is gone.
	ASSERT_EQ(B_OK, link.Remove());
	EXPECT_FALSE(exists(Path("link")));
	EXPECT_TRUE(exists(Path("file")));
	EXPECT_EQ(B_OK, link.InitCheck());
	EXPECT_EQ(B_ENTRY_NOT_FOUND, link.Remove());

	BEntry empty(Path("empty").c_str());
	EXPECT_EQ(B_OK, empty.Remove());
	EXPECT_FALSE(exists(Path("empty")));

	BEntry full(Path("full").c_str());
	// A folder that is not empty is refused, and its contents remain.
	EXPECT_EQ(B_DIRECTORY_NOT_EMPTY, full.Remove());
	EXPECT_TRUE(exists(Path("full/x")));
}


TEST_F(EntryTest, CopiesAreIndependent)
{
	BEntry a(Path("a").c_str());
	// A copy holds its own state: resetting b leaves a naming "a", until the assignment copies b
	// into it.
	BEntry b(a);
	EXPECT_TRUE(a == b);
	ASSERT_EQ(B_OK, b.SetTo(Path("b").c_str()));
	EXPECT_TRUE(a != b);
	EXPECT_STREQ("a", a.Name());
	a = b;
	EXPECT_STREQ("b", a.Name());

	// Setting an entry to its own name keeps working.
	ASSERT_EQ(0, chdir(fRoot.c_str()));
	// Passing a's own Name() to a.SetTo must still work, even though SetTo replaces the entry that
	// string belongs to. The relative name resolves against fRoot.
	EXPECT_EQ(B_OK, a.SetTo(a.Name()));
	EXPECT_STREQ("b", a.Name());
	// The working directory is moved back so the temporary folder is not left as the current one.
	ASSERT_EQ(0, chdir("/"));
}
