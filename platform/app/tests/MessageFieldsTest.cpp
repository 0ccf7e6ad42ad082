// BMessage's fields in memory: every kind of value, several values per name,
// field order, finding, replacing, removing, copying and printing.

#include <app/Message.h>
#include <app/MessageDelivery.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

using BPrivate::MessageDelivery;

namespace {

// Builds a messenger from bare team, looper and handler numbers through MessageDelivery, with no
// looper behind it, so the tests can store such messengers and compare what comes back by those
// three values.
BMessenger
MakeMessenger(team_id team, int32 looper, int32 handler)
{
	BMessenger messenger;
	MessageDelivery::SetMessengerData(&messenger, team, looper, handler);
	return messenger;
}


// Builds an entry_ref from a path alone through set_path; the ref tests below expect the name to
// be the path's last component.
entry_ref
MakeRef(const char* path)
{
	entry_ref ref;
	ref.set_path(path);
	return ref;
}


// Returns the message's field names in field order by asking GetInfo for the next index of any
// type until it stops answering B_OK. The type output is null because only names are wanted. An
// empty message gives an empty vector.
std::vector<std::string>
FieldNames(const BMessage& message)
{
	std::vector<std::string> names;
	const char* name;
	// The loop ends at the first failure; the tests below expect B_BAD_INDEX once the index passes
	// the last field.
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, nullptr)
			== B_OK; i++) {
		names.push_back(name);
	}
	return names;
}

} // namespace


