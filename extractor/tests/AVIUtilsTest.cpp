// AVIUtils: both byte orders, sign extension and bad sizes.

#include "AVIUtils.h"

#include <gtest/gtest.h>

// A 'RIFF' read big-endian must equal the multi-character constant; 0xfe 0xff read little-endian
// form 0xfffe, which sign-extends to -2; 0x34 0x12 read big-endian give 0x3412.
TEST(AVIUtils, ReadsEitherByteOrderFromASource)
{
	const uint8 bytes[] = { 'R', 'I', 'F', 'F', 0xfe, 0xff, 0x34, 0x12 };
	BMemoryIO source(bytes, sizeof(bytes));
	EXPECT_EQ((int32)'RIFF', ReadIntMsb(&source, 4));
	EXPECT_EQ(-2, ReadIntLsb(&source, 2));
	EXPECT_EQ(0x3412, ReadIntMsb(&source, 2));
	// the end of the source and sizes other than 1, 2 and 4 give 0
	EXPECT_EQ(0, ReadIntLsb(&source, 1));
	// Rewinding puts bytes back in reach, so the zeros below come from the size alone and not from
	// the end of the source.
	source.Seek(0, SEEK_SET);
	EXPECT_EQ(0, ReadIntLsb(&source, 0));
	EXPECT_EQ(0, ReadIntLsb(&source, 3));
	EXPECT_EQ(0, ReadIntLsb(&source, -4));
}


TEST(AVIUtils, MemoryAndStreamsAgree)
{
	// A lone 0x80 sign-extends to -128, while 0x80 0x01 little-endian is 0x0180 and stays positive
	// because its top byte is 0x01.
	const uint8 bytes[] = { 0x80, 0x01, 0x02, 0x83 };
	EXPECT_EQ(-128, BytesToIntLsb(bytes, 1));
	EXPECT_EQ(0x0180, BytesToIntLsb(bytes, 2));
	EXPECT_EQ((int32)0x83020180, BytesToIntLsb(bytes, 4));
	EXPECT_EQ((int16)0x8001, BytesToIntMsb(bytes, 2));
	EXPECT_EQ((int32)0x80010283, BytesToIntMsb(bytes, 4));

	FILE* file = tmpfile();
	ASSERT_NE(nullptr, file);
	ASSERT_TRUE(WriteInt16Lsb(file, -3));
	ASSERT_TRUE(WriteInt32Lsb(file, 0x01020304));
	ASSERT_TRUE(WriteInt32Msb(file, 'movi'));
	rewind(file);
	EXPECT_EQ(-3, ReadIntLsb(file, 2));
	EXPECT_EQ(0x01020304, ReadIntLsb(file, 4));
	EXPECT_EQ((int32)'movi', ReadIntMsb(file, 4));
	// All three values are used up, so this read past them returns 0.
	EXPECT_EQ(0, ReadIntMsb(file, 4));
	fclose(file);
}
