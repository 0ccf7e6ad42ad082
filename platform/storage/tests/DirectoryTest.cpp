/*
 * Tests of BDirectory's walking, lookup, creation and containment, plus the free functions
 * create_directory and remove_directory_tree, each run in a fresh temporary folder. The fixture
 * makes one file, one subfolder holding one file, and three symbolic links: one to the file, one
 * to the subfolder, and one to a name that is never created. Every walk of fRoot therefore expects
 * exactly five entries. Expected paths are built from fRoot, the real_path of the temporary
 * folder, because the tests compare them as strings with the paths the storage classes return.
 */
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/File.h>
#include <storage/Path.h>
#include <storage/SymLink.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stddef.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>

namespace {

// A folder with a file, a subfolder, a link to each and a broken link.
class DirectoryTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fRoot = real_path(fFolder.Path());
		// An empty fRoot would make Path() give names directly under the root, such as "/file", so
		// the test stops here before anything is written.
		ASSERT_FALSE(fRoot.empty());
		ASSERT_TRUE(write_test_file(Path("file"), "content"));
		ASSERT_EQ(0, mkdir(Path("sub").c_str(), 0755));
		ASSERT_TRUE(write_test_file(Path("sub/inner"), "x"));
		// The link targets are relative, so they resolve inside fRoot. "missing" is never created,
		// which leaves "broken" dangling.
		ASSERT_EQ(0, symlink("file", Path("filelink").c_str()));
		ASSERT_EQ(0, symlink("sub", Path("sublink").c_str()));
		ASSERT_EQ(0, symlink("missing", Path("broken").c_str()));
	}

	// Joins a name below fRoot without normalising it: "sub/inner" becomes fRoot + "/sub/inner".
	std::string Path(const std::string& name) const
	{
		return fRoot + "/" + name;
	}

	// Leaf name -> node kind of each entry the walk returns.
	std::map<std::string, std::string> Walk(bool traverse)
	{
		// Each entry's leaf is mapped to the kind it reports, so the result can be compared whole
		// with an expected map.
		std::map<std::string, std::string> seen;
		BDirectory directory(fRoot.c_str());
		EXPECT_EQ(B_OK, directory.InitCheck());
		BEntry entry;
		// The walk ends as soon as GetNextEntry returns anything but B_OK. traverse decides
		// whether links are reported as themselves or as their targets.
		while (directory.GetNextEntry(&entry, traverse) == B_OK) {
			BPath path;
			EXPECT_EQ(B_OK, entry.GetPath(&path));
			// The checks run in the order directory, link, file. "none" marks an entry that none
			// of them accepts, and no expected map contains it.
			std::string kind = entry.IsDirectory() ? "dir"
				: entry.IsSymLink() ? "link" : entry.IsFile() ? "file"
				: "none";
			// Drops fRoot and the following slash by pointer arithmetic on the C string. With
			// fRoot "/tmp/x", the path "/tmp/x/sub" gives "sub". This relies on GetPath returning
			// a path that starts with fRoot.
			std::string name = path.Path() + fRoot.size() + 1;
			// Every name must come back only once. A repeat fails here, and the failure message
			// shows the name.
			EXPECT_EQ(0u, seen.count(name)) << name;
			seen[name] = kind;
		}
		return seen;
	}

	TempFolder fFolder;
	std::string fRoot;
};

} // namespace


TEST_F(DirectoryTest, WalkingWithoutFollowingLinks)
{
	std::map<std::string, std::string> expected = {
		{ "file", "file" }, { "sub", "dir" }, { "filelink", "link" },
		{ "sublink", "link" }, { "broken", "link" } };
	// Without traversal all three links, the dangling one included, are reported as links.
	EXPECT_EQ(expected, Walk(false));
}


TEST_F(DirectoryTest, WalkingFollowingLinks)
{
	// A followed link names its target; a broken one stays the link.
	std::map<std::string, std::string> expected = {
		{ "file", "file" }, { "sub", "dir" }, { "broken", "link" } };
	std::map<std::string, std::string> seen;
	BDirectory directory(fRoot.c_str());
	BEntry entry;
	int count = 0;
	// The map is keyed by Leaf(), and a followed link reports its target's leaf. "filelink" lands
	// on "file" and "sublink" on "sub", overwriting those keys.
	while (directory.GetNextEntry(&entry, true) == B_OK) {
		count++;
		BPath path;
		ASSERT_EQ(B_OK, entry.GetPath(&path));
		seen[path.Leaf()] = entry.IsDirectory() ? "dir"
			: entry.IsSymLink() ? "link" : "file";
	}
	// Five entries come back but only three keys remain, so the count is checked on its own.
	EXPECT_EQ(5, count);
	EXPECT_EQ(expected, seen);
}


