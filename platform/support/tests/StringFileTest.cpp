// Whole-file reading and writing of BString, and the atomic save beneath
// it: real files, real links, real extended attributes.

#include <support/AtomicFile.h>
#include <support/String.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

// The content mixes null bytes, bytes above 0x7f and a CR LF pair, so a stop at a null or any
// line-ending conversion would show. Subtracting 1 from sizeof drops only the literal's own
// terminator.
const char kBinaryBytes[] = "line\0with\0nulls\n\xff\xfe\r\n";
const std::string kBinary(kBinaryBytes, sizeof(kBinaryBytes) - 1);


// Names are listed without . and .., and a folder that cannot be opened yields an empty set.
// Comparing the set with the expected names shows whether a save left extra files behind.
std::set<std::string>
FolderContent(const std::string& folder)
{
	std::set<std::string> names;
	DIR* dir = opendir(folder.c_str());
	if (dir == nullptr)
		return names;
	while (struct dirent* entry = readdir(dir)) {
		std::string name = entry->d_name;
		if (name != "." && name != "..")
			names.insert(name);
	}
	closedir(dir);
	return names;
}


// Saves in a child process that cannot write to `folder` (as root, the
// child gives up its rights first; otherwise the folder is made read-only).
// Returns the status the save gave.
status_t
SaveWithoutWriteAccess(const std::string& folder, const char* leaf,
	const BString& content)
{
	// The mode is set before the fork so the child sees a read-only folder. The parent restores
	// 0755 only after the child has exited.
	chmod(folder.c_str(), 0555);
	pid_t child = fork();
	if (child == 0) {
		if (chdir(folder.c_str()) != 0)
			_exit(100);
		// Root ignores mode bits, so a root child first switches to another group and user. The
		// group changes first because after setuid the child could no longer change it.
		if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
			_exit(101);
		// The leaf is relative to the folder the child changed into.
		status_t status = content.SaveToFile(leaf);
		// Status codes do not fit an exit status: report success or the
		// kind of failure.
		_exit(status == B_OK ? 0 : status == B_PERMISSION_DENIED ? 1 : 2);
	}
	int result = -1;
	waitpid(child, &result, 0);
	chmod(folder.c_str(), 0755);
	// A child ended by a signal, or one that exited with 100 or 101 during setup, comes back as
	// B_ERROR. Only a real permission refusal maps to B_PERMISSION_DENIED.
	if (!WIFEXITED(result))
		return B_ERROR;
	switch (WEXITSTATUS(result)) {
		case 0: return B_OK;
		case 1: return B_PERMISSION_DENIED;
		default: return B_ERROR;
	}
}

} // namespace


TEST(StringFile, RoundTripKeepsEveryByte)
{
	TempFolder folder;
	std::string path = folder / "binary";
	// Bytes with nulls go in through the buffer.
	BString content;
	// LockBuffer gives room for raw bytes that a C-string append would stop at. UnlockBuffer with
	// an explicit length sets Length to the full size rather than to the first null.
	memcpy(content.LockBuffer((int32)kBinary.size()), kBinary.data(),
		kBinary.size());
	content.UnlockBuffer((int32)kBinary.size());
	ASSERT_EQ((int32)kBinary.size(), content.Length());

	ASSERT_EQ(B_OK, content.SaveToFile(path.c_str()));
	EXPECT_EQ(kBinary, read_test_file(path));

	// Loading must replace the earlier "previous" content completely.
	BString loaded("previous");
	ASSERT_EQ(B_OK, loaded.LoadFromFile(path.c_str()));
	EXPECT_EQ(kBinary, loaded.StdString());

	// Empty and large files.
	ASSERT_EQ(B_OK, BString().SaveToFile(path.c_str()));
	ASSERT_EQ(B_OK, loaded.LoadFromFile(path.c_str()));
	EXPECT_TRUE(loaded.IsEmpty());
	// 3 * 65536 + 17 = 196625 bytes, several times 64 KiB with a remainder that is not a whole
	// block.
	std::string large(3 * 65536 + 17, 'x');
	ASSERT_TRUE(write_test_file(path, large));
	ASSERT_EQ(B_OK, loaded.LoadFromFile(path.c_str()));
	EXPECT_EQ(large, loaded.StdString());
}


