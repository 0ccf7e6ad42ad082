// BMessage: construction, field inspection, and the generic adding, finding,
// replacing and removing that every typed accessor goes through.

#include <app/Message.h>

#include "MessageFields.h"
#include "MessageFormat.h"

#include <string.h>

#include <new>

using BPrivate::MessageField;
using BPrivate::MessageFields;


namespace {

bool
IsValidName(const char* name)
{
	// strnlen stops one past the limit, so an overlong name is rejected without scanning it all.
	return name != nullptr
		&& strnlen(name, BPrivate::kMaxFieldNameLength + 1)
			<= BPrivate::kMaxFieldNameLength;
}


/*! Checks a value that is about to be stored in a field of `type`; what is
	stored must also be what a reader of the flattened form accepts. */
status_t
CheckNewValue(type_code type, const void* data, size_t size)
{
	// Sizes that do not fit 32 bits are refused.
	if (size > UINT32_MAX)
		return B_BAD_VALUE;
	// A value added here sits one level below a message that stands alone.
	if (BPrivate::check_message_value(type, data, size, 2) != B_OK)
		return B_BAD_VALUE;
	return B_OK;
}


bool
SameValues(const MessageField* field, const MessageField* otherField)
{
	if (field->Type() != otherField->Type()
		|| field->CountValues() != otherField->CountValues()) {
		return false;
	}

	for (int32 index = 0; index < field->CountValues(); index++) {
		size_t size;
		size_t otherSize;
		const void* value = field->ValueAt(index, &size);
		const void* otherValue = otherField->ValueAt(index, &otherSize);
		// Equal bytes settle the value; only nested messages get the deeper comparison below.
		if (size == otherSize && memcmp(value, otherValue, size) == 0)
			continue;
		if (field->Type() != B_MESSAGE_TYPE)
			return false;

		// Nested messages with the same fields in another order hold the
		// same data.
		BMessage message;
		BMessage otherMessage;
		// Both values are unflattened and compared with HasSameData(), which makes the comparison
		// recursive.
		if (message.Unflatten((const char*)value, size) != B_OK
			|| otherMessage.Unflatten((const char*)otherValue, otherSize)
				!= B_OK
			|| !message.HasSameData(otherMessage)) {
			return false;
		}
	}
	return true;
}

} // namespace


BMessage::BMessage()
	:
	what(0),
	fFields(nullptr)
{
	_InitDelivery();
}


BMessage::BMessage(uint32 command)
	:
	what(command),
	fFields(nullptr)
{
	_InitDelivery();
}


BMessage::BMessage(const BMessage& other)
	:
	what(other.what),
	fFields(other.fFields != nullptr ? other.fFields->Clone() : nullptr)
{
	_InitDelivery();
	_CopyDelivery(other);
}


BMessage::~BMessage()
{
	// Clearing the delivery may still answer a waiting sender.
	_ClearDelivery();
	delete fFields;
}


BMessage&
BMessage::operator=(const BMessage& other)
{
	if (this == &other)
		return *this;

	// The other message's fields are cloned before this message's state is torn down.
	MessageFields* fields = other.fFields != nullptr
		? other.fFields->Clone() : nullptr;
	_ClearDelivery();
	delete fFields;
	fFields = fields;
	what = other.what;
	_CopyDelivery(other);
	return *this;
}


// #pragma mark - Inspection


