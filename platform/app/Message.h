/*
 * BMessage: a typed key/value record identified by a 32-bit `what` code.
 *
 * A message holds named fields; each field has one type code and one or
 * more values, kept in the order they were added. Fields keep the order in
 * which they were first added, too. Messages are the requests and replies
 * between loopers, and, flattened, every settings, project and package
 * record of the suite; the flattened byte format is described in
 * MessageFormat.txt beside this file and must stay readable forever.
 *
 * Find functions return B_NAME_NOT_FOUND for a missing name, B_BAD_TYPE
 * when the field holds another type, and B_BAD_INDEX for a missing index.
 */
#ifndef _MESSAGE_H
#define _MESSAGE_H

#include <app/AppDefs.h>
#include <app/Messenger.h>
#include <support/Color.h>
#include <support/EntryRef.h>
#include <support/Rect.h>
#include <support/String.h>
#include <support/TypeConstants.h>

class BDataIO;
class BHandler;

namespace BPrivate {
	struct MessageFields;
	class MessageDelivery;
}

class BMessage {
public:
	uint32					what;

							BMessage();
							BMessage(uint32 what);
							BMessage(const BMessage& other);
	virtual					~BMessage();

	BMessage&				operator=(const BMessage& other);

	// Fields: inspection
	/*! Finds the `index`th field (in field order) of `type` (B_ANY_TYPE for
		any). `name` points into the message and stays valid while the
		field exists. */
	status_t				GetInfo(type_code type, int32 index,
								const char** name, type_code* typeFound,
								int32* countFound = nullptr) const;
	status_t				GetInfo(const char* name, type_code* typeFound,
								int32* countFound = nullptr) const;
	status_t				GetInfo(const char* name, type_code* typeFound,
								bool* fixedSize) const;
	//! The number of fields of `type` (B_ANY_TYPE for all fields).
	int32					CountNames(type_code type) const;
	bool					IsEmpty() const;
	bool					HasSameData(const BMessage& other) const;
	void					PrintToStream() const;

	status_t				Rename(const char* oldName, const char* newName);

	// Delivery information
	bool					WasDelivered() const;
	bool					IsSourceWaiting() const;
	bool					IsSourceRemote() const;
	BMessenger				ReturnAddress() const;
	//! The message this one answers, while the reply is being handled.
	const BMessage*			Previous() const;
	bool					WasDropped() const;
	BPoint					DropPoint(BPoint* offset = nullptr) const;
	bool					IsReply() const;
	bool					IsSystem() const;
	//! When the message was posted, in system_time() microseconds.
	bigtime_t				When() const;