TEST_F(DirectoryTest, RefsCountsRewindAndDirents)
{
	BDirectory directory(fRoot.c_str());
	struct stat self;
	ASSERT_EQ(0, stat(fRoot.c_str(), &self));

	entry_ref ref;
	// The first ref names an entry that lies directly in fRoot, so its device and directory must
	// equal those from the folder's own stat.
	ASSERT_EQ(B_OK, directory.GetNextRef(&ref));
	EXPECT_EQ(self.st_dev, ref.device);
	EXPECT_EQ(self.st_ino, ref.directory);
	EXPECT_EQ(Path(ref.name), ref.path());

	// Counting does not move the walk.
	EXPECT_EQ(5, directory.CountEntries());
	// One ref has already been taken, so four of the five remain. This holds only if CountEntries
	// left the walk where it was.
	int rest = 0;
	while (directory.GetNextRef(&ref) == B_OK)
		rest++;
	EXPECT_EQ(4, rest);
	// The call after the end fails with B_ENTRY_NOT_FOUND instead of starting over.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, directory.GetNextRef(&ref));

	// Rewinding lets the dirent pass see all five names.
	ASSERT_EQ(B_OK, directory.Rewind());
	// Room for two records at a time.
	alignas(struct dirent) char buffer[2 * sizeof(struct dirent)];
	std::set<std::string> names;
	int32 read;
	// Records have variable lengths, so d_reclen steps to the next one in the buffer. The last
	// argument caps each call at two records.
	while ((read = directory.GetNextDirents((struct dirent*)buffer,
			sizeof(buffer), 2)) > 0) {
		EXPECT_LE(read, 2);
		char* record = buffer;
		for (int32 i = 0; i < read; i++) {
			struct dirent* dirent = (struct dirent*)record;
			names.insert(dirent->d_name);
			record += dirent->d_reclen;
		}
	}
	// A negative error would also end the loop, so this checks that it ended on 0, the end of the
	// folder.
	EXPECT_EQ(0, read);
	EXPECT_EQ((std::set<std::string>{ "file", "sub", "filelink", "sublink",
		"broken" }), names);

	ASSERT_EQ(B_OK, directory.Rewind());
	// A buffer that ends one byte into d_name has no room for a name, and the call is refused with
	// B_BAD_VALUE.
	EXPECT_EQ(B_BAD_VALUE, directory.GetNextDirents((struct dirent*)buffer,
		offsetof(struct dirent, d_name) + 1));
}


TEST_F(DirectoryTest, ContainsLooksBelowAtAnyDepth)
{
	BDirectory directory(fRoot.c_str());
	EXPECT_TRUE(directory.Contains("file"));
	EXPECT_TRUE(directory.Contains("sub/inner"));
	EXPECT_TRUE(directory.Contains(Path("sub/inner").c_str()));
	EXPECT_TRUE(directory.Contains("sub", B_DIRECTORY_NODE));
	EXPECT_FALSE(directory.Contains("sub", B_FILE_NODE));
	EXPECT_TRUE(directory.Contains("sublink", B_SYMLINK_NODE));
	EXPECT_FALSE(directory.Contains("sublink", B_DIRECTORY_NODE));
	EXPECT_FALSE(directory.Contains("missing"));
	// Contained is what lies below on the disk, whatever the way there.
	EXPECT_TRUE(directory.Contains("sublink/inner"));
	TempFolder elsewhere;
	ASSERT_TRUE(write_test_file(elsewhere / "outside", "x"));
	ASSERT_EQ(0, symlink(elsewhere.Path().c_str(), Path("away").c_str()));
	// "away" lies inside the folder but leads out of it. What it points at is therefore not
	// contained, while the link entry itself is.
	EXPECT_FALSE(directory.Contains("away/outside"));
	EXPECT_TRUE(directory.Contains("away"));
	// A name that climbs above the folder and an absolute path elsewhere are both not contained.
	EXPECT_FALSE(directory.Contains(".."));
	EXPECT_FALSE(directory.Contains("/etc/passwd"));

	// sub is opened relative to directory.
	BDirectory sub(&directory, "sub");
	BEntry outside(Path("file").c_str());
	EXPECT_FALSE(sub.Contains(&outside));
	BEntry inside(Path("sub/inner").c_str());
	EXPECT_TRUE(sub.Contains(&inside));

	// A folder whose name starts like another's does not contain it.
	ASSERT_EQ(0, mkdir(Path("subway").c_str(), 0755));
	BEntry lookalike(Path("subway").c_str());
	// A plain string-prefix test would put fRoot/subway inside fRoot/sub. Containment is expected
	// to be decided by whole path components.
	EXPECT_FALSE(sub.Contains(&lookalike));
}


