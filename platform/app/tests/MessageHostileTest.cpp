// Flattened messages from outside the program: truncated, corrupted and
// hostile bytes are refused as a whole, leave the message empty, never crash
// and never make the reader allocate more than the bytes that are there.

#include <app/Message.h>
#include <support/DataIO.h>

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Writes the pieces of a flattened message, right or wrong on purpose.
class Bytes {
public:
	// Every wider value is written through this function, low byte first, so the bytes are
	// little-endian on any host.
	Bytes& U8(uint8 value)
	{
		fData += (char)value;
		return *this;
	}

	// U16(0x1234) writes 0x34 then 0x12, and U32(0x01020304) writes 04 03 02 01.
	Bytes& U16(uint16 value) { return U8(value).U8(value >> 8); }
	Bytes& U32(uint32 value) { return U16(value).U16(value >> 16); }

	Bytes& Raw(const std::string& bytes)
	{
		fData += bytes;
		return *this;
	}

	// A name with its size before it and its NUL after it.
	Bytes& Name(const std::string& name)
	{
		// The size counts the NUL, so Name("n") writes 02 00 'n' 00, four bytes in all.
		return U16(name.size() + 1).Raw(name).U8(0);
	}

	// The implicit conversion lets every builder chain be returned or concatenated directly as a
	// std::string.
	operator std::string() const { return fData; }

private:
	std::string fData;
};


std::string
Le32(uint32 value)
{
	return Bytes().U32(value);
}


std::string
Header(uint32 what, uint32 fieldCount, uint32 totalSize,
	uint16 version = 1, uint16 flags = 0, const char* magic = "OMSG")
{
	// The header is 20 bytes: magic at offset 0, version at 4, flags at 6, total size at 8, what
	// at 12 and field count at 16. The defaults give an accepted header, so each hostile case
	// changes only the argument it is about.
	return Bytes().Raw(magic).U16(version).U16(flags).U32(totalSize)
		.U32(what).U32(fieldCount);
}


// A message with a correct header around the given field bytes.
std::string
Message(uint32 fieldCount, const std::string& fields, uint32 what = 'test')
{
	// The total size includes the 20-byte header itself: one Int32Field of 21 bytes gives a total
	// of 41.
	return Header(what, fieldCount, 20 + fields.size()) + fields;
}


std::string
FixedField(const std::string& name, type_code type, uint32 count,
	uint32 itemSize, const std::string& values)
{
	// The byte 1 after the type marks a fixed-size field: one shared item size, then count items
	// packed with no size of their own. Int32Field("n", 7) comes to 4 + 4 + 1 + 4 + 4 + 4 = 21
	// bytes.
	return Bytes().Name(name).U32(type).U8(1).U32(count).U32(itemSize)
		.Raw(values);
}


std::string
VariableField(const std::string& name, type_code type,
	const std::vector<std::string>& values)
{
	Bytes bytes;
	// The flag byte 0 marks a variable-size field, where each value carries its own 32-bit size
	// just before its bytes.
	bytes.Name(name).U32(type).U8(0).U32(values.size());
	for (const std::string& value : values)
		bytes.U32(value.size()).Raw(value);
	return bytes;
}


std::string
Int32Field(const std::string& name, int32 value)
{
	return FixedField(name, B_INT32_TYPE, 1, 4, Le32(value));
}


// A message nested `levels` deep, the outermost counted as 1. Built from the
// outside in, since each level only puts its header before the next.
std::string
NestedMessage(int32 levels)
{
	// Each level costs a 20-byte header plus the one field that holds the next level. That field
	// is name size 2, "m" with its NUL 2, type 4, flag 1, value count 4 and value size 4, so each
	// level is 37 bytes.
	const uint32 kLevelOverhead = 20 + 2 + 2 + 4 + 1 + 4 + 4;
	std::string bytes;
	for (int32 level = 1; level < levels; level++) {
		// The value at level L holds levels - L - 1 further wrapped levels plus the final empty
		// header. For levels = 2 the single pass gives innerSize 20 and a total of 57, and the
		// returned bytes are 20 + 17 + 20 = 57 long.
		uint32 innerSize = 20 + (levels - level - 1) * kLevelOverhead;
		bytes += Header('deep', 1, innerSize + kLevelOverhead);
		bytes += Bytes().Name("m").U32(B_MESSAGE_TYPE).U8(0).U32(1)
			.U32(innerSize);
	}
	// The innermost message has no fields. NestedMessage(1) is just this 20-byte header.
	return bytes + Header('deep', 0, 20);
}


