/*
 * Implements the stream classes. BDataIO's own Read and Write answer B_NOT_SUPPORTED, and the
 * Exactly helpers keep calling whatever Read, Write, ReadAt or WriteAt a subclass supplies until
 * every byte has moved. BPositionIO builds sequential Read and Write out of ReadAt, WriteAt and
 * Seek. BMemoryIO works on a caller's buffer that it stores but never frees, with a logical length
 * that may sit below the buffer's size. BMallocIO owns a realloc'd buffer whose allocation is
 * counted apart from its length and grows when a write goes past the end.
 */
#include <support/DataIO.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>


BDataIO::BDataIO() = default;
BDataIO::~BDataIO() = default;


ssize_t
BDataIO::Read(void*, size_t)
{
	return B_NOT_SUPPORTED;
}


ssize_t
BDataIO::Write(const void*, size_t)
{
	return B_NOT_SUPPORTED;
}


status_t
BDataIO::Flush()
{
	return B_OK;
}


// Loops because Read may return fewer bytes than asked for. A zero return means the data ended
// early and becomes B_PARTITION_TOO_SMALL; a negative return is passed on as the status.
// `bytesRead` gets the count moved so far, on failure as well.
status_t
BDataIO::ReadExactly(void* buffer, size_t size, size_t* bytesRead)
{
	size_t total = 0;
	status_t status = B_OK;
	while (total < size) {
		ssize_t result = Read((char*)buffer + total, size - total);
		if (result < 0) {
			status = (status_t)result;
			break;
		}
		if (result == 0) {
			status = B_PARTITION_TOO_SMALL;
			break;
		}
		total += result;
	}
	if (bytesRead != nullptr)
		*bytesRead = total;
	return status;
}


// A zero from Write would make no progress, so it ends the loop as B_IO_ERROR instead of repeating
// forever.
status_t
BDataIO::WriteExactly(const void* buffer, size_t size, size_t* bytesWritten)
{
	size_t total = 0;
	status_t status = B_OK;
	while (total < size) {
		ssize_t result = Write((const char*)buffer + total, size - total);
		if (result < 0) {
			status = (status_t)result;
			break;
		}
		if (result == 0) {
			status = B_IO_ERROR;
			break;
		}
		total += result;
	}
	if (bytesWritten != nullptr)
		*bytesWritten = total;
	return status;
}


BPositionIO::BPositionIO() = default;
BPositionIO::~BPositionIO() = default;


ssize_t
BPositionIO::Read(void* buffer, size_t size)
{
	// The position moves only when bytes were actually read; an error or the end of data leaves it
	// where it was.
	off_t position = Position();
	ssize_t result = ReadAt(position, buffer, size);
	if (result > 0)
		Seek(position + result, SEEK_SET);
	return result;
}


ssize_t
BPositionIO::Write(const void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t result = WriteAt(position, buffer, size);
	if (result > 0)
		Seek(position + result, SEEK_SET);
	return result;
}


// Works like ReadExactly but on absolute offsets, so it never moves the current position.
status_t
BPositionIO::ReadAtExactly(off_t position, void* buffer, size_t size,
	size_t* bytesRead)
{
	size_t total = 0;
	status_t status = B_OK;
	while (total < size) {
		ssize_t result = ReadAt(position + total, (char*)buffer + total,
			size - total);
		if (result < 0) {
			status = (status_t)result;
			break;
		}
		if (result == 0) {
			status = B_PARTITION_TOO_SMALL;
			break;
		}
		total += result;
	}
	if (bytesRead != nullptr)
		*bytesRead = total;
	return status;
}


status_t
BPositionIO::WriteAtExactly(off_t position, const void* buffer, size_t size,
	size_t* bytesWritten)
{
	size_t total = 0;
	status_t status = B_OK;
	while (total < size) {
		ssize_t result = WriteAt(position + total,
			(const char*)buffer + total, size - total);
		if (result < 0) {
			status = (status_t)result;
			break;
		}
		if (result == 0) {
			status = B_IO_ERROR;
			break;
		}
		total += result;
	}
	if (bytesWritten != nullptr)
		*bytesWritten = total;
	return status;
}


// Streams that cannot change their size get B_ERROR unless they override this.
status_t
BPositionIO::SetSize(off_t)
{
	return B_ERROR;
}


status_t
BPositionIO::GetSize(off_t* size) const
{
	if (size == nullptr)
		return B_BAD_VALUE;
	// Finds the size by seeking to the end and back, which needs the non-const Seek; the old
	// position is restored before the result is checked.
	BPositionIO* self = const_cast<BPositionIO*>(this);
	off_t current = Position();
	off_t end = self->Seek(0, SEEK_END);
	self->Seek(current, SEEK_SET);
	if (end < 0)
		return (status_t)end;
	*size = end;
	return B_OK;
}


// #pragma mark - BMemoryIO


BMemoryIO::BMemoryIO(void* data, size_t length)
	:
	fReadOnly(false),
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0)
{
}


BMemoryIO::BMemoryIO(const void* data, size_t length)
	:
	fReadOnly(true),
	fBuffer((char*)data),
	fLength(length),
	fBufferSize(length),
	fPosition(0)
{
}


BMemoryIO::~BMemoryIO() = default;


