// The flattened form of BMessage: exact bytes of known messages (these must
// never change, or files written before stop being readable), and round trips
// of every kind of value through buffers, streams and files.

#include <app/Message.h>
#include <app/MessageDelivery.h>
#include <support/AtomicFile.h>
#include <support/DataIO.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

using BPrivate::MessageDelivery;

namespace {

// An empty message 'abcd'.
const uint8 kEmptyMessage[] = {
	0x4f, 0x4d, 0x53, 0x47, 0x01, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00,
	0x64, 0x63, 0x62, 0x61, 0x00, 0x00, 0x00, 0x00,
};

// 'abcd' with the int32 "n" = 7.
const uint8 kOneInt32[] = {
	0x4f, 0x4d, 0x53, 0x47, 0x01, 0x00, 0x00, 0x00, 0x29, 0x00, 0x00, 0x00,
	0x64, 0x63, 0x62, 0x61, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x6e, 0x00,
	0x47, 0x4e, 0x4f, 0x4c, 0x01, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00,
	0x00, 0x07, 0x00, 0x00, 0x00,
};

// What 0 with a string, a bool, an int8, two int16, a uint64, a double, a
// float, a rect, a point and a colour.
const uint8 kPlainKinds[] = {
	0x4f, 0x4d, 0x53, 0x47, 0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00,
	0x00, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x02, 0x00, 0x73, 0x00,
	0x52, 0x54, 0x53, 0x43, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00,
	0x00, 0x68, 0x69, 0x00, 0x02, 0x00, 0x62, 0x00, 0x4c, 0x4f, 0x4f, 0x42,
	0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00,
	0x69, 0x38, 0x00, 0x45, 0x54, 0x59, 0x42, 0x01, 0x01, 0x00, 0x00, 0x00,
	0x01, 0x00, 0x00, 0x00, 0xff, 0x02, 0x00, 0x76, 0x00, 0x54, 0x52, 0x48,
	0x53, 0x01, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00,
	0xfe, 0xff, 0x04, 0x00, 0x75, 0x36, 0x34, 0x00, 0x47, 0x4c, 0x4c, 0x55,
	0x01, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x07, 0x06,
	0x05, 0x04, 0x03, 0x02, 0x01, 0x02, 0x00, 0x64, 0x00, 0x45, 0x4c, 0x42,
	0x44, 0x01, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
	0x00, 0x00, 0x00, 0x00, 0xf8, 0x3f, 0x02, 0x00, 0x66, 0x00, 0x54, 0x4f,
	0x4c, 0x46, 0x01, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00,
	0x00, 0x00, 0x3f, 0x06, 0x00, 0x66, 0x72, 0x61, 0x6d, 0x65, 0x00, 0x54,
	0x43, 0x45, 0x52, 0x01, 0x01, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
	0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40,
	0x00, 0x00, 0x80, 0x40, 0x03, 0x00, 0x61, 0x74, 0x00, 0x54, 0x4e, 0x50,
	0x42, 0x01, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
	0x80, 0xbf, 0x00, 0x00, 0x80, 0x3e, 0x05, 0x00, 0x74, 0x69, 0x6e, 0x74,
	0x00, 0x43, 0x42, 0x47, 0x52, 0x01, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00,
	0x00, 0x00, 0x0a, 0x14, 0x1e, 0xff,
};

// 'outr' with a nested message, a ref, a messenger, two raw values (one of
// them empty) and an empty string; a pointer field is left out.
const uint8 kNestedKinds[] = {
	0x4f, 0x4d, 0x53, 0x47, 0x01, 0x00, 0x00, 0x00, 0xae, 0x00, 0x00, 0x00,
	0x72, 0x74, 0x75, 0x6f, 0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x69, 0x6e,
	0x00, 0x47, 0x47, 0x53, 0x4d, 0x00, 0x01, 0x00, 0x00, 0x00, 0x29, 0x00,
	0x00, 0x00, 0x4f, 0x4d, 0x53, 0x47, 0x01, 0x00, 0x00, 0x00, 0x29, 0x00,
	0x00, 0x00, 0x72, 0x6e, 0x6e, 0x69, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00,
	0x78, 0x00, 0x47, 0x4e, 0x4f, 0x4c, 0x01, 0x01, 0x00, 0x00, 0x00, 0x04,
	0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x72, 0x00, 0x46,
	0x45, 0x52, 0x52, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
	0x2f, 0x61, 0x2f, 0x62, 0x00, 0x02, 0x00, 0x6d, 0x00, 0x47, 0x4e, 0x53,
	0x4d, 0x01, 0x01, 0x00, 0x00, 0x00, 0x0c, 0x00, 0x00, 0x00, 0x05, 0x00,
	0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0xfe, 0xff, 0xff, 0xff, 0x04, 0x00,
	0x72, 0x61, 0x77, 0x00, 0x54, 0x57, 0x41, 0x52, 0x00, 0x02, 0x00, 0x00,
	0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00,
	0x02, 0x00, 0x65, 0x00, 0x52, 0x54, 0x53, 0x43, 0x00, 0x01, 0x00, 0x00,
	0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
};


// Each builder gives the message whose flattened bytes must equal its golden table exactly, so any
// change to a builder breaks GoldenBytes.
BMessage
EmptyMessage()
{
	return BMessage('abcd');
}


BMessage
OneInt32()
{
	BMessage message('abcd');
	message.AddInt32("n", 7);
	return message;
}


// what stays 0. Field order in the bytes follows the order of these Adds, so moving a line changes
// the flattened form.
BMessage
PlainKinds()
{
	BMessage message;
	message.AddString("s", "hi");
	message.AddBool("b", true);
	message.AddInt8("i8", -1);
	message.AddInt16("v", 1);
	message.AddInt16("v", -2);
	message.AddUInt64("u64", 0x0102030405060708ULL);
	message.AddDouble("d", 1.5);
	message.AddFloat("f", 0.5f);
	message.AddRect("frame", BRect(1, 2, 3, 4));
	message.AddPoint("at", BPoint(-1, 0.25f));
	message.AddColor("tint", make_color(10, 20, 30));
	return message;
}


// The pointer field is never flattened, so the golden bytes and the read-back check both leave it
// out. The static gives it an address that stays valid.
BMessage
NestedKinds()
{
	static int sPointed;
	BMessage inner('innr');
	inner.AddInt32("x", 1);
	BMessage message('outr');
	message.AddMessage("in", &inner);
	message.AddPointer("pointer", &sPointed);
	entry_ref ref;
	ref.set_path("/a/b");
	message.AddRef("r", &ref);
	BMessenger messenger;
	MessageDelivery::SetMessengerData(&messenger, 5, 6, B_PREFERRED_TOKEN);
	message.AddMessenger("m", messenger);
	message.AddData("raw", B_RAW_TYPE, "\x01\x00\x03", 3, false);
	// A second value of size 0 with no data; an empty variable-size value is accepted.
	message.AddData("raw", B_RAW_TYPE, nullptr, 0, false);
	message.AddString("e", "");
	return message;
}


// Pairs a builder with its expected bytes and a name for failure traces.
struct GoldenCase {
	const char*		name;
	BMessage		(*build)();
	const uint8*	bytes;
	size_t			size;
};

const GoldenCase kGoldenCases[] = {
	{ "empty", EmptyMessage, kEmptyMessage, sizeof(kEmptyMessage) },
	{ "one int32", OneInt32, kOneInt32, sizeof(kOneInt32) },
	{ "plain kinds", PlainKinds, kPlainKinds, sizeof(kPlainKinds) },
	{ "nested kinds", NestedKinds, kNestedKinds, sizeof(kNestedKinds) },
};


// Asks for the size first, flattens into a string of exactly that size and returns it. A failed
// EXPECT is recorded, but the string is still returned.
std::string
Flattened(const BMessage& message)
{
	ssize_t size = message.FlattenedSize();
	EXPECT_GT(size, 0);
	std::string bytes(size, '\0');
	EXPECT_EQ(B_OK, message.Flatten(&bytes[0], size));
	return bytes;
}


// Turns bytes into lowercase hex pairs, each followed by a space, so a mismatch shows as a
// readable diff. digits holds two digits, a space and the NUL.
std::string
Hex(const std::string& bytes)
{
	std::string hex;
	char digits[4];
	for (unsigned char c : bytes) {
		snprintf(digits, sizeof(digits), "%02x ", c);
		hex += digits;
	}
	return hex;
}


// Every kind of value, several values per name, nesting two deep, empty
// strings, raw bytes with NULs, and a 1 MiB raw value.
BMessage
EveryKind()
{
	BMessage message('evry');
	message.AddString("strings", "one");
	message.AddString("strings", "");
	message.AddString("strings", "Grüße, \"quoted\"\n");
	message.AddInt8("int8", INT8_MIN);
	message.AddUInt8("uint8", UINT8_MAX);
	message.AddInt16("int16", INT16_MIN);
	message.AddUInt16("uint16", UINT16_MAX);
	message.AddInt32("int32", INT32_MIN);
	message.AddInt32("int32", 0);
	message.AddInt32("int32", INT32_MAX);
	message.AddUInt32("uint32", UINT32_MAX);
	message.AddInt64("int64", INT64_MIN);
	message.AddUInt64("uint64", UINT64_MAX);
	message.AddBool("bool", true);
	message.AddBool("bool", false);
	message.AddFloat("float", -0.0f);
	message.AddFloat("float", 3.4e38f);
	message.AddDouble("double", 2.2250738585072014e-308);
	message.AddRect("rect", BRect(-1.5f, 2, 1e6f, 4));
	message.AddPoint("point", BPoint(7, -8));
	message.AddColor("color", make_color(1, 2, 3, 4));
	BMessenger messenger;
	MessageDelivery::SetMessengerData(&messenger, 4321, 17, -1);
	message.AddMessenger("messenger", messenger);
	entry_ref ref;
	ref.set_path("/boot/home/Desktop/a file");
	message.AddRef("refs", &ref);
	ref.set_path("/");
	message.AddRef("refs", &ref);

	BMessage innermost('deep');
	innermost.AddString("where", "bottom");
	BMessage inner('innr');
	inner.AddMessage("innermost", &innermost);
	inner.AddInt32("level", 2);
	message.AddMessage("nested", &inner);
	message.AddMessage("nested", &innermost);

	const char rawWithNuls[] = { 'a', '\0', 'b', '\0', '\0' };
	message.AddData("raw", B_RAW_TYPE, rawWithNuls, sizeof(rawWithNuls),
		false);
	message.AddData("raw", B_RAW_TYPE, "", 0, false);
	message.AddData("fixed", 'cust', "12345", 5, true);
	message.AddData("fixed", 'cust', "67890", 5, true);

	std::vector<char> big(1024 * 1024);
	// The pattern varies with position, so bytes in the wrong place show up. At i = 1000, i / 4096
	// is 0, so the byte is (char)7000, which ExpectEveryKind checks.
	for (size_t i = 0; i < big.size(); i++)
		big[i] = (char)(i * 7 + i / 4096);
	message.AddData("big", B_RAW_TYPE, big.data(), big.size(), false);
	return message;
}


// Compares with a freshly built EveryKind() as a whole, then spot-checks values that are easy to
// damage: the empty and non-ASCII strings, the nested chain, the 1 MiB value and the raw bytes
// with NULs.
void
ExpectEveryKind(const BMessage& message)
{
	EXPECT_TRUE(message.HasSameData(EveryKind()));
	EXPECT_STREQ("", message.GetString("strings", 1, nullptr));
	EXPECT_STREQ("Grüße, \"quoted\"\n", message.GetString("strings", 2,
		nullptr));
	EXPECT_EQ(INT32_MAX, message.GetInt32("int32", 2, 0));
	BMessage nested;
	ASSERT_EQ(B_OK, message.FindMessage("nested", &nested));
	BMessage innermost;
	ASSERT_EQ(B_OK, nested.FindMessage("innermost", &innermost));
	EXPECT_STREQ("bottom", innermost.GetString("where"));
	const void* data;
	ssize_t size;
	ASSERT_EQ(B_OK, message.FindData("big", B_RAW_TYPE, &data, &size));
	ASSERT_EQ(1024 * 1024, size);
	EXPECT_EQ((char)(1000 * 7), ((const char*)data)[1000]);
	ASSERT_EQ(B_OK, message.FindData("raw", B_RAW_TYPE, 0, &data, &size));
	EXPECT_EQ(5, size);
	EXPECT_EQ(0, memcmp(data, "a\0b\0\0", 5));
	bool fixedSize;
	type_code type;
	ASSERT_EQ(B_OK, message.GetInfo("fixed", &type, &fixedSize));
	EXPECT_TRUE(fixedSize);
	EXPECT_EQ((type_code)'cust', type);
}

} // namespace


