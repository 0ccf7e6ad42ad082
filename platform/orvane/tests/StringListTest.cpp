// BStringList: splitting, joining and string access.

#include <orvane/StringList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orv::Support::BStringList;

namespace {

// Copies the strings into a std::vector for EXPECT_EQ comparisons.
std::vector<std::string>
Content(const BStringList& list)
{
	std::vector<std::string> content;
	for (uint32 i = 0; i < list.CountItems(); i++)
		content.push_back(list.StringAt(i).String());
	return content;
}

typedef std::vector<std::string> Strings;

} // namespace


// Empty pieces between or before delimiters are kept; only one final empty piece is dropped.
// "a,b,," gives {a,b,""}, and "," gives {""}. Empty text gives no pieces. An empty or null
// delimiter yields the whole text. A multi-character delimiter is matched whole: "x::::y" gives
// {x,"",y}.
TEST(StringList, SplitKeepsInnerEmptyPiecesButNoTrailingOne)
{
	struct Case {
		const char* text;
		const char* delimiter;
		Strings pieces;
	};
	const Case kCases[] = {
		{ "a,b,c", ",", { "a", "b", "c" } },
		{ "a,,b", ",", { "a", "", "b" } },
		{ ",a", ",", { "", "a" } },
		{ "a,b,", ",", { "a", "b" } },
		{ "a,b,,", ",", { "a", "b", "" } },
		{ ",", ",", { "" } },
		{ "", ",", {} },
		{ "no delimiter", ",", { "no delimiter" } },
		{ "one::two:three", "::", { "one", "two:three" } },
		{ "x::::y", "::", { "x", "", "y" } },
		{ "line\nnext\n", "\n", { "line", "next" } },
		{ "whole", "", { "whole" } },
		{ "whole", nullptr, { "whole" } },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.text);
		BStringList list;
		EXPECT_EQ(B_OK, list.SplitString(test.text, test.delimiter));
		EXPECT_EQ(test.pieces, Content(list));
	}
}


// Splitting appends to the items already there, and a leading delimiter adds an empty piece. Join
// puts the delimiter only between items; a null delimiter concatenates them, and an empty list
// joins to "".
TEST(StringList, SplitAppendsAndJoinRebuilds)
{
	BStringList list;
	list.AddItem("first");
	list.SplitString("/boot/home/file", "/");
	EXPECT_EQ((Strings{ "first", "", "boot", "home", "file" }),
		Content(list));
	EXPECT_STREQ("first//boot/home/file", list.Join("/").String());
	EXPECT_STREQ("firstboothomefile", list.Join(nullptr).String());
	EXPECT_STREQ("", BStringList().Join(", ").String());

	BStringList again;
	// The round trip holds only because the last item is not empty; a trailing empty item would be
	// dropped by the split.
	again.SplitString(list.Join("\n"), "\n");
	EXPECT_EQ(Content(list), Content(again));
}


TEST(StringList, CopiesAndAddStrings)
{
	BStringList list;
	list.SplitString("a b", " ");
	BStringList copy(list);
	copy.AddStrings(list);
	EXPECT_EQ((Strings{ "a", "b", "a", "b" }), Content(copy));
	// Adding a list to itself doubles it, from 4 items to 8.
	copy.AddStrings(copy);
	EXPECT_EQ(8u, copy.CountItems());
	copy = list;
	EXPECT_EQ((Strings{ "a", "b" }), Content(copy));
	EXPECT_TRUE(copy.HasItem("b"));
	EXPECT_EQ(1u, copy.IndexOf("b"));
}


// Reading past the end stops in the debugger, naming the index.
TEST(StringListDeathTest, StringAtChecksTheIndex)
{
	BStringList list;
	list.AddItem("only");
	EXPECT_DEATH(list.StringAt(1),
		"debugger\\(\\) called: \n\n\tIndex out of bounds:1 \n\n");
}