	// Replying
	status_t				SendReply(uint32 command,
								BHandler* replyTo = nullptr);
	status_t				SendReply(BMessage* reply,
								BHandler* replyTo = nullptr,
								bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t				SendReply(BMessage* reply, BMessenger replyTo,
								bigtime_t timeout = B_INFINITE_TIMEOUT);
	status_t				SendReply(uint32 command, BMessage* replyToReply);
	status_t				SendReply(BMessage* reply, BMessage* replyToReply,
								bigtime_t sendTimeout = B_INFINITE_TIMEOUT,
								bigtime_t replyTimeout = B_INFINITE_TIMEOUT);

	// Flattening. Pointer fields are left out; refs are written as paths;
	// the delivery information is not written.
	ssize_t					FlattenedSize() const;
	status_t				Flatten(char* buffer, ssize_t size) const;
	status_t				Flatten(BDataIO* stream,
								ssize_t* size = nullptr) const;
	/*! Replaces this message's what and fields by the flattened message at
		`buffer`, which is read up to the size its header gives. Use the
		sized form for bytes from outside the program. */
	status_t				Unflatten(const char* buffer);
	/*! The same, reading at most `size` bytes: truncated, corrupted or
		hostile bytes give B_BAD_DATA (or B_NOT_A_MESSAGE when the header is
		not ours) and leave the message empty. */
	status_t				Unflatten(const char* buffer, ssize_t size);
	/*! Reads one flattened message from the stream. Memory grows only with
		the bytes that really arrive. */
	status_t				Unflatten(BDataIO* stream);

	// Adding; each call appends one value to the named field, creating it
	status_t				AddRect(const char* name, BRect rect);
	status_t				AddPoint(const char* name, BPoint point);
	status_t				AddString(const char* name, const char* string);
	status_t				AddString(const char* name, const BString& string);
	status_t				AddInt8(const char* name, int8 value);
	status_t				AddUInt8(const char* name, uint8 value);
	status_t				AddInt16(const char* name, int16 value);
	status_t				AddUInt16(const char* name, uint16 value);
	status_t				AddInt32(const char* name, int32 value);
	status_t				AddUInt32(const char* name, uint32 value);
	status_t				AddInt64(const char* name, int64 value);
	status_t				AddUInt64(const char* name, uint64 value);
	status_t				AddBool(const char* name, bool value);
	status_t				AddFloat(const char* name, float value);
	status_t				AddDouble(const char* name, double value);
	status_t				AddColor(const char* name, rgb_color color);
	status_t				AddPointer(const char* name, const void* pointer);
	status_t				AddMessenger(const char* name,
								BMessenger messenger);
	status_t				AddRef(const char* name, const entry_ref* ref);
	status_t				AddMessage(const char* name,
								const BMessage* message);
	/*! Adds `numBytes` bytes of `type`. A fixed-size field requires every
		value to have the size of the first; `numItems` is a hint for how
		many values will follow. */
	status_t				AddData(const char* name, type_code type,
								const void* data, ssize_t numBytes,
								bool isFixedSize = true, int32 numItems = 1);

	// Removing
	status_t				RemoveData(const char* name, int32 index = 0);
	status_t				RemoveName(const char* name);
	status_t				MakeEmpty();

	// Finding
	status_t				FindRect(const char* name, BRect* rect) const;
	status_t				FindRect(const char* name, int32 index,
								BRect* rect) const;
	status_t				FindPoint(const char* name, BPoint* point) const;
	status_t				FindPoint(const char* name, int32 index,
								BPoint* point) const;
	status_t				FindString(const char* name,
								const char** string) const;
	status_t				FindString(const char* name, int32 index,
								const char** string) const;
	status_t				FindString(const char* name,
								BString* string) const;
	status_t				FindString(const char* name, int32 index,
								BString* string) const;
	status_t				FindInt8(const char* name, int8* value) const;
	status_t				FindInt8(const char* name, int32 index,
								int8* value) const;
	status_t				FindUInt8(const char* name, uint8* value) const;
	status_t				FindUInt8(const char* name, int32 index,
								uint8* value) const;
	status_t				FindInt16(const char* name, int16* value) const;
	status_t				FindInt16(const char* name, int32 index,
								int16* value) const;
	status_t				FindUInt16(const char* name, uint16* value) const;
	status_t				FindUInt16(const char* name, int32 index,
								uint16* value) const;
	status_t				FindInt32(const char* name, int32* value) const;
	status_t				FindInt32(const char* name, int32 index,
								int32* value) const;
	status_t				FindUInt32(const char* name, uint32* value) const;
	status_t				FindUInt32(const char* name, int32 index,
								uint32* value) const;
	status_t				FindInt64(const char* name, int64* value) const;
	status_t				FindInt64(const char* name, int32 index,
								int64* value) const;
	status_t				FindUInt64(const char* name, uint64* value) const;
	status_t				FindUInt64(const char* name, int32 index,
								uint64* value) const;
	status_t				FindBool(const char* name, bool* value) const;
	status_t				FindBool(const char* name, int32 index,
								bool* value) const;
	status_t				FindFloat(const char* name, float* value) const;
	status_t				FindFloat(const char* name, int32 index,
								float* value) const;
	status_t				FindDouble(const char* name, double* value) const;
	status_t				FindDouble(const char* name, int32 index,
								double* value) const;
	status_t				FindColor(const char* name,
								rgb_color* color) const;
	status_t				FindColor(const char* name, int32 index,
								rgb_color* color) const;
	status_t				FindPointer(const char* name,
								void** pointer) const;
	status_t				FindPointer(const char* name, int32 index,
								void** pointer) const;
	status_t				FindMessenger(const char* name,
								BMessenger* messenger) const;
	status_t				FindMessenger(const char* name, int32 index,
								BMessenger* messenger) const;
	status_t				FindRef(const char* name, entry_ref* ref) const;
	status_t				FindRef(const char* name, int32 index,
								entry_ref* ref) const;
	status_t				FindMessage(const char* name,
								BMessage* message) const;
	status_t				FindMessage(const char* name, int32 index,
								BMessage* message) const;
	/*! Points `data` at the stored bytes of a value, valid while the value
		exists. B_ANY_TYPE matches any field. */
	status_t				FindData(const char* name, type_code type,
								const void** data, ssize_t* numBytes) const;
	status_t				FindData(const char* name, type_code type,
								int32 index, const void** data,
								ssize_t* numBytes) const;

	// Replacing the value at an index (0 when not given)
	status_t				ReplaceRect(const char* name, BRect rect);
	status_t				ReplaceRect(const char* name, int32 index,
								BRect rect);
	status_t				ReplacePoint(const char* name, BPoint point);
	status_t				ReplacePoint(const char* name, int32 index,
								BPoint point);
	status_t				ReplaceString(const char* name,
								const char* string);
	status_t				ReplaceString(const char* name, int32 index,
								const char* string);
	status_t				ReplaceString(const char* name,
								const BString& string);
	status_t				ReplaceString(const char* name, int32 index,
								const BString& string);
	status_t				ReplaceInt8(const char* name, int8 value);
	status_t				ReplaceInt8(const char* name, int32 index,
								int8 value);
	status_t				ReplaceUInt8(const char* name, uint8 value);
	status_t				ReplaceUInt8(const char* name, int32 index,
								uint8 value);
	status_t				ReplaceInt16(const char* name, int16 value);
	status_t				ReplaceInt16(const char* name, int32 index,
								int16 value);
	status_t				ReplaceUInt16(const char* name, uint16 value);
	status_t				ReplaceUInt16(const char* name, int32 index,
								uint16 value);
	status_t				ReplaceInt32(const char* name, int32 value);
	status_t				ReplaceInt32(const char* name, int32 index,
								int32 value);
	status_t				ReplaceUInt32(const char* name, uint32 value);
	status_t				ReplaceUInt32(const char* name, int32 index,
								uint32 value);
	status_t				ReplaceInt64(const char* name, int64 value);
	status_t				ReplaceInt64(const char* name, int32 index,
								int64 value);
	status_t				ReplaceUInt64(const char* name, uint64 value);
	status_t				ReplaceUInt64(const char* name, int32 index,
								uint64 value);
	status_t				ReplaceBool(const char* name, bool value);
	status_t				ReplaceBool(const char* name, int32 index,
								bool value);
	status_t				ReplaceFloat(const char* name, float value);
	status_t				ReplaceFloat(const char* name, int32 index,
								float value);
	status_t				ReplaceDouble(const char* name, double value);
	status_t				ReplaceDouble(const char* name, int32 index,
								double value);
	status_t				ReplaceColor(const char* name, rgb_color color);
	status_t				ReplaceColor(const char* name, int32 index,
								rgb_color color);
	status_t				ReplacePointer(const char* name,
								const void* pointer);
	status_t				ReplacePointer(const char* name, int32 index,
								const void* pointer);
	status_t				ReplaceMessenger(const char* name,
								BMessenger messenger);
	status_t				ReplaceMessenger(const char* name, int32 index,
								BMessenger messenger);
	status_t				ReplaceRef(const char* name,
								const entry_ref* ref);
	status_t				ReplaceRef(const char* name, int32 index,
								const entry_ref* ref);
	status_t				ReplaceMessage(const char* name,
								const BMessage* message);
	status_t				ReplaceMessage(const char* name, int32 index,
								const BMessage* message);
	status_t				ReplaceData(const char* name, type_code type,
								const void* data, ssize_t numBytes);
	status_t				ReplaceData(const char* name, type_code type,
								int32 index, const void* data,
								ssize_t numBytes);

	// Presence
	bool					HasSameData(const BMessage* other) const;
	bool					HasData(const char* name, type_code type,
								int32 index = 0) const;
	bool					HasRect(const char* name, int32 index = 0) const;
	bool					HasPoint(const char* name, int32 index = 0) const;
	bool					HasString(const char* name, int32 index = 0) const;
	bool					HasInt8(const char* name, int32 index = 0) const;
	bool					HasInt16(const char* name, int32 index = 0) const;
	bool					HasInt32(const char* name, int32 index = 0) const;
	bool					HasInt64(const char* name, int32 index = 0) const;
	bool					HasBool(const char* name, int32 index = 0) const;
	bool					HasFloat(const char* name, int32 index = 0) const;
	bool					HasDouble(const char* name, int32 index = 0) const;
	bool					HasPointer(const char* name, int32 index = 0) const;
	bool					HasMessenger(const char* name,
								int32 index = 0) const;
	bool					HasRef(const char* name, int32 index = 0) const;
	bool					HasMessage(const char* name, int32 index = 0) const;

	// Values with a default for a missing or mistyped field
	const char*				GetString(const char* name,
								const char* defaultValue = nullptr) const;
	const char*				GetString(const char* name, int32 index,
								const char* defaultValue) const;
	int8					GetInt8(const char* name, int8 defaultValue) const;
	int16					GetInt16(const char* name,
								int16 defaultValue) const;
	int32					GetInt32(const char* name,
								int32 defaultValue) const;
	int32					GetInt32(const char* name, int32 index,
								int32 defaultValue) const;
	int64					GetInt64(const char* name,
								int64 defaultValue) const;
	uint32					GetUInt32(const char* name,
								uint32 defaultValue) const;
	bool					GetBool(const char* name,
								bool defaultValue) const;
	float					GetFloat(const char* name,
								float defaultValue) const;
	double					GetDouble(const char* name,
								double defaultValue) const;
	BRect					GetRect(const char* name,
								const BRect& defaultValue) const;
	BPoint					GetPoint(const char* name,
								const BPoint& defaultValue) const;

private:
	friend class BPrivate::MessageDelivery;

	void					_InitDelivery();
	void					_CopyDelivery(const BMessage& other);
	void					_ClearDelivery();

	BPrivate::MessageFields* fFields;

	// Delivery information, kept by the messaging machinery (see
	// MessageDelivery.h); none of it is flattened into files.
	int32					fTargetToken;
	bool					fPreferredTarget;
	uint32					fDeliveryFlags;
	BMessenger				fReplyTo;
	BPoint					fDropPoint;
	BPoint					fDropOffset;
	BMessage*				fOriginal;
	bigtime_t				fWhen;
};

#endif // _MESSAGE_H