// Adds one field of every kind and finds each one back. Limits such as INT32_MIN, UINT32_MAX and
// UINT64_MAX would show any narrowing or sign change on the way in or out.
TEST(MessageFieldsTest, EveryKindIsFoundAsAdded)
{
	// Only the address of dummy is stored; the pointer field is checked by comparing addresses,
	// not by reading through it.
	int dummy = 0;
	BMessage message('kind');
	ASSERT_EQ(B_OK, message.AddString("string", "text"));
	ASSERT_EQ(B_OK, message.AddString("bstring", BString("other")));
	ASSERT_EQ(B_OK, message.AddInt8("int8", -8));
	ASSERT_EQ(B_OK, message.AddUInt8("uint8", 200));
	ASSERT_EQ(B_OK, message.AddInt16("int16", -16000));
	ASSERT_EQ(B_OK, message.AddUInt16("uint16", 65000));
	ASSERT_EQ(B_OK, message.AddInt32("int32", INT32_MIN));
	ASSERT_EQ(B_OK, message.AddUInt32("uint32", UINT32_MAX));
	ASSERT_EQ(B_OK, message.AddInt64("int64", INT64_MIN));
	ASSERT_EQ(B_OK, message.AddUInt64("uint64", UINT64_MAX));
	ASSERT_EQ(B_OK, message.AddBool("bool", true));
	ASSERT_EQ(B_OK, message.AddFloat("float", 2.5f));
	ASSERT_EQ(B_OK, message.AddDouble("double", -1e300));
	ASSERT_EQ(B_OK, message.AddRect("rect", BRect(1, 2, 3, 4)));
	ASSERT_EQ(B_OK, message.AddPoint("point", BPoint(5, 6)));
	ASSERT_EQ(B_OK, message.AddColor("color", make_color(1, 2, 3, 4)));
	ASSERT_EQ(B_OK, message.AddPointer("pointer", &dummy));
	ASSERT_EQ(B_OK, message.AddMessenger("messenger",
		MakeMessenger(77, 3, B_PREFERRED_TOKEN)));
	entry_ref ref = MakeRef("/boot/home/notes.txt");
	ASSERT_EQ(B_OK, message.AddRef("ref", &ref));
	BMessage nested('nest');
	nested.AddString("inside", "yes");
	ASSERT_EQ(B_OK, message.AddMessage("message", &nested));
	// The size is given as 3 because the raw value holds a zero byte, which must not end it.
	ASSERT_EQ(B_OK, message.AddData("data", 'blob', "\x01\x00\x02", 3));

	const char* string;
	BString bstring;
	int8 i8;
	uint8 u8;
	int16 i16;
	uint16 u16;
	int32 i32;
	uint32 u32;
	int64 i64;
	uint64 u64;
	bool flag;
	float f;
	double d;
	BRect rect;
	BPoint point;
	rgb_color color;
	void* pointer;
	BMessenger messenger;
	entry_ref foundRef;
	BMessage foundNested;
	const void* data;
	ssize_t size;

	ASSERT_EQ(B_OK, message.FindString("string", &string));
	EXPECT_STREQ("text", string);
	ASSERT_EQ(B_OK, message.FindString("bstring", &bstring));
	EXPECT_STREQ("other", bstring.String());
	ASSERT_EQ(B_OK, message.FindInt8("int8", &i8));
	EXPECT_EQ(-8, i8);
	ASSERT_EQ(B_OK, message.FindUInt8("uint8", &u8));
	EXPECT_EQ(200, u8);
	ASSERT_EQ(B_OK, message.FindInt16("int16", &i16));
	EXPECT_EQ(-16000, i16);
	ASSERT_EQ(B_OK, message.FindUInt16("uint16", &u16));
	EXPECT_EQ(65000, u16);
	ASSERT_EQ(B_OK, message.FindInt32("int32", &i32));
	EXPECT_EQ(INT32_MIN, i32);
	ASSERT_EQ(B_OK, message.FindUInt32("uint32", &u32));
	EXPECT_EQ(UINT32_MAX, u32);
	ASSERT_EQ(B_OK, message.FindInt64("int64", &i64));
	EXPECT_EQ(INT64_MIN, i64);
	ASSERT_EQ(B_OK, message.FindUInt64("uint64", &u64));
	EXPECT_EQ(UINT64_MAX, u64);
	ASSERT_EQ(B_OK, message.FindBool("bool", &flag));
	EXPECT_TRUE(flag);
	ASSERT_EQ(B_OK, message.FindFloat("float", &f));
	EXPECT_EQ(2.5f, f);
	ASSERT_EQ(B_OK, message.FindDouble("double", &d));
	EXPECT_EQ(-1e300, d);
	ASSERT_EQ(B_OK, message.FindRect("rect", &rect));
	EXPECT_EQ(BRect(1, 2, 3, 4), rect);
	ASSERT_EQ(B_OK, message.FindPoint("point", &point));
	EXPECT_EQ(BPoint(5, 6), point);
	ASSERT_EQ(B_OK, message.FindColor("color", &color));
	EXPECT_EQ(make_color(1, 2, 3, 4), color);
	ASSERT_EQ(B_OK, message.FindPointer("pointer", &pointer));
	EXPECT_EQ(&dummy, pointer);
	ASSERT_EQ(B_OK, message.FindMessenger("messenger", &messenger));
	EXPECT_EQ(MakeMessenger(77, 3, B_PREFERRED_TOKEN), messenger);
	ASSERT_EQ(B_OK, message.FindRef("ref", &foundRef));
	EXPECT_STREQ("/boot/home/notes.txt", foundRef.path());
	// The name is not stored apart; it comes from the last component of the path that was added.
	EXPECT_STREQ("notes.txt", foundRef.name);
	ASSERT_EQ(B_OK, message.FindMessage("message", &foundNested));
	EXPECT_EQ((uint32)'nest', foundNested.what);
	EXPECT_STREQ("yes", foundNested.GetString("inside"));
	ASSERT_EQ(B_OK, message.FindData("data", 'blob', &data, &size));
	ASSERT_EQ(3, size);
	EXPECT_EQ(0, memcmp(data, "\x01\x00\x02", 3));

	EXPECT_TRUE(message.HasString("string"));
	EXPECT_TRUE(message.HasInt8("int8"));
	EXPECT_TRUE(message.HasInt16("int16"));
	EXPECT_TRUE(message.HasInt32("int32"));
	EXPECT_TRUE(message.HasInt64("int64"));
	EXPECT_TRUE(message.HasBool("bool"));
	EXPECT_TRUE(message.HasFloat("float"));
	EXPECT_TRUE(message.HasDouble("double"));
	EXPECT_TRUE(message.HasRect("rect"));
	EXPECT_TRUE(message.HasPoint("point"));
	EXPECT_TRUE(message.HasPointer("pointer"));
	EXPECT_TRUE(message.HasMessenger("messenger"));
	EXPECT_TRUE(message.HasRef("ref"));
	EXPECT_TRUE(message.HasMessage("message"));
	EXPECT_TRUE(message.HasData("data", 'blob'));
	// B_ANY_TYPE matches a field of any type, so both calls find the 'blob' field.
	EXPECT_TRUE(message.HasData("data", B_ANY_TYPE));
	// Has* checks the type as well as the name, so an int8 field is not an int32 field. Index 1 of
	// a field with one value is missing too.
	EXPECT_FALSE(message.HasInt32("int8"));
	EXPECT_FALSE(message.HasInt8("int8", 1));
	EXPECT_FALSE(message.HasString("missing"));
}


// Checks how values sit in storage: strings keep their terminating NUL ("abc" takes 4 bytes, ""
// takes 1), and each bool is one byte.
TEST(MessageFieldsTest, StoredBytesOfStringsAndBools)
{
	BMessage message;
	message.AddString("text", "abc");
	message.AddString("empty", "");
	message.AddBool("flag", true);
	message.AddBool("flag", false);

	const void* data;
	ssize_t size;
	ASSERT_EQ(B_OK, message.FindData("text", B_STRING_TYPE, &data, &size));
	EXPECT_EQ(4, size);
	EXPECT_EQ(0, memcmp(data, "abc", 4));
	ASSERT_EQ(B_OK, message.FindData("empty", B_STRING_TYPE, &data, &size));
	EXPECT_EQ(1, size);
	EXPECT_EQ('\0', *(const char*)data);
	// The overload with an index reaches each value of a field that has several; index 0 is the
	// first bool added.
	ASSERT_EQ(B_OK, message.FindData("flag", B_BOOL_TYPE, 0, &data, &size));
	EXPECT_EQ(1, size);
	EXPECT_EQ(1, *(const uint8*)data);
	ASSERT_EQ(B_OK, message.FindData("flag", B_BOOL_TYPE, 1, &data, &size));
	EXPECT_EQ(0, *(const uint8*)data);

	// A bool added as raw bytes other than 0 and 1 still reads as true.
	uint8 odd = 0x80;
	// 0x80 is accepted because AddData is given the right size for a bool.
	ASSERT_EQ(B_OK, message.AddData("odd", B_BOOL_TYPE, &odd, 1));
	EXPECT_TRUE(message.GetBool("odd", false));
}