ssize_t
BMemoryIO::ReadAt(off_t position, void* buffer, size_t size)
{
	// Reading at or past the logical length gives 0 bytes. With length 10, asking for 8 bytes at
	// offset 6 copies 4.
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fLength)
		return 0;
	size_t available = fLength - position;
	if (size > available)
		size = available;
	memcpy(buffer, fBuffer + position, size);
	return size;
}


ssize_t
BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	// A write may reach past the logical length, up to the buffer's size, and that end becomes the
	// new length. At or past the buffer's end it writes nothing and returns 0, which WriteExactly
	// reports as B_IO_ERROR.
	if (fReadOnly)
		return B_NOT_ALLOWED;
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fBufferSize)
		return 0;
	size_t available = fBufferSize - position;
	if (size > available)
		size = available;
	memcpy(fBuffer + position, buffer, size);
	if (position + size > fLength)
		fLength = position + size;
	return size;
}


off_t
BMemoryIO::Seek(off_t position, uint32 seekMode)
{
	off_t base;
	switch (seekMode) {
		case SEEK_SET: base = 0; break;
		case SEEK_CUR: base = fPosition; break;
		case SEEK_END: base = fLength; break;
		default: return B_BAD_VALUE;
	}
	// Rejects a result below zero or one that would overflow. A position past the length is
	// allowed, and reads there return 0. With length 4, Seek(-10, SEEK_END) fails with
	// B_BAD_VALUE.
	if (position < 0 ? base + position < 0 : position > INT64_MAX - base)
		return B_BAD_VALUE;
	fPosition = base + position;
	return fPosition;
}


off_t
BMemoryIO::Position() const
{
	return fPosition;
}


status_t
BMemoryIO::SetSize(off_t size)
{
	if (fReadOnly)
		return B_NOT_ALLOWED;
	// Only lengths within the caller's buffer are accepted; when the length grows back, the old
	// bytes are not cleared.
	if (size < 0 || (size_t)size > fBufferSize)
		return B_NOT_ALLOWED;
	fLength = size;
	return B_OK;
}


// #pragma mark - BMallocIO


BMallocIO::BMallocIO()
	:
	fBlockSize(256),
	fMallocSize(0),
	fLength(0),
	fData(nullptr),
	fPosition(0)
{
}


BMallocIO::~BMallocIO()
{
	// Frees the owned buffer, so any pointer taken from Buffer() is invalid afterwards.
	free(fData);
}


ssize_t
BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fLength)
		return 0;
	size_t available = fLength - position;
	if (size > available)
		size = available;
	memcpy(buffer, fData + position, size);
	return size;
}


ssize_t
BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == nullptr || position < 0)
		return B_BAD_VALUE;
	// A zero-size write returns before any growth, so it never extends the stream.
	if (size == 0)
		return 0;
	if (size > (size_t)INT64_MAX - (size_t)position)
		return B_BAD_VALUE;
	size_t end = (size_t)position + size;
	// Writing past the end grows the stream through SetSize, which zero-fills the gap. Writing 4
	// bytes at offset 10 on an empty stream leaves length 14, with bytes 0 to 9 set to zero.
	if (end > fLength) {
		status_t status = SetSize(end);
		if (status != B_OK)
			return status;
	}
	memcpy(fData + position, buffer, size);
	return size;
}


off_t
BMallocIO::Seek(off_t position, uint32 seekMode)
{
	off_t base;
	switch (seekMode) {
		case SEEK_SET: base = 0; break;
		case SEEK_CUR: base = fPosition; break;
		case SEEK_END: base = fLength; break;
		default: return B_BAD_VALUE;
	}
	if (position < 0 ? base + position < 0 : position > INT64_MAX - base)
		return B_BAD_VALUE;
	fPosition = base + position;
	return fPosition;
}


off_t
BMallocIO::Position() const
{
	return fPosition;
}


status_t
BMallocIO::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	// Size zero frees the buffer outright, so Buffer() then returns null.
	if (size == 0) {
		free(fData);
		fData = nullptr;
		fMallocSize = 0;
		fLength = 0;
		return B_OK;
	}

	size_t newSize = (size_t)size;
	// Reallocates only when the size outgrows the allocation or drops below half of it. With block
	// size 256 and 256 bytes allocated, size 300 doubles to 512, while size 1000 takes 1000
	// rounded up to 1024.
	if (newSize > fMallocSize || newSize < fMallocSize / 2) {
		// Grow geometrically so that many small writes stay linear.
		size_t wanted = newSize > fMallocSize
			? (newSize / 2 > fMallocSize ? newSize : fMallocSize * 2)
			: newSize;
		if (wanted > SIZE_MAX - fBlockSize)
			return B_NO_MEMORY;
		size_t blocks = (wanted + fBlockSize - 1) / fBlockSize;
		size_t allocation = blocks * fBlockSize;
		char* data = (char*)realloc(fData, allocation);
		if (data == nullptr)
			return B_NO_MEMORY;
		fData = data;
		fMallocSize = allocation;
	}
	// Bytes between the old length and the new one are zeroed, including memory left over from an
	// earlier, longer length.
	if (newSize > fLength)
		memset(fData + fLength, 0, newSize - fLength);
	fLength = newSize;
	return B_OK;
}


void
BMallocIO::SetBlockSize(size_t blockSize)
{
	// Zero is raised to 1, which keeps the rounding division in SetSize defined.
	fBlockSize = blockSize > 0 ? blockSize : 1;
}