struct HostileCase {
	std::string	what;
	std::string	bytes;
	status_t	expected;
};


std::vector<HostileCase>
HostileCases()
{
	// valid is 41 bytes. The cases below start from it or from the same builders, so each one
	// differs from an accepted message in a single respect.
	std::string valid = Message(1, Int32Field("n", 7));
	std::string nestedValid = Message(1, Int32Field("x", 1), 'innr');
	std::string twoFields = Int32Field("a", 1) + Int32Field("b", 2);
	// This field declares 3-byte items for an int32, which needs 4.
	std::string badInt32 = FixedField("i", B_INT32_TYPE, 1, 3, "abc");

	auto withTotal = [&](uint32 total) {
		std::string bytes = valid;
		// Offset 8 is the total size in the header, so this changes only that field.
		memcpy(&bytes[8], Le32(total).data(), 4);
		return bytes;
	};
	auto nestedField = [](const std::string& value) {
		// This wraps the given bytes in one variable-size B_MESSAGE_TYPE field. The outer framing
		// is sound, so only the nested message is at fault.
		return Message(1, VariableField("m", B_MESSAGE_TYPE, {value}));
	};

	// The case names become SCOPED_TRACE labels. Only a wrong top-level magic, or plain text,
	// expects B_NOT_A_MESSAGE. Sizes stay consistent wherever possible: "huge field count"
	// declares a total of 41, exactly its bytes, so only the count is wrong. "total size beyond
	// the fields" declares 45 for 41 bytes plus four junk bytes.
	return {
		// The header
		{ "no bytes at all", "", B_BAD_DATA },
		{ "other magic", Header('test', 0, 20, 1, 0, "XMSG"),
			B_NOT_A_MESSAGE },
		{ "text, not a message", "just some text that is long enough",
			B_NOT_A_MESSAGE },
		{ "magic only", "OMSG", B_BAD_DATA },
		{ "header cut short", valid.substr(0, 19), B_BAD_DATA },
		{ "unknown version", Header('test', 0, 20, 2), B_BAD_DATA },
		{ "version 0", Header('test', 0, 20, 0), B_BAD_DATA },
		{ "header flags set", Header('test', 0, 20, 1, 1), B_BAD_DATA },
		{ "total size past the data", withTotal(valid.size() + 1),
			B_BAD_DATA },
		{ "total size below the header", withTotal(19), B_BAD_DATA },
		{ "total size ends inside the fields", withTotal(valid.size() - 1),
			B_BAD_DATA },
		{ "total size beyond the fields", Header('test', 1, 45)
			+ Int32Field("n", 7) + "junk", B_BAD_DATA },
		{ "huge field count", Header('test', 0xffffffff, 41)
			+ Int32Field("n", 7), B_BAD_DATA },
		{ "one field more than written", Message(2, Int32Field("n", 7)),
			B_BAD_DATA },
		{ "one field fewer than written", Message(1, twoFields),
			B_BAD_DATA },

		// Counts and sizes
		{ "huge fixed value count", Message(1, FixedField("n",
			B_INT32_TYPE, 0x7fffffff, 4, Le32(7))), B_BAD_DATA },
		{ "huge variable value count", Message(1, Bytes().Name("r")
			.U32(B_RAW_TYPE).U8(0).U32(0x7fffffff).U32(1).Raw("x")),
			B_BAD_DATA },
		{ "value count beyond int32", Message(1, FixedField("n",
			B_INT8_TYPE, 0x80000000u, 1, "x")), B_BAD_DATA },
		{ "no values", Message(1, FixedField("n", B_INT32_TYPE, 0, 4, "")),
			B_BAD_DATA },
		{ "value size past the end", Message(1, Bytes().Name("r")
			.U32(B_RAW_TYPE).U8(0).U32(1).U32(100).Raw("abc")), B_BAD_DATA },
		{ "fixed values past the end", Message(1, FixedField("n",
			B_INT32_TYPE, 2, 4, Le32(7))), B_BAD_DATA },
		{ "count times size beyond 32 bits", Message(1, FixedField("r",
			B_RAW_TYPE, 0x10000, 0x10000, "abcd")), B_BAD_DATA },
		{ "fixed value size 0", Message(1, FixedField("r", B_RAW_TYPE, 5, 0,
			"")), B_BAD_DATA },

		// Names
		{ "name size past the end", Message(1, Bytes().U16(200).Raw("n")
			.U8(0).Raw(Int32Field("x", 1).substr(4))), B_BAD_DATA },
		{ "name size 0", Message(1, Bytes().U16(0).U32(B_INT32_TYPE).U8(1)
			.U32(1).U32(4).U32(7)), B_BAD_DATA },
		{ "name without its NUL", Message(1, Bytes().U16(2).Raw("ab")
			.U32(B_INT32_TYPE).U8(1).U32(1).U32(4).U32(7)), B_BAD_DATA },
		{ "NUL inside a name", Message(1, Bytes().U16(4).Raw(std::string(
			"a\0b\0", 4)).U32(B_INT32_TYPE).U8(1).U32(1).U32(4).U32(7)),
			B_BAD_DATA },
		{ "the same name twice", Message(2, Int32Field("a", 1)
			+ Int32Field("a", 2)), B_BAD_DATA },

		// Types and values
		{ "int32 of 3 bytes", Message(1, badInt32), B_BAD_DATA },
		{ "int32 in a variable-size field", Message(1,
			VariableField("i", B_INT32_TYPE, {Le32(1)})), B_BAD_DATA },
		{ "bool of 2 bytes", Message(1, FixedField("b", B_BOOL_TYPE, 1, 2,
			"\1\1")), B_BAD_DATA },
		{ "double of 4 bytes", Message(1, FixedField("d", B_DOUBLE_TYPE, 1,
			4, Le32(0))), B_BAD_DATA },
		{ "rect of 12 bytes", Message(1, FixedField("r", B_RECT_TYPE, 1, 12,
			std::string(12, '\0'))), B_BAD_DATA },
		{ "messenger of 8 bytes", Message(1, FixedField("m",
			B_MESSENGER_TYPE, 1, 8, std::string(8, '\0'))), B_BAD_DATA },
		{ "unknown field flags", Message(1, Bytes().Name("n")
			.U32(B_INT32_TYPE).U8(3).U32(1).U32(4).U32(7)), B_BAD_DATA },
		{ "string without its NUL", Message(1, VariableField("s",
			B_STRING_TYPE, {"ab"})), B_BAD_DATA },
		{ "string of no bytes", Message(1, VariableField("s",
			B_STRING_TYPE, {""})), B_BAD_DATA },
		{ "fixed-size strings without NUL", Message(1, FixedField("s",
			B_STRING_TYPE, 2, 2, "a\0bc")), B_BAD_DATA },
		{ "ref without its NUL", Message(1, VariableField("r", B_REF_TYPE,
			{"/a/b"})), B_BAD_DATA },
		{ "relative ref", Message(1, VariableField("r", B_REF_TYPE,
			{std::string("a/b\0", 4)})), B_BAD_DATA },
		{ "NUL inside a ref", Message(1, VariableField("r", B_REF_TYPE,
			{std::string("/a\0b\0", 5)})), B_BAD_DATA },
		{ "pointer field", Message(1, FixedField("p", B_POINTER_TYPE, 1,
			sizeof(void*), std::string(sizeof(void*), '\x41'))), B_BAD_DATA },
		{ "wildcard type", Message(1, VariableField("w", B_ANY_TYPE,
			{"x"})), B_BAD_DATA },

		// Nested messages
		{ "nested message of no bytes", nestedField(""), B_BAD_DATA },
		{ "nested message with other magic", nestedField(Header('x', 0, 20,
			1, 0, "XMSG")), B_BAD_DATA },
		{ "nested message cut short", nestedField(nestedValid.substr(0,
			nestedValid.size() - 1)), B_BAD_DATA },
		{ "nested message with bytes after it", nestedField(nestedValid
			+ "xx"), B_BAD_DATA },
		{ "nested message with a bad value", nestedField(Message(1,
			badInt32)), B_BAD_DATA },
		{ "nested message with a name twice", nestedField(Message(2,
			Int32Field("a", 1) + Int32Field("a", 1))), B_BAD_DATA },
		{ "nested message deeper than 64 levels", NestedMessage(65),
			B_BAD_DATA },
		{ "nesting 10,000 deep", NestedMessage(10000), B_BAD_DATA },
	};
}


