// AVIUtils: byte-order helpers.

#include "AVIUtils.h"

namespace {

// The only sizes the 4-byte buffers and the switches take; any other size returns 0 before
// anything is read.
bool
valid_size(int size)
{
	return size == 1 || size == 2 || size == 4;
}

} // namespace


int32
BytesToIntLsb(const uint8* bytes, int size)
{
	switch (size) {
		case 1:
			// The casts to int8 and int16 sign-extend, so the byte 0xFF gives -1.
			return (int8)bytes[0];
		case 2:
			return (int16)ReadUint16Lsb(bytes);
		case 4:
			return (int32)ReadUint32Lsb(bytes);
	}
	return 0;
}


int32
BytesToIntMsb(const uint8* bytes, int size)
{
	switch (size) {
		case 1:
			return (int8)bytes[0];
		case 2:
			return (int16)((bytes[0] << 8) | bytes[1]);
		case 4:
			return (int32)ReadUint32Msb(bytes);
	}
	return 0;
}


int32
ReadIntLsb(BPositionIO* source, int size)
{
	uint8 bytes[4];
	// A null source, an unsupported size and a short read all return 0, which cannot be told apart
	// from a stored 0.
	if (!valid_size(size) || source == nullptr
		|| source->Read(bytes, size) != size) {
		return 0;
	}
	return BytesToIntLsb(bytes, size);
}


int32
ReadIntMsb(BPositionIO* source, int size)
{
	uint8 bytes[4];
	if (!valid_size(size) || source == nullptr
		|| source->Read(bytes, size) != size) {
		return 0;
	}
	return BytesToIntMsb(bytes, size);
}


int32
ReadIntLsb(FILE* file, int size)
{
	uint8 bytes[4];
	if (!valid_size(size) || file == nullptr
		|| fread(bytes, 1, size, file) != (size_t)size) {
		return 0;
	}
	return BytesToIntLsb(bytes, size);
}


int32
ReadIntMsb(FILE* file, int size)
{
	uint8 bytes[4];
	if (!valid_size(size) || file == nullptr
		|| fread(bytes, 1, size, file) != (size_t)size) {
		return 0;
	}
	return BytesToIntMsb(bytes, size);
}


bool
WriteInt16Lsb(FILE* file, int16 value)
{
	// Least significant byte first: 0x1234 is written as 0x34, 0x12.
	uint8 bytes[2] = { (uint8)value, (uint8)((uint16)value >> 8) };
	return fwrite(bytes, 1, 2, file) == 2;
}


bool
WriteInt32Lsb(FILE* file, int32 value)
{
	uint32 v = (uint32)value;
	uint8 bytes[4] = { (uint8)v, (uint8)(v >> 8), (uint8)(v >> 16),
		(uint8)(v >> 24) };
	return fwrite(bytes, 1, 4, file) == 4;
}


bool
WriteInt32Msb(FILE* file, int32 value)
{
	uint32 v = (uint32)value;
	// Most significant byte first, the order four-character codes are read back in by ReadIntMsb.
	uint8 bytes[4] = { (uint8)(v >> 24), (uint8)(v >> 16), (uint8)(v >> 8),
		(uint8)v };
	return fwrite(bytes, 1, 4, file) == 4;
}
