// A reading position over a shared byte source.

#include "media/SourceCursor.h"

#include <string.h>

namespace BPrivate {

SourceCursor::SourceCursor(BPositionIO* source)
	:
	fSource(source),
	fPosition(0),
	fBufferStart(0),
	fBufferLength(0)
{
}


// Copies from the buffer whenever the wanted offset lies inside it. If the remainder is at least
// 64 KiB, it is read directly into the caller's memory. Otherwise the buffer is refilled at the
// wanted offset. The position advances by the bytes actually delivered.
ssize_t
SourceCursor::Read(void* buffer, size_t size)
{
	const size_t kBufferSize = 64 * 1024;
	size_t got = 0;
	while (got < size) {
		off_t offset = fPosition + got;
		if (offset >= fBufferStart
			&& offset < fBufferStart + (off_t)fBufferLength) {
			// For example, a buffer starting at 0 holding 65536 bytes, read at offset 65000, has
			// 536 bytes left to copy.
			size_t inBuffer = fBufferStart + fBufferLength - offset;
			size_t count = size - got < inBuffer ? size - got : inBuffer;
			memcpy((char*)buffer + got,
				fBuffer.data() + (offset - fBufferStart), count);
			got += count;
			continue;
		}
		if (size - got >= kBufferSize) {
			// Large reads go straight to the caller
			ssize_t read = fSource->ReadAt(offset, (char*)buffer + got,
				size - got);
			// An error after some bytes were copied returns those bytes; -1 comes only when
			// nothing was read.
			if (read < 0)
				return got > 0 ? (ssize_t)got : -1;
			if (read == 0)
				break;
			got += read;
			continue;
		}
		// The buffer is marked empty before the read, so a failed read leaves no stale range that
		// a later call could match.
		fBuffer.resize(kBufferSize);
		fBufferStart = offset;
		fBufferLength = 0;
		ssize_t read = fSource->ReadAt(offset, fBuffer.data(), kBufferSize);
		if (read < 0)
			return got > 0 ? (ssize_t)got : -1;
		if (read == 0)
			break;
		fBufferLength = read;
	}
	fPosition += got;
	return (ssize_t)got;
}


// Computes the new position relative to SEEK_SET, SEEK_CUR or SEEK_END. For example, with a
// 1000-byte source, Seek(-10, SEEK_END) gives 990. A position past the end is allowed; reads there
// return 0.
off_t
SourceCursor::Seek(off_t offset, int whence)
{
	off_t base = 0;
	if (whence == SEEK_CUR)
		base = fPosition;
	else if (whence == SEEK_END) {
		base = Size();
		if (base < 0)
			return -1;
	} else if (whence != SEEK_SET)
		return -1;
	// Only a result before the start is refused; the position is then left unchanged.
	if (base + offset < 0)
		return -1;
	fPosition = base + offset;
	return fPosition;
}


off_t
SourceCursor::Size() const
{
	off_t size = 0;
	if (fSource->GetSize(&size) != B_OK)
		return -1;
	return size;
}

} // namespace BPrivate