// A field takes its place in the order from its first Add. Later values join that field and do not
// move it, so the order stays b, a, c. Values of one name keep the order they were added in.
TEST(MessageFieldsTest, SeveralValuesAndFieldOrder)
{
	BMessage message;
	message.AddInt32("b", 1);
	message.AddString("a", "first");
	message.AddInt32("b", 2);
	message.AddString("c", "x");
	message.AddInt32("b", 3);
	message.AddString("a", "second");

	EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), FieldNames(message));
	type_code type;
	int32 count;
	ASSERT_EQ(B_OK, message.GetInfo("b", &type, &count));
	EXPECT_EQ((type_code)B_INT32_TYPE, type);
	EXPECT_EQ(3, count);
	for (int32 i = 0; i < 3; i++)
		EXPECT_EQ(i + 1, message.GetInt32("b", i, -1));
	EXPECT_STREQ("second", message.GetString("a", 1, nullptr));

	// CountNames counts names, not values. Here "a" and "c" are string fields and "b" is the one
	// int32 field, though "b" holds three values.
	EXPECT_EQ(3, message.CountNames(B_ANY_TYPE));
	EXPECT_EQ(2, message.CountNames(B_STRING_TYPE));
	EXPECT_EQ(1, message.CountNames(B_INT32_TYPE));
	EXPECT_EQ(0, message.CountNames(B_RECT_TYPE));

	const char* name;
	// With a type, the index counts only fields of that type. "a" is string index 0, so index 1 is
	// "c", which holds one value.
	ASSERT_EQ(B_OK, message.GetInfo(B_STRING_TYPE, 1, &name, &type, &count));
	EXPECT_STREQ("c", name);
	EXPECT_EQ(1, count);
	// An index past the end gives B_BAD_INDEX. A type with no field at all gives B_BAD_TYPE. A
	// negative index gives B_BAD_INDEX.
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_STRING_TYPE, 2, &name, &type));
	EXPECT_EQ(B_BAD_TYPE, message.GetInfo(B_RECT_TYPE, 0, &name, &type));
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_ANY_TYPE, 3, &name, &type));
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_ANY_TYPE, -1, &name, &type));

	// This overload reports whether the field's values have a fixed size: int32 does, string does
	// not.
	bool fixedSize;
	ASSERT_EQ(B_OK, message.GetInfo("b", &type, &fixedSize));
	EXPECT_TRUE(fixedSize);
	ASSERT_EQ(B_OK, message.GetInfo("a", &type, &fixedSize));
	EXPECT_FALSE(fixedSize);
	EXPECT_EQ(B_NAME_NOT_FOUND, message.GetInfo("zz", &type, &count));
}


// A Find that fails must not write its output. Each case starts from -99 and expects it still
// there unless the status is B_OK.
TEST(MessageFieldsTest, FindErrorsLeaveTheOutputAlone)
{
	BMessage message;
	message.AddInt32("number", 5);
	message.AddString("text", "t");

	struct Case {
		const char*	name;
		int32		index;
		status_t	expected;
	} cases[] = {
		{ "missing", 0, B_NAME_NOT_FOUND },
		{ "text", 0, B_BAD_TYPE },
		{ "number", 1, B_BAD_INDEX },
		{ "number", -1, B_BAD_INDEX },
		{ "number", 0, B_OK },
	};
	// SCOPED_TRACE tags any failure with the case's name and index.
	for (const Case& test : cases) {
		SCOPED_TRACE(std::string(test.name) + " " + std::to_string(test.index));
		int32 value = -99;
		EXPECT_EQ(test.expected, message.FindInt32(test.name, test.index,
			&value));
		// Only the B_OK case reads the stored 5.
		EXPECT_EQ(test.expected == B_OK ? 5 : -99, value);
	}

	const char* string = "untouched";
	EXPECT_EQ(B_BAD_TYPE, message.FindString("number", &string));
	EXPECT_STREQ("untouched", string);
	// A null output pointer is refused with B_BAD_VALUE, even for a field that exists with the
	// right type.
	EXPECT_EQ(B_BAD_VALUE, message.FindInt32(nullptr, 0, nullptr));
	EXPECT_EQ(B_BAD_VALUE, message.FindInt32("number", 0, nullptr));
	EXPECT_EQ(B_BAD_VALUE, message.FindBool("number", nullptr));

	// Get* returns the given default both for a missing name and for a name that holds another
	// type.
	EXPECT_EQ(7, message.GetInt32("missing", 7));
	EXPECT_STREQ("default", message.GetString("number", "default"));
	EXPECT_EQ(BRect(1, 1, 2, 2), message.GetRect("number", BRect(1, 1, 2, 2)));
}


