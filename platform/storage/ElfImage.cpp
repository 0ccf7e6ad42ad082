#include "storage/ElfImage.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <new>

namespace BPrivate {

namespace {

const uint8 kElfMagic[4] = { 0x7f, 'E', 'L', 'F' };

enum {
	kClass32 = 1,
	kClass64 = 2,
	kDataLittle = 1,
	kDataBig = 2,
	kSectionNoBits = 8,		// SHT_NOBITS: takes no room in the file
	kProgramHeaderExtended = 0xffff		// PN_XNUM: count is in section 0
};


// Reads fields of either class and byte order from a header or table entry.
class ElfFields {
public:
	ElfFields(bool is64, bool bigEndian)
		:
		fIs64(is64),
		fBigEndian(bigEndian)
	{
	}

	bool Is64() const { return fIs64; }

	uint64 Read(const uint8* bytes, size_t size) const
	{
		uint64 value = 0;
		for (size_t i = 0; i < size; i++) {
			size_t index = fBigEndian ? i : size - 1 - i;
			value = (value << 8) | bytes[index];
		}
		return value;
	}

	uint16 U16(const uint8* bytes) const { return (uint16)Read(bytes, 2); }
	uint32 U32(const uint8* bytes) const { return (uint32)Read(bytes, 4); }
	// An address-sized field: 4 bytes in 32-bit files, 8 in 64-bit ones.
	uint64 Word(const uint8* bytes) const
		{ return Read(bytes, fIs64 ? 8 : 4); }

private:
	bool	fIs64;
	bool	fBigEndian;
};


status_t
ReadAt(int fd, off_t offset, void* buffer, size_t size)
{
	uint8* bytes = (uint8*)buffer;
	while (size > 0) {
		ssize_t done = pread(fd, bytes, size, offset);
		if (done < 0) {
			if (errno == EINTR)
				continue;
			return status_from_errno(errno);
		}
		if (done == 0)
			return B_BAD_DATA;
		bytes += done;
		offset += done;
		size -= done;
	}
	return B_OK;
}


bool
RangeInFile(uint64 offset, uint64 size, uint64 fileSize)
{
	return offset <= fileSize && size <= fileSize - offset;
}


// True when `count` entries of `entrySize` bytes from `offset` fit in the
// file; written so that no product can overflow.
bool
TableInFile(uint64 offset, uint64 count, uint64 entrySize, uint64 fileSize)
{
	if (offset > fileSize || entrySize == 0)
		return false;
	return count <= (fileSize - offset) / entrySize;
}


// A whole header table read into memory; its size was checked against the
// file size before, so this never asks for more than the file holds.
class Table {
public:
	Table() : fData(nullptr) {}
	~Table() { delete[] fData; }

	status_t Load(int fd, uint64 offset, uint64 size)
	{
		fData = new(std::nothrow) uint8[size > 0 ? size : 1];
		if (fData == nullptr)
			return B_NO_MEMORY;
		return ReadAt(fd, offset, fData, size);
	}

