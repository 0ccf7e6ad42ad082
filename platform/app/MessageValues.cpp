// BMessage's typed Add, Find, Replace, Has and Get functions. Each turns its
// value into the stored bytes of its type (see MessageFormat.txt) and goes
// through the generic AddData, FindData and ReplaceData.

#include <app/Message.h>

#include <app/MessageDelivery.h>

#include <stdlib.h>
#include <string.h>

using BPrivate::MessageDelivery;


// The plain accessors store sizeof(Type) bytes and FindPlain accepts only that size, so these
// checks fix the stored size of rect values at 16 bytes, point values at 8 and color values at 4.
static_assert(sizeof(BRect) == 16 && sizeof(BPoint) == 8
	&& sizeof(rgb_color) == 4, "rect, point and color values are stored as "
	"their plain bytes");


namespace {

// Values whose stored bytes are the plain bytes of the C++ type.
template<typename Type>
status_t
FindPlain(const BMessage* message, const char* name, type_code type,
	int32 index, Type* value)
{
	// A null output is rejected before the field is looked up.
	if (value == nullptr)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = message->FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	// A field with the right type code but another byte count, such as 4 bytes read as an int64,
	// gives B_BAD_DATA instead of a partial copy.
	if (size != (ssize_t)sizeof(Type))
		return B_BAD_DATA;
	// memcpy rather than a cast, so the stored bytes need not be aligned for Type.
	memcpy((void*)value, data, sizeof(Type));
	return B_OK;
}


// The stored form of a BMessenger: three int32 values, 12 bytes, written and read back as one
// block.
struct MessengerValue {
	int32	team;
	int32	looperToken;
	int32	handlerToken;
};


MessengerValue
ToValue(const BMessenger& messenger)
{
	MessengerValue value;
	team_id team;
	MessageDelivery::GetMessengerData(messenger, &team, &value.looperToken,
		&value.handlerToken);
	value.team = team;
	return value;
}


// A message value is the message's flattened form; the buffer is freed by
// the caller.
status_t
FlattenValue(const BMessage* message, char** buffer, ssize_t* size)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	*size = message->FlattenedSize();
	// A negative FlattenedSize is an error code and becomes the status; nothing has been allocated
	// yet.
	if (*size < 0)
		return (status_t)*size;
	*buffer = (char*)malloc(*size);
	if (*buffer == nullptr)
		return B_NO_MEMORY;
	status_t status = message->Flatten(*buffer, *size);
	// On failure the buffer is freed here, so callers free it only after B_OK.
	if (status != B_OK)
		free(*buffer);
	return status;
}

} // namespace


// Each use defines Add, two Find and two Replace functions; the forms without an index use index
// 0. Add passes true as AddData's last argument, as every fixed-size type in this file does, while
// strings, refs and nested messages pass false.
#define DEFINE_PLAIN_ACCESSORS(kind, Type, typeCode)							\
status_t																		\
BMessage::Add##kind(const char* name, Type value)								\
{																				\
	return AddData(name, typeCode, &value, sizeof(value), true);				\
}																				\
																				\
status_t																		\
BMessage::Find##kind(const char* name, Type* value) const						\
{																				\
	return FindPlain(this, name, typeCode, 0, value);							\
}																				\
																				\
status_t																		\
BMessage::Find##kind(const char* name, int32 index, Type* value) const			\
{																				\
	return FindPlain(this, name, typeCode, index, value);						\
}																				\
																				\
status_t																		\
BMessage::Replace##kind(const char* name, Type value)							\
{																				\
	return ReplaceData(name, typeCode, 0, &value, sizeof(value));				\
}																				\
																				\
status_t																		\
BMessage::Replace##kind(const char* name, int32 index, Type value)				\
{																				\
	return ReplaceData(name, typeCode, index, &value, sizeof(value));			\
}