// Each Add in the table must fail. The failed Adds must leave no field behind and must leave what
// unchanged.
TEST(MessageFieldsTest, AddingRefusesWhatCouldNotBeStoredOrRead)
{
	BMessage message('keep');
	message.AddInt32("number", 1);
	message.AddData("fixed", 'blob', "abcd", 4, true);

	// This ref is built from numbers and a name rather than from a path, so it has no path to
	// store.
	entry_ref noPath(3, 4, "file");
	entry_ref relative = MakeRef("relative/file");
	char notAMessage[32] = "certainly not a message";
	// 70000 characters; this name is expected to be refused with B_BAD_VALUE.
	std::string longName(70000, 'n');

	// Each result is computed while the array is initialised, in order, so every Add has run
	// before any check. The first one runs after "number" exists as int32, so adding a string
	// under that name is a type clash.
	struct Case {
		const char*	what;
		status_t	result;
		status_t	expected;
	} cases[] = {
		{ "another type", message.AddString("number", "x"), B_BAD_TYPE },
		{ "null name", message.AddInt32(nullptr, 1), B_BAD_VALUE },
		{ "name too long", message.AddInt32(longName.c_str(), 1),
			B_BAD_VALUE },
		{ "null string", message.AddString("s", (const char*)nullptr),
			B_BAD_VALUE },
		{ "other fixed size", message.AddData("fixed", 'blob', "abc", 3),
			B_BAD_VALUE },
		{ "int32 of 3 bytes", message.AddData("i", B_INT32_TYPE, "abc", 3),
			B_BAD_VALUE },
		{ "string without NUL", message.AddData("s", B_STRING_TYPE, "ab", 2,
			false), B_BAD_VALUE },
		{ "not a message", message.AddData("m", B_MESSAGE_TYPE, notAMessage,
			sizeof(notAMessage), false), B_BAD_VALUE },
		{ "wildcard type", message.AddData("w", B_ANY_TYPE, "a", 1),
			B_BAD_VALUE },
		{ "negative size", message.AddData("n", 'blob', "a", -1),
			B_BAD_VALUE },
		{ "null data", message.AddData("n", 'blob', nullptr, 4),
			B_BAD_VALUE },
		{ "empty fixed value", message.AddData("n", 'blob', "", 0, true),
			B_BAD_VALUE },
		{ "ref without path", message.AddRef("r", &noPath), B_BAD_VALUE },
		{ "relative ref", message.AddRef("r", &relative), B_BAD_VALUE },
		{ "null ref", message.AddRef("r", nullptr), B_BAD_VALUE },
		{ "null message", message.AddMessage("m", nullptr), B_BAD_VALUE },
	};
	// The << adds the case's label to any failure message.
	for (const Case& test : cases)
		EXPECT_EQ(test.expected, test.result) << test.what;

	// Nothing that failed left a field behind.
	EXPECT_EQ((std::vector<std::string>{"number", "fixed"}),
		FieldNames(message));
	EXPECT_EQ((uint32)'keep', message.what);

	// An empty variable-size value and an empty name are fine.
	EXPECT_EQ(B_OK, message.AddData("empty", 'blob', nullptr, 0, false));
	// An empty string is an accepted name and is found again like any other.
	EXPECT_EQ(B_OK, message.AddInt32("", 9));
	EXPECT_EQ(9, message.GetInt32("", 0));
	// The number of values to come is only a hint.
	EXPECT_EQ(B_OK, message.AddData("hint", 'blob', "x", 1, true, INT32_MAX));
}


