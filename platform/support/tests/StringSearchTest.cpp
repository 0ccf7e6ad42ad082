// BString searching and replacing, with and without case.

#include <support/String.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>


TEST(StringSearch, FindFirstAndLastWithOffsets)
{
	BString text("abcabcabc");
	// Each case runs both FindFirst and FindLast with the same offset against "abcabcabc", whose
	// matches of "abc" start at 0, 3 and 6. At offset 3, FindFirst gives 3 but FindLast gives 0,
	// so a match starting exactly at the offset counts for FindFirst only.
	struct Case {
		const char* what;
		int32 offset;
		int32 first;
		int32 last;
	};
	// FindFirst searches from the offset on; FindLast finds a match that
	// starts before the offset.
	const Case kCases[] = {
		{ "abc", 0, 0, -1 },
		{ "abc", 1, 3, 0 },
		{ "abc", 3, 3, 0 },
		{ "abc", 4, 6, 3 },
		{ "abc", 7, -1, 6 },
		{ "abc", 9, -1, 6 },
		{ "abc", 100, -1, 6 },
		{ "c", 8, 8, 5 },
		{ "cab", 0, 2, -1 },
		{ "xyz", 0, -1, -1 },
		{ "", 0, -1, -1 },
		{ "abcabcabcabc", 0, -1, -1 },
	};
	for (const Case& test : kCases) {
		// SCOPED_TRACE tags any failure with the pattern and offset, because all cases share one
		// test body.
		SCOPED_TRACE(std::string(test.what) + " @" + std::to_string(test.offset));
		EXPECT_EQ(test.first, text.FindFirst(test.what, test.offset));
		EXPECT_EQ(test.last, text.FindLast(test.what, test.offset));
	}
	EXPECT_EQ(0, text.FindFirst("abc"));
	EXPECT_EQ(6, text.FindLast("abc"));
	// A negative offset finds nothing in either direction.
	EXPECT_EQ(-1, text.FindFirst("abc", -1));
	EXPECT_EQ(-1, text.FindLast("abc", -1));
	// A null pattern gives -1 instead of being dereferenced.
	EXPECT_EQ(-1, text.FindFirst((const char*)nullptr));
	EXPECT_EQ(8, text.FindLast('c'));
	EXPECT_EQ(2, text.FindFirst('c'));
	// An empty BString has nothing to find, even for a single character.
	EXPECT_EQ(-1, BString().FindLast('c'));
}


TEST(StringSearch, WalkingBackwardsVisitsEveryMatchOnce)
{
	BString text("a/b/c/d");
	std::vector<int32> found;
	// Feeding each hit back as the offset works only because FindLast skips a match starting at
	// the offset itself; otherwise the loop would find 5 forever instead of ending after 5, 3, 1.
	for (int32 at = text.FindLast('/'); at >= 0; at = text.FindLast('/', at))
		found.push_back(at);
	EXPECT_EQ((std::vector<int32>{ 5, 3, 1 }), found);
}


TEST(StringSearch, CaseInsensitiveSearchTouchesAsciiOnly)
{
	BString text("Hello WORLD, hello world");
	EXPECT_EQ(0, text.IFindFirst("HELLO"));
	// Offset 1 skips the match at 0, so the next case-insensitive match is "hello" at 13.
	EXPECT_EQ(13, text.IFindFirst("hElLo", 1));
	EXPECT_EQ(19, text.IFindLast("World"));
	// The match at 19 starts at the offset and is excluded, leaving "WORLD" at 6.
	EXPECT_EQ(6, text.IFindLast("world", 19));
	// The case-sensitive search sees neither "Hello" nor "hello" as "HELLO".
	EXPECT_EQ(-1, text.FindFirst("HELLO"));

	// UTF-8 letters are bytes: no case folding beyond ASCII.
	BString umlaut("\xc3\x84pfel");
	// The two strings differ only in the second byte of the non-ASCII letter, and that byte is
	// compared exactly.
	EXPECT_EQ(-1, umlaut.IFindFirst("\xc3\xa4pfel"));
	// The non-ASCII bytes match exactly while "PFEL" still folds to "pfel".
	EXPECT_EQ(0, umlaut.IFindFirst("\xc3\x84PFEL"));
}


