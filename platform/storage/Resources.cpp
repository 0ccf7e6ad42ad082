/*
 * Opens a file's resources, keeps them in memory as a ResourceContainer, and writes them back in
 * place. SetTo opens a descriptor, and _SetToDescriptor decides from the access flags whether
 * writing is allowed. _Load then finds where the container sits, either after the ELF image or at
 * byte 0 of a resource file, and parses it. Queries and edits work on fContainer, and each edit
 * sets fDirty. Sync flattens the container and writes it at fContainerOffset, and Unset calls Sync
 * before closing. fInitStatus gates the public calls: while it is not B_OK they fail or return
 * nothing.
 */
#include <storage/Resources.h>

#include <storage/File.h>

#include "storage/ElfImage.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <utility>

using BPrivate::ResourceContainer;
using BPrivate::ResourceItem;

namespace {

// What LoadResource() hands out for a resource of 0 bytes: found, but empty.
const uint8 kNoBytes[1] = { 0 };

const size_t kMaxNameLength = 255;


// Loops because pread may return fewer bytes than asked for, and retries when a signal interrupts
// it. Reaching end of file before size bytes are read counts as B_BAD_DATA, since callers have
// already checked the size.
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


status_t
WriteAt(int fd, off_t offset, const void* buffer, size_t size)
{
	const uint8* bytes = (const uint8*)buffer;
	while (size > 0) {
		ssize_t done = pwrite(fd, bytes, size, offset);
		if (done < 0) {
			if (errno == EINTR)
				continue;
			return status_from_errno(errno);
		}
		bytes += done;
		offset += done;
		size -= done;
	}
	return B_OK;
}


// A heap buffer for a whole container; its size has been checked against
// the file's size (or computed from resources already in memory).
class ContainerBuffer {
public:
	// A size above SIZE_MAX, or a failed allocation, leaves Data() null and Size() 0. A size of 0
	// still allocates one byte, so a non-null Data() always means success.
	explicit ContainerBuffer(uint64 size)
		:
		fData(nullptr),
		fSize(0)
	{
		if (size <= SIZE_MAX) {
			fData = new(std::nothrow) uint8[size > 0 ? size : 1];
			fSize = fData != nullptr ? (size_t)size : 0;
		}
	}

	~ContainerBuffer() { delete[] fData; }

	uint8* Data() const { return fData; }
	size_t Size() const { return fSize; }

private:
	uint8*	fData;
	size_t	fSize;
};

} // namespace


BResources::BResources()
	:
	fFd(-1),
	fWritable(false),
	fDirty(false),
	fInitStatus(B_NO_INIT),
	fContainerOffset(0),
	fContainerLength(0)
{
}


BResources::BResources(const char* path, bool clobber)
	:
	BResources()
{
	// Delegating to the default constructor sets fFd to -1 before SetTo calls Unset, so Unset
	// closes nothing.
	SetTo(path, clobber);
}


BResources::BResources(BFile* file, bool clobber)
	:
	BResources()
{
	SetTo(file, clobber);
}


BResources::~BResources()
{
	Unset();
}


status_t
BResources::SetTo(const char* path, bool clobber)
{
	// Unset writes any pending changes of a file opened earlier before this one replaces it.
	Unset();
	if (path == nullptr)
		return fInitStatus = B_BAD_VALUE;

	// O_NONBLOCK keeps a FIFO by that name from hanging the open; only a
	// regular file is accepted afterwards. A program that is running
	// cannot be opened for writing, so its resources are read only.
	int fd = open(path, O_RDWR | O_CLOEXEC | O_NONBLOCK);
	// Only these permission-type failures fall back to read-only. Any other error, such as a
	// missing file, is reported as it is.
	if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ETXTBSY
			|| errno == EPERM)) {
		fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	}
	if (fd < 0)
		return fInitStatus = status_from_errno(errno);

	// fPath is set before loading so that Unset's error message can name the file.
	fPath = path;
	return _SetToDescriptor(fd, clobber);
}


status_t
BResources::SetTo(BFile* file, bool clobber)
{
	Unset();
	if (file == nullptr)
		return fInitStatus = B_BAD_VALUE;
	if (file->InitCheck() != B_OK)
		return fInitStatus = file->InitCheck();

	// a descriptor of our own; the file's position is shared with it, but
	// only pread and pwrite are used here
	int fd = file->Dup();
	// A negative result from Dup() is passed on as the status.
	if (fd < 0)
		return fInitStatus = fd;
	char link[64];
	// The path is read back through /proc and is used only in Unset's message. If readlink fails,
	// the path is empty.
	snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
	char path[B_PATH_NAME_LENGTH];
	ssize_t length = readlink(link, path, sizeof(path) - 1);
	fPath.SetTo(path, length > 0 ? (int32)length : 0);
	return _SetToDescriptor(fd, clobber);
}