// Every failure must leave the message as empty as a new one.
void
ExpectRefused(BMessage& message, status_t result, status_t expected)
{
	// The call must return the expected status and must also leave no field and no what from the
	// message that was filled before it.
	EXPECT_EQ(expected, result);
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ(0u, message.what);
}


// A message that is never filled in first would not show that a failure
// empties it.
BMessage
FilledMessage()
{
	// The extra field and the non-zero what make it visible when a failure forgets to clear the
	// message.
	BMessage message('full');
	message.AddString("old", "value");
	return message;
}


// A small message with every kind of value, for the loops over its bytes.
std::string
EveryKindBytes()
{
	// The nested message has a field with two values, so repeated values are also covered inside
	// nesting.
	BMessage inner('innr');
	inner.AddString("name", "inner");
	inner.AddInt16("pair", 1);
	inner.AddInt16("pair", 2);
	BMessage message('evry');
	message.AddString("s", "text");
	// The empty string gives field "s" two values of different sizes.
	message.AddString("s", "");
	message.AddInt8("i8", 1);
	message.AddInt32("i32", 2);
	message.AddInt64("i64", 3);
	message.AddBool("b", true);
	message.AddFloat("f", 1.5f);
	message.AddDouble("d", 2.5);
	message.AddRect("r", BRect(1, 2, 3, 4));
	message.AddPoint("p", BPoint(5, 6));
	message.AddColor("c", make_color(7, 8, 9));
	message.AddMessenger("m", BMessenger());
	entry_ref ref;
	ref.set_path("/boot/home/file");
	message.AddRef("ref", &ref);
	message.AddMessage("inner", &inner);
	// The last AddData argument chooses fixed size: "raw" is variable-size and "fixed" is a
	// fixed-size field of a custom type.
	message.AddData("raw", B_RAW_TYPE, "\0\1\2", 3, false);
	message.AddData("fixed", 'cust', "ab", 2, true);

	// The buffer is sized by FlattenedSize, so Flatten must fill it exactly. A failure is
	// reported, but the bytes are still returned.
	std::string bytes(message.FlattenedSize(), '\0');
	EXPECT_EQ(B_OK, message.Flatten(&bytes[0], bytes.size()));
	return bytes;
}


