/*
 * Byte streams: BDataIO reads and writes in sequence, BPositionIO adds a
 * position, BMemoryIO works on a caller's buffer and BMallocIO on a buffer
 * of its own that grows. Read and Write return the number of bytes moved or
 * a negative status code.
 */
#ifndef _DATA_IO_H
#define _DATA_IO_H

#include <support/SupportDefs.h>

class BDataIO {
public:
							BDataIO();
	virtual					~BDataIO();

	virtual ssize_t			Read(void* buffer, size_t size);
	virtual ssize_t			Write(const void* buffer, size_t size);
	virtual status_t		Flush();

	//! Reads exactly `size` bytes; B_PARTITION_TOO_SMALL at an early end.
	status_t				ReadExactly(void* buffer, size_t size,
								size_t* bytesRead = nullptr);
	//! Writes all `size` bytes or fails.
	status_t				WriteExactly(const void* buffer, size_t size,
								size_t* bytesWritten = nullptr);

private:
							BDataIO(const BDataIO&);
	BDataIO&				operator=(const BDataIO&);
};


class BPositionIO : public BDataIO {
public:
							BPositionIO();
	virtual					~BPositionIO();

	// Read and Write at the current position, which they advance
	virtual ssize_t			Read(void* buffer, size_t size);
	virtual ssize_t			Write(const void* buffer, size_t size);

	virtual ssize_t			ReadAt(off_t position, void* buffer,
								size_t size) = 0;
	virtual ssize_t			WriteAt(off_t position, const void* buffer,
								size_t size) = 0;

	status_t				ReadAtExactly(off_t position, void* buffer,
								size_t size, size_t* bytesRead = nullptr);
	status_t				WriteAtExactly(off_t position,
								const void* buffer, size_t size,
								size_t* bytesWritten = nullptr);

	//! `seekMode` is SEEK_SET, SEEK_CUR or SEEK_END; returns the new
	//! position or an error.
	virtual off_t			Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t			Position() const = 0;

	virtual status_t		SetSize(off_t size);
	virtual status_t		GetSize(off_t* size) const;
};


class BMemoryIO : public BPositionIO {
public:
							BMemoryIO(void* data, size_t length);
							BMemoryIO(const void* data, size_t length);
	virtual					~BMemoryIO();

	virtual ssize_t			ReadAt(off_t position, void* buffer,
								size_t size);
	virtual ssize_t			WriteAt(off_t position, const void* buffer,
								size_t size);
	virtual off_t			Seek(off_t position, uint32 seekMode);
	virtual off_t			Position() const;
	//! May shrink the stream, or grow it back up to the buffer's length.
	virtual status_t		SetSize(off_t size);

private:
	bool					fReadOnly;
	char*					fBuffer;
	size_t					fLength;
	size_t					fBufferSize;
	size_t					fPosition;
};


class BMallocIO : public BPositionIO {
public:
							BMallocIO();
	virtual					~BMallocIO();

	virtual ssize_t			ReadAt(off_t position, void* buffer,
								size_t size);
	virtual ssize_t			WriteAt(off_t position, const void* buffer,
								size_t size);
	virtual off_t			Seek(off_t position, uint32 seekMode);
	virtual off_t			Position() const;
	virtual status_t		SetSize(off_t size);

	//! The allocation grows in multiples of this size (256 by default).
	void					SetBlockSize(size_t blockSize);
	const void*				Buffer() const { return fData; }
	size_t					BufferLength() const { return fLength; }

private:
	size_t					fBlockSize;
	size_t					fMallocSize;
	size_t					fLength;
	char*					fData;
	off_t					fPosition;
};

#endif // _DATA_IO_H
