// BString editing at the edges: inserting, removing, truncating, copying,
// comparing and streaming numbers.

#include <support/String.h>

#include <gtest/gtest.h>

#include <string.h>

#include <string>


TEST(StringEdit, InsertClampsThePosition)
{
	struct Case {
		int32 position;
		const char* result;
	};
	// A position below 0 clamps to the start and one past the length clamps to the end. Both the C
	// string and BString overloads are checked with the same cases.
	const Case kCases[] = {
		{ -5, "XYabc" }, { 0, "XYabc" }, { 1, "aXYbc" }, { 3, "abcXY" },
		{ 4, "abcXY" }, { 1000, "abcXY" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.position);
		EXPECT_STREQ(test.result,
			BString("abc").Insert("XY", test.position).String());
		EXPECT_STREQ(test.result,
			BString("abc").Insert(BString("XY"), test.position).String());
	}
	// A null source leaves the string unchanged. The char overload with a negative position
	// inserts nothing rather than clamping.
	EXPECT_STREQ("abc", BString("abc").Insert((const char*)nullptr, 1)
		.String());
	EXPECT_STREQ("a--bc", BString("abc").Insert('-', 2, 1).String());
	EXPECT_STREQ("abc", BString("abc").Insert('-', -2, 1).String());
}


TEST(StringEdit, InsertPieceReadsNoFurtherThanAsked)
{
	// The source has no terminating null within reach of the piece.
	const char source[4] = { 'w', 'x', 'y', 'z' };
	// The four-argument form takes 2 bytes from offset 1 of source and inserts them at position 1.
	// The three-argument form takes the first 2 bytes.
	EXPECT_STREQ("axyb", BString("ab").Insert(source, 1, 2, 1).String());
	EXPECT_STREQ("wxab", BString("ab").Insert(source, 2, 0).String());
	// A piece starting past the end of a terminated source adds nothing.
	EXPECT_STREQ("ab", BString("ab").Insert("xy", 5, 1, 1).String());
	// A length of 10 from offset 1 of "xy" stops at the terminator, so only "y" is added. A
	// negative offset adds nothing.
	EXPECT_STREQ("ayb", BString("ab").Insert("xy", 1, 10, 1).String());
	EXPECT_STREQ("ab", BString("ab").Insert("xy", -1, 1, 1).String());
}