/*! Reads possibly hostile bytes. A refusal must leave the message empty; an
	acceptance must give a message whose own flattened form is exactly the
	bytes that were read. */
void
CheckReading(const std::string& bytes)
{
	// Starting from a filled message catches a refusal that leaves the old content in place.
	BMessage message = FilledMessage();
	status_t status = message.Unflatten(bytes.data(), bytes.size());
	if (status != B_OK) {
		// Damaged bytes may be refused only as bad data or as not a message, never with any other
		// error.
		EXPECT_TRUE(status == B_BAD_DATA || status == B_NOT_A_MESSAGE)
			<< status;
		EXPECT_TRUE(message.IsEmpty());
		EXPECT_EQ(0u, message.what);
		return;
	}

	// The re-flattened form may be shorter than the input, and then only the leading bytes are
	// compared. 20 is the smallest possible message, a bare header.
	ssize_t size = message.FlattenedSize();
	ASSERT_GE(size, 20);
	ASSERT_LE((size_t)size, bytes.size());
	std::string again(size, '\0');
	ASSERT_EQ(B_OK, message.Flatten(&again[0], size));
	EXPECT_EQ(bytes.substr(0, size), again);
}


// Hands out its bytes in small pieces, then reports the end; remembers the
// largest read it was asked for.
class TrickleIO : public BDataIO {
public:
	TrickleIO(const std::string& data, size_t piece,
		status_t endStatus = B_OK)
		: fData(data), fPiece(piece), fEndStatus(endStatus) {}

	// Each call returns at most fPiece bytes, so a reader that wants a whole block must loop. Once
	// the data is used up, every call returns fEndStatus: 0 by default, meaning end of data, or an
	// error code the reader must pass on.
	ssize_t Read(void* buffer, size_t size) override
	{
		// The size is recorded before the end check, so a request made after the data ran out
		// still counts.
		fLargestRequest = std::max(fLargestRequest, size);
		size_t left = fData.size() - fPosition;
		if (left == 0)
			return fEndStatus;
		size_t count = std::min({size, left, fPiece});
		memcpy(buffer, fData.data() + fPosition, count);
		fPosition += count;
		return count;
	}