// Checks each golden case both ways. The builder must flatten to the table, and the table must
// unflatten to the builder's message without its pointer and flatten back to the same bytes.
TEST(MessageFlattenTest, GoldenBytes)
{
	for (const GoldenCase& test : kGoldenCases) {
		SCOPED_TRACE(test.name);
		BMessage message = test.build();
		std::string expected((const char*)test.bytes, test.size);
		EXPECT_EQ((ssize_t)test.size, message.FlattenedSize());
		EXPECT_EQ(Hex(expected), Hex(Flattened(message)));

		BMessage read;
		ASSERT_EQ(B_OK, read.Unflatten((const char*)test.bytes, test.size));
		BMessage withoutPointers = test.build();
		// Only NestedKinds has a "pointer" field; in the other cases RemoveName finds nothing and
		// changes nothing.
		withoutPointers.RemoveName("pointer");
		EXPECT_TRUE(read.HasSameData(withoutPointers));
		EXPECT_EQ(Hex(expected), Hex(Flattened(read)));
	}
}


TEST(MessageFlattenTest, GoldenValuesReadBack)
{
	BMessage plain;
	ASSERT_EQ(B_OK, plain.Unflatten((const char*)kPlainKinds,
		sizeof(kPlainKinds)));
	EXPECT_EQ(0u, plain.what);
	// The lambda gives index 1 of "v", the second int16, as one expression.
	EXPECT_EQ(-2, [&] { int16 v = 0; plain.FindInt16("v", 1, &v); return v; }());
	EXPECT_EQ(1.5, plain.GetDouble("d", 0));
	EXPECT_EQ(BRect(1, 2, 3, 4), plain.GetRect("frame", BRect()));
	EXPECT_EQ(BPoint(-1, 0.25f), plain.GetPoint("at", BPoint()));

	BMessage nested;
	// With no size given, Unflatten takes the length from the message's own header.
	ASSERT_EQ(B_OK, nested.Unflatten((const char*)kNestedKinds));
	EXPECT_EQ((uint32)'outr', nested.what);
	EXPECT_FALSE(nested.HasPointer("pointer"));
	entry_ref ref;
	ASSERT_EQ(B_OK, nested.FindRef("r", &ref));
	EXPECT_STREQ("/a/b", ref.path());
	EXPECT_STREQ("b", ref.name);
	BMessenger messenger;
	ASSERT_EQ(B_OK, nested.FindMessenger("m", &messenger));
	team_id team;
	int32 looper;
	int32 handler;
	MessageDelivery::GetMessengerData(messenger, &team, &looper, &handler);
	EXPECT_EQ(5, team);
	EXPECT_EQ(6, looper);
	EXPECT_EQ(B_PREFERRED_TOKEN, handler);
	const void* data;
	ssize_t size;
	ASSERT_EQ(B_OK, nested.FindData("raw", B_RAW_TYPE, 1, &data, &size));
	// An empty raw value reads back with size 0 and a non-null pointer.
	EXPECT_EQ(0, size);
	EXPECT_NE(nullptr, data);
}


