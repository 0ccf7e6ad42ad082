/*
 * Converts a resource container between its in-memory item list and its byte layout. The layout is
 * a 32-byte header (magic, version, entry count, total length), then one 32-byte index entry per
 * item, then the names and data those entries point to. Unflatten checks every offset against the
 * body after the index, and rejects overlapping ranges and repeated type and id pairs. It replaces
 * fItems only after every check has passed, so a failed parse leaves the old items in place.
 * FlattenedSize gives the exact byte count that Flatten fills: all names first, then all data, in
 * item order.
 */
#include "storage/ResourceContainer.h"

#include <string.h>

#include <algorithm>
#include <utility>

namespace BPrivate {

namespace {

const uint8 kMagic[8] = { 'O', 'r', 'v', 'R', 's', 'r', 'c', 0 };

// All numbers are little-endian whatever the machine, so a container
// written on one machine reads the same on any other.
uint64
ReadLittle(const uint8* bytes, size_t size)
{
	uint64 value = 0;
	// Walks from the last byte to the first so the first byte ends up lowest; for {0x01, 0x02}
	// with size 2, value becomes 0x02 and then 0x0201.
	for (size_t i = size; i > 0; i--)
		value = (value << 8) | bytes[i - 1];
	return value;
}


void
WriteLittle(uint8* bytes, uint64 value, size_t size)
{
	for (size_t i = 0; i < size; i++) {
		bytes[i] = (uint8)value;
		value >>= 8;
	}
}


// A half-open byte span [start, end). Sorting by start, then end, makes any overlap show up as a
// start that lies before the previous span's end.
struct Range {
	uint64	start;
	uint64	end;