void
BResources::Unset()
{
	if (fFd >= 0) {
		// Sync runs only when there is something to write and writing is allowed. A read-only
		// object with changes just drops them.
		if (fDirty && fWritable) {
			status_t status = Sync();
			if (status != B_OK) {
				// nobody is left to hear the error; the changes are lost
				fprintf(stderr, "BResources: changes to \"%s\" not written: "
					"%s\n", fPath.String(), status_text(status));
			}
		}
		close(fFd);
	}
	fFd = -1;
	fWritable = false;
	fDirty = false;
	// Unset always leaves B_NO_INIT. Callers that want to report an error set fInitStatus after
	// calling Unset, as _SetToDescriptor does.
	fInitStatus = B_NO_INIT;
	fContainerOffset = 0;
	fContainerLength = 0;
	fPath = "";
	fContainer.MakeEmpty();
}


status_t
BResources::InitCheck() const
{
	return fInitStatus;
}


status_t
BResources::_SetToDescriptor(int fd, bool clobber)
{
	fFd = fd;
	int flags = fcntl(fd, F_GETFL);
	if (flags < 0 || (flags & O_ACCMODE) == O_WRONLY) {
		Unset();
		return fInitStatus = B_PERMISSION_DENIED;
	}
	// Writes to a file opened for appending all land at its end, wherever
	// they are aimed: the container could not be rewritten in place.
	fWritable = (flags & O_ACCMODE) == O_RDWR && (flags & O_APPEND) == 0;

	status_t status = _Load(clobber);
	if (status != B_OK) {
		// Clearing fDirty keeps Unset from calling Sync on a load that failed.
		fDirty = false;
		Unset();
		fInitStatus = status;
		return status;
	}
	return fInitStatus = B_OK;
}


status_t
BResources::_Load(bool clobber)
{
	struct stat info;
	if (fstat(fFd, &info) != 0)
		return status_from_errno(errno);
	if (S_ISDIR(info.st_mode))
		return B_IS_A_DIRECTORY;
	if (!S_ISREG(info.st_mode))
		return B_BAD_VALUE;
	// Clobbering drops the resources and marks the object dirty, which only makes sense if Sync is
	// later allowed to write.
	if (clobber && !fWritable)
		return B_PERMISSION_DENIED;

	const off_t size = info.st_size;
	bool isElf;
	off_t imageEnd;
	status_t status = BPrivate::find_elf_image_end(fFd, size, &isElf,
		&imageEnd);
	if (status != B_OK)
		return status;

	uint8 header[ResourceContainer::kHeaderSize];
	const bool hasHeaderRoom
		= size - imageEnd >= (off_t)ResourceContainer::kHeaderSize;
	if (!isElf) {
		bool isResourceFile = hasHeaderRoom
			&& ReadAt(fFd, 0, header, sizeof(header)) == B_OK
			&& ResourceContainer::HasMagic(header, sizeof(header));
		if (!isResourceFile) {
			if (clobber) {
				// the whole old content is replaced at the next Sync()
				fContainerOffset = 0;
				fContainerLength = size;
				fDirty = true;
				return B_OK;
			}
			// Without clobber, only an empty file is accepted as a resource file with no
			// resources.
			return size == 0 ? B_OK : B_BAD_DATA;
		}
	}

	fContainerOffset = imageEnd;
	fContainerLength = 0;
	// The file ends exactly where the container would start, so there is no container yet;
	// fContainerLength stays 0 until the first Sync.
	if (size == imageEnd)
		return B_OK;

	if (!hasHeaderRoom)
		return B_BAD_DATA;
	status = ReadAt(fFd, imageEnd, header, sizeof(header));
	if (status != B_OK)
		return status;
	uint64 length;
	status = ResourceContainer::ReadHeader(header, sizeof(header), &length);
	if (status != B_OK)
		return status;
	// The declared length may be shorter than the rest of the file, meaning data follows the
	// container. It may never be longer, which also caps the buffer allocated below.
	if (length > (uint64)(size - imageEnd))
		return B_BAD_DATA;

	ContainerBuffer buffer(length);
	if (buffer.Data() == nullptr)
		return B_NO_MEMORY;
	status = ReadAt(fFd, imageEnd, buffer.Data(), buffer.Size());
	if (status == B_OK)
		status = fContainer.Unflatten(buffer.Data(), buffer.Size());
	if (status != B_OK)
		return status;

	fContainerLength = (off_t)length;
	// Clobber is applied only after a successful parse, so a damaged container still fails.
	// fContainerLength keeps the old length, so Sync can replace those bytes in place.
	if (clobber) {
		fContainer.MakeEmpty();
		fDirty = true;
	}
	return B_OK;
}


