// BSafeArray<T>: the checked array, its stops in the debugger with their
// exact texts, and what happens when the program goes on after them.

#include <orvane/SafeArray.h>
#include <support/String.h>

#include "support/tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orv::Experimental::Support::BSafeArray;

namespace {

// The regular expression that matches `text` exactly.
std::string
Literally(const std::string& text)
{
	// Puts a backslash before each regular-expression metacharacter, so a death-test pattern
	// matches the text itself. For example, "debugger()" becomes "debugger\(\)".
	std::string pattern;
	for (char c : text) {
		if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos)
			pattern += '\\';
		pattern += c;
	}
	return pattern;
}


// What debugger() writes for `text`.
std::string
Stop(const std::string& text)
{
	// The full stop line, escaped so it can serve as an EXPECT_DEATH pattern.
	return Literally("debugger() called: " + text);
}


BSafeArray<BString>
Names(std::initializer_list<const char*> names)
{
	BSafeArray<BString> array;
	for (const char* name : names)
		array.AddItem(name);
	return array;
}


std::vector<std::string>
Content(const BSafeArray<BString>& array)
{
	// Copies the array into a std::vector so whole contents compare with EXPECT_EQ and print on
	// failure.
	std::vector<std::string> content;
	for (uint32 i = 0; i < array.CountItems(); i++)
		content.push_back(array.ItemAt(i).String());
	return content;
}

typedef std::vector<std::string> Strings;

} // namespace


// Insertion shifts later items along. {b,d} with "a" at 0 gives {a,b,d}, "c" at 2 gives {a,b,c,d},
// and "e" at the count gives {a,b,c,d,e}.
TEST(SafeArray, OperationsInRange)
{
	BSafeArray<BString> array = Names({ "b", "d" });
	EXPECT_EQ(2u, array.CountItems());
	EXPECT_EQ(B_OK, array.InsertItem("a", 0));
	EXPECT_EQ(B_OK, array.InsertItem("c", 2));
	// Inserting at the count appends.
	EXPECT_EQ(B_OK, array.InsertItem("e", array.CountItems()));
	EXPECT_EQ((Strings{ "a", "b", "c", "d", "e" }), Content(array));

	EXPECT_STREQ("c", array[2].String());
	array.EditItemAt(2) << "!";
	EXPECT_STREQ("c!", array.ItemAt(2).String());
	// ReplaceItemAt returns the index it wrote to, not B_OK.
	EXPECT_EQ(4, array.ReplaceItemAt("E", 4));
	EXPECT_STREQ("E", array[4].String());

	uint32 index = 99;
	// IndexFor reports success and writes the index to its out argument; a missing item gives -1.
	// IndexOf returns the index itself.
	EXPECT_EQ(B_OK, array.IndexFor("d", index));
	EXPECT_EQ(3u, index);
	EXPECT_EQ(-1, array.IndexFor("z", index));
	EXPECT_EQ(3u, array.IndexOf("d"));
	EXPECT_TRUE(array.HasItem("a"));
	EXPECT_FALSE(array.HasItem("z"));

	// DeleteItems(1, 2) removes two items starting at index 1, namely "b" and "c!".
	EXPECT_EQ(B_OK, array.DeleteItems(1, 2));
	EXPECT_EQ((Strings{ "a", "d", "E" }), Content(array));
	EXPECT_EQ(B_OK, array.DeleteItem("d"));
	EXPECT_EQ((Strings{ "a", "E" }), Content(array));
	array.MakeEmpty();
	EXPECT_EQ(0u, array.CountItems());
}


// Lookup and delete by value act on the first equal item only; the later "dup" stays.
TEST(SafeArray, FirstEqualElementWins)
{
	BSafeArray<BString> array = Names({ "x", "dup", "y", "dup" });
	EXPECT_EQ(1u, array.IndexOf("dup"));
	EXPECT_EQ(B_OK, array.DeleteItem("dup"));
	EXPECT_EQ((Strings{ "x", "y", "dup" }), Content(array));
}


// A copy owns its own elements, so editing it leaves the source alone, and self-assignment keeps
// the contents.
TEST(SafeArray, CopiesAreDeep)
{
	BSafeArray<BString> array = Names({ "one", "two" });
	BSafeArray<BString> copy(array);
	copy.EditItemAt(0) = "changed";
	EXPECT_STREQ("one", array[0].String());
	copy = array;
	EXPECT_EQ(Content(array), Content(copy));
	copy = copy;
	EXPECT_EQ(2u, copy.CountItems());
}