// The reply target, target, time and drop point set by delivery must not change the flattened
// bytes.
TEST(MessageFlattenTest, DeliveryInformationIsNeverWritten)
{
	BMessage plain = OneInt32();
	BMessage delivered = OneInt32();
	BMessenger replyTo;
	MessageDelivery::SetMessengerData(&replyTo, 10, 11, 12);
	MessageDelivery::SetReplyTo(&delivered, replyTo);
	MessageDelivery::SetTarget(&delivered, 33, true);
	MessageDelivery::SetWhen(&delivered, 123456789);
	MessageDelivery::SetDropPoint(&delivered, BPoint(1, 2), BPoint(3, 4));
	EXPECT_EQ(Flattened(plain), Flattened(delivered));
}


TEST(MessageFlattenTest, EveryKindThroughABuffer)
{
	BMessage original = EveryKind();
	std::string bytes = Flattened(original);

	// Unflatten replaces the old what and every old field.
	BMessage read('old!');
	read.AddInt32("stale", 1);
	ASSERT_EQ(B_OK, read.Unflatten(bytes.data(), bytes.size()));
	ExpectEveryKind(read);
	EXPECT_FALSE(read.HasInt32("stale"));

	// Field order survives, and so does the byte form.
	for (int32 i = 0; i < original.CountNames(B_ANY_TYPE); i++) {
		const char* name;
		const char* readName;
		ASSERT_EQ(B_OK, original.GetInfo(B_ANY_TYPE, i, &name, nullptr));
		ASSERT_EQ(B_OK, read.GetInfo(B_ANY_TYPE, i, &readName, nullptr));
		EXPECT_STREQ(name, readName);
	}
	// Flattening the read message must give the same bytes, because field order is kept.
	EXPECT_EQ(bytes, Flattened(read));

	// The unsized form reads just as far as the header says.
	std::string followed = bytes + "trailing bytes";
	BMessage unsized;
	// Trailing bytes after the message are ignored whether or not the size is given.
	ASSERT_EQ(B_OK, unsized.Unflatten(followed.data()));
	ExpectEveryKind(unsized);
	BMessage sized;
	ASSERT_EQ(B_OK, sized.Unflatten(followed.data(), followed.size()));
	EXPECT_TRUE(sized.HasSameData(unsized));
}