// Replace changes one value in place. Without an index it changes value 0. Replacing with
// B_ANY_TYPE matches the field's existing type.
TEST(MessageFieldsTest, ReplaceChangesOneValue)
{
	BMessage message;
	message.AddString("list", "one");
	message.AddString("list", "two");
	message.AddString("list", "three");
	message.AddInt32("number", 1);
	message.AddData("fixed", 'blob', "abcd", 4, true);
	message.AddData("raw", 'blob', "ab", 2, false);

	ASSERT_EQ(B_OK, message.ReplaceString("list", 1, "a much longer two"));
	// No index is given, so value 0, "one", becomes the empty string; values 1 and 2 are checked
	// to be unchanged.
	ASSERT_EQ(B_OK, message.ReplaceString("list", BString("")));
	EXPECT_STREQ("", message.GetString("list", 0, nullptr));
	EXPECT_STREQ("a much longer two", message.GetString("list", 1, nullptr));
	EXPECT_STREQ("three", message.GetString("list", 2, nullptr));

	ASSERT_EQ(B_OK, message.ReplaceInt32("number", 42));
	EXPECT_EQ(42, message.GetInt32("number", 0));
	ASSERT_EQ(B_OK, message.ReplaceData("raw", 'blob', "longer", 6));
	ASSERT_EQ(B_OK, message.ReplaceData("fixed", B_ANY_TYPE, "wxyz", 4));

	EXPECT_EQ(B_NAME_NOT_FOUND, message.ReplaceInt32("missing", 1));
	// Replacing an int32 in a string field is a type clash. Index 3 is past the three values and
	// -1 is never valid.
	EXPECT_EQ(B_BAD_TYPE, message.ReplaceInt32("list", 1));
	EXPECT_EQ(B_BAD_INDEX, message.ReplaceString("list", 3, "x"));
	EXPECT_EQ(B_BAD_INDEX, message.ReplaceInt32("number", -1, 1));
	// A fixed-size field keeps its size, so 3 bytes cannot replace a 4-byte value. A string
	// without a NUL, or a null string, is refused too.
	EXPECT_EQ(B_BAD_VALUE, message.ReplaceData("fixed", 'blob', "abc", 3));
	EXPECT_EQ(B_BAD_VALUE, message.ReplaceString("list", (const char*)nullptr));
	EXPECT_EQ(B_BAD_VALUE, message.ReplaceData("list", B_STRING_TYPE, "ab",
		2));

	// A value replaced by its own bytes, or a part of them.
	const void* data;
	// Each value is replaced by bytes that point into its own storage, so the copy must be taken
	// before the old bytes go. For "raw", which holds "longer", an offset of 2 and a length of 3
	// give "nge".
	ssize_t size;
	ASSERT_EQ(B_OK, message.FindData("fixed", 'blob', &data, &size));
	ASSERT_EQ(B_OK, message.ReplaceData("fixed", 'blob', data, size));
	ASSERT_EQ(B_OK, message.FindData("raw", 'blob', &data, &size));
	ASSERT_EQ(B_OK, message.ReplaceData("raw", 'blob', (const char*)data + 2,
		3));
	ASSERT_EQ(B_OK, message.FindData("raw", 'blob', &data, &size));
	EXPECT_EQ(std::string("nge"), std::string((const char*)data, size));
	ASSERT_EQ(B_OK, message.FindData("fixed", 'blob', &data, &size));
	EXPECT_EQ(std::string("wxyz"), std::string((const char*)data, size));
}


// Makes 100 single-value fields so that removing some of them shifts many others, then a field
// "list" with three values.
TEST(MessageFieldsTest, RemovingValuesAndNames)
{
	BMessage message;
	for (int32 i = 0; i < 100; i++)
		message.AddInt32(("field" + std::to_string(i)).c_str(), i);
	message.AddInt32("list", 10);
	message.AddInt32("list", 20);
	message.AddInt32("list", 30);

	// Removing index 1 moves 30 down to index 1, so index 2 no longer exists.
	ASSERT_EQ(B_OK, message.RemoveData("list", 1));
	EXPECT_EQ(10, message.GetInt32("list", 0, -1));
	EXPECT_EQ(30, message.GetInt32("list", 1, -1));
	EXPECT_EQ(B_BAD_INDEX, message.RemoveData("list", 2));
	EXPECT_EQ(B_BAD_INDEX, message.RemoveData("list", -1));
	// RemoveData without an index removes value 0. Two removals empty the field, and a field with
	// no values is gone.
	ASSERT_EQ(B_OK, message.RemoveData("list"));
	ASSERT_EQ(B_OK, message.RemoveData("list"));
	// The field goes with its last value.
	EXPECT_FALSE(message.HasInt32("list"));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveData("list"));

	// Removes every third field, i = 0, 3, …, 99: 34 names in all.
	for (int32 i = 0; i < 100; i += 3)
		ASSERT_EQ(B_OK, message.RemoveName(("field" + std::to_string(i)).c_str()));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveName("field0"));
	EXPECT_EQ(B_BAD_VALUE, message.RemoveName(nullptr));

	// Every other field is still found, in its old order.
	std::vector<std::string> expected;
	// The other 66 fields must keep their values and their order after the removals in between.
	for (int32 i = 0; i < 100; i++) {
		std::string name = "field" + std::to_string(i);
		if (i % 3 == 0) {
			EXPECT_FALSE(message.HasInt32(name.c_str()));
			continue;
		}
		expected.push_back(name);
		EXPECT_EQ(i, message.GetInt32(name.c_str(), -1)) << name;
	}
	EXPECT_EQ(expected, FieldNames(message));

	// A name can come back after it was removed.
	ASSERT_EQ(B_OK, message.AddString("field0", "again"));
	EXPECT_STREQ("again", message.GetString("field0"));
	// A name added again after it was removed goes to the end, not back to its old place.
	EXPECT_EQ("field0", FieldNames(message).back());
}


// Rename keeps the field's place and all its values; only the name changes.
TEST(MessageFieldsTest, RenameKeepsPlaceAndValues)
{
	BMessage message;
	message.AddInt32("a", 1);
	message.AddInt32("b", 2);
	message.AddInt32("b", 3);
	message.AddInt32("c", 4);

	ASSERT_EQ(B_OK, message.Rename("b", "renamed"));
	EXPECT_EQ((std::vector<std::string>{"a", "renamed", "c"}),
		FieldNames(message));
	EXPECT_EQ(3, message.GetInt32("renamed", 1, -1));
	EXPECT_FALSE(message.HasInt32("b"));

	// Renaming onto a name in use is refused. Renaming a field to its own name is accepted and
	// keeps its value.
	EXPECT_EQ(B_NAME_IN_USE, message.Rename("a", "c"));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.Rename("b", "x"));
	EXPECT_EQ(B_BAD_VALUE, message.Rename("a", nullptr));
	EXPECT_EQ(B_OK, message.Rename("a", "a"));
	EXPECT_EQ(1, message.GetInt32("a", -1));
}