	size_t LargestRequest() const { return fLargestRequest; }

private:
	std::string	fData;
	size_t		fPiece;
	status_t	fEndStatus;
	size_t		fPosition = 0;
	size_t		fLargestRequest = 0;
};

} // namespace


TEST(MessageHostileTest, RefusedInputs)
{
	// Each case is read twice, once from a buffer and once from a stream, and both paths must
	// refuse it with the same status.
	for (const HostileCase& test : HostileCases()) {
		SCOPED_TRACE(test.what);
		BMessage message = FilledMessage();
		ExpectRefused(message, message.Unflatten(test.bytes.data(),
			test.bytes.size()), test.expected);

		BMemoryIO stream(test.bytes.data(), test.bytes.size());
		BMessage fromStream = FilledMessage();
		ExpectRefused(fromStream, fromStream.Unflatten(&stream),
			test.expected);
	}
}


TEST(MessageHostileTest, UnusualButSoundInputs)
{
	// Each Unflatten below replaces whatever the previous one left in this message.
	BMessage message;

	// Raw data of a type nobody knows is just typed raw data.
	std::string unknownType = Message(2,
		FixedField("fixed", 'zzzz', 2, 3, "abcdef")
		+ VariableField("var", 0x01020304, {"", std::string("\0\0", 2)}));
	// 'zzzz' has 2 items of 3 bytes that split "abcdef". The variable field holds an empty value
	// and a value of two NULs, so empty and NUL-only raw values are both kept.
	ASSERT_EQ(B_OK, message.Unflatten(unknownType.data(),
		unknownType.size()));
	const void* data;
	ssize_t size;
	// Index 1 of the fixed field is the second 3-byte slice, "def".
	ASSERT_EQ(B_OK, message.FindData("fixed", 'zzzz', 1, &data, &size));
	EXPECT_EQ(std::string("def"), std::string((const char*)data, size));
	ASSERT_EQ(B_OK, message.FindData("var", 0x01020304, 0, &data, &size));
	EXPECT_EQ(0, size);
	ASSERT_EQ(B_OK, message.FindData("var", 0x01020304, 1, &data, &size));
	EXPECT_EQ(2, size);

	// An empty name, whose size is 1 for just the NUL, is accepted. So is a bool byte other than 0
	// or 1, and any non-zero byte reads as true.
	std::string oddBool = Message(2, Int32Field("", 5)
		+ FixedField("b", B_BOOL_TYPE, 1, 1, "\x7f"));
	ASSERT_EQ(B_OK, message.Unflatten(oddBool.data(), oddBool.size()));
	EXPECT_EQ(5, message.GetInt32("", 0));
	EXPECT_TRUE(message.GetBool("b", false));

	// "/" followed by its NUL is the shortest absolute ref, and it is accepted.
	std::string root = Message(1, VariableField("r", B_REF_TYPE,
		{std::string("/\0", 2)}));
	ASSERT_EQ(B_OK, message.Unflatten(root.data(), root.size()));
	entry_ref ref;
	ASSERT_EQ(B_OK, message.FindRef("r", &ref));
	EXPECT_STREQ("/", ref.path());

	// 64 levels is the deepest accepted, while the refused cases use 65.
	std::string deepest = NestedMessage(64);
	ASSERT_EQ(B_OK, message.Unflatten(deepest.data(), deepest.size()));
	EXPECT_TRUE(message.HasMessage("m"));
}


TEST(MessageHostileTest, EveryTruncationIsRefused)
{
	std::string bytes = EveryKindBytes();
	// Every strict prefix is checked, including the empty one. The full length is left out because
	// it is the accepted message.
	for (size_t length = 0; length < bytes.size(); length++) {
		SCOPED_TRACE(length);
		std::string cut = bytes.substr(0, length);
		BMessage message = FilledMessage();
		ExpectRefused(message, message.Unflatten(cut.data(), cut.size()),
			B_BAD_DATA);

		BMemoryIO stream(cut.data(), cut.size());
		BMessage fromStream = FilledMessage();
		ExpectRefused(fromStream, fromStream.Unflatten(&stream), B_BAD_DATA);
	}
}


