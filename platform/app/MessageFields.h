/*
 * The storage behind BMessage: named fields in the order they were first
 * added, each with one type code and its values.
 *
 * Every value lives in a heap block of its own and every field in an object
 * of its own, so that the pointers FindData, FindString and GetInfo hand out
 * stay valid while the value (or the field) exists, whatever else is added
 * or removed. Names are found through a hash table, so a message with many
 * thousands of fields is searched in constant time.
 */
#ifndef _MESSAGE_FIELDS_H
#define _MESSAGE_FIELDS_H

#include <support/SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

class MessageField {
public:
							MessageField(const char* name, size_t nameLength,
								type_code type, bool fixedSize);
							~MessageField();

							MessageField(const MessageField&) = delete;
	MessageField&			operator=(const MessageField&) = delete;

	//! A deep copy, or null when memory runs out.
	MessageField*			Clone() const;

	const char*				Name() const { return fName.c_str(); }
	size_t					NameLength() const { return fName.size(); }
	uint32					Hash() const { return fHash; }
	void					SetName(const char* name);

	type_code				Type() const { return fType; }
	bool					IsFixedSize() const { return fFixedSize; }
	int32					CountValues() const
								{ return (int32)fValues.size(); }
	//! The sum of the sizes of all values.
	size_t					DataSize() const { return fDataSize; }

	const void*				ValueAt(int32 index, size_t* size) const;
	//! A fixed-size field's value size (the size of its first value).
	size_t					ItemSize() const
								{ return fValues.empty() ? 0
									: fValues[0].size; }

	//! Appends a copy of `size` bytes at `data`.
	status_t				AddValue(const void* data, size_t size);
	/*! Appends `size` bytes the caller fills through the returned pointer,
		or null when memory runs out. */
	void*					AddUninitializedValue(size_t size);
	status_t				ReplaceValue(int32 index, const void* data,
								size_t size);
	void					RemoveValue(int32 index);
	//! Room for `count` values in all, without any allocation promised.
	void					ReserveValues(size_t count);

	//! The hash of a name as the field table uses it.
	static uint32			HashName(const char* name, size_t length);

private:
	struct Value {
		uint8*	bytes;
		size_t	size;
	};

	static uint8*			_Allocate(size_t size);

	std::string				fName;
	uint32					fHash;
	type_code				fType;
	bool					fFixedSize;
	std::vector<Value>		fValues;
	size_t					fDataSize;
};


struct MessageFields {
							MessageFields();
							~MessageFields();

							MessageFields(const MessageFields&) = delete;
	MessageFields&			operator=(const MessageFields&) = delete;

	//! A deep copy, or null when memory runs out.
	MessageFields*			Clone() const;

	int32					CountFields() const
								{ return (int32)fFields.size(); }
	MessageField*			FieldAt(int32 position) const
								{ return fFields[position]; }

	MessageField*			Find(const char* name) const;
	MessageField*			Find(const char* name, size_t length) const;

	/*! Appends a new, empty field; the name must not be in use. The field
		must receive a value before the caller lets go of the message. */
	MessageField*			Create(const char* name, size_t length,
								type_code type, bool fixedSize);
	//! Deletes one of the fields.
	void					Remove(MessageField* field);
	//! Gives one of the fields a name that is not in use.
	void					Rename(MessageField* field, const char* newName);
	void					MakeEmpty();
	//! Room for `count` fields in all, without any allocation promised.
	void					Reserve(size_t count);

private:
	size_t					_SlotOf(const MessageField* field) const;
	void					_Insert(MessageField* field);
	void					_Unlink(const MessageField* field);
	void					_Rehash(size_t slotCount);

	std::vector<MessageField*> fFields;
	// Open addressing with linear probing, never more than half full; an
	// empty slot is null.
	std::vector<MessageField*> fSlots;
};

} // namespace BPrivate

#endif // _MESSAGE_FIELDS_H
