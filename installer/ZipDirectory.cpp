/*
 * Reads a ZIP archive's central directory into ZipEntry records and refuses layouts under which
 * unzip could read other entries than the ones listed here. _FindEnd locates the end record at the
 * archive's very end and follows the Zip64 records when a field is saturated. It also requires the
 * directory to end exactly where those records begin. SetTo then parses exactly the counted
 * headers, which must fill the directory, and reads each symbolic link's target through
 * _ReadLinkTarget. Every failure leaves a text in fError.
 */
#include "ZipDirectory.h"

#include <support/Errors.h>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint32 kEndSignature = 0x06054b50;
const uint32 kEnd64Signature = 0x06064b50;
const uint32 kEnd64LocatorSignature = 0x07064b50;
const uint32 kCentralSignature = 0x02014b50;
const uint32 kLocalSignature = 0x04034b50;
const size_t kEndSize = 22;
const size_t kCentralSize = 46;
const size_t kLocalSize = 30;
// Link targets longer than any path the system takes are not links.
const uint64 kMaxLinkLength = 4096;
// Unix file-type bits, held in the upper 16 bits of an entry's external attributes.
const uint32 kLinkMode = 0120000;
const uint32 kFolderMode = 0040000;
const uint32 kTypeMask = 0170000;


uint16
Read16(const uint8* bytes)
{
	// ZIP fields are little-endian: the bytes {0x34, 0x12} read as 0x1234.
	return uint16(bytes[0] | (bytes[1] << 8));
}


uint32
Read32(const uint8* bytes)
{
	return uint32(bytes[0]) | (uint32(bytes[1]) << 8)
		| (uint32(bytes[2]) << 16) | (uint32(bytes[3]) << 24);
}


uint64
Read64(const uint8* bytes)
{
	return uint64(Read32(bytes)) | (uint64(Read32(bytes + 4)) << 32);
}


bool
ReadFully(int fd, off_t position, void* buffer, size_t length)
{
	uint8* cursor = static_cast<uint8*>(buffer);
	while (length > 0) {
		ssize_t bytesRead = pread(fd, cursor, length, position);
		// An interrupted read is retried, and a short read continues from where it stopped; end of
		// file (0) or any other error gives false.
		if (bytesRead < 0 && errno == EINTR)
			continue;
		if (bytesRead <= 0)
			return false;
		cursor += bytesRead;
		position += bytesRead;
		length -= bytesRead;
	}
	return true;
}

} // namespace


ZipDirectory::ZipDirectory()
{
}


status_t
ZipDirectory::SetTo(const char* path)
{
	fEntries.clear();
	fError = "";
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0) {
		status_t status = status_from_errno(errno);
		return _Fail("the archive cannot be opened", status);
	}
	struct stat info;
	if (fstat(fd, &info) != 0) {
		close(fd);
		return _Fail("the archive cannot be read", B_IO_ERROR);
	}
	off_t size = info.st_size;

	uint64 count = 0;
	uint64 directoryOffset = 0;
	uint64 directorySize = 0;
	status_t status = _FindEnd(fd, size, &count, &directoryOffset,
		&directorySize);
	if (status != B_OK) {
		close(fd);
		return status;
	}

	std::vector<uint8> directory(directorySize);
	if (directorySize > 0
		&& !ReadFully(fd, directoryOffset, directory.data(), directorySize)) {
		close(fd);
		return _Fail("the archive's directory cannot be read");
	}

	size_t position = 0;
	for (uint64 i = 0; i < count; i++) {
		// Each header must fit in the directory and start with the central header signature before
		// any of its fields is read.
		if (position + kCentralSize > directory.size()
			|| Read32(&directory[position]) != kCentralSignature) {
			close(fd);
			return _Fail("the archive's directory is damaged");
		}
		const uint8* header = &directory[position];
		uint16 flags = Read16(header + 8);
		uint16 method = Read16(header + 10);
		uint64 compressedSize = Read32(header + 20);
		size_t nameLength = Read16(header + 28);
		size_t extraLength = Read16(header + 30);
		size_t commentLength = Read16(header + 32);
		uint32 external = Read32(header + 38);
		uint64 localOffset = Read32(header + 42);
		// The whole record, name, extra field and comment included, must lie inside the directory.
		// Example: a 46-byte header with a 5-byte name and no extra field or comment takes 51
		// bytes.
		size_t total = kCentralSize + nameLength + extraLength + commentLength;
		if (position + total > directory.size()) {
			close(fd);
			return _Fail("the archive's directory is damaged");
		}

		ZipEntry entry;
		const char* name = reinterpret_cast<const char*>(header + kCentralSize);
		// Names holding a NUL are refused, so the BString below always holds the whole name.
		if (memchr(name, '\0', nameLength) != nullptr) {
			close(fd);
			return _Fail("an entry name holds a null byte");
		}
		entry.name.SetTo(name, int32(nameLength));
		uint32 mode = external >> 16;
		entry.isLink = (mode & kTypeMask) == kLinkMode;
		// A name ending in '/' marks a folder even when no folder mode is stored.
		entry.isFolder = (mode & kTypeMask) == kFolderMode
			|| entry.name.EndsWith("/");
		// Bit 0 of the general purpose flags marks an encrypted entry.
		entry.isEncrypted = (flags & 1) != 0;

		if (entry.isLink) {
			// A link must be stored uncompressed (method 0), so compressedSize is the length of
			// its target, at most kMaxLinkLength bytes; its local header offset must not be the
			// saturated 32-bit value.
			if (method != 0 || compressedSize > kMaxLinkLength
				|| localOffset == 0xffffffff) {
				close(fd);
				fError.SetToFormat("the symbolic link '%s' is stored in a "
					"form this installer does not accept", entry.name.String());
				return B_BAD_DATA;
			}
			status = _ReadLinkTarget(fd, size, localOffset, compressedSize,
				&entry.linkTarget);
			if (status != B_OK) {
				close(fd);
				return status;
			}
		}
		fEntries.push_back(entry);
		position += total;
	}
	close(fd);
	// Entries the count leaves out would still be seen by unzip.
	if (position != directory.size())
		return _Fail("the archive's directory does not match its count");
	return B_OK;
}


