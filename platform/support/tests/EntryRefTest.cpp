// entry_ref: copies and the leaf name taken from a path.

#include <support/EntryRef.h>

#include <gtest/gtest.h>


TEST(EntryRef, LeafNameFromPath)
{
	struct Case {
		const char* path;
		const char* name;
	};
	// Trailing and doubled slashes are skipped when the leaf is picked. A path made only of
	// slashes gets "." as its name, and path() still returns the text as it was given.
	const Case kCases[] = {
		{ "/boot/home/file", "file" },
		{ "/boot/home/folder/", "folder" },
		{ "/boot//x//", "x" },
		{ "/", "." },
		{ "//", "." },
		{ "relative", "relative" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.path);
		entry_ref ref;
		ASSERT_EQ(B_OK, ref.set_path(test.path));
		EXPECT_STREQ(test.path, ref.path());
		EXPECT_STREQ(test.name, ref.name);
	}
}


TEST(EntryRef, CopiesOwnTheirStrings)
{
	entry_ref ref(3, 42, "name");
	ref.set_path("/a/name");
	// The copy keeps its own path and name, so changing the source afterwards leaves it alone.
	// Self-assignment keeps the strings, and assigning a default ref sets both to null.
	entry_ref copy(ref);
	EXPECT_TRUE(copy == ref);
	ref.set_path("/b/other");
	EXPECT_STREQ("/a/name", copy.path());
	EXPECT_STREQ("name", copy.name);
	EXPECT_TRUE(copy != ref);
	copy = copy;
	EXPECT_STREQ("name", copy.name);
	copy = entry_ref();
	EXPECT_EQ(nullptr, copy.name);
	EXPECT_EQ(nullptr, copy.path());
}