// A new message has what 0 and no fields. MakeEmpty drops the fields but keeps what, and the
// message is usable again afterwards.
TEST(MessageFieldsTest, WhatEmptinessAndMakeEmpty)
{
	BMessage message;
	EXPECT_EQ(0u, message.what);
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ(0, message.CountNames(B_ANY_TYPE));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveName("x"));

	message.what = 'full';
	message.AddInt32("x", 1);
	EXPECT_FALSE(message.IsEmpty());
	EXPECT_EQ(B_OK, message.MakeEmpty());
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ((uint32)'full', message.what);
	EXPECT_EQ(B_OK, message.AddInt32("x", 2));
	EXPECT_EQ(2, message.GetInt32("x", 0));
}


// Copy construction and assignment copy the data. Changing a copy leaves the original alone, and
// destroying a copy leaves pointers into the original valid.
TEST(MessageFieldsTest, CopiesAreDeep)
{
	BMessage original('orig');
	original.AddString("text", "original");
	BMessage nested('nest');
	nested.AddInt32("n", 1);
	original.AddMessage("nested", &nested);

	// kept points at bytes the original owns; it is read again after the copies are destroyed.
	const char* kept;
	ASSERT_EQ(B_OK, original.FindString("text", &kept));
	{
		BMessage copy(original);
		EXPECT_TRUE(copy.HasSameData(original));
		copy.ReplaceString("text", "changed");
		copy.AddInt32("extra", 1);
		copy.what = 'copy';
		EXPECT_STREQ("original", original.GetString("text"));
		EXPECT_FALSE(original.HasInt32("extra"));

		BMessage assigned;
		assigned.AddInt32("old", 1);
		// Assignment replaces all the old fields of the target, so "old" is gone.
		assigned = original;
		EXPECT_TRUE(assigned.HasSameData(original));
		EXPECT_FALSE(assigned.HasInt32("old"));
		assigned.RemoveName("text");
		EXPECT_TRUE(original.HasString("text"));

		// Assigning a message to itself must leave its contents as they were, not free them.
		assigned = assigned;
		EXPECT_FALSE(assigned.HasString("text"));
		EXPECT_TRUE(assigned.HasMessage("nested"));
	}
	// The copies are gone; the original's own bytes are not.
	EXPECT_STREQ("original", kept);
	EXPECT_EQ((uint32)'orig', original.what);

	BMessage empty;
	BMessage emptyCopy(empty);
	EXPECT_TRUE(emptyCopy.IsEmpty());
	// Assigning an empty message also copies its what of 0.
	original = empty;
	EXPECT_TRUE(original.IsEmpty());
	EXPECT_EQ(0u, original.what);
}


// Pointers from Find and GetInfo point into the message. They must stay valid while the value they
// show is kept, whatever happens to other values and fields.
TEST(MessageFieldsTest, PointersStayValidWhileTheirValueExists)
{
	BMessage message;
	message.AddString("first", "value");
	message.AddData("blob", 'blob', "12345678", 8, true);
	const char* value;
	const char* name;
	const void* blob;
	ASSERT_EQ(B_OK, message.FindString("first", &value));
	ASSERT_EQ(B_OK, message.GetInfo(B_ANY_TYPE, 0, &name, nullptr));
	ASSERT_EQ(B_OK, message.FindData("blob", 'blob', &blob, nullptr));

	// Over 1000 rounds this adds 1000 fields and grows "first" and "blob" by 1000 values each.
	for (int32 i = 0; i < 1000; i++) {
		std::string other = "other" + std::to_string(i);
		message.AddString(other.c_str(), "filler");
		message.AddString("first", "more");
		message.AddData("blob", 'blob', "abcdefgh", 8, true);
	}
	for (int32 i = 0; i < 1000; i += 2)
		message.RemoveName(("other" + std::to_string(i)).c_str());
	// Removing index 5 and replacing index 7 leave index 0 of "first", whose pointer is held,
	// untouched.
	message.RemoveData("first", 5);
	message.ReplaceString("first", 7, "a replaced value of another size");

	EXPECT_STREQ("value", value);
	EXPECT_STREQ("first", name);
	EXPECT_EQ(0, memcmp(blob, "12345678", 8));
}


