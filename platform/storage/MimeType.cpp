/*
 * BMimeType keeps a type name only once IsValid() has accepted it and fCStatus is B_OK, and every
 * other call checks that status first. Reads load the type's whole record with MimeDatabase::Read
 * and copy one field out. Writes hand MimeDatabase::Change a lambda that removes a field and adds
 * the new value, so each change rewrites one record and installs a missing type along the way.
 * Descriptions and the preferred app go through _GetString and _SetString, while extensions and
 * icons handle their own fields.
 */
#include <storage/MimeType.h>

#include <app/Message.h>
#include <storage/IconBitmap.h>
#include <storage/MimeDatabase.h>
#include <support/TypeConstants.h>

#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

using BPrivate::Storage::MimeDatabase;

namespace {

const char kShortDescription[] = "short description";
const char kLongDescription[] = "long description";
const char kExtensions[] = "extensions";
const char kPreferredApp[] = "preferred app";


bool
is_name_character(char c)
{
	// Control characters, the blank and anything from 127 up are refused; every other character is
	// refused only when it is one of the separators listed below.
	if (c <= ' ' || c >= 127)
		return false;
	return strchr("()<>@,;:\\\"/[]?=", c) == nullptr;
}


bool
is_valid_name(const char* start, size_t length)
{
	// Each half of a type is checked on its own, so an empty half, as in "audio/" or "/mpeg",
	// fails here.
	if (length == 0)
		return false;
	// "." and ".." would name folders of the type database.
	if ((length == 1 && start[0] == '.')
		|| (length == 2 && start[0] == '.' && start[1] == '.')) {
		return false;
	}
	for (size_t i = 0; i < length; i++) {
		if (!is_name_character(start[i]))
			return false;
	}
	return true;
}


const char*
icon_field(icon_size which)
{
	// Only the two icon sizes have a field. Any other icon_size value gets null, which the icon
	// calls turn into B_BAD_VALUE.
	switch (which) {
		case B_MINI_ICON:
			return "icon:16";
		case B_LARGE_ICON:
			return "icon:32";
	}
	return nullptr;
}


type_code
icon_type(icon_size which)
{
	return which == B_MINI_ICON ? B_MINI_ICON_TYPE : B_LARGE_ICON_TYPE;
}

} // namespace


BMimeType::BMimeType()
	:
	fCStatus(B_NO_INIT)
{
}


BMimeType::BMimeType(const char* type)
	:
	fCStatus(B_NO_INIT)
{
	SetTo(type);
}


BMimeType::~BMimeType()
{
}


status_t
BMimeType::SetTo(const char* type)
{
	// Unset comes first, so a failed SetTo keeps nothing of an earlier type: the object reads as
	// uninitialised with status B_BAD_VALUE.
	Unset();
	if (!IsValid(type))
		return fCStatus = B_BAD_VALUE;
	fType.SetTo(type);
	return fCStatus = B_OK;
}


void
BMimeType::Unset()
{
	fType.SetTo("");
	fCStatus = B_NO_INIT;
}


status_t
BMimeType::InitCheck() const
{
	return fCStatus;
}


const char*
BMimeType::Type() const
{
	return fCStatus == B_OK ? fType.String() : nullptr;
}


bool
BMimeType::IsValid() const
{
	return fCStatus == B_OK;
}


bool
BMimeType::IsSupertypeOnly() const
{
	// A supertype is a valid name with no '/'; IsValid() lets through one slash at most.
	return fCStatus == B_OK && strchr(fType.String(), '/') == nullptr;
}


status_t
BMimeType::GetSupertype(BMimeType* supertype) const
{
	if (supertype == nullptr)
		return B_BAD_VALUE;
	// The output is cleared before any check, so after every failure it reads as uninitialised.
	supertype->Unset();
	if (fCStatus != B_OK)
		return fCStatus;
	const char* slash = strchr(fType.String(), '/');
	if (slash == nullptr)
		return B_BAD_VALUE;
	// The supertype is the text before the slash ("audio/x-mpeg" gives "audio"), and SetTo
	// validates it again.
	std::string super(fType.String(), slash - fType.String());
	return supertype->SetTo(super.c_str());
}