TEST(StringFile, LoadFailuresLeaveTheStringAlone)
{
	TempFolder folder;
	BString text("kept");
	EXPECT_EQ(B_ENTRY_NOT_FOUND,
		text.LoadFromFile((folder / "missing").c_str()));
	// A missing file, a folder and a null path each give their own code, and all three leave
	// "kept" in place.
	EXPECT_EQ(B_IS_A_DIRECTORY, text.LoadFromFile(folder.Path().c_str()));
	EXPECT_EQ(B_BAD_VALUE, text.LoadFromFile(nullptr));
	EXPECT_STREQ("kept", text.String());
}


TEST(StringFile, SaveReplacesAtomicallyAndLeavesNoTemporaryFiles)
{
	TempFolder folder;
	std::string path = folder / "settings";
	// The old content is longer than the new, so a leftover tail would show. A folder holding only
	// "settings" shows that no temporary file remained.
	ASSERT_TRUE(write_test_file(path, "old content that is longer"));
	ASSERT_EQ(B_OK, BString("new").SaveToFile(path.c_str()));
	EXPECT_EQ("new", read_test_file(path));
	EXPECT_EQ(std::set<std::string>{ "settings" },
		FolderContent(folder.Path()));
}


TEST(StringFile, SaveKeepsModeAndUserAttributes)
{
	TempFolder folder;
	std::string path = folder / "project";
	ASSERT_TRUE(write_test_file(path, "v1"));
	// Mode 0640 and two user attributes, one with an empty value, must still be on the file after
	// a save that replaces it.
	ASSERT_EQ(0, chmod(path.c_str(), 0640));
	const char kType[] = "application/x-forgewright-project";
	ASSERT_EQ(0, setxattr(path.c_str(), "user.BEOS:TYPE", kType,
		sizeof(kType), 0));
	ASSERT_EQ(0, setxattr(path.c_str(), "user.empty", "", 0, 0));

	ASSERT_EQ(B_OK, BString("v2").SaveToFile(path.c_str()));

	struct stat info;
	ASSERT_EQ(0, stat(path.c_str(), &info));
	EXPECT_EQ(0640u, info.st_mode & 07777);
	char value[64];
	// The stored size includes the terminator that setxattr was given through sizeof.
	ASSERT_EQ((ssize_t)sizeof(kType), getxattr(path.c_str(), "user.BEOS:TYPE",
		value, sizeof(value)));
	EXPECT_STREQ(kType, value);
	EXPECT_EQ(0, getxattr(path.c_str(), "user.empty", value, sizeof(value)));
	EXPECT_EQ("v2", read_test_file(path));
}


TEST(StringFile, NewFileFollowsTheUmask)
{
	TempFolder folder;
	std::string path = folder / "fresh";
	// Under umask 027 the new file must come out as 0640. The old umask is restored before any
	// assertion can return early.
	mode_t old = umask(027);
	status_t status = BString("x").SaveToFile(path.c_str());
	umask(old);
	ASSERT_EQ(B_OK, status);
	struct stat info;
	ASSERT_EQ(0, stat(path.c_str(), &info));
	EXPECT_EQ(0640u, info.st_mode & 0777);
}


TEST(StringFile, SaveWritesThroughLinks)
{
	TempFolder folder;
	std::string target = folder / "real";
	std::string link = folder / "link";
	std::string chain = folder / "chain";
	ASSERT_TRUE(write_test_file(target, "old"));
	// link names real by a relative path, and chain names link by an absolute path. The save must
	// follow both, leave them as links and write the target.
	ASSERT_EQ(0, symlink("real", link.c_str()));
	ASSERT_EQ(0, symlink(link.c_str(), chain.c_str()));

	ASSERT_EQ(B_OK, BString("through").SaveToFile(chain.c_str()));
	struct stat info;
	ASSERT_EQ(0, lstat(link.c_str(), &info));
	EXPECT_TRUE(S_ISLNK(info.st_mode));
	ASSERT_EQ(0, lstat(chain.c_str(), &info));
	EXPECT_TRUE(S_ISLNK(info.st_mode));
	EXPECT_EQ("through", read_test_file(target));

	// A dangling link gets the file it names.
	std::string dangling = folder / "dangling";
	// The target of the dangling link does not exist yet, so the save creates made-by-save next to
	// the link.
	ASSERT_EQ(0, symlink("made-by-save", dangling.c_str()));
	ASSERT_EQ(B_OK, BString("new").SaveToFile(dangling.c_str()));
	EXPECT_EQ("new", read_test_file(folder / "made-by-save"));
}