status_t
BMessage::GetInfo(type_code type, int32 index, const char** name,
	type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	int32 fieldCount = fFields != nullptr ? fFields->CountFields() : 0;

	const MessageField* found = nullptr;
	// For B_ANY_TYPE the index is a field position; with no fields any index is B_BAD_INDEX, so a
	// null fFields is never touched.
	if (type == B_ANY_TYPE) {
		if (index >= fieldCount)
			return B_BAD_INDEX;
		found = fFields->FieldAt(index);
	} else {
		int32 matches = 0;
		// The index counts only fields of the type. With int32 "a", string "b", int32 "c": int32
		// index 1 is "c", index 2 is B_BAD_INDEX, and float is B_BAD_TYPE.
		for (int32 position = 0; position < fieldCount; position++) {
			const MessageField* field = fFields->FieldAt(position);
			if (field->Type() != type)
				continue;
			if (matches++ == index) {
				found = field;
				break;
			}
		}
		if (found == nullptr)
			return matches == 0 ? B_BAD_TYPE : B_BAD_INDEX;
	}

	if (name != nullptr)
		*name = found->Name();
	if (typeFound != nullptr)
		*typeFound = found->Type();
	if (countFound != nullptr)
		*countFound = found->CountValues();
	return B_OK;
}


status_t
BMessage::GetInfo(const char* name, type_code* typeFound,
	int32* countFound) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const MessageField* field
		= fFields != nullptr ? fFields->Find(name) : nullptr;
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (typeFound != nullptr)
		*typeFound = field->Type();
	if (countFound != nullptr)
		*countFound = field->CountValues();
	return B_OK;
}


status_t
BMessage::GetInfo(const char* name, type_code* typeFound,
	bool* fixedSize) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const MessageField* field
		= fFields != nullptr ? fFields->Find(name) : nullptr;
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (typeFound != nullptr)
		*typeFound = field->Type();
	if (fixedSize != nullptr)
		*fixedSize = field->IsFixedSize();
	return B_OK;
}


int32
BMessage::CountNames(type_code type) const
{
	if (fFields == nullptr)
		return 0;
	if (type == B_ANY_TYPE)
		return fFields->CountFields();

	int32 count = 0;
	for (int32 position = 0; position < fFields->CountFields(); position++) {
		if (fFields->FieldAt(position)->Type() == type)
			count++;
	}
	return count;
}


bool
BMessage::IsEmpty() const
{
	return fFields == nullptr || fFields->CountFields() == 0;
}


bool
BMessage::HasSameData(const BMessage& other) const
{
	if (this == &other)
		return true;
	// Equal field counts let each field be matched by name in one direction only.
	if (what != other.what || CountNames(B_ANY_TYPE)
			!= other.CountNames(B_ANY_TYPE)) {
		return false;
	}

	for (int32 position = 0; position < CountNames(B_ANY_TYPE); position++) {
		const MessageField* field = fFields->FieldAt(position);
		const MessageField* otherField
			= other.fFields->Find(field->Name(), field->NameLength());
		if (otherField == nullptr || !SameValues(field, otherField))
			return false;
	}
	return true;
}


bool
BMessage::HasSameData(const BMessage* other) const
{
	return other != nullptr && HasSameData(*other);
}


status_t
BMessage::Rename(const char* oldName, const char* newName)
{
	if (oldName == nullptr || !IsValidName(newName))
		return B_BAD_VALUE;
	MessageField* field
		= fFields != nullptr ? fFields->Find(oldName) : nullptr;
	// A missing old name is reported even when the new name equals it.
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (strcmp(oldName, newName) == 0)
		return B_OK;
	// Two fields may never share a name.
	if (fFields->Find(newName) != nullptr)
		return B_NAME_IN_USE;
	fFields->Rename(field, newName);
	return B_OK;
}


// #pragma mark - Generic access