DEFINE_PLAIN_ACCESSORS(Int8, int8, B_INT8_TYPE)
DEFINE_PLAIN_ACCESSORS(UInt8, uint8, B_UINT8_TYPE)
DEFINE_PLAIN_ACCESSORS(Int16, int16, B_INT16_TYPE)
DEFINE_PLAIN_ACCESSORS(UInt16, uint16, B_UINT16_TYPE)
DEFINE_PLAIN_ACCESSORS(Int32, int32, B_INT32_TYPE)
DEFINE_PLAIN_ACCESSORS(UInt32, uint32, B_UINT32_TYPE)
DEFINE_PLAIN_ACCESSORS(Int64, int64, B_INT64_TYPE)
DEFINE_PLAIN_ACCESSORS(UInt64, uint64, B_UINT64_TYPE)
DEFINE_PLAIN_ACCESSORS(Float, float, B_FLOAT_TYPE)
DEFINE_PLAIN_ACCESSORS(Double, double, B_DOUBLE_TYPE)
DEFINE_PLAIN_ACCESSORS(Rect, BRect, B_RECT_TYPE)
DEFINE_PLAIN_ACCESSORS(Point, BPoint, B_POINT_TYPE)
DEFINE_PLAIN_ACCESSORS(Color, rgb_color, B_RGB_COLOR_TYPE)

#undef DEFINE_PLAIN_ACCESSORS


// #pragma mark - bool: one byte, 0 for false


status_t
BMessage::AddBool(const char* name, bool value)
{
	// bool is stored as exactly one byte, whatever the size of the C++ bool.
	uint8 byte = value ? 1 : 0;
	return AddData(name, B_BOOL_TYPE, &byte, 1, true);
}


status_t
BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}


status_t
BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	if (value == nullptr)
		return B_BAD_VALUE;
	uint8 byte;
	// Read as a uint8 through FindPlain, so a field whose size is not 1 gives B_BAD_DATA, and any
	// nonzero byte reads as true.
	status_t status = FindPlain(this, name, B_BOOL_TYPE, index, &byte);
	if (status == B_OK)
		*value = byte != 0;
	return status;
}


status_t
BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}


status_t
BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	uint8 byte = value ? 1 : 0;
	return ReplaceData(name, B_BOOL_TYPE, index, &byte, 1);
}


// #pragma mark - Strings: their bytes and the terminating NUL


status_t
BMessage::AddString(const char* name, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	// The stored size includes the NUL; for example, "abc" takes 4 bytes, so the stored bytes can
	// be handed out as a C string.
	return AddData(name, B_STRING_TYPE, string, strlen(string) + 1, false);
}


status_t
BMessage::AddString(const char* name, const BString& string)
{
	// Length() + 1 takes in the NUL that ends String().
	return AddData(name, B_STRING_TYPE, string.String(), string.Length() + 1,
		false);
}


status_t
BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}


status_t
BMessage::FindString(const char* name, int32 index,
	const char** string) const
{
	if (string == nullptr)
		return B_BAD_VALUE;
	const void* data;
	// No size is asked for: the NUL stored with each string marks its end.
	status_t status = FindData(name, B_STRING_TYPE, index, &data, nullptr);
	if (status == B_OK)
		*string = (const char*)data;
	return status;
}


status_t
BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}


status_t
BMessage::FindString(const char* name, int32 index, BString* string) const
{
	if (string == nullptr)
		return B_BAD_VALUE;
	const char* text;
	status_t status = FindString(name, index, &text);
	// On failure the BString is left as it was.
	if (status == B_OK)
		string->SetTo(text);
	return status;
}


status_t
BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}


status_t
BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	// strlen + 1 stores the NUL, as AddString does, so FindString can read the replaced item the
	// same way.
	return ReplaceData(name, B_STRING_TYPE, index, string,
		strlen(string) + 1);
}


status_t
BMessage::ReplaceString(const char* name, const BString& string)
{
	return ReplaceString(name, 0, string);
}


status_t
BMessage::ReplaceString(const char* name, int32 index, const BString& string)
{
	return ReplaceData(name, B_STRING_TYPE, index, string.String(),
		string.Length() + 1);
}


// #pragma mark - Pointers: kept in memory only, never flattened


status_t
BMessage::AddPointer(const char* name, const void* pointer)
{
	// The pointer value itself is stored, sizeof(void*) bytes; the memory it points to is neither
	// copied nor tracked.
	return AddData(name, B_POINTER_TYPE, &pointer, sizeof(pointer), true);
}


status_t
BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}


status_t
BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	// FindPlain with void* as Type, so the stored size must equal sizeof(void*).
	return FindPlain(this, name, B_POINTER_TYPE, index, pointer);
}


status_t
BMessage::ReplacePointer(const char* name, const void* pointer)
{
	return ReplacePointer(name, 0, pointer);
}


status_t
BMessage::ReplacePointer(const char* name, int32 index, const void* pointer)
{
	return ReplaceData(name, B_POINTER_TYPE, index, &pointer,
		sizeof(pointer));
}


