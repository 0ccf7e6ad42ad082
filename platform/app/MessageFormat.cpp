/*
 * Encodes and decodes the flattened message form: a 20-byte header (magic, version, flags, total
 * size, what, field count) and then each field's name, type, flags, count and values, with every
 * integer stored little-endian. Writing takes two steps: flattened_message_size sums the bytes so
 * the caller can allocate, then write_flattened_message fills exactly that buffer, and both skip
 * pointer fields. Reading goes from read_flattened_message to read_message_header, then to
 * ReadField for each field and check_message_value for each value, which recurses into nested
 * messages with a growing depth. With a null MessageFields the same path only checks the message,
 * and a NameSet catches duplicate names in place of the field table.
 */
#include "MessageFormat.h"

#include "MessageFields.h"

#include <support/TypeConstants.h>

#include <stdint.h>
#include <string.h>

#include <string_view>
#include <unordered_set>

namespace BPrivate {

namespace {

const uint8 kMagic[4] = { 'O', 'M', 'S', 'G' };
const uint8 kFixedSizeFlag = 0x01;

// The smallest field: a name of just its NUL (2 + 1), type, flags, count,
// and one value of at least one byte with its 4-byte size.
const size_t kMinFieldSize = 2 + 1 + 4 + 1 + 4 + 4 + 1;

// On a little-endian host swap_message_value does nothing, since the flattened form already has
// that order.
const bool kHostIsLittleEndian
	= __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;


// The width of the integers or floats a value is made of, so a rect is four 4-byte floats and a
// messenger three 4-byte integers. A 0 keeps the bytes as they are, as for strings, bools and
// colors.
size_t
SwapUnit(type_code type)
{
	switch (type) {
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		case B_RECT_TYPE:
		case B_POINT_TYPE:
		case B_MESSENGER_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
			return 8;
		default:
			return 0;
	}
}


// Least significant byte first on every host, and the cursor moves on: 0x1234 becomes 34 12.
void
PutUInt16(uint8*& out, uint16 value)
{
	out[0] = (uint8)value;
	out[1] = (uint8)(value >> 8);
	out += 2;
}


void
PutUInt32(uint8*& out, uint32 value)
{
	out[0] = (uint8)value;
	out[1] = (uint8)(value >> 8);
	out[2] = (uint8)(value >> 16);
	out[3] = (uint8)(value >> 24);
	out += 4;
}


uint16
GetUInt16(const uint8* in)
{
	return (uint16)(in[0] | in[1] << 8);
}


uint32
GetUInt32(const uint8* in)
{
	return (uint32)in[0] | (uint32)in[1] << 8 | (uint32)in[2] << 16
		| (uint32)in[3] << 24;
}


// A cursor over bytes of untrusted length: every read says whether the
// bytes were there.
class FlatReader {
public:
	FlatReader(const uint8* data, size_t size)
		: fData(data), fLeft(size) {}

	size_t Left() const { return fLeft; }

	// Returns null without moving when fewer than `size` bytes remain, so a failed read leaves the
	// cursor where it was.
	const uint8* Take(size_t size)
	{
		if (size > fLeft)
			return nullptr;
		const uint8* bytes = fData;
		fData += size;
		fLeft -= size;
		return bytes;
	}

	bool ReadUInt8(uint8* value)
	{
		const uint8* bytes = Take(1);
		if (bytes == nullptr)
			return false;
		*value = bytes[0];
		return true;
	}

	bool ReadUInt16(uint16* value)
	{
		const uint8* bytes = Take(2);
		if (bytes == nullptr)
			return false;
		*value = GetUInt16(bytes);
		return true;
	}

	bool ReadUInt32(uint32* value)
	{
		const uint8* bytes = Take(4);
		if (bytes == nullptr)
			return false;
		*value = GetUInt32(bytes);
		return true;
	}

private:
	const uint8*	fData;
	size_t			fLeft;
};


// Names seen so far in a message that is only being checked. They hash
// with the fields' own seeded hash, so crafted names cannot pile up.
class NameSet {
public:
	explicit NameSet(size_t expected) { fNames.reserve(expected); }
	bool Insert(const char* name, size_t length)
		{ return fNames.emplace(name, length).second; }

private:
	struct Hash {
		size_t operator()(std::string_view name) const
			{ return MessageField::HashName(name.data(), name.size()); }
	};