status_t
BMessage::AddData(const char* name, type_code type, const void* data,
	ssize_t numBytes, bool isFixedSize, int32 numItems)
{
	// Null data is allowed only with zero bytes; B_ANY_TYPE cannot be stored.
	if (!IsValidName(name) || numBytes < 0
		|| (data == nullptr && numBytes > 0) || type == B_ANY_TYPE) {
		return B_BAD_VALUE;
	}
	size_t size = (size_t)numBytes;
	// A type with a known value size is always fixed-size, whatever the caller passed.
	if (BPrivate::message_value_size(type) != 0)
		isFixedSize = true;
	if ((isFixedSize && size == 0) || CheckNewValue(type, data, size) != B_OK)
		return B_BAD_VALUE;

	if (fFields == nullptr) {
		fFields = new(std::nothrow) MessageFields;
		if (fFields == nullptr)
			return B_NO_MEMORY;
	}

	size_t nameLength = strlen(name);
	MessageField* field = fFields->Find(name, nameLength);
	// Adding to an existing field requires its type and, when fixed-size, its item size to match.
	if (field != nullptr) {
		if (field->Type() != type)
			return B_BAD_TYPE;
		if (field->IsFixedSize() && field->ItemSize() != size)
			return B_BAD_VALUE;
		// Caps the value count so it stays a valid int32.
		if (field->CountValues() == INT32_MAX)
			return B_BAD_VALUE;
		return field->AddValue(data, size);
	}

	field = fFields->Create(name, nameLength, type, isFixedSize);
	if (field == nullptr)
		return B_NO_MEMORY;
	// The count is only a hint from the caller; a wild one costs nothing.
	if (numItems > 1)
		field->ReserveValues(numItems < 64 ? numItems : 64);
	status_t status = field->AddValue(data, size);
	// A new field whose first value fails is removed, so no empty field remains.
	if (status != B_OK)
		fFields->Remove(field);
	return status;
}


status_t
BMessage::RemoveData(const char* name, int32 index)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = fFields != nullptr ? fFields->Find(name) : nullptr;
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (index < 0 || index >= field->CountValues())
		return B_BAD_INDEX;

	field->RemoveValue(index);
	// The last value removed takes the field with it, keeping every stored field non-empty.
	if (field->CountValues() == 0)
		fFields->Remove(field);
	return B_OK;
}


status_t
BMessage::RemoveName(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	MessageField* field = fFields != nullptr ? fFields->Find(name) : nullptr;
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	fFields->Remove(field);
	return B_OK;
}


status_t
BMessage::MakeEmpty()
{
	delete fFields;
	// A later AddData() creates the field set again.
	fFields = nullptr;
	return B_OK;
}


status_t
BMessage::FindData(const char* name, type_code type, const void** data,
	ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}


status_t
BMessage::FindData(const char* name, type_code type, int32 index,
	const void** data, ssize_t* numBytes) const
{
	if (name == nullptr || data == nullptr)
		return B_BAD_VALUE;
	const MessageField* field
		= fFields != nullptr ? fFields->Find(name) : nullptr;
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->Type() != type)
		return B_BAD_TYPE;

	size_t size;
	// ValueAt() returns null for an index out of range, which becomes B_BAD_INDEX.
	const void* value = field->ValueAt(index, &size);
	if (value == nullptr)
		return B_BAD_INDEX;
	*data = value;
	if (numBytes != nullptr)
		*numBytes = (ssize_t)size;
	return B_OK;
}


status_t
BMessage::ReplaceData(const char* name, type_code type, const void* data,
	ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}


status_t
BMessage::ReplaceData(const char* name, type_code type, int32 index,
	const void* data, ssize_t numBytes)
{
	if (name == nullptr || numBytes < 0 || (data == nullptr && numBytes > 0))
		return B_BAD_VALUE;
	MessageField* field = fFields != nullptr ? fFields->Find(name) : nullptr;
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (type != B_ANY_TYPE && field->Type() != type)
		return B_BAD_TYPE;
	if (index < 0 || index >= field->CountValues())
		return B_BAD_INDEX;

	size_t size = (size_t)numBytes;
	// The value is checked against the field's own type, since the caller may pass B_ANY_TYPE.
	if ((field->IsFixedSize() && size != field->ItemSize())
		|| CheckNewValue(field->Type(), data, size) != B_OK) {
		return B_BAD_VALUE;
	}
	return field->ReplaceValue(index, data, size);
}


bool
BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const void* data;
	// Only whether the value exists matters, so no size is requested.
	return FindData(name, type, index, &data, nullptr) == B_OK;
}
