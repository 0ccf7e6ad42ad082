/*
 * Checks BSymLink on a relative and an absolute link made in a temporary folder. It covers reading
 * the link text, telling whether the link is absolute, and turning it into a path against a given
 * folder, plus how a regular file and an unset object are refused.
 */
#include <storage/Directory.h>
#include <storage/Path.h>
#include <storage/SymLink.h>

#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>


TEST(SymLink, ReadsTextAndBuildsTheLinkedPath)
{
	TempFolder folder;
	std::string root = real_path(folder.Path());
	ASSERT_EQ(0, mkdir((root + "/dir").c_str(), 0755));
	ASSERT_EQ(0, symlink("../target/./file", (root + "/dir/rel").c_str()));
	ASSERT_EQ(0, symlink("/abs/olute", (root + "/dir/abs").c_str()));

	BSymLink relative((root + "/dir/rel").c_str());
	ASSERT_EQ(B_OK, relative.InitCheck());
	char buffer[64];
	// 16 is the length of ../target/./file, returned without the terminator.
	EXPECT_EQ(16, relative.ReadLink(buffer, sizeof(buffer)));
	EXPECT_STREQ("../target/./file", buffer);
	EXPECT_FALSE(relative.IsAbsolute());

	// A short buffer gets the start of the text, null-terminated.
	EXPECT_EQ(4, relative.ReadLink(buffer, 5));
	EXPECT_STREQ("../t", buffer);

	BPath path;
	// Joined with root/dir, the . and .. parts resolve to root/target/file, and the call returns
	// that path's length.
	EXPECT_EQ((ssize_t)(root + "/target/file").size(),
		relative.MakeLinkedPath((root + "/dir").c_str(), &path));
	EXPECT_EQ(root + "/target/file", path.Path());
	ASSERT_GT(relative.MakeLinkedPath(&path), 0);
	EXPECT_EQ(root + "/target/file", path.Path());
	BDirectory elsewhere(root.c_str());
	// Taken from root instead, .. climbs to root's parent.
	ASSERT_GT(relative.MakeLinkedPath(&elsewhere, &path), 0);
	EXPECT_EQ(root.substr(0, root.rfind('/')) + "/target/file", path.Path());

	BSymLink absolute((root + "/dir/abs").c_str());
	EXPECT_TRUE(absolute.IsAbsolute());
	// An absolute link ignores the folder it is joined with.
	ASSERT_GT(absolute.MakeLinkedPath("/anywhere", &path), 0);
	EXPECT_STREQ("/abs/olute", path.Path());
}


TEST(SymLink, OtherNodesAreNotLinks)
{
	TempFolder folder;
	ASSERT_TRUE(write_test_file(folder / "file", "x"));
	BSymLink notALink((folder / "file").c_str());
	ASSERT_EQ(B_OK, notALink.InitCheck());
	char buffer[16];
	EXPECT_EQ(B_BAD_VALUE, notALink.ReadLink(buffer, sizeof(buffer)));
	EXPECT_FALSE(notALink.IsAbsolute());

	BSymLink unset;
	EXPECT_EQ(B_NO_INIT, unset.ReadLink(buffer, sizeof(buffer)));
	BPath path;
	EXPECT_EQ(B_NO_INIT, unset.MakeLinkedPath("/", &path));
}