status_t
BResources::_CheckWritable() const
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	return fWritable ? B_OK : B_PERMISSION_DENIED;
}


ResourceItem*
BResources::_Find(type_code type, int32 id)
{
	if (fInitStatus != B_OK)
		return nullptr;
	// When the resource is missing, IndexOf's -1 makes ItemAt return null.
	return fContainer.ItemAt(fContainer.IndexOf(type, id));
}


const void*
BResources::LoadResource(type_code type, int32 id, size_t* _size)
{
	ResourceItem* item = _Find(type, id);
	if (item == nullptr)
		return nullptr;
	if (_size != nullptr)
		*_size = item->data.size();
	// Empty data still gives a non-null pointer, so null always means "not found".
	return item->data.empty() ? kNoBytes : item->data.data();
}


const void*
BResources::LoadResource(type_code type, const char* name, size_t* _size)
{
	if (fInitStatus != B_OK)
		return nullptr;
	ResourceItem* item = fContainer.ItemAt(fContainer.IndexOf(type, name));
	if (item == nullptr)
		return nullptr;
	if (_size != nullptr)
		*_size = item->data.size();
	return item->data.empty() ? kNoBytes : item->data.data();
}


bool
BResources::HasResource(type_code type, int32 id)
{
	return _Find(type, id) != nullptr;
}


bool
BResources::HasResource(type_code type, const char* name)
{
	return fInitStatus == B_OK && fContainer.IndexOf(type, name) >= 0;
}


bool
BResources::GetResourceInfo(int32 index, type_code* _type, int32* _id,
	const char** _name, size_t* _size)
{
	if (fInitStatus != B_OK)
		return false;
	const ResourceItem* item = fContainer.ItemAt(index);
	if (item == nullptr)
		return false;
	if (_type != nullptr)
		*_type = item->type;
	if (_id != nullptr)
		*_id = item->id;
	if (_name != nullptr)
		*_name = item->name.c_str();
	if (_size != nullptr)
		*_size = item->data.size();
	return true;
}


bool
BResources::GetResourceInfo(type_code type, int32 index, int32* _id,
	const char** _name, size_t* _size)
{
	if (fInitStatus != B_OK || index < 0)
		return false;
	for (int32 i = 0; i < fContainer.CountItems(); i++) {
		const ResourceItem* item = fContainer.ItemAt(i);
		// Counts down only over items of the wanted type. With index 1, the first match sees 1 > 0
		// and skips it, and the second sees 0 > 0 and is returned.
		if (item->type != type || index-- > 0)
			continue;
		return GetResourceInfo(i, nullptr, _id, _name, _size);
	}
	return false;
}


bool
BResources::GetResourceInfo(type_code type, int32 id, const char** _name,
	size_t* _size)
{
	if (fInitStatus != B_OK)
		return false;
	// When IndexOf returns -1, ItemAt gives null and the indexed overload returns false.
	return GetResourceInfo(fContainer.IndexOf(type, id), nullptr, nullptr,
		_name, _size);
}


bool
BResources::GetResourceInfo(type_code type, const char* name, int32* _id,
	size_t* _size)
{
	if (fInitStatus != B_OK)
		return false;
	return GetResourceInfo(fContainer.IndexOf(type, name), nullptr, _id,
		nullptr, _size);
}


status_t
BResources::AddResource(type_code type, int32 id, const void* data,
	size_t length, const char* name)
{
	status_t status = _CheckWritable();
	if (status != B_OK)
		return status;
	if (data == nullptr && length > 0)
		return B_BAD_VALUE;
	if (name == nullptr)
		name = "";
	// The length check follows the null check, so a null name counts as "" of length 0.
	if (strlen(name) > kMaxNameLength)
		return B_NAME_TOO_LONG;

	const uint8* bytes = (const uint8*)data;
	ResourceItem* item = _Find(type, id);
	if (item == nullptr) {
		ResourceItem newItem;
		newItem.type = type;
		newItem.id = id;
		newItem.name = name;
		if (length > 0)
			newItem.data.assign(bytes, bytes + length);
		fContainer.AddItem(std::move(newItem));
	} else if (item->data.size() == length) {
		// in place: the buffer (and so the container's layout) stays; the
		// data may even come from this very buffer
		if (length > 0)
			memmove(item->data.data(), bytes, length);
		item->name = name;
	} else {
		// Copying before the swap keeps data valid even if it points into the item's old buffer,
		// which is freed only by the swap.
		std::vector<uint8> copy(bytes, bytes + length);
		item->data.swap(copy);
		item->name = name;
	}
	fDirty = true;
	return B_OK;
}


