// Memory streams: positions, growth and hostile sizes.

#include <support/DataIO.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>


// Writing at offset 6 into a 3-byte buffer grows it to 8 bytes and zero-fills bytes 3 to 5.
// Reading from position 1 then returns the 7 bytes left, and the next read returns 0 at the end.
TEST(DataIO, MallocIOGrowsAndFillsGaps)
{
	BMallocIO io;
	ASSERT_EQ(3, io.Write("abc", 3));
	EXPECT_EQ(3, io.Position());
	ASSERT_EQ(2, io.WriteAt(6, "xy", 2));
	ASSERT_EQ(8u, io.BufferLength());
	EXPECT_EQ(0, memcmp(io.Buffer(), "abc\0\0\0xy", 8));

	char buffer[16];
	io.Seek(1, SEEK_SET);
	EXPECT_EQ(7, io.Read(buffer, sizeof(buffer)));
	EXPECT_EQ(0, io.Read(buffer, sizeof(buffer)));
	off_t size = 0;
	EXPECT_EQ(B_OK, io.GetSize(&size));
	EXPECT_EQ(8, size);
	EXPECT_EQ(B_OK, io.SetSize(2));
	EXPECT_EQ(2u, io.BufferLength());

	size_t done = 0;
	io.Seek(0, SEEK_SET);
	// After SetSize(2) only two bytes remain. Asking ReadExactly for 5 fails with
	// B_PARTITION_TOO_SMALL and still reports through done the 2 bytes it did read.
	EXPECT_EQ(B_PARTITION_TOO_SMALL, io.ReadExactly(buffer, 5, &done));
	EXPECT_EQ(2u, done);
}


TEST(DataIO, HostilePositionsAreRefused)
{
	BMallocIO io;
	EXPECT_EQ(B_BAD_VALUE, io.WriteAt(-1, "a", 1));
	// INT64_MAX plus a 2-byte length does not fit in off_t, so the write is refused and no buffer
	// is allocated.
	EXPECT_EQ(B_BAD_VALUE, io.WriteAt(INT64_MAX, "ab", 2));
	EXPECT_EQ(0u, io.BufferLength());
	EXPECT_EQ(B_BAD_VALUE, io.Seek(-1, SEEK_SET));
	EXPECT_EQ(5, io.Seek(5, SEEK_SET));
	EXPECT_EQ(B_BAD_VALUE, io.Seek(INT64_MAX, SEEK_CUR));
	EXPECT_EQ(5, io.Position());
	EXPECT_EQ(B_BAD_VALUE, io.Seek(0, 99));
}


TEST(DataIO, MemoryIOStaysInsideItsBuffer)
{
	char storage[8] = "1234567";
	BMemoryIO io(storage, 4);
	// The stream's size is 4, so a 6-byte write at offset 2 stores only 2 bytes. Bytes of storage
	// past 4 keep their old values.
	EXPECT_EQ(2, io.WriteAt(2, "abcdef", 6));
	EXPECT_EQ(0, memcmp(storage, "12ab567", 8));
	EXPECT_EQ(0, io.WriteAt(4, "z", 1));
	// SetSize may shrink the stream but not grow it past the buffer it was given.
	EXPECT_EQ(B_NOT_ALLOWED, io.SetSize(5));
	EXPECT_EQ(B_OK, io.SetSize(1));
	char buffer[8];
	EXPECT_EQ(1, io.ReadAt(0, buffer, sizeof(buffer)));

	const char constant[] = "read only";
	// A stream built on a const buffer is read-only, so Write returns B_NOT_ALLOWED while Read
	// still works.
	BMemoryIO reader(constant, sizeof(constant));
	EXPECT_EQ(B_NOT_ALLOWED, reader.Write("x", 1));
	EXPECT_EQ(4, reader.Read(buffer, 4));
	EXPECT_EQ(0, memcmp(buffer, "read", 4));
}