status_t
ZipDirectory::_FindEnd(int fd, off_t size, uint64* count,
	uint64* directoryOffset, uint64* directorySize)
{
	// 22 bytes is the size of an end record without a comment.
	if (size < off_t(kEndSize))
		return _Fail("the archive is too short to be one");
	// The end record sits in the last 22 bytes plus a comment of at most
	// 65535 bytes.
	off_t tailLength = size < off_t(kEndSize + 65535)
		? size : off_t(kEndSize + 65535);
	std::vector<uint8> tail(tailLength);
	if (!ReadFully(fd, size - tailLength, tail.data(), tailLength))
		return _Fail("the archive cannot be read");
	// unzip takes the last end signature it finds; one that is not the
	// true end record (a decoy in the comment) would make it read another
	// directory than the one checked here.
	off_t found = -1;
	// Scans backwards from the last place a 22-byte record fits, so the signature nearest the end
	// is found first.
	for (off_t i = tailLength - off_t(kEndSize); i >= 0; i--) {
		if (Read32(&tail[i]) == kEndSignature) {
			found = i;
			break;
		}
	}
	if (found < 0)
		return _Fail("the archive has no end record (it may be cut short)");
	// The comment length must reach exactly the end of the file. Example: in a 100-byte file, a
	// record at 70 with an 8-byte comment ends at 100 and passes, while a 4-byte comment would
	// leave bytes after it and is refused.
	if (found + off_t(kEndSize) + Read16(&tail[found + 20]) != tailLength)
		return _Fail("the archive's end record is not at its end");
	const uint8* end = &tail[found];
	off_t endPosition = size - tailLength + found;
	// The disk numbers at offsets 4 and 6 must both be 0.
	if (Read16(end + 4) != 0 || Read16(end + 6) != 0)
		return _Fail("archives split over several disks are not supported");
	*count = Read16(end + 10);
	*directorySize = Read32(end + 12);
	*directoryOffset = Read32(end + 16);

	// A saturated 16- or 32-bit field means the real values are in the Zip64 end record, found
	// through the 20-byte locator just before the end record.
	if (*count == 0xffff || *directorySize == 0xffffffff
		|| *directoryOffset == 0xffffffff) {
		uint8 locator[20];
		uint8 end64[56];
		if (endPosition < 20
			|| !ReadFully(fd, endPosition - 20, locator, sizeof(locator))
			|| Read32(locator) != kEnd64LocatorSignature)
			return _Fail("the archive's end record is damaged");
		uint64 end64Offset = Read64(locator + 8);
		// The Zip64 record must lie before the locator, and its size field, which leaves out its
		// first 12 bytes, must make it end exactly at the locator.
		if (end64Offset + sizeof(end64) > uint64(endPosition - 20)
			|| !ReadFully(fd, end64Offset, end64, sizeof(end64))
			|| Read32(end64) != kEnd64Signature
			|| Read64(end64 + 4) != uint64(endPosition - 20) - end64Offset
				- 12)
			return _Fail("the archive's end record is damaged");
		*count = Read64(end64 + 32);
		*directorySize = Read64(end64 + 40);
		*directoryOffset = Read64(end64 + 48);
		// From here the Zip64 record counts as the end, so the directory must end where that
		// record begins.
		endPosition = end64Offset;
	}

	// Each header takes at least 46 bytes, so the count is capped: a 92-byte directory can hold at
	// most 2 entries.
	if (*directoryOffset > uint64(endPosition)
		|| *directorySize > uint64(endPosition) - *directoryOffset
		|| *count > *directorySize / kCentralSize)
		return _Fail("the archive's directory lies outside the archive");
	// unzip takes any gap before the end record for bytes prepended to the
	// archive and reads its directory from elsewhere: a second directory
	// placed there would be what it unpacks.
	if (*directoryOffset + *directorySize != uint64(endPosition)) {
		return _Fail("the archive has bytes between its directory and its "
			"end record");
	}
	return B_OK;
}


status_t
ZipDirectory::_ReadLinkTarget(int fd, off_t size, uint64 localOffset,
	uint64 length, BString* target)
{
	uint8 header[kLocalSize];
	if (localOffset + kLocalSize > uint64(size)
		|| !ReadFully(fd, localOffset, header, sizeof(header))
		|| Read32(header) != kLocalSignature)
		return _Fail("a symbolic link's entry is damaged");
	// The data follows the 30-byte local header, its name and its extra field, whose lengths are
	// read from the local header itself rather than from the directory.
	uint64 dataOffset = localOffset + kLocalSize + Read16(header + 26)
		+ Read16(header + 28);
	if (dataOffset + length > uint64(size))
		return _Fail("a symbolic link's entry is damaged");
	// One extra zero byte keeps the buffer non-empty for a target of length 0.
	std::vector<char> data(length + 1, '\0');
	if (length > 0 && !ReadFully(fd, dataOffset, data.data(), length))
		return _Fail("a symbolic link's entry cannot be read");
	// A target holding a NUL is refused, so the stored text is always the whole target.
	if (memchr(data.data(), '\0', length) != nullptr)
		return _Fail("a symbolic link's target holds a null byte");
	target->SetTo(data.data(), int32(length));
	return B_OK;
}


status_t
ZipDirectory::_Fail(const char* text, status_t status)
{
	fError = text;
	return status;
}
