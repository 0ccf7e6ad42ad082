/*
 * Stores a message's named fields. Each MessageField keeps its name, a seeded hash of that name, a
 * type, its values as separately malloc'ed blocks and a running byte total. MessageFields owns the
 * fields, keeps them in fFields in creation order, and indexes them in fSlots, an open-addressing
 * table with linear probing whose size is a power of two and at least twice the field count. A
 * field must be in fFields before _Insert so that the growth check counts it. Remove and Rename
 * take a field out of the table with _Unlink before they change it.
 */
#include "MessageFields.h"

#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <time.h>

#include <new>

namespace BPrivate {

namespace {

// Field names may come from files made by anybody; a seed chosen at start
// keeps crafted names from piling up in one chain of the table.
uint32
HashSeed()
{
	// A function-local static is initialized once, even with several threads, so every hash in the
	// process uses one seed and stored hashes stay comparable.
	static const uint32 sSeed = [] {
		uint32 seed = 0;
		// When getrandom cannot give all four bytes at once without blocking, the monotonic clock
		// is mixed in instead.
		if (getrandom(&seed, sizeof(seed), GRND_NONBLOCK)
				!= (ssize_t)sizeof(seed)) {
			struct timespec now;
			clock_gettime(CLOCK_MONOTONIC, &now);
			seed = (uint32)now.tv_nsec ^ (uint32)now.tv_sec * 2654435761u;
		}
		return seed;
	}();
	return sSeed;
}

} // namespace


// #pragma mark - MessageField


MessageField::MessageField(const char* name, size_t nameLength,
	type_code type, bool fixedSize)
	:
	fName(name, nameLength),
	fHash(HashName(name, nameLength)),
	fType(type),
	fFixedSize(fixedSize),
	fDataSize(0)
{
}


MessageField::~MessageField()
{
	for (const Value& value : fValues)
		free(value.bytes);
}


MessageField*
MessageField::Clone() const
{
	// Values are copied through AddValue, so the clone gets blocks and a data size of its own; any
	// failed allocation deletes the partial clone and returns null.
	MessageField* clone = new(std::nothrow) MessageField(fName.c_str(),
		fName.size(), fType, fFixedSize);
	if (clone == nullptr)
		return nullptr;
	clone->fValues.reserve(fValues.size());
	for (const Value& value : fValues) {
		if (clone->AddValue(value.bytes, value.size) != B_OK) {
			delete clone;
			return nullptr;
		}
	}
	return clone;
}


void
MessageField::SetName(const char* name)
{
	fName = name;
	// The hash must follow the name because Find compares stored hashes; the table slot must be
	// freed first, as MessageFields::Rename does.
	fHash = HashName(fName.c_str(), fName.size());
}


const void*
MessageField::ValueAt(int32 index, size_t* size) const
{
	// An index out of range gives null and leaves *size untouched.
	if (index < 0 || index >= CountValues())
		return nullptr;
	if (size != nullptr)
		*size = fValues[index].size;
	return fValues[index].bytes;
}


status_t
MessageField::AddValue(const void* data, size_t size)
{
	void* bytes = AddUninitializedValue(size);
	if (bytes == nullptr)
		return B_NO_MEMORY;
	if (size > 0)
		memcpy(bytes, data, size);
	return B_OK;
}


void*
MessageField::AddUninitializedValue(size_t size)
{
	uint8* bytes = _Allocate(size);
	if (bytes == nullptr)
		return nullptr;
	fValues.push_back(Value{bytes, size});
	fDataSize += size;
	return bytes;
}


status_t
MessageField::ReplaceValue(int32 index, const void* data, size_t size)
{
	if (index < 0 || index >= CountValues())
		return B_BAD_INDEX;

	Value& value = fValues[index];
	// A value of the same size is overwritten in place, and memmove is used because the source may
	// overlap the old bytes.
	if (value.size == size) {
		// The new bytes may be the old ones, or a part of them.
		if (size > 0)
			memmove(value.bytes, data, size);
		return B_OK;
	}

	// The new block is made before the old one is freed, so on B_NO_MEMORY the old value stays
	// intact.
	uint8* bytes = _Allocate(size);
	if (bytes == nullptr)
		return B_NO_MEMORY;
	if (size > 0)
		memcpy(bytes, data, size);
	free(value.bytes);
	// For example, a total of 12 with a 4-byte value replaced by 10 bytes becomes 12 - 4 + 10 =
	// 18.
	fDataSize = fDataSize - value.size + size;
	value.bytes = bytes;
	value.size = size;
	return B_OK;
}


void
MessageField::RemoveValue(int32 index)
{
	if (index < 0 || index >= CountValues())
		return;
	free(fValues[index].bytes);
	fDataSize -= fValues[index].size;
	// Values after the removed one move down, so their indexes drop by one.
	fValues.erase(fValues.begin() + index);
}


void
MessageField::ReserveValues(size_t count)
{
	fValues.reserve(count);
}


/*static*/ uint32
MessageField::HashName(const char* name, size_t length)
{
	// FNV-1a from a seeded start, then a final mix so that the low bits,
	// which pick the slot, depend on every byte.
	uint32 hash = 2166136261u ^ HashSeed();
	for (size_t i = 0; i < length; i++) {
		hash ^= (uint8)name[i];
		hash *= 16777619u;
	}
	hash ^= hash >> 16;
	hash *= 0x85ebca6bu;
	hash ^= hash >> 13;
	hash *= 0xc2b2ae35u;
	hash ^= hash >> 16;
	return hash;
}


/*static*/ uint8*
MessageField::_Allocate(size_t size)
{
	// Even an empty value gets a block, so that FindData never hands out
	// a null pointer.
	return (uint8*)malloc(size > 0 ? size : 1);
}


// #pragma mark - MessageFields


MessageFields::MessageFields() = default;


MessageFields::~MessageFields()
{
	MakeEmpty();
}


MessageFields*
MessageFields::Clone() const
{
	MessageFields* clone = new(std::nothrow) MessageFields;
	if (clone == nullptr)
		return nullptr;
	// Sizing the table for every field up front keeps _Insert from rehashing during the loop.
	clone->Reserve(fFields.size());
	for (const MessageField* field : fFields) {
		MessageField* fieldClone = field->Clone();
		if (fieldClone == nullptr) {
			delete clone;
			return nullptr;
		}
		clone->fFields.push_back(fieldClone);
		clone->_Insert(fieldClone);
	}
	return clone;
}


MessageField*
MessageFields::Find(const char* name) const
{
	return Find(name, strlen(name));
}


MessageField*
MessageFields::Find(const char* name, size_t length) const
{
	// A new or emptied set has no slots, and fSlots.size() - 1 would not be a usable mask.
	if (fSlots.empty())
		return nullptr;
	uint32 hash = MessageField::HashName(name, length);
	size_t mask = fSlots.size() - 1;
	// Probing stops at the first empty slot; because the table is at most half full, such a slot
	// always exists.
	for (size_t slot = hash & mask; fSlots[slot] != nullptr;
			slot = (slot + 1) & mask) {
		MessageField* field = fSlots[slot];
		// The stored hash and the length are compared first, so memcmp runs only for likely
		// matches.
		if (field->Hash() == hash && field->NameLength() == length
			&& memcmp(field->Name(), name, length) == 0) {
			return field;
		}
	}
	return nullptr;
}


MessageField*
MessageFields::Create(const char* name, size_t length, type_code type,
	bool fixedSize)
{
	MessageField* field = new(std::nothrow) MessageField(name, length, type,
		fixedSize);
	if (field == nullptr)
		return nullptr;
	fFields.push_back(field);
	_Insert(field);
	return field;
}


void
MessageFields::Remove(MessageField* field)
{
	// The field leaves the table while it is still counted, then leaves fFields without changing
	// the order of the others, and is deleted.
	_Unlink(field);
	for (auto it = fFields.begin(); it != fFields.end(); ++it) {
		if (*it == field) {
			fFields.erase(it);
			break;
		}
	}
	delete field;
}


void
MessageFields::Rename(MessageField* field, const char* newName)
{
	_Unlink(field);
	field->SetName(newName);
	_Insert(field);
}


void
MessageFields::MakeEmpty()
{
	for (MessageField* field : fFields)
		delete field;
	fFields.clear();
	// With no slots left, Find returns null until the next Create builds a table of 16.
	fSlots.clear();
}


void
MessageFields::Reserve(size_t count)
{
	fFields.reserve(count);
	size_t slotCount = 16;
	// For example, count 20 gives 16, then 32, then 64, the first size at least 40; the table is
	// never shrunk here.
	while (slotCount < count * 2)
		slotCount *= 2;
	if (slotCount > fSlots.size())
		_Rehash(slotCount);
}


size_t
MessageFields::_SlotOf(const MessageField* field) const
{
	size_t mask = fSlots.size() - 1;
	size_t slot = field->Hash() & mask;
	// The field must be in the table, because this search does not stop at empty slots.
	while (fSlots[slot] != field)
		slot = (slot + 1) & mask;
	return slot;
}


void
MessageFields::_Insert(MessageField* field)
{
	// The field is already counted in fFields.
	if (fFields.size() * 2 > fSlots.size()) {
		// _Rehash rebuilds from fFields, which already holds the new field, so the field is placed
		// there. For example, a 9th field with 16 slots gives 18 > 16 and a table of 32.
		_Rehash(fSlots.empty() ? 16 : fSlots.size() * 2);
		return;
	}
	size_t mask = fSlots.size() - 1;
	size_t slot = field->Hash() & mask;
	while (fSlots[slot] != nullptr)
		slot = (slot + 1) & mask;
	fSlots[slot] = field;
}


void
MessageFields::_Unlink(const MessageField* field)
{
	// Deleting from a linear-probing table: the entries after the hole move
	// back into it unless their own home slot lies after the hole, so no
	// chain is ever broken.
	size_t mask = fSlots.size() - 1;
	size_t hole = _SlotOf(field);
	for (size_t slot = (hole + 1) & mask; fSlots[slot] != nullptr;
			slot = (slot + 1) & mask) {
		size_t home = fSlots[slot]->Hash() & mask;
		// An entry moves back only if its home slot is not in the wrapped range (hole, slot]. With
		// mask 15 and hole 14, an entry at slot 1 with home 15 stays, while one with home 13 moves
		// into slot 14.
		bool homeInRange = hole <= slot
			? hole < home && home <= slot
			: hole < home || home <= slot;
		if (!homeInRange) {
			fSlots[hole] = fSlots[slot];
			hole = slot;
		}
	}
	fSlots[hole] = nullptr;
}


void
MessageFields::_Rehash(size_t slotCount)
{
	// A size of 0 is kept only for an empty set and leaves the table empty.
	if (slotCount == 0 && !fFields.empty())
		slotCount = 16;
	// Doubling keeps the size a power of two while raising it to at least twice the field count.
	while (slotCount < fFields.size() * 2)
		slotCount *= 2;
	fSlots.assign(slotCount, nullptr);
	if (slotCount == 0)
		return;
	size_t mask = slotCount - 1;
	for (MessageField* field : fFields) {
		size_t slot = field->Hash() & mask;
		while (fSlots[slot] != nullptr)
			slot = (slot + 1) & mask;
		fSlots[slot] = field;
	}
}

} // namespace BPrivate