TEST(StringFile, SaveRefusesWhatIsNotAPlainFile)
{
	TempFolder folder;
	std::string sub = folder / "sub";
	ASSERT_EQ(0, mkdir(sub.c_str(), 0755));
	ASSERT_TRUE(write_test_file(sub + "/inside", "keep"));
	// A folder, a FIFO, a link loop, a missing parent folder, an empty path and a null path are
	// each refused with their own code. The final listing shows that none of these attempts left
	// an entry behind.
	EXPECT_EQ(B_IS_A_DIRECTORY, BString("x").SaveToFile(sub.c_str()));
	EXPECT_EQ("keep", read_test_file(sub + "/inside"));

	std::string fifo = folder / "fifo";
	ASSERT_EQ(0, mkfifo(fifo.c_str(), 0644));
	// The FIFO is still a FIFO afterwards and has not been replaced by a regular file.
	EXPECT_EQ(B_NOT_ALLOWED, BString("x").SaveToFile(fifo.c_str()));
	struct stat info;
	ASSERT_EQ(0, lstat(fifo.c_str(), &info));
	EXPECT_TRUE(S_ISFIFO(info.st_mode));

	std::string loopA = folder / "loopA";
	std::string loopB = folder / "loopB";
	ASSERT_EQ(0, symlink("loopB", loopA.c_str()));
	ASSERT_EQ(0, symlink("loopA", loopB.c_str()));
	EXPECT_EQ(B_LINK_LIMIT, BString("x").SaveToFile(loopA.c_str()));

	EXPECT_EQ(B_ENTRY_NOT_FOUND,
		BString("x").SaveToFile((folder / "no/such/folder").c_str()));
	EXPECT_EQ(B_BAD_VALUE, BString("x").SaveToFile(""));
	EXPECT_EQ(B_BAD_VALUE, save_file_atomically("x", nullptr, 1));

	EXPECT_EQ((std::set<std::string>{ "sub", "fifo", "loopA", "loopB" }),
		FolderContent(folder.Path()));
}


TEST(StringFile, ReadOnlyFolderKeepsTheOldContent)
{
	TempFolder folder;
	std::string sub = folder / "locked";
	ASSERT_EQ(0, mkdir(sub.c_str(), 0755));
	ASSERT_TRUE(write_test_file(sub + "/file", "old"));

	// The save runs in a child without write access to the folder. The unchanged content and the
	// folder holding only "file" show that nothing was replaced or left behind.
	EXPECT_EQ(B_PERMISSION_DENIED,
		SaveWithoutWriteAccess(sub, "file", BString("new")));
	EXPECT_EQ("old", read_test_file(sub + "/file"));
	EXPECT_EQ(std::set<std::string>{ "file" }, FolderContent(sub));
}


TEST(StringFile, LongLeafNamesStillSave)
{
	TempFolder folder;
	// A 250-byte leaf is close to the usual 255-byte name limit, leaving little room for a longer
	// temporary name. The save must still succeed and leave only the leaf.
	std::string leaf(250, 'n');
	std::string path = folder / leaf;
	ASSERT_TRUE(write_test_file(path, "old"));
	ASSERT_EQ(B_OK, BString("new").SaveToFile(path.c_str()));
	EXPECT_EQ("new", read_test_file(path));
	EXPECT_EQ(std::set<std::string>{ leaf }, FolderContent(folder.Path()));
}
