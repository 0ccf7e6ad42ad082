/*
 * Checks how BPath turns names into absolute, cleaned paths. Absolute names are cleaned as text,
 * without the disk. Relative names are joined to the process's current folder. Symbolic links are
 * resolved only when normalizing is asked for. The tests also cover bad input, leaf, parent and
 * append, building from directories, entries and refs, and comparison, each on its own paths or
 * temporary folder.
 */
#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Gives the canonical form of an existing path, or an empty string when realpath fails, so
// expectations can match names built from the current folder, which getcwd reports with links
// resolved.
std::string
RealPath(const std::string& path)
{
	char resolved[PATH_MAX];
	return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}


// Runs the test body with another current folder.
class CurrentFolder {
public:
	// Saves the current folder before changing it; EXPECT is used because googletest's ASSERT
	// macros cannot be used in constructors or destructors.
	CurrentFolder(const std::string& path)
	{
		// An empty saved name means the old folder was unknown, and the destructor then leaves the
		// current folder alone.
		if (getcwd(fOld, sizeof(fOld)) == nullptr)
			fOld[0] = '\0';
		EXPECT_EQ(0, chdir(path.c_str()));
	}

	~CurrentFolder()
	{
		if (fOld[0] != '\0') {
			EXPECT_EQ(0, chdir(fOld));
		}
	}

private:
	char fOld[PATH_MAX];
};

} // namespace


TEST(Path, CleansNamesByTextWithoutNeedingThemToExist)
{
	struct Case {
		const char* path;
		const char* leaf;
		const char* expected;
	};
	// Cases include ".." at the root staying at the root, a leaf of ".." going up one level, and
	// an empty leaf leaving the path as it was.
	const Case cases[] = {
		{ "/", nullptr, "/" },
		{ "//", nullptr, "/" },
		{ "/a/b", nullptr, "/a/b" },
		{ "/a//b/", nullptr, "/a/b" },
		{ "/a/./b/.", nullptr, "/a/b" },
		{ "/a/b/../c", nullptr, "/a/c" },
		{ "/a/b/c/../..", nullptr, "/a" },
		{ "/..", nullptr, "/" },
		{ "/../x", nullptr, "/x" },
		{ "/no/such/folder", "leaf", "/no/such/folder/leaf" },
		{ "/", "leaf", "/leaf" },
		{ "/a/b", "..", "/a" },
		{ "/a/b", "", "/a/b" },
	};
	for (const Case& test : cases) {
		BPath path(test.path, test.leaf);
		ASSERT_EQ(B_OK, path.InitCheck()) << test.path;
		EXPECT_STREQ(test.expected, path.Path()) << test.path;
	}
}


TEST(Path, RelativeNamesStartAtTheCurrentFolder)
{
	TempFolder folder;
	std::string real = RealPath(folder.Path());
	CurrentFolder here(folder.Path());

	// With the current folder at the temporary folder, "some/file" becomes that folder's canonical
	// name plus "/some/file".
	BPath path("some/file");
	ASSERT_EQ(B_OK, path.InitCheck());
	EXPECT_EQ(real + "/some/file", path.Path());

	path.SetTo(".");
	EXPECT_EQ(real, path.Path());
	path.SetTo("..", "x");
	EXPECT_EQ(RealPath(real + "/..") + "/x", path.Path());
}


TEST(Path, RefusesBadInput)
{
	BPath path;
	EXPECT_EQ(B_NO_INIT, path.InitCheck());
	EXPECT_EQ(nullptr, path.Path());
	EXPECT_EQ(nullptr, path.Leaf());

	// A leaf must be one plain name: a slash inside it or at its start is refused.
	EXPECT_EQ(B_BAD_VALUE, path.SetTo("/a", "b/c"));
	EXPECT_EQ(B_BAD_VALUE, path.SetTo("/a", "/b"));
	EXPECT_EQ(B_BAD_VALUE, path.SetTo(""));
	EXPECT_EQ(B_BAD_VALUE, path.SetTo((const char*)nullptr));
	// After the failed calls above, the path reports the last error instead of keeping its earlier
	// value.
	EXPECT_EQ(B_BAD_VALUE, path.InitCheck());

	// One slash plus B_PATH_NAME_LENGTH characters is one character longer than the limit.
	std::string longName(B_PATH_NAME_LENGTH, 'x');
	EXPECT_EQ(B_NAME_TOO_LONG, path.SetTo(("/" + longName).c_str()));
}