// Refs are kept as paths only, so device and directory read back as -1. The raw bytes of a ref
// field are the path with its NUL: "/" takes 2 bytes.
TEST(MessageFieldsTest, RefsAndMessengers)
{
	BMessage message;
	entry_ref root = MakeRef("/");
	entry_ref file = MakeRef("/boot/home/a b.txt");
	ASSERT_EQ(B_OK, message.AddRef("refs", &root));
	ASSERT_EQ(B_OK, message.AddRef("refs", &file));

	entry_ref found;
	ASSERT_EQ(B_OK, message.FindRef("refs", 1, &found));
	EXPECT_EQ(file, found);
	EXPECT_STREQ("a b.txt", found.name);
	// Only the path is kept.
	EXPECT_EQ((dev_t)-1, found.device);
	EXPECT_EQ((ino_t)-1, found.directory);

	const void* data;
	ssize_t size;
	ASSERT_EQ(B_OK, message.FindData("refs", B_REF_TYPE, 0, &data, &size));
	EXPECT_EQ(2, size);
	EXPECT_STREQ("/", (const char*)data);

	entry_ref other = MakeRef("/other");
	ASSERT_EQ(B_OK, message.ReplaceRef("refs", 0, &other));
	ASSERT_EQ(B_OK, message.FindRef("refs", &found));
	EXPECT_STREQ("/other", found.path());

	// A messenger field is compared by its team, looper and handler numbers before and after
	// replacing.
	BMessenger messenger = MakeMessenger(1234, 56, 78);
	ASSERT_EQ(B_OK, message.AddMessenger("target", messenger));
	ASSERT_EQ(B_OK, message.ReplaceMessenger("target",
		MakeMessenger(1, 2, 3)));
	BMessenger foundMessenger;
	ASSERT_EQ(B_OK, message.FindMessenger("target", &foundMessenger));
	EXPECT_EQ(MakeMessenger(1, 2, 3), foundMessenger);
	EXPECT_EQ(B_BAD_VALUE, message.FindMessenger("target", nullptr));
}


// FindMessage replaces whatever the target held, so "stale" is gone. A nested message keeps its
// own nested messages.
TEST(MessageFieldsTest, NestedMessages)
{
	BMessage inner('innr');
	inner.AddString("name", "inner");
	BMessage middle('midl');
	middle.AddMessage("inner", &inner);
	BMessage outer('outr');
	ASSERT_EQ(B_OK, outer.AddMessage("middle", &middle));

	BMessage found;
	found.AddInt32("stale", 1);
	ASSERT_EQ(B_OK, outer.FindMessage("middle", &found));
	EXPECT_EQ((uint32)'midl', found.what);
	EXPECT_FALSE(found.HasInt32("stale"));
	BMessage foundInner;
	ASSERT_EQ(B_OK, found.FindMessage("inner", &foundInner));
	EXPECT_STREQ("inner", foundInner.GetString("name"));

	// A message may hold a copy of itself, and be read back into itself.
	ASSERT_EQ(B_OK, outer.AddMessage("self", &outer));
	// outer is read back into itself from "self". The copy in "self" was taken before "self"
	// existed, so afterwards outer holds only "middle".
	ASSERT_EQ(B_OK, outer.FindMessage("self", &outer));
	EXPECT_EQ((std::vector<std::string>{"middle"}), FieldNames(outer));

	BMessage replacement('repl');
	ASSERT_EQ(B_OK, outer.ReplaceMessage("middle", &replacement));
	ASSERT_EQ(B_OK, outer.FindMessage("middle", &found));
	EXPECT_EQ((uint32)'repl', found.what);
	EXPECT_TRUE(found.IsEmpty());
	EXPECT_EQ(B_BAD_VALUE, outer.FindMessage("middle", nullptr));
}


// chain starts as one level. Each pass wraps it in a new message, so after level 64 it is 64 deep.
// Adding it to tooDeep would make 65 levels, which is refused without adding anything.
TEST(MessageFieldsTest, NestingStopsAtTheDeepestLevelReadersAccept)
{
	// 64 levels can be written and read; a 65th cannot be added.
	BMessage chain('deep');
	for (int32 level = 2; level <= 64; level++) {
		BMessage outer('deep');
		ASSERT_EQ(B_OK, outer.AddMessage("m", &chain)) << level;
		// Assigning outer to chain makes the next pass wrap one level more.
		chain = outer;
	}
	BMessage tooDeep;
	EXPECT_EQ(B_BAD_VALUE, tooDeep.AddMessage("m", &chain));
	EXPECT_TRUE(tooDeep.IsEmpty());

	// The 64-level chain must also survive a flatten and unflatten unchanged.
	ssize_t size = chain.FlattenedSize();
	std::vector<char> buffer(size);
	ASSERT_EQ(B_OK, chain.Flatten(buffer.data(), size));
	BMessage read;
	EXPECT_EQ(B_OK, read.Unflatten(buffer.data(), size));
	EXPECT_TRUE(read.HasSameData(chain));
}


