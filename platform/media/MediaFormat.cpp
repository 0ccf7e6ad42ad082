// media_format: the record and its owned meta data block.

#include "media/MediaDefs.h"

#include <stdlib.h>
#include <string.h>

// Starts with no meta data block, so the SetMetaData inside Clear frees a null pointer rather than
// an uninitialised one.
media_format::media_format()
	:
	fMetaData(nullptr),
	fMetaDataSize(0)
{
	Clear();
}


// Nulls the block first for the same reason; operator= then frees it and copies the other record's
// block into a new allocation that this record owns.
media_format::media_format(const media_format& other)
	:
	fMetaData(nullptr),
	fMetaDataSize(0)
{
	*this = other;
}


media_format::~media_format()
{
	free(fMetaData);
}


media_format&
media_format::operator=(const media_format& other)
{
	// Needed: without it SetMetaData would free the shared block and then copy from freed memory.
	if (this == &other)
		return *this;
	type = other.type;
	user_data_type = other.user_data_type;
	memcpy(user_data, other.user_data, sizeof(user_data));
	memcpy(&u, &other.u, sizeof(u));
	if (SetMetaData(other.fMetaData, other.fMetaDataSize) != B_OK)
		SetMetaData(nullptr, 0);
	return *this;
}


void
media_format::Clear()
{
	type = B_MEDIA_NO_TYPE;
	user_data_type = 0;
	memset(user_data, 0, sizeof(user_data));
	memset(&u, 0, sizeof(u));
	SetMetaData(nullptr, 0);
}


// Always drops the old block first. Null data or zero size leaves no block and returns B_OK; a
// failed allocation also leaves no block and returns B_NO_MEMORY.
status_t
media_format::SetMetaData(const void* data, size_t size)
{
	free(fMetaData);
	fMetaData = nullptr;
	fMetaDataSize = 0;
	if (data == nullptr || size == 0)
		return B_OK;
	fMetaData = malloc(size);
	if (fMetaData == nullptr)
		return B_NO_MEMORY;
	memcpy(fMetaData, data, size);
	fMetaDataSize = size;
	return B_OK;
}


bool
media_format::IsAudio() const
{
	return type == B_MEDIA_RAW_AUDIO || type == B_MEDIA_ENCODED_AUDIO;
}


bool
media_format::IsVideo() const
{
	return type == B_MEDIA_RAW_VIDEO || type == B_MEDIA_ENCODED_VIDEO;
}


uint32
media_format::Encoding() const
{
	// Raw and untyped formats carry no encoding, so they report B_ANY_ENCODING.
	if (type == B_MEDIA_ENCODED_AUDIO)
		return u.encoded_audio.encoding;
	if (type == B_MEDIA_ENCODED_VIDEO)
		return u.encoded_video.encoding;
	return B_ANY_ENCODING;
}