status_t
BResources::RemoveResource(type_code type, int32 id)
{
	status_t status = _CheckWritable();
	if (status != B_OK)
		return status;
	int32 index = fContainer.IndexOf(type, id);
	if (index < 0)
		return B_NAME_NOT_FOUND;
	fContainer.RemoveItemAt(index);
	fDirty = true;
	return B_OK;
}


status_t
BResources::ReadResource(type_code type, int32 id, void* buffer,
	off_t offset, size_t length)
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	ResourceItem* item = _Find(type, id);
	if (item == nullptr)
		return B_NAME_NOT_FOUND;
	// offset is compared to the size first so that size - offset cannot wrap. For 10 bytes, offset
	// 4 allows a length of up to 6.
	if (offset < 0 || (uint64)offset > item->data.size()
		|| length > item->data.size() - (uint64)offset
		|| (buffer == nullptr && length > 0)) {
		return B_BAD_VALUE;
	}
	if (length > 0)
		memcpy(buffer, item->data.data() + offset, length);
	return B_OK;
}


status_t
BResources::WriteResource(type_code type, int32 id, const void* data,
	off_t offset, size_t length)
{
	status_t status = _CheckWritable();
	if (status != B_OK)
		return status;
	ResourceItem* item = _Find(type, id);
	if (item == nullptr)
		return B_NAME_NOT_FOUND;
	// offset may equal the size, which appends. The SIZE_MAX test keeps offset + length from
	// overflowing. With 10 bytes, offset 10 and length 5 grow the resource to 15 bytes.
	if (offset < 0 || (uint64)offset > item->data.size()
		|| length > SIZE_MAX - (uint64)offset
		|| (data == nullptr && length > 0)) {
		return B_BAD_VALUE;
	}
	if (length == 0)
		return B_OK;

	// the data may point into the resource itself, which may move
	std::vector<uint8> copy((const uint8*)data, (const uint8*)data + length);
	// resize may reallocate the buffer, which is why the source was copied first.
	if (offset + length > item->data.size())
		item->data.resize(offset + length);
	memcpy(item->data.data() + offset, copy.data(), length);
	fDirty = true;
	return B_OK;
}


status_t
BResources::Sync()
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	if (!fDirty)
		return B_OK;
	if (!fWritable)
		return B_PERMISSION_DENIED;

	struct stat info;
	if (fstat(fFd, &info) != 0)
		return status_from_errno(errno);
	const off_t fileSize = info.st_size;
	if (fileSize < fContainerOffset) {
		// someone cut the program short since it was opened
		return B_BAD_DATA;
	}

	// Every refusal from here to the allocation happens before the file is touched.
	const uint64 newLength = fContainer.FlattenedSize();
	const off_t oldEnd = fContainerOffset + fContainerLength;
	const bool dataFollows = fileSize > oldEnd;
	// With data after the container, only a new container of exactly the old length can be written
	// without moving that data.
	if (dataFollows && newLength != (uint64)fContainerLength)
		return B_NOT_ALLOWED;
	// Guards fContainerOffset + newLength against overflowing off_t.
	if (newLength > (uint64)(INT64_MAX - fContainerOffset))
		return B_BAD_VALUE;

	ContainerBuffer buffer(newLength);
	if (buffer.Data() == nullptr)
		return B_NO_MEMORY;
	status_t status = fContainer.Flatten(buffer.Data(), buffer.Size());
	if (status != B_OK)
		return status;

	// Claim the room first, so that a full disk fails here and not halfway
	// through the container.
	const off_t newEnd = fContainerOffset + (off_t)newLength;
	if (newEnd > fileSize) {
		int error = posix_fallocate(fFd, fileSize, newEnd - fileSize);
		// EOPNOTSUPP and EINVAL are taken to mean the file system cannot preallocate, so the write
		// is attempted anyway. Any other error rolls the size back to the old end.
		if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
			if (ftruncate(fFd, fileSize) != 0) {
				// the old size could not be put back either; the error
				// that matters is the first one
			}
			return status_from_errno(error);
		}
	}

	status = WriteAt(fFd, fContainerOffset, buffer.Data(), buffer.Size());
	if (status != B_OK)
		return status;
	// For example, a 100-byte container at offset 1000 in an 1100-byte file, replaced by 80 bytes,
	// is written over 1000 to 1080 and the file is cut to 1080.
	if (!dataFollows && fileSize > newEnd) {
		// only bytes of the old, longer container are cut off
		if (ftruncate(fFd, newEnd) != 0)
			return status_from_errno(errno);
	}

	// The new length becomes the size that the next Sync compares against.
	fContainerLength = (off_t)newLength;
	fDirty = false;
	return B_OK;
}