TEST_F(DirectoryTest, FindAndStatEntries)
{
	BDirectory directory(fRoot.c_str());
	BEntry entry;
	// Without the third argument FindEntry returns the link itself. With true it returns the
	// link's target.
	ASSERT_EQ(B_OK, directory.FindEntry("filelink", &entry));
	EXPECT_TRUE(entry.IsSymLink());
	ASSERT_EQ(B_OK, directory.FindEntry("filelink", &entry, true));
	EXPECT_TRUE(entry.IsFile());
	EXPECT_EQ(B_ENTRY_NOT_FOUND, directory.FindEntry("nothing", &entry));
	// A failed FindEntry leaves the entry uninitialised and does not keep its earlier value.
	EXPECT_EQ(B_NO_INIT, entry.InitCheck());

	struct stat info;
	ASSERT_EQ(B_OK, directory.GetStatFor("sublink", &info));
	// GetStatFor reports the link itself, not the folder it leads to.
	EXPECT_TRUE(S_ISLNK(info.st_mode));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, directory.GetStatFor("nothing", &info));

	BEntry self;
	ASSERT_EQ(B_OK, directory.GetEntry(&self));
	// GetEntry names the folder itself, so it equals a BEntry built from fRoot.
	EXPECT_EQ(BEntry(fRoot.c_str()), self);
}


TEST_F(DirectoryTest, OpeningFollowsLinksAndRefusesFiles)
{
	// Opening through a link lands on the target folder. Its entry is "sub", which holds the
	// single entry "inner".
	BDirectory directory(Path("sublink").c_str());
	ASSERT_EQ(B_OK, directory.InitCheck());
	BEntry entry;
	ASSERT_EQ(B_OK, directory.GetEntry(&entry));
	EXPECT_EQ(BEntry(Path("sub").c_str()), entry);
	EXPECT_EQ(1, directory.CountEntries());

	EXPECT_EQ(B_NOT_A_DIRECTORY, directory.SetTo(Path("file").c_str()));
	EXPECT_EQ(B_NOT_A_DIRECTORY, directory.SetTo(Path("filelink").c_str()));
	// A failed SetTo keeps the error: InitCheck and later walks return the same B_ENTRY_NOT_FOUND.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, directory.SetTo(Path("broken").c_str()));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, directory.InitCheck());
	EXPECT_EQ(B_ENTRY_NOT_FOUND, directory.GetNextEntry(&entry));

	// A folder relative to itself.
	ASSERT_EQ(B_OK, directory.SetTo(fRoot.c_str()));
	// Passing the object itself as the base must still open fRoot/sub.
	ASSERT_EQ(B_OK, directory.SetTo(&directory, "sub"));
	ASSERT_EQ(B_OK, directory.GetEntry(&entry));
	EXPECT_EQ(BEntry(Path("sub").c_str()), entry);
}


TEST_F(DirectoryTest, RootFolders)
{
	EXPECT_TRUE(BDirectory("/").IsRootDirectory());
	EXPECT_FALSE(BDirectory(fRoot.c_str()).IsRootDirectory());
	// A default-constructed BDirectory names no folder and is not a root.
	EXPECT_FALSE(BDirectory().IsRootDirectory());
}