TEST(Path, LeafParentAndAppend)
{
	BPath root("/");
	// The root has an empty leaf and no parent.
	EXPECT_STREQ("", root.Leaf());
	BPath parent;
	EXPECT_EQ(B_ENTRY_NOT_FOUND, root.GetParent(&parent));

	BPath path("/a/b/c");
	EXPECT_STREQ("c", path.Leaf());
	ASSERT_EQ(B_OK, path.GetParent(&parent));
	EXPECT_STREQ("/a/b", parent.Path());
	ASSERT_EQ(B_OK, BPath("/a").GetParent(&parent));
	EXPECT_STREQ("/", parent.Path());

	ASSERT_EQ(B_OK, path.Append("d/e"));
	EXPECT_STREQ("/a/b/c/d/e", path.Path());
	ASSERT_EQ(B_OK, path.Append("../f"));
	EXPECT_STREQ("/a/b/c/d/f", path.Path());
	// Appending an absolute name is refused and leaves the path unchanged.
	EXPECT_EQ(B_BAD_VALUE, path.Append("/abs"));
	EXPECT_STREQ("/a/b/c/d/f", path.Path());

	ASSERT_EQ(B_OK, root.Append("x"));
	EXPECT_STREQ("/x", root.Path());
}


TEST(Path, SetToItsOwnText)
{
	BPath path("/a/b");
	// Both calls pass pointers into the path's own text, so SetTo has to read its arguments before
	// it replaces that text.
	ASSERT_EQ(B_OK, path.SetTo(path.Path(), "c"));
	EXPECT_STREQ("/a/b/c", path.Path());
	ASSERT_EQ(B_OK, path.SetTo(path.Leaf()));
	EXPECT_STREQ("c", path.Leaf());
}


TEST(Path, NormalizeResolvesLinkedFoldersButNotTheLeaf)
{
	TempFolder folder;
	std::string real = RealPath(folder.Path());
	ASSERT_EQ(0, mkdir((folder / "target").c_str(), 0755));
	ASSERT_EQ(0, symlink("target", (folder / "link").c_str()));
	ASSERT_EQ(0, symlink("target", (folder / "target/leaflink").c_str()));

	// Without normalizing, the folder link stays in the path as written.
	BPath plain((folder / "link/leaflink").c_str());
	EXPECT_EQ(folder / "link/leaflink", plain.Path());

	// The third argument asks for normalizing: "link" is resolved to "target", but the leaf
	// "leaflink", itself a link, is kept.
	BPath normalized((folder / "link/leaflink").c_str(), nullptr, true);
	EXPECT_EQ(real + "/target/leaflink", normalized.Path());

	// A folder that does not exist stays as written.
	BPath missing((folder / "none/x").c_str(), nullptr, true);
	ASSERT_EQ(B_OK, missing.InitCheck());
	EXPECT_EQ(folder / "none/x", missing.Path());
}


TEST(Path, FromEntriesDirectoriesAndRefs)
{
	TempFolder folder;
	std::string real = RealPath(folder.Path());
	BDirectory directory(folder.Path().c_str());
	ASSERT_EQ(B_OK, directory.InitCheck());

	BPath path(&directory, "leaf");
	EXPECT_EQ(real + "/leaf", path.Path());

	BEntry entry((folder / "file").c_str());
	ASSERT_EQ(B_OK, path.SetTo(&entry));
	EXPECT_EQ(real + "/file", path.Path());

	entry_ref ref;
	ASSERT_EQ(B_OK, entry.GetRef(&ref));
	BPath fromRef(&ref);
	EXPECT_EQ(path, fromRef);

	// SetTo from this made-up ref fails with B_BAD_VALUE.
	entry_ref pathless(1, 2, "name");
	EXPECT_EQ(B_BAD_VALUE, fromRef.SetTo(&pathless));
}


TEST(Path, Comparisons)
{
	// b differs from a only by a doubled and a trailing slash, so both clean to "/x/y" and compare
	// equal.
	BPath a("/x/y"), b("/x//y/"), c("/x/z"), none1, none2;
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a != b);
	EXPECT_TRUE(a != c);
	EXPECT_TRUE(a == "/x/y");
	// Comparison with a plain string is exact text, so a trailing slash makes it unequal.
	EXPECT_TRUE(a != "/x/y/");
	EXPECT_TRUE(none1 == none2);
	EXPECT_TRUE(none1 != a);
	// Two uninitialized paths are equal, and an uninitialized path equals a null string.
	EXPECT_TRUE(none1 == (const char*)nullptr);

	BPath copy;
	copy = a;
	EXPECT_TRUE(copy == a);
	copy = "/q";
	EXPECT_STREQ("/q", copy.Path());
}
