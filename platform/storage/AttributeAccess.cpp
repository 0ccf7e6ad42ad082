/*
 * Stores the storage kit's typed attributes as Linux extended attributes. Each value goes under
 * "user." plus the name, and a type other than raw goes into a 4-byte companion under kTypePrefix
 * plus the name. Each public method first checks the name with attribute_value_name, then works
 * through _Get, _Set, _Delete and _List. These act on the open descriptor when fFd is 0 or more,
 * otherwise on the path with the l-variants, which never follow a link. Read, Write and Rename
 * build on _ReadWhole and _ReadType, Rename composes Write and Remove, and every errno passes
 * through attribute_status.
 */
#include <storage/AttributeAccess.h>

#include <support/TypeConstants.h>

#include <errno.h>
#include <string.h>
#include <sys/xattr.h>

namespace BPrivate {
namespace Storage {

namespace {

const char kValuePrefix[] = "user.";
const char kTypePrefix[] = "user.orvane.type:";
// A name starting with this would land in the companions' space, so attribute_value_name refuses
// it.
const char kReservedPrefix[] = "orvane.type:";
// The longest extended attribute name Linux accepts, prefix included.
const size_t kMaxXattrName = 255;
// Reading a value that keeps changing size gives up after this many tries.
const int kReadAttempts = 8;


// Little endian, so type 0x01020304 becomes { 0x04, 0x03, 0x02, 0x01 }; DecodeType reverses it.
void
EncodeType(type_code type, uint8 bytes[4])
{
	bytes[0] = type & 0xff;
	bytes[1] = (type >> 8) & 0xff;
	bytes[2] = (type >> 16) & 0xff;
	bytes[3] = (type >> 24) & 0xff;
}


type_code
DecodeType(const uint8 bytes[4])
{
	return (type_code)bytes[0] | ((type_code)bytes[1] << 8)
		| ((type_code)bytes[2] << 16) | ((type_code)bytes[3] << 24);
}

} // namespace


status_t
attribute_status(int error)
{
	switch (error) {
		case ENOTSUP:
			return B_ATTRIBUTES_UNSUPPORTED;
		case ENODATA:
			return B_ENTRY_NOT_FOUND;
		case E2BIG:
		case ENOSPC:
			// The value does not fit in what the file system keeps for
			// the attributes of one node (about 4 KiB on ext4).
			return B_DEVICE_FULL;
		// The buffer passed was smaller than the stored value.
		case ERANGE:
			return B_BAD_VALUE;
		default:
			return status_from_errno(error);
	}
}


status_t
attribute_value_name(const char* name, std::string* valueName)
{
	if (name == nullptr || name[0] == '\0')
		return B_BAD_VALUE;
	if (strncmp(name, kReservedPrefix, sizeof(kReservedPrefix) - 1) == 0)
		return B_BAD_VALUE;
	// The prefix counts toward the limit: a 250-character name gives 255 and passes, a
	// 251-character one does not.
	if (strlen(name) + sizeof(kValuePrefix) - 1 > kMaxXattrName)
		return B_NAME_TOO_LONG;
	*valueName = std::string(kValuePrefix) + name;
	return B_OK;
}


std::string
attribute_type_name(const char* name)
{
	// Within this file it is only called with names that attribute_value_name has accepted.
	return std::string(kTypePrefix) + name;
}


// Only the pointer is kept, so the caller's path string must stay alive while this object uses it.
AttributeAccess::AttributeAccess(int fd, const char* path)
	:
	fFd(fd),
	fPath(path)
{
}


ssize_t
AttributeAccess::Read(const char* name, off_t offset, void* buffer,
	size_t size) const
{
	std::string valueName;
	status_t status = attribute_value_name(name, &valueName);
	if (status != B_OK)
		return status;
	if (offset < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;

	// One call into the caller's buffer. ERANGE means the buffer is too short, so the slow path
	// below still returns a prefix: a 10-byte value read with size 4 copies 4 bytes and returns 4.
	if (offset == 0 && size > 0) {
		// The common case, a buffer big enough for the whole value.
		ssize_t length = _Get(valueName, buffer, size);
		if (length >= 0)
			return length;
		if (errno != ERANGE)
			return attribute_status(errno);
	}

	std::string value;
	status = _ReadWhole(valueName, &value);
	if (status != B_OK)
		return status;
	// An offset at or past the end reads nothing. A size of 0 also ends here, with a count of 0.
	if ((size_t)offset >= value.size())
		return 0;
	size_t count = value.size() - offset;
	if (count > size)
		count = size;
	memcpy(buffer, value.data() + offset, count);
	return count;
}


ssize_t
AttributeAccess::Write(const char* name, type_code type, off_t offset,
	const void* buffer, size_t size)
{
	std::string valueName;
	status_t status = attribute_value_name(name, &valueName);
	if (status != B_OK)
		return status;
	if (offset < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	std::string typeName = attribute_type_name(name);
	// Only a non-raw type needs a companion, so only then must its longer name fit.
	if (type != B_RAW_TYPE && typeName.size() > kMaxXattrName)
		return B_NAME_TOO_LONG;

	std::string value;
	// A write at a nonzero offset reads, patches and rewrites the whole value, and a missing
	// attribute counts as empty. For example, old "abc" written with "xy" at offset 5 becomes
	// "abc\0\0xy", 7 bytes.
	if (offset > 0) {
		status = _ReadWhole(valueName, &value);
		if (status != B_OK && status != B_ENTRY_NOT_FOUND)
			return status;
		if (value.size() < (size_t)offset + size)
			value.resize(offset + size, '\0');
		if (size > 0)
			memcpy(&value[offset], buffer, size);
	} else if (size > 0)
		value.assign((const char*)buffer, size);

	type_code oldType;
	bool hadCompanion;
	status = _ReadType(name, &oldType, &hadCompanion);
	if (status != B_OK)
		return status;

	// The companion goes first: when the value then fails to fit, putting
	// the old type back only shrinks the node's attributes, which cannot
	// fail for want of room.
	bool typeChanged = false;
	// The companion is written only when it is missing or holds a different type.
	if (type != B_RAW_TYPE && (!hadCompanion || oldType != type)) {
		uint8 bytes[4];
		EncodeType(type, bytes);
		if (_Set(typeName, bytes, sizeof(bytes)) != 0)
			return attribute_status(errno);
		typeChanged = true;
	}

	if (_Set(valueName, value.data(), value.size()) != 0) {
		int error = errno;
		// The companion is put back as it was: the old type is rewritten, or a companion this call
		// created is deleted.
		if (typeChanged) {
			if (hadCompanion) {
				uint8 bytes[4];
				EncodeType(oldType, bytes);
				_Set(typeName, bytes, sizeof(bytes));
			} else
				_Delete(typeName);
		}
		return attribute_status(error);
	}

	// Raw data must have no companion, so a stale one goes after the value is stored.
	if (type == B_RAW_TYPE && hadCompanion)
		_Delete(typeName);
	// Returns the bytes taken from the caller, not the length of the stored value.
	return size;
}


status_t
AttributeAccess::Remove(const char* name)
{
	std::string valueName;
	status_t status = attribute_value_name(name, &valueName);
	if (status != B_OK)
		return status;
	int result = _Delete(valueName);
	// Saved now, because the companion's delete may overwrite errno; that delete's own result is
	// ignored.
	int error = errno;
	// A companion left behind by an interrupted write goes as well.
	_Delete(attribute_type_name(name));
	return result == 0 ? B_OK : attribute_status(error);
}


status_t
AttributeAccess::Rename(const char* oldName, const char* newName)
{
	std::string oldValueName, newValueName;
	status_t status = attribute_value_name(oldName, &oldValueName);
	if (status == B_OK)
		status = attribute_value_name(newName, &newValueName);
	if (status != B_OK)
		return status;
	// Renaming to the same name only checks that the attribute exists.
	if (oldValueName == newValueName)
		return _Get(oldValueName, nullptr, 0) >= 0
			? B_OK : attribute_status(errno);

	std::string value;
	status = _ReadWhole(oldValueName, &value);
	if (status != B_OK)
		return status;
	type_code type;
	bool hasCompanion;
	status = _ReadType(oldName, &type, &hasCompanion);
	if (status != B_OK)
		return status;

	if (_Get(newValueName, nullptr, 0) >= 0)
		return B_FILE_EXISTS;
	// Only ENODATA means the new name is free; any other error stops the rename.
	if (errno != ENODATA)
		return attribute_status(errno);

	// Carries the old type code over; offset 0 makes the new attribute an exact copy.
	ssize_t written = Write(newName, type, 0, value.data(), value.size());
	if (written < 0)
		return written;
	status = Remove(oldName);
	// When the old one cannot be removed, the copy goes too, so the attribute is not left under
	// both names.
	if (status != B_OK)
		Remove(newName);
	return status;
}


status_t
AttributeAccess::GetInfo(const char* name, attr_info* info) const
{
	if (info == nullptr)
		return B_BAD_VALUE;
	std::string valueName;
	status_t status = attribute_value_name(name, &valueName);
	if (status != B_OK)
		return status;
	ssize_t size = _Get(valueName, nullptr, 0);
	if (size < 0)
		return attribute_status(errno);
	bool hasCompanion;
	// With no companion the type reads as B_RAW_TYPE.
	status = _ReadType(name, &info->type, &hasCompanion);
	if (status != B_OK)
		return status;
	info->size = size;
	return B_OK;
}


status_t
AttributeAccess::ListNames(std::vector<std::string>* names) const
{
	names->clear();
	std::string list;
	// The list may grow between the size query and the fetch, so ERANGE retries with a fresh size,
	// as in _ReadWhole.
	for (int attempt = 0; ; attempt++) {
		ssize_t size = _List(nullptr, 0);
		if (size < 0)
			return attribute_status(errno);
		list.resize(size);
		if (size == 0)
			break;
		ssize_t length = _List(&list[0], list.size());
		if (length >= 0) {
			list.resize(length);
			break;
		}
		if (errno != ERANGE || attempt == kReadAttempts)
			return attribute_status(errno);
	}

	// The list holds NUL-terminated names back to back. From
	// "user.A\0user.orvane.type:A\0security.x\0" only "A" is kept, with its prefix cut off.
	size_t prefixLength = sizeof(kValuePrefix) - 1;
	size_t typePrefixLength = sizeof(kTypePrefix) - 1;
	for (size_t start = 0; start < list.size(); ) {
		const char* entry = list.c_str() + start;
		size_t length = strlen(entry);
		start += length + 1;
		if (strncmp(entry, kValuePrefix, prefixLength) != 0
			|| strncmp(entry, kTypePrefix, typePrefixLength) == 0) {
			continue;
		}
		names->push_back(entry + prefixLength);
	}
	return B_OK;
}


ssize_t
AttributeAccess::_Get(const std::string& name, void* buffer,
	size_t size) const
{
	if (fFd >= 0)
		return fgetxattr(fFd, name.c_str(), buffer, size);
	return lgetxattr(fPath, name.c_str(), buffer, size);
}


int
AttributeAccess::_Set(const std::string& name, const void* buffer,
	size_t size) const
{
	if (fFd >= 0)
		return fsetxattr(fFd, name.c_str(), buffer, size, 0);
	return lsetxattr(fPath, name.c_str(), buffer, size, 0);
}


int
AttributeAccess::_Delete(const std::string& name) const
{
	if (fFd >= 0)
		return fremovexattr(fFd, name.c_str());
	return lremovexattr(fPath, name.c_str());
}


ssize_t
AttributeAccess::_List(char* buffer, size_t size) const
{
	if (fFd >= 0)
		return flistxattr(fFd, buffer, size);
	return llistxattr(fPath, buffer, size);
}


status_t
AttributeAccess::_ReadWhole(const std::string& name, std::string* value) const
{
	for (int attempt = 0; ; attempt++) {
		ssize_t size = _Get(name, nullptr, 0);
		if (size < 0)
			return attribute_status(errno);
		value->resize(size);
		// An empty value needs no second call, and &(*value)[0] on an empty string is avoided.
		if (size == 0)
			return B_OK;
		ssize_t length = _Get(name, &(*value)[0], value->size());
		if (length >= 0) {
			value->resize(length);
			return B_OK;
		}
		// ERANGE: the value grew since its size was asked for.
		if (errno != ERANGE || attempt == kReadAttempts)
			return attribute_status(errno);
	}
}


status_t
AttributeAccess::_ReadType(const char* name, type_code* type,
	bool* hasCompanion) const
{
	*type = B_RAW_TYPE;
	*hasCompanion = false;
	std::string typeName = attribute_type_name(name);
	// Write never creates a companion whose name is over the limit, so such a name is raw.
	if (typeName.size() > kMaxXattrName)
		return B_OK;

	uint8 bytes[4];
	ssize_t length = _Get(typeName, bytes, sizeof(bytes));
	if (length < 0) {
		// A missing companion, or one longer than 4 bytes, reads as raw.
		if (errno == ENODATA || errno == ERANGE)
			return B_OK;
		return attribute_status(errno);
	}
	// A companion shorter than 4 bytes is also treated as absent.
	if (length == (ssize_t)sizeof(bytes)) {
		*type = DecodeType(bytes);
		*hasCompanion = true;
	}
	return B_OK;
}

} // namespace Storage
} // namespace BPrivate