TEST(MessageHostileTest, FlippedBitsNeverCrash)
{
	std::string bytes = EveryKindBytes();
	// Each single bit, plus 0xff to invert the whole byte: 9 variants per offset.
	const uint8 kMasks[] = { 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80,
		0xff };
	for (size_t offset = 0; offset < bytes.size(); offset++) {
		for (uint8 mask : kMasks) {
			SCOPED_TRACE(std::to_string(offset) + " ^ " + std::to_string(mask));
			std::string changed = bytes;
			changed[offset] ^= mask;
			CheckReading(changed);
		}
	}
}


TEST(MessageHostileTest, RandomDamageNeverCrashes)
{
	// A fixed seed keeps every run the same.
	std::mt19937 random(20240501);
	std::string bytes = EveryKindBytes();
	for (int32 round = 0; round < 5000; round++) {
		std::string changed = bytes;
		// Each round makes 1 to 4 changes.
		int32 changes = 1 + random() % 4;
		for (int32 i = 0; i < changes; i++) {
			// The offset is taken from the current size because earlier inserts and erases in the
			// same round change it.
			size_t offset = random() % changed.size();
			switch (random() % 5) {
				case 0:
					changed[offset] = (char)random();
					break;
				case 1:
					changed[offset] = 0;
					break;
				case 2:
					changed[offset] = (char)0xff;
					break;
				case 3:
					// Inserting or erasing a byte shifts everything after it, so later sizes and
					// offsets no longer line up with the data.
					changed.insert(offset, 1, (char)random());
					break;
				case 4:
					changed.erase(offset, 1);
					break;
			}
		}
		SCOPED_TRACE(round);
		CheckReading(changed);
	}
}


TEST(MessageHostileTest, StreamThatPromisesMoreThanItHas)
{
	// The header claims almost 4 GiB; only a few kilobytes ever come.
	std::string lie = Header('huge', 0, 0xfffffff0) + std::string(5000, 'x');
	// The claimed total is just under 4 GiB, yet only 5000 bytes ever arrive, 1000 per read,
	// before the stream reports its end.
	TrickleIO stream(lie, 1000);
	BMessage message = FilledMessage();
	ExpectRefused(message, message.Unflatten(&stream), B_BAD_DATA);
	// Nobody asked the stream for the claimed size up front.
	EXPECT_LE(stream.LargestRequest(), (size_t)64 * 1024);

	// Memory grows only with what has arrived: after 1 MiB the reader asks
	// for at most about as much again.
	std::string longer = Header('huge', 0, 256 * 1024 * 1024)
		+ std::string(1024 * 1024, 'x');
	// 256 MiB is claimed but 1 MiB is delivered, in 4096-byte reads. The 2 MiB bound on every
	// request means buffers grow with the data received, not with the claim.
	TrickleIO longerStream(longer, 4096);
	BMessage other = FilledMessage();
	ExpectRefused(other, other.Unflatten(&longerStream), B_BAD_DATA);
	EXPECT_LE(longerStream.LargestRequest(), (size_t)(2 * 1024 * 1024));
}


TEST(MessageHostileTest, StreamErrorsAreReported)
{
	std::string bytes = EveryKindBytes();
	// Half the bytes arrive in 7-byte pieces, then B_IO_ERROR comes instead of an end. The
	// stream's own error must come back unchanged, not as B_BAD_DATA.
	TrickleIO failing(bytes.substr(0, bytes.size() / 2), 7, B_IO_ERROR);
	BMessage message = FilledMessage();
	ExpectRefused(message, message.Unflatten(&failing), B_IO_ERROR);

	// Here the stream fails after 10 bytes, inside the 20-byte header.
	TrickleIO failingInHeader(bytes.substr(0, 10), 3, B_IO_ERROR);
	BMessage other = FilledMessage();
	ExpectRefused(other, other.Unflatten(&failingInHeader), B_IO_ERROR);

	// The same bytes in small pieces are read fine.
	TrickleIO pieces(bytes, 3);
	BMessage read;
	// The same data ending with B_OK is accepted, so the pieces alone never cause a refusal.
	ASSERT_EQ(B_OK, read.Unflatten(&pieces));
	EXPECT_EQ((uint32)'evry', read.what);

	// Invalid arguments return B_BAD_VALUE, which is kept apart from the B_BAD_DATA given for bad
	// bytes.
	EXPECT_EQ(B_BAD_VALUE, read.Unflatten((BDataIO*)nullptr));
	EXPECT_EQ(B_BAD_VALUE, read.Unflatten((const char*)nullptr));
	EXPECT_EQ(B_BAD_VALUE, read.Unflatten(bytes.data(), -1));
}