	std::unordered_set<std::string_view, Hash> fNames;
};


status_t
ReadField(FlatReader& reader, int32 depth, MessageFields* into,
	NameSet* names)
{
	uint16 nameSize;
	// nameSize counts the terminating NUL, so 0 is no name at all; the empty name has nameSize 1.
	if (!reader.ReadUInt16(&nameSize) || nameSize == 0)
		return B_BAD_DATA;
	const char* name = (const char*)reader.Take(nameSize);
	if (name == nullptr || name[nameSize - 1] != '\0'
		|| memchr(name, '\0', nameSize - 1) != nullptr) {
		return B_BAD_DATA;
	}
	size_t nameLength = nameSize - 1;

	uint32 type;
	uint8 flags;
	uint32 count;
	if (!reader.ReadUInt32(&type) || !reader.ReadUInt8(&flags)
		|| !reader.ReadUInt32(&count)) {
		return B_BAD_DATA;
	}
	bool fixedSize = (flags & kFixedSizeFlag) != 0;
	// A field needs at least one value, and the count must fit the int32 that CountValues returns.
	if ((flags & ~kFixedSizeFlag) != 0 || count == 0 || count > INT32_MAX)
		return B_BAD_DATA;
	// Pointers are never written: one read from a file would point anywhere.
	if (type == B_POINTER_TYPE || type == B_ANY_TYPE)
		return B_BAD_DATA;
	size_t requiredSize = message_value_size(type);
	if (requiredSize != 0 && !fixedSize)
		return B_BAD_DATA;

	// A duplicate name is refused: the table being filled finds it when reading, and the NameSet
	// finds it when only checking.
	if (into != nullptr ? into->Find(name, nameLength) != nullptr
			: !names->Insert(name, nameLength)) {
		return B_BAD_DATA;
	}

	// Stays 0 for a variable-size field, where each value carries its own 4-byte size word; that
	// word alone limits the count to a quarter of the remaining bytes before anything is reserved.
	uint32 itemSize = 0;
	if (fixedSize) {
		// The product is taken in 64 bits: count 0x10000 times itemSize 0x10000 would wrap to 0 in
		// 32 bits and slip past the check against the remaining bytes.
		if (!reader.ReadUInt32(&itemSize) || itemSize == 0
			|| (requiredSize != 0 && itemSize != requiredSize)
			|| (uint64)count * itemSize > reader.Left()) {
			return B_BAD_DATA;
		}
	} else if (count > reader.Left() / 4)
		return B_BAD_DATA;

	MessageField* field = nullptr;
	if (into != nullptr) {
		field = into->Create(name, nameLength, type, fixedSize);
		if (field == nullptr)
			return B_NO_MEMORY;
		// The count is known to fit the bytes that remain.
		field->ReserveValues(count);
	}

	for (uint32 i = 0; i < count; i++) {
		uint32 size = itemSize;
		if (!fixedSize && !reader.ReadUInt32(&size))
			return B_BAD_DATA;
		const uint8* bytes = reader.Take(size);
		if (bytes == nullptr)
			return B_BAD_DATA;
		// depth + 1 is the level a nested message value would have, so each level of nesting moves
		// one step closer to kMaxMessageDepth.
		status_t status = check_message_value(type, bytes, size, depth + 1);
		if (status != B_OK)
			return status;
		if (field != nullptr) {
			void* value = field->AddUninitializedValue(size);
			if (value == nullptr)
				return B_NO_MEMORY;
			memcpy(value, bytes, size);
			// Only the copy is swapped, so the input buffer stays unchanged.
			swap_message_value(type, value, size);
		}
	}
	return B_OK;
}

} // namespace


size_t
message_value_size(type_code type)
{
	switch (type) {
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
		case B_BOOL_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		case B_RGB_COLOR_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
		case B_POINT_TYPE:
			return 8;
		case B_MESSENGER_TYPE:
			return 12;
		case B_RECT_TYPE:
			return 16;
		case B_POINTER_TYPE:
			return sizeof(void*);
		default:
			return 0;
	}
}


status_t
check_message_value(type_code type, const void* data, size_t size,
	int32 depth)
{
	const char* bytes = (const char*)data;
	switch (type) {
		case B_STRING_TYPE:
			if (size == 0 || bytes[size - 1] != '\0')
				return B_BAD_DATA;
			return B_OK;

		case B_REF_TYPE:
			// The shortest ref is "/" with its NUL, size 2; no NUL may come before the last byte.
			if (size < 2 || bytes[0] != '/' || bytes[size - 1] != '\0'
				|| memchr(bytes, '\0', size - 1) != nullptr) {
				return B_BAD_DATA;
			}
			return B_OK;

		case B_MESSAGE_TYPE:
		{
			MessageHeader header;
			// With no MessageFields the nested message is only checked. A value that lacks the
			// magic becomes B_BAD_DATA, because its type promised a message.
			status_t status = read_flattened_message((const uint8*)data,
				size, depth, &header, nullptr);
			if (status != B_OK)
				return status == B_NOT_A_MESSAGE ? B_BAD_DATA : status;
			// A nested message fills its value exactly.
			return header.totalSize == size ? B_OK : B_BAD_DATA;
		}

		default:
		{
			size_t required = message_value_size(type);
			// Types without a fixed size accept any size, 0 included; an int32 of 3 bytes is
			// refused.
			return required == 0 || size == required ? B_OK : B_BAD_DATA;
		}
	}
}


void
swap_message_value(type_code type, void* data, size_t size)
{
	size_t unit = SwapUnit(type);
	if (kHostIsLittleEndian || unit == 0)
		return;

	uint8* bytes = (uint8*)data;
	// Reverses each unit in place: a 16-byte rect with unit 4 has each of its four floats turned
	// end for end.
	for (size_t offset = 0; offset + unit <= size; offset += unit) {
		for (size_t i = 0; i < unit / 2; i++) {
			uint8 swap = bytes[offset + i];
			bytes[offset + i] = bytes[offset + unit - 1 - i];
			bytes[offset + unit - 1 - i] = swap;
		}
	}
}


ssize_t
flattened_message_size(uint32 /*what*/, const MessageFields* fields)
{
	// Summed in 64 bits so that a total beyond the uint32 totalSize is reported instead of
	// wrapping.
	uint64 size = kMessageHeaderSize;
	int32 count = fields != nullptr ? fields->CountFields() : 0;
	for (int32 position = 0; position < count; position++) {
		const MessageField* field = fields->FieldAt(position);
		if (field->Type() == B_POINTER_TYPE)
			continue;
		// The bytes before the values. A fixed field "x" with two int32 values takes 2 + 1 + 1 + 4
		// + 1 + 4, plus 4 for the item size and 8 of data, which makes 25.
		size += 2 + field->NameLength() + 1 + 4 + 1 + 4;
		if (field->IsFixedSize())
			size += 4;
		else
			size += 4 * (uint64)field->CountValues();
		size += field->DataSize();
	}
	if (size > UINT32_MAX)
		return B_BAD_VALUE;
	return (ssize_t)size;
}


void
write_flattened_message(uint32 what, const MessageFields* fields,
	uint8* buffer)
{
	uint8* out = buffer;
	memcpy(out, kMagic, sizeof(kMagic));
	out += sizeof(kMagic);
	PutUInt16(out, kMessageFormatVersion);
	PutUInt16(out, 0);
	// totalSize and fieldCount are written as 0 and filled in at the end, once the skipped pointer
	// fields are known.
	uint8* totalSizeAt = out;
	PutUInt32(out, 0);
	PutUInt32(out, what);
	uint8* fieldCountAt = out;
	PutUInt32(out, 0);

	uint32 fieldCount = 0;
	int32 count = fields != nullptr ? fields->CountFields() : 0;
	for (int32 position = 0; position < count; position++) {
		const MessageField* field = fields->FieldAt(position);
		if (field->Type() == B_POINTER_TYPE)
			continue;
		fieldCount++;

		PutUInt16(out, (uint16)(field->NameLength() + 1));
		memcpy(out, field->Name(), field->NameLength() + 1);
		out += field->NameLength() + 1;
		PutUInt32(out, field->Type());
		*out++ = field->IsFixedSize() ? kFixedSizeFlag : 0;
		PutUInt32(out, (uint32)field->CountValues());
		if (field->IsFixedSize())
			PutUInt32(out, (uint32)field->ItemSize());

		for (int32 index = 0; index < field->CountValues(); index++) {
			size_t size;
			const void* value = field->ValueAt(index, &size);
			if (!field->IsFixedSize())
				PutUInt32(out, (uint32)size);
			if (size > 0)
				memcpy(out, value, size);
			// Swapped in the output after the copy, so the field's own value stays in host order.
			swap_message_value(field->Type(), out, size);
			out += size;
		}
	}

	PutUInt32(totalSizeAt, (uint32)(out - buffer));
	PutUInt32(fieldCountAt, fieldCount);
}


status_t
read_message_header(const uint8* data, size_t size, MessageHeader* header)
{
	if (data == nullptr || size == 0)
		return B_BAD_DATA;
	// Only as many magic bytes as exist are compared, so a short buffer that starts like a message
	// gets B_BAD_DATA and any other gets B_NOT_A_MESSAGE.
	size_t magicBytes = size < sizeof(kMagic) ? size : sizeof(kMagic);
	if (memcmp(data, kMagic, magicBytes) != 0)
		return B_NOT_A_MESSAGE;
	if (size < kMessageHeaderSize)
		return B_BAD_DATA;

	uint16 version = GetUInt16(data + 4);
	uint16 flags = GetUInt16(data + 6);
	if (version != kMessageFormatVersion || flags != 0)
		return B_BAD_DATA;

	header->totalSize = GetUInt32(data + 8);
	header->what = GetUInt32(data + 12);
	header->fieldCount = GetUInt32(data + 16);
	if (header->totalSize < kMessageHeaderSize || header->totalSize > size)
		return B_BAD_DATA;
	// Every field takes at least kMinFieldSize bytes, so a 190-byte message, with 170 bytes after
	// its header, may hold at most 10 fields. Reserve and the NameSet therefore never grow on a
	// claimed count alone.
	if (header->fieldCount
			> (header->totalSize - kMessageHeaderSize) / kMinFieldSize) {
		return B_BAD_DATA;
	}
	return B_OK;
}


status_t
read_flattened_message(const uint8* data, size_t size, int32 depth,
	MessageHeader* header, MessageFields* into)
{
	// Bounds the recursion through check_message_value: a message at depth 65 is refused.
	if (depth > kMaxMessageDepth)
		return B_BAD_DATA;
	status_t status = read_message_header(data, size, header);
	if (status != B_OK)
		return status;

	// Fields are read only up to totalSize, even when `size` is larger.
	FlatReader reader(data + kMessageHeaderSize,
		header->totalSize - kMessageHeaderSize);
	// Only a checked message needs a set of its names; a message being read
	// finds them in its own table.
	NameSet* names = nullptr;
	NameSet localNames(into == nullptr ? header->fieldCount : 0);
	if (into != nullptr)
		into->Reserve(header->fieldCount);
	else
		names = &localNames;

	for (uint32 i = 0; i < header->fieldCount; i++) {
		status = ReadField(reader, depth, into, names);
		if (status != B_OK)
			return status;
	}
	// The fields must end where the header says the message ends.
	return reader.Left() == 0 ? B_OK : B_BAD_DATA;
}

} // namespace BPrivate