// HasSameData compares what, names, types and values. The order of fields does not count, at any
// depth, but the order of values within a field does.
TEST(MessageFieldsTest, HasSameData)
{
	BMessage nestedA('nest');
	nestedA.AddInt32("x", 1);
	nestedA.AddInt32("y", 2);
	BMessage nestedB('nest');
	nestedB.AddInt32("y", 2);
	nestedB.AddInt32("x", 1);

	BMessage a('same');
	a.AddString("s", "text");
	a.AddInt32("list", 1);
	a.AddInt32("list", 2);
	a.AddMessage("nested", &nestedA);

	// Field order does not matter, at any level; value order does.
	BMessage b('same');
	b.AddMessage("nested", &nestedB);
	b.AddInt32("list", 1);
	b.AddInt32("list", 2);
	b.AddString("s", "text");
	EXPECT_TRUE(a.HasSameData(b));
	EXPECT_TRUE(b.HasSameData(&a));
	EXPECT_TRUE(a.HasSameData(a));
	// Comparing with null is false rather than an error.
	EXPECT_FALSE(a.HasSameData(nullptr));

	// Each case copies b, which equals a, changes one thing and checks that the two no longer
	// match, in both directions.
	struct Case {
		const char*	what;
		void		(*change)(BMessage&);
	} cases[] = {
		{ "what", [](BMessage& m) { m.what = 'othr'; } },
		{ "value", [](BMessage& m) { m.ReplaceString("s", "other"); } },
		{ "value order", [](BMessage& m) {
			m.ReplaceInt32("list", 0, 2); m.ReplaceInt32("list", 1, 1); } },
		{ "count", [](BMessage& m) { m.AddInt32("list", 3); } },
		{ "extra field", [](BMessage& m) { m.AddBool("extra", true); } },
		{ "missing field", [](BMessage& m) { m.RemoveName("s"); } },
		{ "type", [](BMessage& m) {
			// Same name and the same 5 bytes "text" with its NUL, but type 'blob' instead of
			// string, so the messages differ.
			m.RemoveName("s"); m.AddData("s", 'blob', "text", 5); } },
		{ "nested value", [](BMessage& m) {
			BMessage other('nest'); other.AddInt32("x", 1);
			other.AddInt32("y", 3); m.ReplaceMessage("nested", &other); } },
	};
	for (const Case& test : cases) {
		BMessage changed(b);
		test.change(changed);
		EXPECT_FALSE(a.HasSameData(changed)) << test.what;
		EXPECT_FALSE(changed.HasSameData(a)) << test.what;
	}
}


// Checks PrintToStream's exact text on stdout, captured by gtest. Strings are shown escaped.
// Printable type codes are shown in quotes and others in hex. Raw data shows at most 16 bytes,
// then "...". Each nested message is indented one more tab.
TEST(MessageFieldsTest, PrintToStreamShowsEveryValue)
{
	BMessage child('deta');
	child.AddFloat("f", 0.25f);
	BMessage message('abcd');
	message.AddString("name", "Fo\"o\n");
	message.AddInt32("list", 1);
	message.AddInt32("list", -2);
	message.AddBool("ok", true);
	message.AddRect("frame", BRect(0, 0, 9.5, 20));
	message.AddMessage("child", &child);
	message.AddData("blob", 'RAWT', "\x01\x02", 2);
	message.AddData("long", 5, "0123456789abcdefXYZ", 19, false);
	entry_ref ref = MakeRef("/boot/a");
	message.AddRef("ref", &ref);
	message.AddMessenger("to", MakeMessenger(9, 8, -2));
	message.AddUInt64("big", UINT64_MAX);

	testing::internal::CaptureStdout();
	message.PrintToStream();
	std::string printed = testing::internal::GetCapturedStdout();

	EXPECT_EQ("BMessage('abcd') {\n"
		"\tname = string(\"Fo\\\"o\\n\")\n"
		"\tlist[0] = int32(1)\n"
		"\tlist[1] = int32(-2)\n"
		"\tok = bool(true)\n"
		"\tframe = rect(0, 0, 9.5, 20)\n"
		"\tchild = BMessage('deta') {\n"
		"\t\tf = float(0.25)\n"
		"\t}\n"
		"\tblob = data('RAWT', 2 bytes: 01 02)\n"
		"\tlong = data(0x5, 19 bytes: 30 31 32 33 34 35 36 37 38 39 61 62 "
			"63 64 65 66 ...)\n"
		"\tref = ref(\"/boot/a\")\n"
		"\tto = messenger(team 9, looper 8, handler -2)\n"
		"\tbig = uint64(18446744073709551615)\n"
		"}\n", printed);
}


TEST(MessageFieldsTest, ManyFieldsAreFoundByName)
{
	// With a lookup that walked the fields, this would take hours.
	const int32 kCount = 100000;
	// 100000 fields with distinct names, each found again in reverse order.
	BMessage message;
	for (int32 i = 0; i < kCount; i++)
		ASSERT_EQ(B_OK, message.AddInt32(("name" + std::to_string(i)).c_str(), i));
	for (int32 i = kCount - 1; i >= 0; i--) {
		int32 value;
		ASSERT_EQ(B_OK, message.FindInt32(("name" + std::to_string(i)).c_str(),
			&value));
		ASSERT_EQ(i, value);
	}
	for (int32 i = 0; i < kCount; i += 1000)
		ASSERT_EQ(B_OK, message.RemoveName(("name" + std::to_string(i)).c_str()));
	// Every 1000th name is removed, 100 in all, so 99900 names remain. "name5000" was one of those
	// removed.
	EXPECT_EQ(kCount - kCount / 1000, message.CountNames(B_ANY_TYPE));
	EXPECT_FALSE(message.HasInt32("name5000"));
	EXPECT_EQ(5001, message.GetInt32("name5001", -1));

	// A copy of the large message must still find fields by name.
	BMessage copy(message);
	EXPECT_EQ(99999, copy.GetInt32("name99999", -1));
}