TEST_F(DirectoryTest, CreatingEntries)
{
	BDirectory directory(fRoot.c_str());

	BFile file;
	ASSERT_EQ(B_OK, directory.CreateFile("new", &file));
	EXPECT_TRUE(file.IsWritable());
	EXPECT_EQ(3, file.Write("abc", 3));
	// With failIfExists true, the existing file keeps its "abc". With false it is truncated to
	// empty.
	EXPECT_EQ(B_FILE_EXISTS, directory.CreateFile("new", nullptr, true));
	EXPECT_EQ("abc", read_test_file(Path("new")));
	ASSERT_EQ(B_OK, directory.CreateFile("new", nullptr, false));
	EXPECT_EQ("", read_test_file(Path("new")));

	BDirectory made;
	ASSERT_EQ(B_OK, directory.CreateDirectory("made", &made));
	EXPECT_EQ(0, made.CountEntries());
	EXPECT_EQ(B_FILE_EXISTS, directory.CreateDirectory("made", nullptr));
	// CreateDirectory makes one level only, so "a/b" fails while "a" is missing. This differs from
	// create_directory below.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, directory.CreateDirectory("a/b", nullptr));

	BSymLink link;
	ASSERT_EQ(B_OK, directory.CreateSymLink("newlink", "../somewhere", &link));
	char text[64];
	// ReadLink returns the length of the stored text, 12 for "../somewhere". The target does not
	// need to exist.
	EXPECT_EQ(12, link.ReadLink(text, sizeof(text)));
	EXPECT_STREQ("../somewhere", text);
	EXPECT_EQ(B_FILE_EXISTS,
		directory.CreateSymLink("newlink", "x", nullptr));
	// A null link target is refused.
	EXPECT_EQ(B_BAD_VALUE, directory.CreateSymLink("x", nullptr, nullptr));
}


TEST(CreateDirectory, MakesEveryMissingFolder)
{
	TempFolder folder;
	std::string deep = folder / "a/b/c";
	ASSERT_EQ(B_OK, create_directory(deep.c_str(), 0755));
	struct stat info;
	ASSERT_EQ(0, stat(deep.c_str(), &info));
	EXPECT_TRUE(S_ISDIR(info.st_mode));

	// Calling it again on an existing folder succeeds. Doubled slashes, "." and a trailing slash
	// are all accepted.
	EXPECT_EQ(B_OK, create_directory(deep.c_str(), 0755));
	EXPECT_EQ(B_OK, create_directory((folder / "a//b/./d/").c_str(), 0755));
	EXPECT_TRUE(exists(folder / "a/b/d"));

	ASSERT_TRUE(write_test_file(folder / "file", "x"));
	// A file anywhere on the path gives B_NOT_A_DIRECTORY, whether it is the last component or one
	// in the middle.
	EXPECT_EQ(B_NOT_A_DIRECTORY,
		create_directory((folder / "file").c_str(), 0755));
	EXPECT_EQ(B_NOT_A_DIRECTORY,
		create_directory((folder / "file/below").c_str(), 0755));
	EXPECT_EQ(B_BAD_VALUE, create_directory(nullptr, 0755));
	// The root already exists, so it succeeds like any other existing folder.
	EXPECT_EQ(B_OK, create_directory("/", 0755));
}


TEST(RemoveDirectoryTree, RemovesEverythingBelowButNothingALinkNames)
{
	TempFolder folder;
	const std::string outside = folder / "outside";
	const std::string tree = folder / "tree";
	ASSERT_EQ(B_OK, create_directory((outside).c_str(), 0755));
	ASSERT_EQ(B_OK, create_directory((tree + "/a/b").c_str(), 0755));
	ASSERT_EQ(0, close(open((outside + "/keep").c_str(), O_CREAT | O_WRONLY,
		0644)));
	ASSERT_EQ(0, close(open((tree + "/a/b/file").c_str(),
		O_CREAT | O_WRONLY, 0644)));
	// The link inside the tree points at "outside". Removal must delete the link itself and not
	// descend into what it names.
	ASSERT_EQ(0, symlink(outside.c_str(), (tree + "/a/link").c_str()));

	EXPECT_EQ(B_OK, remove_directory_tree(tree.c_str()));
	struct stat info;
	EXPECT_NE(0, lstat(tree.c_str(), &info));
	// "keep" surviving shows that the link was not followed.
	EXPECT_EQ(0, lstat((outside + "/keep").c_str(), &info));
	// Removing the tree a second time finds nothing, and an empty path is refused.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, remove_directory_tree(tree.c_str()));
	EXPECT_EQ(B_BAD_VALUE, remove_directory_tree(""));
}