bool
BMimeType::Contains(const BMimeType* type) const
{
	if (type == nullptr || fCStatus != B_OK || type->fCStatus != B_OK)
		return false;
	// Equal types contain each other. Otherwise this must be a bare supertype and `type` one of
	// its subtypes, so "audio" contains "audio/x-mpeg" but not the reverse.
	if (*this == *type)
		return true;
	BMimeType supertype;
	return IsSupertypeOnly() && type->GetSupertype(&supertype) == B_OK
		&& *this == supertype;
}


bool
BMimeType::operator==(const BMimeType& type) const
{
	// Both sides must be initialised, so two uninitialised types are never equal; case is ignored.
	return fCStatus == B_OK && type.fCStatus == B_OK
		&& strcasecmp(fType.String(), type.fType.String()) == 0;
}


bool
BMimeType::operator==(const char* type) const
{
	return fCStatus == B_OK && type != nullptr
		&& strcasecmp(fType.String(), type) == 0;
}


status_t
BMimeType::Install()
{
	if (fCStatus != B_OK)
		return fCStatus;
	// The change does nothing, so it only installs the type. Change reports through `created`
	// whether it had to, which separates a new install from B_FILE_EXISTS.
	bool created = false;
	status_t status = MimeDatabase::Change(fType.String(),
		[](BMessage*) -> status_t { return B_OK; }, &created);
	if (status != B_OK)
		return status;
	return created ? B_OK : B_FILE_EXISTS;
}


status_t
BMimeType::Delete()
{
	if (fCStatus != B_OK)
		return fCStatus;
	return MimeDatabase::Remove(fType.String());
}


bool
BMimeType::IsInstalled() const
{
	BMessage record;
	// Installed means a record can be read; any read failure, not only a missing record, gives
	// false.
	return fCStatus == B_OK
		&& MimeDatabase::Read(fType.String(), &record) == B_OK;
}


status_t
BMimeType::GetShortDescription(char* description) const
{
	return _GetString(kShortDescription, description);
}


status_t
BMimeType::SetShortDescription(const char* description)
{
	return _SetString(kShortDescription, description);
}


status_t
BMimeType::GetLongDescription(char* description) const
{
	return _GetString(kLongDescription, description);
}


status_t
BMimeType::SetLongDescription(const char* description)
{
	return _SetString(kLongDescription, description);
}


