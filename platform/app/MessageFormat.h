/*
 * The flattened byte form of a message (described in MessageFormat.txt) and
 * the rules every value of a known type follows, in memory and on disk.
 *
 * Reading trusts nothing: every size is checked against the bytes that are
 * really there before anything is allocated for it, nesting is limited, and
 * a message that breaks a rule is refused as a whole.
 */
#ifndef _MESSAGE_FORMAT_H
#define _MESSAGE_FORMAT_H

#include <support/SupportDefs.h>

namespace BPrivate {

struct MessageFields;

const size_t kMessageHeaderSize = 20;
const uint16 kMessageFormatVersion = 1;
//! The deepest nesting a message may have, the outermost message being 1.
const int32 kMaxMessageDepth = 64;
//! The longest field name, in bytes without its terminating NUL.
const size_t kMaxFieldNameLength = 65534;

//! What the header of a flattened message says.
struct MessageHeader {
	uint32	totalSize;
	uint32	what;
	uint32	fieldCount;
};

/*! The size every value of `type` has, or 0 when values of the type may have
	any size. */
size_t message_value_size(type_code type);

/*! Checks one value against the rules of its type: a string ends with its
	NUL, a ref is an absolute path with its NUL, a message is a complete
	flattened message that lies at nesting level `depth` (the message holding
	the value being at `depth` - 1). B_BAD_DATA when a rule is broken. */
status_t check_message_value(type_code type, const void* data, size_t size,
	int32 depth);

/*! Turns a value between the byte order of this machine and the
	little-endian order of the flattened form (the same swap both ways). */
void swap_message_value(type_code type, void* data, size_t size);

/*! The size of the flattened form of a message, or B_BAD_VALUE when it would
	be too large for the format. */
ssize_t flattened_message_size(uint32 what, const MessageFields* fields);

/*! Writes the flattened form into `buffer`, which holds exactly the size
	flattened_message_size() gave. */
void write_flattened_message(uint32 what, const MessageFields* fields,
	uint8* buffer);

/*! Reads and checks the header at `data`, of which `size` bytes exist:
	B_NOT_A_MESSAGE when the magic bytes are not ours, B_BAD_DATA when they
	are but the rest of the header is not acceptable or the total size lies
	beyond `size`. */
status_t read_message_header(const uint8* data, size_t size,
	MessageHeader* header);

/*! Reads the flattened message at `data` (at most `size` bytes) into `into`,
	which must be empty; with a null `into` the message is only checked.
	`depth` is the message's nesting level, 1 for one that stands alone. On
	failure `into` may hold some fields, which the caller throws away. */
status_t read_flattened_message(const uint8* data, size_t size, int32 depth,
	MessageHeader* header, MessageFields* into);

} // namespace BPrivate

#endif // _MESSAGE_FORMAT_H
