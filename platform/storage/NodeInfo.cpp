/*
 * Reads and writes a node's file type, preferred application and its two icon sizes as attributes
 * of a BNode that the caller keeps. SetTo() checks the node once and stores the outcome in
 * fCStatus. Every accessor returns that status before touching fNode, so a BNodeInfo without a
 * good node never dereferences it. Type and signature pass through _GetString()/_SetString(),
 * which store null-terminated B_MIME_STRING_TYPE values. Icon bits are stored raw, exactly which *
 * which bytes, and GetIcon()/SetIcon() convert between those bytes and a BBitmap.
 */
#include <storage/NodeInfo.h>

#include <storage/IconBitmap.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <support/TypeConstants.h>

#include <string.h>

#include <vector>

namespace {

const char kTypeAttribute[] = "BEOS:TYPE";
const char kPreferredAppAttribute[] = "BEOS:PREF_APP";
const char kMiniIconAttribute[] = "BEOS:M:STD_ICON";
const char kLargeIconAttribute[] = "BEOS:L:STD_ICON";


// Maps an icon size to its attribute name. Any other value gives null, which callers turn into
// B_BAD_VALUE.
const char*
icon_attribute(icon_size which)
{
	switch (which) {
		case B_MINI_ICON:
			return kMiniIconAttribute;
		case B_LARGE_ICON:
			return kLargeIconAttribute;
	}
	return nullptr;
}

} // namespace


BNodeInfo::BNodeInfo()
	:
	fNode(nullptr),
	fCStatus(B_NO_INIT)
{
}


BNodeInfo::BNodeInfo(BNode* node)
	:
	BNodeInfo()
{
	SetTo(node);
}


BNodeInfo::~BNodeInfo()
{
}


status_t
BNodeInfo::SetTo(BNode* node)
{
	// Cleared first so that a failing call leaves no earlier node in use.
	fNode = nullptr;
	if (node == nullptr)
		return fCStatus = B_BAD_VALUE;
	if (node->InitCheck() != B_OK)
		return fCStatus = node->InitCheck();
	fNode = node;
	return fCStatus = B_OK;
}


status_t
BNodeInfo::InitCheck() const
{
	return fCStatus;
}


status_t
BNodeInfo::GetType(char* type) const
{
	return _GetString(kTypeAttribute, type);
}


status_t
BNodeInfo::SetType(const char* type)
{
	if (type != nullptr && !BMimeType::IsValid(type))
		return B_BAD_VALUE;
	return _SetString(kTypeAttribute, type);
}


status_t
BNodeInfo::GetIconBits(void* bits, size_t size, icon_size which) const
{
	const char* name = icon_attribute(which);
	// The pixel count is also the byte count: a 16-pixel mini icon takes 256 bytes and a 32-pixel
	// large one takes 1024.
	size_t length = (size_t)which * which;
	if (bits == nullptr || name == nullptr || size < length)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	attr_info info;
	status_t status = fNode->GetAttrInfo(name, &info);
	if (status != B_OK)
		return status;
	// A stored value of any other size, say 300 bytes for a mini icon, is refused rather than
	// partly copied.
	if (info.size != (off_t)length)
		return B_BAD_DATA;
	// The stored type is passed back, since ReadAttr() does not check it.
	ssize_t read = fNode->ReadAttr(name, info.type, 0, bits, length);
	if (read < 0)
		return (status_t)read;
	return read == (ssize_t)length ? B_OK : B_BAD_DATA;
}


status_t
BNodeInfo::SetIconBits(const void* bits, size_t size, icon_size which)
{
	const char* name = icon_attribute(which);
	if (name == nullptr || (bits != nullptr && size != (size_t)which * which))
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	// A null buffer removes the icon, and an icon that was never there counts as removed.
	if (bits == nullptr) {
		status_t status = fNode->RemoveAttr(name);
		return status == B_ENTRY_NOT_FOUND ? B_OK : status;
	}
	type_code type = which == B_MINI_ICON ? B_MINI_ICON_TYPE
		: B_LARGE_ICON_TYPE;
	ssize_t written = fNode->WriteAttr(name, type, 0, bits, size);
	if (written < 0)
		return (status_t)written;
	// A short write is reported as an I/O error.
	return written == (ssize_t)size ? B_OK : B_IO_ERROR;
}


status_t
BNodeInfo::GetIcon(BBitmap* icon, icon_size which) const
{
	if (icon == nullptr)
		return B_BAD_VALUE;
	// Sized from which. For an unknown size, GetIconBits() rejects the call before reading
	// anything.
	std::vector<uint8> bits((size_t)which * which);
	status_t status = GetIconBits(bits.data(), bits.size(), which);
	if (status != B_OK)
		return status;
	return BPrivate::Storage::icon_bits_to_bitmap(bits.data(), which, icon);
}


status_t
BNodeInfo::SetIcon(const BBitmap* icon, icon_size which)
{
	if (icon == nullptr)
		return SetIconBits(nullptr, 0, which);
	std::vector<uint8> bits;
	status_t status = BPrivate::Storage::icon_bits_from_bitmap(icon, which,
		&bits);
	if (status != B_OK)
		return status;
	return SetIconBits(bits.data(), bits.size(), which);
}

status_t
BNodeInfo::GetPreferredApp(char* signature, app_verb verb) const
{
	if (verb != B_OPEN)
		return B_BAD_VALUE;
	return _GetString(kPreferredAppAttribute, signature);
}


status_t
BNodeInfo::SetPreferredApp(const char* signature, app_verb verb)
{
	if (verb != B_OPEN
		|| (signature != nullptr && !BMimeType::IsValid(signature))) {
		return B_BAD_VALUE;
	}
	return _SetString(kPreferredAppAttribute, signature);
}


status_t
BNodeInfo::_GetString(const char* name, char* buffer) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	// One byte more than fits, to tell a value that is too long.
	char value[B_MIME_TYPE_LENGTH + 1];
	ssize_t read = fNode->ReadAttr(name, B_MIME_STRING_TYPE, 0, value,
		sizeof(value));
	if (read < 0)
		return (status_t)read;
	// The value need not end in a null, so strnlen stops at the bytes actually read. "text/plain"
	// stored with its null reads 11 bytes and gives length 10, so 10 bytes and a new null are
	// copied.
	size_t length = strnlen(value, read);
	// A value that fills the whole type length leaves no room for the null in the caller's buffer,
	// and an empty value is no type, so both give B_BAD_DATA.
	if (length == 0 || length >= B_MIME_TYPE_LENGTH)
		return B_BAD_DATA;
	memcpy(buffer, value, length);
	buffer[length] = '\0';
	return B_OK;
}


status_t
BNodeInfo::_SetString(const char* name, const char* value)
{
	if (fCStatus != B_OK)
		return fCStatus;
	if (value == nullptr) {
		status_t status = fNode->RemoveAttr(name);
		return status == B_ENTRY_NOT_FOUND ? B_OK : status;
	}
	// The terminating null is written too, which _GetString() relies on to find the end.
	size_t length = strlen(value) + 1;
	ssize_t written = fNode->WriteAttr(name, B_MIME_STRING_TYPE, 0, value,
		length);
	if (written < 0)
		return (status_t)written;
	return written == (ssize_t)length ? B_OK : B_IO_ERROR;
}
