/*
 * A reading position of its own over a shared byte source, for the
 * decoding libraries' read/seek/tell callbacks. Reads go through a buffer
 * of its own, as the libraries ask for a few hundred bytes at a time.
 */
#ifndef _SOURCE_CURSOR_H
#define _SOURCE_CURSOR_H

#include <support/DataIO.h>

#include <stdio.h>
#include <vector>

namespace BPrivate {

class SourceCursor {
public:
							SourceCursor(BPositionIO* source);

	//! Reads at the cursor and moves it; -1 on a read error.
	ssize_t					Read(void* buffer, size_t size);
	//! Moves as lseek does (SEEK_SET, SEEK_CUR, SEEK_END); -1 on error.
	off_t					Seek(off_t offset, int whence);
	off_t					Position() const { return fPosition; }
	//! The size of the source, or -1.
	off_t					Size() const;

private:
	BPositionIO*			fSource;
	off_t					fPosition;
	std::vector<char>		fBuffer;
	off_t					fBufferStart;	// source offset of fBuffer
	size_t					fBufferLength;
};

} // namespace BPrivate

#endif // _SOURCE_CURSOR_H