// #pragma mark - Messengers: team, looper token, handler token


status_t
BMessage::AddMessenger(const char* name, BMessenger messenger)
{
	// Stored as the 12-byte MessengerValue, so FindMessenger rebuilds a messenger from its team
	// and tokens.
	MessengerValue value = ToValue(messenger);
	return AddData(name, B_MESSENGER_TYPE, &value, sizeof(value), true);
}


status_t
BMessage::FindMessenger(const char* name, BMessenger* messenger) const
{
	return FindMessenger(name, 0, messenger);
}


status_t
BMessage::FindMessenger(const char* name, int32 index,
	BMessenger* messenger) const
{
	if (messenger == nullptr)
		return B_BAD_VALUE;
	MessengerValue value;
	status_t status = FindPlain(this, name, B_MESSENGER_TYPE, index, &value);
	if (status == B_OK) {
		// Only the three stored numbers are restored; nothing here checks whether that looper
		// still exists.
		MessageDelivery::SetMessengerData(messenger, value.team,
			value.looperToken, value.handlerToken);
	}
	return status;
}


status_t
BMessage::ReplaceMessenger(const char* name, BMessenger messenger)
{
	return ReplaceMessenger(name, 0, messenger);
}


status_t
BMessage::ReplaceMessenger(const char* name, int32 index,
	BMessenger messenger)
{
	MessengerValue value = ToValue(messenger);
	return ReplaceData(name, B_MESSENGER_TYPE, index, &value, sizeof(value));
}


// #pragma mark - Refs: the entry's absolute path with its NUL


status_t
BMessage::AddRef(const char* name, const entry_ref* ref)
{
	// Linux cannot find an entry by folder node, so a ref without its path
	// could never be opened again: it is refused here, not on saving.
	if (ref == nullptr || ref->path() == nullptr)
		return B_BAD_VALUE;
	// A ref is stored only as its path with the NUL, so FindRef rebuilds it with set_path.
	return AddData(name, B_REF_TYPE, ref->path(), strlen(ref->path()) + 1,
		false);
}


status_t
BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}


status_t
BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	const void* data;
	status_t status = FindData(name, B_REF_TYPE, index, &data, nullptr);
	if (status != B_OK)
		return status;

	entry_ref found;
	// The ref is built in a local and copied out only when set_path succeeds, so on failure the
	// caller's ref is left as it was.
	status = found.set_path((const char*)data);
	if (status == B_OK)
		*ref = found;
	return status;
}


status_t
BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}


status_t
BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == nullptr || ref->path() == nullptr)
		return B_BAD_VALUE;
	return ReplaceData(name, B_REF_TYPE, index, ref->path(),
		strlen(ref->path()) + 1);
}


// #pragma mark - Messages: the nested message's flattened bytes


status_t
BMessage::AddMessage(const char* name, const BMessage* message)
{
	char* buffer;
	ssize_t size;
	status_t status = FlattenValue(message, &buffer, &size);
	if (status != B_OK)
		return status;
	// The flattened buffer is freed right after AddData, whether it succeeded or not.
	status = AddData(name, B_MESSAGE_TYPE, buffer, size, false);
	free(buffer);
	return status;
}


status_t
BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}


status_t
BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	status_t status = FindData(name, B_MESSAGE_TYPE, index, &data, &size);
	if (status != B_OK)
		return status;
	// The stored bytes and their size go to Unflatten; a failed lookup leaves `message` as it was.
	return message->Unflatten((const char*)data, size);
}


status_t
BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}


status_t
BMessage::ReplaceMessage(const char* name, int32 index,
	const BMessage* message)
{
	char* buffer;
	ssize_t size;
	status_t status = FlattenValue(message, &buffer, &size);
	if (status != B_OK)
		return status;
	// As in AddMessage, the buffer is freed whatever ReplaceData returns.
	status = ReplaceData(name, B_MESSAGE_TYPE, index, buffer, size);
	free(buffer);
	return status;
}


// #pragma mark - Presence


bool
BMessage::HasRect(const char* name, int32 index) const
{
	// The Has functions only ask whether the field has an item of this type at index; no value is
	// read, so a wrongly sized item still counts.
	return HasData(name, B_RECT_TYPE, index);
}


bool
BMessage::HasPoint(const char* name, int32 index) const
{
	return HasData(name, B_POINT_TYPE, index);
}