	bool operator<(const Range& other) const
		{ return start < other.start
			|| (start == other.start && end < other.end); }
};


// True when `size` bytes from `offset` lie inside the container and after
// its index; written so that no sum can overflow.
bool
InBody(uint64 offset, uint64 size, uint64 bodyStart, uint64 length)
{
	// Checking offset <= length first keeps length - offset from wrapping. With bodyStart 64 and
	// length 100, offset 90 allows a size of up to 10, and 11 fails.
	return offset >= bodyStart && offset <= length && size <= length - offset;
}

} // namespace


bool
ResourceContainer::HasMagic(const uint8* bytes, size_t size)
{
	return size >= sizeof(kMagic) && memcmp(bytes, kMagic, sizeof(kMagic)) == 0;
}


status_t
ResourceContainer::ReadHeader(const uint8* bytes, size_t size, uint64* length)
{
	if (size < kHeaderSize || !HasMagic(bytes, size))
		return B_BAD_DATA;
	// The version sits at bytes 8 to 11 and the total length at 16 to 23; bytes 12 to 15 hold the
	// entry count, which Unflatten reads.
	if (ReadLittle(bytes + 8, 4) != kVersion)
		return B_NOT_SUPPORTED;
	uint64 total = ReadLittle(bytes + 16, 8);
	if (total < kHeaderSize)
		return B_BAD_DATA;
	*length = total;
	return B_OK;
}


status_t
ResourceContainer::Unflatten(const uint8* bytes, size_t length)
{
	uint64 declaredLength;
	status_t status = ReadHeader(bytes, length, &declaredLength);
	if (status != B_OK)
		return status;
	// The caller must pass exactly the container's bytes, so the declared length also bounds every
	// offset below.
	if (declaredLength != length)
		return B_BAD_DATA;

	const uint64 count = ReadLittle(bytes + 12, 4);
	// Dividing rather than multiplying keeps count * kEntrySize from overflowing. For length 96,
	// at most (96 - 32) / 32 = 2 entries fit.
	if (count > (length - kHeaderSize) / kEntrySize)
		return B_BAD_DATA;
	const uint64 bodyStart = kHeaderSize + count * kEntrySize;

	std::vector<ResourceItem> items;
	std::vector<Range> ranges;
	items.reserve(count);
	ranges.reserve(count * 2);

	for (uint64 i = 0; i < count; i++) {
		const uint8* entry = bytes + kHeaderSize + i * kEntrySize;
		const uint64 dataOffset = ReadLittle(entry + 8, 8);
		const uint64 dataSize = ReadLittle(entry + 16, 8);
		const uint64 nameOffset = ReadLittle(entry + 24, 4);
		const uint64 nameLength = ReadLittle(entry + 28, 4);

		// the name is followed by its NUL, and holds none itself
		if (!InBody(nameOffset, nameLength + 1, bodyStart, length))
			return B_BAD_DATA;
		// The InBody check above included the NUL byte, so name[nameLength] is inside the buffer.
		// nameLength comes from 4 bytes, so the + 1 cannot overflow.
		const char* name = (const char*)bytes + nameOffset;
		if (name[nameLength] != '\0' || memchr(name, '\0', nameLength) != nullptr)
			return B_BAD_DATA;
		if (!InBody(dataOffset, dataSize, bodyStart, length))
			return B_BAD_DATA;

		// The name's span includes its NUL. Empty data has no span, so its offset is never checked
		// for overlap.
		ranges.push_back({ nameOffset, nameOffset + nameLength + 1 });
		if (dataSize > 0)
			ranges.push_back({ dataOffset, dataOffset + dataSize });

		ResourceItem item;
		item.type = (type_code)ReadLittle(entry, 4);
		item.id = (int32)(uint32)ReadLittle(entry + 4, 4);
		item.name.assign(name, nameLength);
		item.data.assign(bytes + dataOffset, bytes + dataOffset + dataSize);
		items.push_back(std::move(item));
	}

	// After sorting, checking each span against only its predecessor is enough to find any
	// overlap, because spans are ordered by start.
	std::sort(ranges.begin(), ranges.end());
	for (size_t i = 1; i < ranges.size(); i++) {
		if (ranges[i].start < ranges[i - 1].end)
			return B_BAD_DATA;
	}

	std::vector<std::pair<type_code, int32>> keys;
	keys.reserve(items.size());
	for (const ResourceItem& item : items)
		keys.emplace_back(item.type, item.id);
	// Sorting the (type, id) pairs brings duplicates next to each other, where adjacent_find sees
	// them.
	std::sort(keys.begin(), keys.end());
	if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
		return B_BAD_DATA;

	// The swap is the only write to fItems, and it happens only after every check has passed.
	fItems.swap(items);
	return B_OK;
}


uint64
ResourceContainer::FlattenedSize() const
{
	// With one item named "ab" and 3 bytes of data, this gives 32 + 32 + (2 + 1) + 3 = 70.
	uint64 size = kHeaderSize + fItems.size() * kEntrySize;
	for (const ResourceItem& item : fItems)
		size += item.name.size() + 1 + item.data.size();
	return size;
}


status_t
ResourceContainer::Flatten(uint8* buffer, size_t size) const
{
	const uint64 total = FlattenedSize();
	if (buffer == nullptr || size != total)
		return B_BAD_VALUE;

	memcpy(buffer, kMagic, sizeof(kMagic));
	WriteLittle(buffer + 8, kVersion, 4);
	WriteLittle(buffer + 12, fItems.size(), 4);
	WriteLittle(buffer + 16, total, 8);
	// The last 8 header bytes are always written as zero; ReadHeader does not read them.
	WriteLittle(buffer + 24, 0, 8);

	// header, index, then every name with its NUL, then every item's data
	uint64 nameOffset = kHeaderSize + fItems.size() * kEntrySize;
	// Data starts right after the last name's NUL, so the name area's size is added up first.
	uint64 dataOffset = nameOffset;
	for (const ResourceItem& item : fItems)
		dataOffset += item.name.size() + 1;
	// name offsets and the count are 32-bit fields
	if (dataOffset > UINT32_MAX || fItems.size() > UINT32_MAX)
		return B_BAD_VALUE;

	for (size_t i = 0; i < fItems.size(); i++) {
		const ResourceItem& item = fItems[i];
		uint8* entry = buffer + kHeaderSize + i * kEntrySize;
		WriteLittle(entry, item.type, 4);
		WriteLittle(entry + 4, (uint32)item.id, 4);
		WriteLittle(entry + 8, dataOffset, 8);
		WriteLittle(entry + 16, item.data.size(), 8);
		WriteLittle(entry + 24, nameOffset, 4);
		WriteLittle(entry + 28, item.name.size(), 4);

		// c_str() supplies the NUL that each name is stored with, and that Unflatten requires.
		memcpy(buffer + nameOffset, item.name.c_str(), item.name.size() + 1);
		if (!item.data.empty())
			memcpy(buffer + dataOffset, item.data.data(), item.data.size());
		nameOffset += item.name.size() + 1;
		dataOffset += item.data.size();
	}
	return B_OK;
}


ResourceItem*
ResourceContainer::ItemAt(int32 index)
{
	// A -1 from IndexOf lands here and gives null, which _Find and the BResources lookups rely on.
	if (index < 0 || index >= CountItems())
		return nullptr;
	return &fItems[index];
}


const ResourceItem*
ResourceContainer::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	return &fItems[index];
}


int32
ResourceContainer::IndexOf(type_code type, int32 id) const
{
	// A linear search that returns the first item in list order.
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fItems[i].type == type && fItems[i].id == id)
			return (int32)i;
	}
	return -1;
}


int32
ResourceContainer::IndexOf(type_code type, const char* name) const
{
	if (name == nullptr)
		return -1;
	for (size_t i = 0; i < fItems.size(); i++) {
		if (fItems[i].type == type && fItems[i].name == name)
			return (int32)i;
	}
	return -1;
}


void
ResourceContainer::AddItem(ResourceItem&& item)
{
	// Duplicates are not checked here. A container holding two items with the same type and id
	// would fail its own Unflatten once flattened.
	fItems.push_back(std::move(item));
}


void
ResourceContainer::RemoveItemAt(int32 index)
{
	// An index out of range is ignored silently.
	if (index >= 0 && index < CountItems())
		fItems.erase(fItems.begin() + index);
}

} // namespace BPrivate
