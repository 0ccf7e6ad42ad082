// BMessage to and from its flattened bytes, in a buffer or through a stream.

#include <app/Message.h>

#include "MessageFields.h"
#include "MessageFormat.h"

#include <support/DataIO.h>

#include <stdlib.h>
#include <string.h>

#include <new>

using BPrivate::MessageFields;
using BPrivate::MessageHeader;
using BPrivate::kMessageHeaderSize;


namespace {

// A stream that promises a huge message gets memory only as its bytes
// arrive: the buffer at most doubles per read.
const size_t kFirstStreamChunk = 64 * 1024;


status_t
ReadStatus(status_t status)
{
	// A stream that ends early holds a truncated message.
	return status == B_PARTITION_TOO_SMALL ? B_BAD_DATA : status;
}

} // namespace


ssize_t
BMessage::FlattenedSize() const
{
	return BPrivate::flattened_message_size(what, fFields);
}


status_t
BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	ssize_t needed = FlattenedSize();
	if (needed < 0)
		return (status_t)needed;
	if (size < needed)
		return B_BAD_VALUE;
	BPrivate::write_flattened_message(what, fFields, (uint8*)buffer);
	return B_OK;
}


status_t
BMessage::Flatten(BDataIO* stream, ssize_t* size) const
{
	if (stream == nullptr)
		return B_BAD_VALUE;
	ssize_t needed = FlattenedSize();
	if (needed < 0)
		return (status_t)needed;

	uint8* buffer = (uint8*)malloc(needed);
	if (buffer == nullptr)
		return B_NO_MEMORY;
	BPrivate::write_flattened_message(what, fFields, buffer);
	status_t status = stream->WriteExactly(buffer, needed);
	free(buffer);
	if (status == B_OK && size != nullptr)
		*size = needed;
	return status;
}


status_t
BMessage::Unflatten(const char* buffer)
{
	if (buffer == nullptr)
		return B_BAD_VALUE;

	// The caller vouches for the buffer; its header says how long it is.
	MessageHeader header;
	status_t status = BPrivate::read_message_header((const uint8*)buffer,
		UINT32_MAX, &header);
	if (status != B_OK) {
		MakeEmpty();
		what = 0;
		return status;
	}
	return Unflatten(buffer, header.totalSize);
}


status_t
BMessage::Unflatten(const char* buffer, ssize_t size)
{
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;

	MessageFields* fields = new(std::nothrow) MessageFields;
	status_t status = fields != nullptr ? B_OK : B_NO_MEMORY;
	MessageHeader header;
	if (status == B_OK) {
		status = BPrivate::read_flattened_message((const uint8*)buffer,
			(size_t)size, 1, &header, fields);
	}
	if (status != B_OK) {
		delete fields;
		MakeEmpty();
		what = 0;
		return status;
	}

	// The old fields go only now: the buffer may have been one of them.
	delete fFields;
	fFields = fields;
	what = header.what;
	return B_OK;
}


status_t
BMessage::Unflatten(BDataIO* stream)
{
	if (stream == nullptr)
		return B_BAD_VALUE;

	uint8 head[kMessageHeaderSize];
	size_t got = 0;
	status_t status = stream->ReadExactly(head, sizeof(head), &got);
	MessageHeader header;
	if (status == B_OK) {
		// The rest of the message is still to come, so the header is
		// checked against the largest size there could be.
		status = BPrivate::read_message_header(head, UINT32_MAX, &header);
	} else if (status == B_PARTITION_TOO_SMALL) {
		status = BPrivate::read_message_header(head, got, &header);
		if (status == B_OK)
			status = B_BAD_DATA;
	}
	if (status != B_OK) {
		MakeEmpty();
		what = 0;
		return status;
	}

	uint8* buffer = nullptr;
	size_t have = kMessageHeaderSize;
	size_t capacity = 0;
	while (status == B_OK) {
		size_t wanted = have < header.totalSize
			? header.totalSize - have : 0;
		size_t chunk = have > kFirstStreamChunk ? have : kFirstStreamChunk;
		if (wanted > chunk)
			wanted = chunk;
		if (have + wanted > capacity) {
			uint8* grown = (uint8*)realloc(buffer, have + wanted);
			if (grown == nullptr) {
				status = B_NO_MEMORY;
				break;
			}
			if (buffer == nullptr)
				memcpy(grown, head, sizeof(head));
			buffer = grown;
			capacity = have + wanted;
		}
		if (wanted == 0)
			break;
		status = ReadStatus(stream->ReadExactly(buffer + have, wanted));
		have += wanted;
	}

	if (status == B_OK)
		status = Unflatten((const char*)buffer, (ssize_t)header.totalSize);
	else {
		MakeEmpty();
		what = 0;
	}
	free(buffer);
	return status;
}