	const uint8* Data() const { return fData; }

private:
	uint8*	fData;
};


struct HeaderInfo {
	uint64	headerSize;
	uint64	programOffset;
	uint64	programEntrySize;
	uint64	programCount;
	uint64	sectionOffset;
	uint64	sectionEntrySize;
	uint64	sectionCount;
};


void
ParseHeader(const uint8* header, const ElfFields& fields, HeaderInfo& info)
{
	if (fields.Is64()) {
		info.programOffset = fields.Read(header + 32, 8);
		info.sectionOffset = fields.Read(header + 40, 8);
		info.programEntrySize = fields.U16(header + 54);
		info.programCount = fields.U16(header + 56);
		info.sectionEntrySize = fields.U16(header + 58);
		info.sectionCount = fields.U16(header + 60);
	} else {
		info.programOffset = fields.U32(header + 28);
		info.sectionOffset = fields.U32(header + 32);
		info.programEntrySize = fields.U16(header + 42);
		info.programCount = fields.U16(header + 44);
		info.sectionEntrySize = fields.U16(header + 46);
		info.sectionCount = fields.U16(header + 48);
	}
}


// Walks the section header table; extends `end` to the table's end and the
// end of every section with bytes in the file.
status_t
ScanSections(int fd, uint64 fileSize, const ElfFields& fields,
	HeaderInfo& info, uint64& end)
{
	if (info.sectionOffset == 0) {
		if (info.sectionCount != 0)
			return B_BAD_DATA;
		return B_OK;
	}

	const uint64 minimumSize = fields.Is64() ? 64 : 40;
	if (info.sectionEntrySize < minimumSize)
		return B_BAD_DATA;
	if (!TableInFile(info.sectionOffset, 1, info.sectionEntrySize, fileSize))
		return B_BAD_DATA;

	// Files with very many sections keep the real count in section 0, and
	// likewise the real number of program headers.
	if (info.sectionCount == 0 || info.programCount == kProgramHeaderExtended) {
		uint8 first[64];
		status_t status = ReadAt(fd, info.sectionOffset, first, minimumSize);
		if (status != B_OK)
			return status;
		if (info.sectionCount == 0)
			info.sectionCount = fields.Word(first + (fields.Is64() ? 32 : 20));
		if (info.programCount == kProgramHeaderExtended)
			info.programCount = fields.U32(first + (fields.Is64() ? 44 : 28));
	}

	if (!TableInFile(info.sectionOffset, info.sectionCount,
			info.sectionEntrySize, fileSize)) {
		return B_BAD_DATA;
	}
	const uint64 tableSize = info.sectionCount * info.sectionEntrySize;
	if (info.sectionOffset + tableSize > end)
		end = info.sectionOffset + tableSize;

	Table table;
	status_t status = table.Load(fd, info.sectionOffset, tableSize);
	if (status != B_OK)
		return status;

	for (uint64 i = 0; i < info.sectionCount; i++) {
		const uint8* entry = table.Data() + i * info.sectionEntrySize;
		uint32 type = fields.U32(entry + 4);
		uint64 offset = fields.Word(entry + (fields.Is64() ? 24 : 16));
		uint64 size = fields.Word(entry + (fields.Is64() ? 32 : 20));
		if (type == kSectionNoBits || size == 0)
			continue;
		if (!RangeInFile(offset, size, fileSize))
			return B_BAD_DATA;
		if (offset + size > end)
			end = offset + size;
	}
	return B_OK;
}


// The same for the program header table and the segments' file images.
status_t
ScanSegments(int fd, uint64 fileSize, const ElfFields& fields,
	const HeaderInfo& info, uint64& end)
{
	if (info.programCount == 0)
		return B_OK;

	const uint64 minimumSize = fields.Is64() ? 56 : 32;
	if (info.programOffset == 0 || info.programEntrySize < minimumSize)
		return B_BAD_DATA;
	if (!TableInFile(info.programOffset, info.programCount,
			info.programEntrySize, fileSize)) {
		return B_BAD_DATA;
	}
	const uint64 tableSize = info.programCount * info.programEntrySize;
	if (info.programOffset + tableSize > end)
		end = info.programOffset + tableSize;

	Table table;
	status_t status = table.Load(fd, info.programOffset, tableSize);
	if (status != B_OK)
		return status;

	for (uint64 i = 0; i < info.programCount; i++) {
		const uint8* entry = table.Data() + i * info.programEntrySize;
		uint64 offset = fields.Is64()
			? fields.Read(entry + 8, 8) : fields.U32(entry + 4);
		uint64 size = fields.Is64()
			? fields.Read(entry + 32, 8) : fields.U32(entry + 16);
		if (size == 0)
			continue;
		if (!RangeInFile(offset, size, fileSize))
			return B_BAD_DATA;
		if (offset + size > end)
			end = offset + size;
	}
	return B_OK;
}

} // namespace


status_t
find_elf_image_end(int fd, off_t fileSize, bool* isElf, off_t* imageEnd)
{
	if (fd < 0 || fileSize < 0 || isElf == nullptr || imageEnd == nullptr)
		return B_BAD_VALUE;

	*isElf = false;
	*imageEnd = 0;

	uint8 header[64];
	if (fileSize < (off_t)sizeof(kElfMagic))
		return B_OK;
	status_t status = ReadAt(fd, 0, header, sizeof(kElfMagic));
	if (status != B_OK)
		return status;
	if (memcmp(header, kElfMagic, sizeof(kElfMagic)) != 0)
		return B_OK;

	*isElf = true;

	// From here on the file claims to be ELF: anything malformed is an
	// error, never "not ELF", so a damaged program is not mistaken for a
	// plain data file.
	const uint64 size = (uint64)fileSize;
	if (size < 16)
		return B_BAD_DATA;
	status = ReadAt(fd, 0, header, 16);
	if (status != B_OK)
		return status;

	const uint8 elfClass = header[4];
	const uint8 elfData = header[5];
	if ((elfClass != kClass32 && elfClass != kClass64)
		|| (elfData != kDataLittle && elfData != kDataBig)) {
		return B_BAD_DATA;
	}
	const ElfFields fields(elfClass == kClass64, elfData == kDataBig);

	HeaderInfo info;
	info.headerSize = fields.Is64() ? 64 : 52;
	if (size < info.headerSize)
		return B_BAD_DATA;
	status = ReadAt(fd, 0, header, info.headerSize);
	if (status != B_OK)
		return status;
	ParseHeader(header, fields, info);
	if (info.programCount == kProgramHeaderExtended && info.sectionOffset == 0)
		return B_BAD_DATA;

	uint64 end = info.headerSize;
	status = ScanSections(fd, size, fields, info, end);
	if (status == B_OK)
		status = ScanSegments(fd, size, fields, info, end);
	if (status != B_OK)
		return status;

	*imageEnd = (off_t)end;
	return B_OK;
}

} // namespace BPrivate