TEST(StringEdit, RemoveAndTruncateStayInside)
{
	struct Case {
		int32 from;
		int32 length;
		const char* result;
	};
	// A negative start or a length of zero or less changes nothing. A length past the end is cut
	// down, so from 4 with length 10 leaves "abcd", and start 6 equals the length and removes
	// nothing.
	const Case kCases[] = {
		{ 0, 2, "cdef" }, { 4, 10, "abcd" }, { 5, 1, "abcde" },
		{ 6, 1, "abcdef" }, { -1, 3, "abcdef" }, { 2, 0, "abcdef" },
		{ 2, -3, "abcdef" }, { 0, 6, "" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(std::to_string(test.from) + "," + std::to_string(test.length));
		EXPECT_STREQ(test.result,
			BString("abcdef").Remove(test.from, test.length).String());
	}
	// Truncating to more than the length keeps the string, and a negative length empties it.
	EXPECT_STREQ("abc", BString("abcdef").Truncate(3).String());
	EXPECT_STREQ("abcdef", BString("abcdef").Truncate(10).String());
	EXPECT_STREQ("", BString("abcdef").Truncate(-1).String());
	EXPECT_EQ(0, BString("abcdef").Truncate(0).Length());
}


TEST(StringEdit, CopyAndMovePieces)
{
	BString source("0123456789");
	BString into("old");
	// CopyInto replaces the target's contents. A range past the end is cut short, a start past the
	// end gives an empty string, and copying into itself keeps just the piece.
	source.CopyInto(into, 2, 3);
	EXPECT_STREQ("234", into.String());
	source.CopyInto(into, 8, 10);
	EXPECT_STREQ("89", into.String());
	source.CopyInto(into, 11, 1);
	EXPECT_STREQ("", into.String());
	source.CopyInto(source, 1, 2);
	EXPECT_STREQ("12", source.String());

	char buffer[8];
	memset(buffer, '#', sizeof(buffer));
	// The char-buffer form copies only the clamped bytes and adds no terminator, so the rest of
	// the buffer keeps its '#' fill.
	BString("abc").CopyInto(buffer, 1, 100);
	EXPECT_EQ(0, memcmp(buffer, "bc######", 8));

	BString from("Hello, World");
	BString moved;
	// MoveInto copies the piece into the target and removes it from the source.
	from.MoveInto(moved, 5, 2);
	EXPECT_STREQ(", ", moved.String());
	EXPECT_STREQ("HelloWorld", from.String());
}


TEST(StringEdit, BytesWithNullsAndLengthLimits)
{
	// A length limit stops the copy early and a negative length gives an empty string. An embedded
	// null ends the text even when a longer length is passed.
	BString limited("abcdef", 3);
	EXPECT_STREQ("abc", limited.String());
	EXPECT_EQ(3, limited.Length());
	EXPECT_EQ(0, BString("abc", -1).Length());
	EXPECT_STREQ("ab", BString("ab\0cd", 5).String());

	BString text;
	// Append("xyz", 2) takes 2 bytes, Append('!', 3) repeats the char three times, and
	// Prepend("<", 1) adds one byte. ByteAt at the length or below 0 reads as 0.
	text.Append("xyz", 2).Append('!', 3).Prepend("<", 1);
	EXPECT_STREQ("<xy!!!", text.String());
	EXPECT_EQ(6, text.Length());
	EXPECT_EQ(0, text.ByteAt(6));
	EXPECT_EQ('<', text.ByteAt(0));
	EXPECT_EQ(0, text.ByteAt(-1));
}


TEST(StringEdit, ComparisonIsByteOrder)
{
	// Comparison is by unsigned byte value. 'B' (0x42) sorts before 'a' (0x61), and a string
	// starting with byte 0xc3 sorts after "z".
	EXPECT_LT(BString("B"), BString("a"));
	EXPECT_LT(BString("ab"), BString("abc"));
	EXPECT_EQ(0, BString("abc").ICompare("ABC"));
	EXPECT_LT(0, BString("abd").ICompare("ABC"));
	EXPECT_EQ(0, BString("abcX").Compare("abcY", 3));
	// A negative length compares nothing and reports equal. A null C string compares equal to the
	// empty string.
	EXPECT_EQ(0, BString("abc").Compare("xyz", -4));
	EXPECT_TRUE(BString("\xc3\xa9") > BString("z"));
	EXPECT_TRUE(BString("same") == "same");
	EXPECT_TRUE("same" == BString("same"));
	EXPECT_TRUE(BString("") == (const char*)nullptr);
	EXPECT_TRUE(BString("Kilnrite.proj").IEndsWith(".PROJ"));
	EXPECT_FALSE(BString("a").StartsWith("ab"));
}


TEST(StringEdit, StreamingNumbers)
{
	BString text;
	// Floating-point values stream with two decimals, rounded, so 2/3 gives 0.67 and -0.005 gives
	// -0.01. A bool streams as "true".
	text << "n=" << 42 << " u=" << 7u << " l=" << -9000000000LL
		<< " f=" << 1.5f << " d=" << 2.0 / 3.0 << " neg=" << -0.005
		<< " c=" << 'x' << " b=" << true;
	EXPECT_STREQ("n=42 u=7 l=-9000000000 f=1.50 d=0.67 neg=-0.01 c=x b=true",
		text.String());

	BString big;
	// The extremes of the integer types print in full, and 1e10 keeps the two-decimal form instead
	// of exponent notation.
	big << (uint64)UINT64_MAX << " " << (int32)INT32_MIN << " " << 1e10;
	EXPECT_STREQ("18446744073709551615 -2147483648 10000000000.00",
		big.String());
}


TEST(StringEdit, FormatCaseAndTrim)
{
	BString text;
	text.SetToFormat("%s:%05d", "id", 42);
	EXPECT_STREQ("id:00042", text.String());
	// The 5000-byte argument plus the two angle brackets must give a length of 5002.
	std::string longText(5000, 'q');
	text.SetToFormat("<%s>", longText.c_str());
	EXPECT_EQ(5002, text.Length());

	// Capitalize lowercases everything after the first letter. CapitalizeEachWord also starts a
	// new word after a non-letter such as the hyphen.
	EXPECT_STREQ("Hello world", BString("hELLO WORLD").Capitalize().String());
	EXPECT_STREQ("Hello World-Wide", BString("hello world-wide")
		.CapitalizeEachWord().String());
	EXPECT_STREQ("a b", BString(" \t a b\r\n").Trim().String());
	EXPECT_STREQ("", BString(" \t ").Trim().String());
	// CountChars counts the two-byte sequence as one character, giving 3 for 4 bytes.
	EXPECT_EQ(3, BString("a\xc3\xa9z").CountChars());
	// CharacterEscape puts the escape char before each listed char, and CharacterDeescape removes
	// it again.
	EXPECT_STREQ("a\\ b\\'c", BString("a b'c").CharacterEscape(" '", '\\')
		.String());
	EXPECT_STREQ("a b'c", BString("a\\ b\\'c").CharacterDeescape('\\')
		.String());
}