status_t
BMimeType::GetFileExtensions(BMessage* extensions) const
{
	if (extensions == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	BMessage record;
	status_t status = MimeDatabase::Read(fType.String(), &record);
	if (status != B_OK)
		return status;
	// The target is emptied only after a successful read, so after a failure it keeps its old
	// contents.
	extensions->MakeEmpty();
	extensions->what = 'extt';
	const char* extension;
	for (int32 i = 0; record.FindString(kExtensions, i, &extension) == B_OK;
			i++) {
		extensions->AddString(kExtensions, extension);
	}
	return B_OK;
}


status_t
BMimeType::SetFileExtensions(const BMessage* extensions)
{
	if (fCStatus != B_OK)
		return fCStatus;
	std::vector<std::string> list;
	const char* extension;
	for (int32 i = 0; extensions != nullptr
			&& extensions->FindString(kExtensions, i, &extension) == B_OK;
			i++) {
		// A leading dot is a common slip; the rest is the extension.
		if (extension[0] == '.')
			extension++;
		// An empty extension (a lone "." included) or one containing '/' refuses the whole set
		// before anything is saved, because the list is built in full before Change runs.
		if (extension[0] == '\0' || strchr(extension, '/') != nullptr)
			return B_BAD_VALUE;
		list.push_back(extension);
	}
	// All extensions are replaced at once; a null or empty message leaves the field removed.
	return MimeDatabase::Change(fType.String(),
		[&](BMessage* record) -> status_t {
			record->RemoveName(kExtensions);
			for (const std::string& item : list)
				record->AddString(kExtensions, item.c_str());
			return B_OK;
		});
}


status_t
BMimeType::GetIconBits(void* bits, size_t size, icon_size which) const
{
	const char* field = icon_field(which);
	// The buffer must hold which * which bytes; a 32-pixel icon needs 32 * 32 = 1024.
	if (bits == nullptr || field == nullptr || size < (size_t)which * which)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	BMessage record;
	status_t status = MimeDatabase::Read(fType.String(), &record);
	if (status != B_OK)
		return status;
	const void* data;
	ssize_t length;
	if (record.FindData(field, icon_type(which), &data, &length) != B_OK)
		return B_ENTRY_NOT_FOUND;
	// A stored icon of any other length is reported as damaged rather than copied in part.
	if (length != (ssize_t)which * which)
		return B_BAD_DATA;
	memcpy(bits, data, length);
	return B_OK;
}


status_t
BMimeType::SetIconBits(const void* bits, size_t size, icon_size which)
{
	const char* field = icon_field(which);
	// Null bits mean removal, so their size goes unchecked; otherwise the size must be exactly
	// which * which.
	if (field == nullptr || (bits != nullptr && size != (size_t)which * which))
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	return MimeDatabase::Change(fType.String(),
		[&](BMessage* record) -> status_t {
			// The old icon is removed before the new one is added, so the field holds a single
			// value.
			record->RemoveName(field);
			if (bits == nullptr)
				return B_OK;
			return record->AddData(field, icon_type(which), bits, size);
		});
}


status_t
BMimeType::GetIcon(BBitmap* icon, icon_size which) const
{
	if (icon == nullptr)
		return B_BAD_VALUE;
	std::vector<uint8> bits((size_t)which * which);
	status_t status = GetIconBits(bits.data(), bits.size(), which);
	if (status != B_OK)
		return status;
	return BPrivate::Storage::icon_bits_to_bitmap(bits.data(), which, icon);
}


status_t
BMimeType::SetIcon(const BBitmap* icon, icon_size which)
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
BMimeType::GetPreferredApp(char* signature, app_verb verb) const
{
	// Only B_OPEN has a stored preferred app; other verbs are refused before the database is
	// touched.
	if (verb != B_OPEN)
		return B_BAD_VALUE;
	return _GetString(kPreferredApp, signature);
}


status_t
BMimeType::SetPreferredApp(const char* signature, app_verb verb)
{
	// A signature must itself be a valid type name; a null signature removes the preferred app.
	if (verb != B_OPEN || (signature != nullptr && !IsValid(signature)))
		return B_BAD_VALUE;
	return _SetString(kPreferredApp, signature);
}


bool
BMimeType::IsValid(const char* type)
{
	if (type == nullptr)
		return false;
	size_t length = strlen(type);
	// The limit counts the whole name, so at most B_MIME_TYPE_LENGTH - 1 characters fit with their
	// terminator.
	if (length == 0 || length >= B_MIME_TYPE_LENGTH)
		return false;
	const char* slash = strchr(type, '/');
	if (slash == nullptr)
		return is_valid_name(type, length);
	// The second half fails if it holds another '/', so "a/b/c" is refused.
	return is_valid_name(type, slash - type)
		&& is_valid_name(slash + 1, length - (slash - type) - 1);
}


status_t
BMimeType::GetInstalledTypes(BMessage* types)
{
	return GetInstalledTypes(nullptr, types);
}


status_t
BMimeType::GetInstalledTypes(const char* supertype, BMessage* types)
{
	if (types == nullptr)
		return B_BAD_VALUE;
	std::vector<std::string> list;
	status_t status = MimeDatabase::List(supertype, &list);
	if (status != B_OK)
		return status;
	// The output is cleared only after listing succeeds, then filled with one "types" string per
	// type.
	types->MakeEmpty();
	for (const std::string& type : list)
		types->AddString("types", type.c_str());
	return B_OK;
}


status_t
BMimeType::_GetString(const char* field, char* buffer) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	BMessage record;
	status_t status = MimeDatabase::Read(fType.String(), &record);
	if (status != B_OK)
		return status;
	const char* value;
	if (record.FindString(field, &value) != B_OK)
		return B_ENTRY_NOT_FOUND;
	// The record is a file; never trust it to fit the buffer.
	if (strlen(value) >= B_MIME_TYPE_LENGTH)
		return B_BAD_DATA;
	strcpy(buffer, value);
	return B_OK;
}


status_t
BMimeType::_SetString(const char* field, const char* value)
{
	if (fCStatus != B_OK)
		return fCStatus;
	// Overlong values are refused before the record is touched, so what is saved always fits the
	// buffers _GetString fills.
	if (value != nullptr && strlen(value) >= B_MIME_TYPE_LENGTH)
		return B_BAD_VALUE;
	return MimeDatabase::Change(fType.String(),
		[&](BMessage* record) -> status_t {
			record->RemoveName(field);
			return value != nullptr ? record->AddString(field, value) : B_OK;
		});
}