TEST(MessageFlattenTest, EveryKindThroughAStream)
{
	BMessage original = EveryKind();
	BMessage second = OneInt32();
	BMallocIO stream;
	ssize_t firstSize = 0;
	ssize_t secondSize = 0;
	// Flatten to a stream reports the number of bytes written; the two messages go one after the
	// other.
	ASSERT_EQ(B_OK, original.Flatten(&stream, &firstSize));
	ASSERT_EQ(B_OK, second.Flatten(&stream, &secondSize));
	EXPECT_EQ(original.FlattenedSize(), firstSize);
	EXPECT_EQ((ssize_t)sizeof(kOneInt32), secondSize);
	ASSERT_EQ((size_t)(firstSize + secondSize), stream.BufferLength());

	// Two messages back to back: each read stops at its own end.
	stream.Seek(0, SEEK_SET);
	BMessage readFirst;
	BMessage readSecond;
	ASSERT_EQ(B_OK, readFirst.Unflatten(&stream));
	// The first read must take exactly firstSize bytes, or the second read would start at the
	// wrong place.
	EXPECT_EQ(firstSize, stream.Position());
	ASSERT_EQ(B_OK, readSecond.Unflatten(&stream));
	ExpectEveryKind(readFirst);
	EXPECT_TRUE(readSecond.HasSameData(second));

	BMessage atEnd('left');
	// At the end of the stream Unflatten fails with B_BAD_DATA and still leaves the message empty
	// with what 0.
	EXPECT_EQ(B_BAD_DATA, atEnd.Unflatten(&stream));
	EXPECT_TRUE(atEnd.IsEmpty());
	EXPECT_EQ(0u, atEnd.what);

	// A BMemoryIO over just the first message's bytes reads the same as the stream did.
	BMemoryIO memory(stream.Buffer(), firstSize);
	BMessage fromMemory;
	ASSERT_EQ(B_OK, fromMemory.Unflatten(&memory));
	EXPECT_TRUE(fromMemory.HasSameData(readFirst));
}