TEST(StringSearch, ReplaceFirstLastAll)
{
	struct Case {
		const char* text;
		const char* replace;
		const char* with;
		const char* first;
		const char* last;
		const char* all;
	};
	// Each call gets a fresh BString, so the three replacements never see each other's results.
	// Matches are taken left to right without overlap: "aaaa" with "aa" gives "bb", and inserted
	// text is not searched again ("aaa" becomes six a's, not an endless loop).
	const Case kCases[] = {
		{ "a-b-c", "-", "+", "a+b-c", "a-b+c", "a+b+c" },
		{ "aaaa", "aa", "b", "baa", "aab", "bb" },
		{ "aaa", "a", "aa", "aaaa", "aaaa", "aaaaaa" },
		{ "abc", "x", "y", "abc", "abc", "abc" },
		{ "abc", "abc", "", "", "", "" },
		{ "", "a", "b", "", "", "" },
		{ "path/to/file", "/", "\\/", "path\\/to/file", "path/to\\/file",
			"path\\/to\\/file" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.text);
		EXPECT_STREQ(test.first,
			BString(test.text).ReplaceFirst(test.replace, test.with).String());
		EXPECT_STREQ(test.last,
			BString(test.text).ReplaceLast(test.replace, test.with).String());
		EXPECT_STREQ(test.all,
			BString(test.text).ReplaceAll(test.replace, test.with).String());
	}
	// An empty pattern replaces nothing (and does not loop).
	EXPECT_STREQ("abc", BString("abc").ReplaceAll("", "x").String());
	// A null pattern is treated like an empty one, and a null replacement like "", which deletes
	// the match.
	EXPECT_STREQ("abc", BString("abc").ReplaceAll(nullptr, "x").String());
	EXPECT_STREQ("ac", BString("abc").ReplaceAll("b", nullptr).String());
	// A count of 1 from offset 0 changes only the first '+'.
	EXPECT_STREQ("a-b+c+d",
		BString("a+b+c+d").Replace("+", "-", 1, 0).String());
	// Starting at offset 2 leaves the '+' at 1 alone and replaces the two after it.
	EXPECT_STREQ("a+b-c-d",
		BString("a+b+c+d").ReplaceAll("+", "-", 2).String());
}


TEST(StringSearch, ReplaceWithTextFromTheStringItself)
{
	BString text("one two");
	BString copy(text);
	// The replacement is the string's own buffer, yet each of the two 'o's gets the original "one
	// two": "one two" + "ne tw" + "one two".
	text.ReplaceAll("o", text.String());
	EXPECT_STREQ("one twone twone two", text.String());
	// The replacement points at "two" inside the string being changed; swapping "two" for itself
	// must leave the text as it was.
	copy.ReplaceLast("two", copy.String() + 4);
	EXPECT_STREQ("one two", copy.String());
}


TEST(StringSearch, CaseInsensitiveReplace)
{
	// IReplaceFirst takes the uppercase 'A' at 0; the case-sensitive ReplaceLast then finds only
	// the lowercase 'a' at 4.
	EXPECT_STREQ("x b X", BString("A b a").IReplaceFirst("a", "x")
		.ReplaceLast("a", "X").String());
	EXPECT_STREQ("1-1-1", BString("ab-AB-aB").IReplaceAll("ab", "1").String());
	EXPECT_STREQ("ab-AB-1", BString("ab-AB-aB").IReplaceLast("AB", "1")
		.String());
	EXPECT_STREQ("xbcxBC", BString("abcABC").IReplaceAll('a', 'x')
		.String());
	EXPECT_STREQ("abcABx", BString("abcABC").IReplaceLast('c', 'x')
		.String());
}


TEST(StringSearch, CharacterReplaceAndRemove)
{
	EXPECT_STREQ("a_b_c", BString("a b c").ReplaceAll(' ', '_').String());
	EXPECT_STREQ("a b_c", BString("a b c").ReplaceLast(' ', '_').String());
	// Offset 5 leaves the spaces at 1 and 3 alone; only the trailing space at 5 changes.
	EXPECT_STREQ("a b c_", BString("a b c ").ReplaceAll(' ', '_', 5)
		.String());
	// Every byte in the set is removed wherever it appears, including the letter 'b'.
	EXPECT_STREQ("ac", BString("a/b\\c").RemoveSet("/\\b").String());
	EXPECT_STREQ("a__b", BString("a*?b").ReplaceSet("*?", '_').String());
	EXPECT_STREQ("xy", BString("xaby").RemoveFirst("ab").String());
	// Only the final "ab" goes, so the separator before it stays.
	EXPECT_STREQ("ab-", BString("ab-ab").RemoveLast("ab").String());
	EXPECT_STREQ("--", BString("ab-ab-ab").RemoveAll("ab").String());
}