// Each call outside the range stops in the debugger. The index named is the highest one the call
// would reach, so DeleteItems(2, 2) on three items names 3 (2 + 2 - 1).
TEST(SafeArrayDeathTest, StopsWithTheExactTexts)
{
	BSafeArray<BString> array = Names({ "a", "b", "c" });
	const std::string kIndex3 = Stop("\n\n\tIndex out of bounds:3 \n\n");
	EXPECT_DEATH(array.ItemAt(3), kIndex3);
	EXPECT_DEATH(array[3], kIndex3);
	EXPECT_DEATH(array.EditItemAt(3), kIndex3);
	EXPECT_DEATH(array.ReplaceItemAt("x", 3), kIndex3);
	EXPECT_DEATH(array.CheckBounds(3), kIndex3);
	EXPECT_DEATH(array.ItemAt(4000000000u),
		Stop("\n\n\tIndex out of bounds:4000000000 \n\n"));
	// Inserting one past the count names the count.
	EXPECT_DEATH(array.InsertItem("x", 4), kIndex3);
	EXPECT_DEATH(array.DeleteItems(2, 2), kIndex3);
	// Deleting zero items has a stop of its own even when the start index is in range.
	EXPECT_DEATH(array.DeleteItems(1, 0),
		Stop("\n\n\tDon't you think it's a bit silly to delete 0 items?"
			"\n\n"));
	EXPECT_DEATH(array.IndexOf("z"),
		Stop("\n\n\tItem is not present in array\n\n"));
	EXPECT_DEATH(array.DeleteItem("z"),
		Stop("\n\n\tItem is not present in array\n\n"));
	EXPECT_DEATH(BSafeArray<BString>().ItemAt(0),
		Stop("\n\n\tIndex out of bounds:0 \n\n"));
}


// With ORVANE_DEBUGGER_CONTINUE set, debugger() prints its text to stderr and returns, so each
// call goes on with a fallback result. The captured output must list the stops in call order, and
// the array must be untouched.
TEST(SafeArray, GoesOnAfterTheDebugger)
{
	ScopedEnvironment goOn("ORVANE_DEBUGGER_CONTINUE", "1");
	BSafeArray<BString> array = Names({ "a", "b", "c" });

	testing::internal::CaptureStderr();
	// Reading out of range gives an empty element; nothing outside the
	// array is touched.
	EXPECT_TRUE(array.ItemAt(7).IsEmpty());
	// Writing out of range goes to a scratch element that is dropped.
	array.EditItemAt(5) = "lost";
	EXPECT_TRUE(array.EditItemAt(5).IsEmpty());
	// Replacing out of range gives B_NO_MEMORY, not an index error.
	EXPECT_EQ(B_NO_MEMORY, array.ReplaceItemAt("x", 3));
	// Insert and delete go on with the same index, which the vector
	// refuses.
	EXPECT_EQ(B_BAD_INDEX, array.InsertItem("x", 9));
	// InsertItem(9) names 8 and DeleteItems(2, 5) names 6, the last index each call would reach.
	EXPECT_EQ(B_BAD_INDEX, array.DeleteItems(2, 5));
	// After its stop, deleting zero items returns B_OK and changes nothing.
	EXPECT_EQ(B_OK, array.DeleteItems(1, 0));
	// A missing element gives index 0 from IndexOf, but deleting it
	// deletes nothing else.
	EXPECT_EQ(0u, array.IndexOf("zz"));
	EXPECT_EQ(B_BAD_INDEX, array.DeleteItem("zz"));
	std::string printed = testing::internal::GetCapturedStderr();

	EXPECT_EQ((Strings{ "a", "b", "c" }), Content(array));
	const std::string kExpected
		= "debugger() called: \n\n\tIndex out of bounds:7 \n\n\n"
		"debugger() called: \n\n\tIndex out of bounds:5 \n\n\n"
		"debugger() called: \n\n\tIndex out of bounds:5 \n\n\n"
		"debugger() called: \n\n\tIndex out of bounds:3 \n\n\n"
		"debugger() called: \n\n\tIndex out of bounds:8 \n\n\n"
		"debugger() called: \n\n\tIndex out of bounds:6 \n\n\n"
		"debugger() called: \n\n\tDon't you think it's a bit silly to "
			"delete 0 items?\n\n\n"
		"debugger() called: \n\n\tItem is not present in array\n\n\n"
		"debugger() called: \n\n\tItem is not present in array\n\n\n";
	EXPECT_EQ(kExpected, printed);
}


// 0xffffffff + 2 - 1 is printed as 4294967296, so the last index is worked out wider than 32 bits
// and does not wrap to a small, valid index.
TEST(SafeArray, RangesReachingPastTheTopDoNotWrapAround)
{
	ScopedEnvironment goOn("ORVANE_DEBUGGER_CONTINUE", "1");
	BSafeArray<BString> array = Names({ "a", "b" });
	testing::internal::CaptureStderr();
	EXPECT_EQ(B_BAD_INDEX, array.DeleteItems(0xffffffffu, 2));
	std::string printed = testing::internal::GetCapturedStderr();
	EXPECT_EQ("debugger() called: \n\n\tIndex out of bounds:4294967296 \n\n\n",
		printed);
	EXPECT_EQ(2u, array.CountItems());
}


// Pointer elements compare by address, so lookup and delete find the exact row.
TEST(SafeArray, HoldsPointers)
{
	// The column list view keeps row pointers in it.
	int rows[3];
	BSafeArray<int*> array;
	for (int& row : rows)
		array.AddItem(&row);
	EXPECT_EQ(1u, array.IndexOf(&rows[1]));
	EXPECT_EQ(B_OK, array.DeleteItem(&rows[0]));
	EXPECT_EQ(&rows[1], array[0]);
}
