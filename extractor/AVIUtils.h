/*
 * AVIUtils: integers of either byte order from a byte source, a C stream or
 * memory, and to a C stream. Numbers in RIFF files are little-endian; four-
 * character codes are read big-endian so that they equal the constant
 * written in source order ('RIFF').
 */
#ifndef AVI_UTILS_H
#define AVI_UTILS_H

#include <support/DataIO.h>

#include <stdio.h>

/*! Reads 1, 2 or 4 bytes, little-endian; 1 and 2 bytes come back
	sign-extended. 0 for a size of 0 or less, or when the read falls
	short. */
int32 ReadIntLsb(BPositionIO* source, int size);
//! The same, big-endian.
int32 ReadIntMsb(BPositionIO* source, int size);

int32 ReadIntLsb(FILE* file, int size);
int32 ReadIntMsb(FILE* file, int size);

//! 1, 2 or 4 bytes at `bytes`, read as above.
int32 BytesToIntLsb(const uint8* bytes, int size);
int32 BytesToIntMsb(const uint8* bytes, int size);

//! Writes to a C stream; false when the stream fails.
bool WriteInt16Lsb(FILE* file, int16 value);
bool WriteInt32Lsb(FILE* file, int32 value);
bool WriteInt32Msb(FILE* file, int32 value);

//! Unsigned little-endian values in memory, as RIFF stores them.
inline uint16
ReadUint16Lsb(const uint8* bytes)
{
	return (uint16)(bytes[0] | (bytes[1] << 8));
}


inline uint32
ReadUint32Lsb(const uint8* bytes)
{
	return (uint32)bytes[0] | ((uint32)bytes[1] << 8)
		| ((uint32)bytes[2] << 16) | ((uint32)bytes[3] << 24);
}


inline uint32
ReadUint32Msb(const uint8* bytes)
{
	return ((uint32)bytes[0] << 24) | ((uint32)bytes[1] << 16)
		| ((uint32)bytes[2] << 8) | (uint32)bytes[3];
}


inline uint64
ReadUint64Lsb(const uint8* bytes)
{
	return (uint64)ReadUint32Lsb(bytes)
		| ((uint64)ReadUint32Lsb(bytes + 4) << 32);
}

#endif // AVI_UTILS_H