// Writes a flattened message to disk with save_file_atomically, reads the file back and checks
// that it unflattens to the same data.
TEST(MessageFlattenTest, SettingsFileOnDisk)
{
	TempFolder folder;
	std::string path = folder / "settings";

	BMessage settings('sett');
	settings.AddInt32("speed", 16);
	settings.AddBool("ftoolbarexpanded", false);
	settings.AddString("fbasedir", "/boot/home/burn here");
	std::string bytes = Flattened(settings);
	ASSERT_EQ(B_OK, save_file_atomically(path.c_str(), bytes.data(),
		bytes.size()));

	std::string read = read_test_file(path);
	BMessage loaded;
	ASSERT_EQ(B_OK, loaded.Unflatten(read.data(), read.size()));
	EXPECT_TRUE(loaded.HasSameData(settings));
	EXPECT_EQ(16, loaded.GetInt32("speed", 0));
}


// A buffer one byte short, a null buffer and a null stream are all refused, and the refusals write
// nothing.
TEST(MessageFlattenTest, FlattenNeedsRoom)
{
	BMessage message = OneInt32();
	std::vector<char> buffer(sizeof(kOneInt32), 'x');
	EXPECT_EQ(B_BAD_VALUE, message.Flatten(buffer.data(), buffer.size() - 1));
	EXPECT_EQ(B_BAD_VALUE, message.Flatten((char*)nullptr, 100));
	EXPECT_EQ(B_BAD_VALUE, message.Flatten((BDataIO*)nullptr));
	// Nothing was written by the refusals.
	EXPECT_EQ(std::string(buffer.size(), 'x'),
		std::string(buffer.data(), buffer.size()));

	// With room to spare, only the message's own bytes are written and the byte after them keeps
	// its 'y'.
	buffer.resize(100, 'y');
	ASSERT_EQ(B_OK, message.Flatten(buffer.data(), buffer.size()));
	EXPECT_EQ(0, memcmp(buffer.data(), kOneInt32, sizeof(kOneInt32)));
	EXPECT_EQ('y', buffer[sizeof(kOneInt32)]);
}


// Pointer fields are never flattened, so a message with only pointers gives the same bytes as an
// empty one.
TEST(MessageFlattenTest, PointerOnlyMessageFlattensEmpty)
{
	int value = 0;
	BMessage message('abcd');
	message.AddPointer("p", &value);
	message.AddPointer("p", nullptr);
	EXPECT_EQ(Hex(std::string((const char*)kEmptyMessage,
		sizeof(kEmptyMessage))), Hex(Flattened(message)));
}