bool
BMessage::HasString(const char* name, int32 index) const
{
	return HasData(name, B_STRING_TYPE, index);
}


bool
BMessage::HasInt8(const char* name, int32 index) const
{
	return HasData(name, B_INT8_TYPE, index);
}


bool
BMessage::HasInt16(const char* name, int32 index) const
{
	return HasData(name, B_INT16_TYPE, index);
}


bool
BMessage::HasInt32(const char* name, int32 index) const
{
	return HasData(name, B_INT32_TYPE, index);
}


bool
BMessage::HasInt64(const char* name, int32 index) const
{
	return HasData(name, B_INT64_TYPE, index);
}


bool
BMessage::HasBool(const char* name, int32 index) const
{
	return HasData(name, B_BOOL_TYPE, index);
}


bool
BMessage::HasFloat(const char* name, int32 index) const
{
	return HasData(name, B_FLOAT_TYPE, index);
}


bool
BMessage::HasDouble(const char* name, int32 index) const
{
	return HasData(name, B_DOUBLE_TYPE, index);
}


bool
BMessage::HasPointer(const char* name, int32 index) const
{
	return HasData(name, B_POINTER_TYPE, index);
}


bool
BMessage::HasMessenger(const char* name, int32 index) const
{
	return HasData(name, B_MESSENGER_TYPE, index);
}


bool
BMessage::HasRef(const char* name, int32 index) const
{
	return HasData(name, B_REF_TYPE, index);
}


bool
BMessage::HasMessage(const char* name, int32 index) const
{
	return HasData(name, B_MESSAGE_TYPE, index);
}


// #pragma mark - Values with defaults


const char*
BMessage::GetString(const char* name, const char* defaultValue) const
{
	return GetString(name, 0, defaultValue);
}


const char*
BMessage::GetString(const char* name, int32 index,
	const char* defaultValue) const
{
	const char* string;
	// Returns the pointer FindString gives, or defaultValue, which may itself be null.
	return FindString(name, index, &string) == B_OK ? string : defaultValue;
}


int8
BMessage::GetInt8(const char* name, int8 defaultValue) const
{
	int8 value;
	// Reads item 0; a missing field, another type or a wrong size all make FindInt8 fail, and
	// defaultValue is returned.
	return FindInt8(name, &value) == B_OK ? value : defaultValue;
}


int16
BMessage::GetInt16(const char* name, int16 defaultValue) const
{
	int16 value;
	return FindInt16(name, &value) == B_OK ? value : defaultValue;
}


int32
BMessage::GetInt32(const char* name, int32 defaultValue) const
{
	// GetInt32 and GetString are the Get functions here that take an index; the others always read
	// item 0.
	return GetInt32(name, 0, defaultValue);
}


int32
BMessage::GetInt32(const char* name, int32 index, int32 defaultValue) const
{
	int32 value;
	return FindInt32(name, index, &value) == B_OK ? value : defaultValue;
}


int64
BMessage::GetInt64(const char* name, int64 defaultValue) const
{
	int64 value;
	return FindInt64(name, &value) == B_OK ? value : defaultValue;
}


uint32
BMessage::GetUInt32(const char* name, uint32 defaultValue) const
{
	uint32 value;
	return FindUInt32(name, &value) == B_OK ? value : defaultValue;
}


bool
BMessage::GetBool(const char* name, bool defaultValue) const
{
	bool value;
	// Goes through FindBool, so any nonzero stored byte gives true.
	return FindBool(name, &value) == B_OK ? value : defaultValue;
}


float
BMessage::GetFloat(const char* name, float defaultValue) const
{
	float value;
	return FindFloat(name, &value) == B_OK ? value : defaultValue;
}


double
BMessage::GetDouble(const char* name, double defaultValue) const
{
	double value;
	return FindDouble(name, &value) == B_OK ? value : defaultValue;
}


BRect
BMessage::GetRect(const char* name, const BRect& defaultValue) const
{
	BRect value;
	// value starts as a default-constructed BRect but is returned only when FindRect succeeded.
	return FindRect(name, &value) == B_OK ? value : defaultValue;
}


BPoint
BMessage::GetPoint(const char* name, const BPoint& defaultValue) const
{
	BPoint value;
	// As with GetRect, the found point is returned only on B_OK, otherwise defaultValue.
	return FindPoint(name, &value) == B_OK ? value : defaultValue;
}
