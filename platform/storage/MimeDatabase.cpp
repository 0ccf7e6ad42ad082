/*
 * Keeps one flattened BMessage record per type under "mime_db" in the user's settings folder. A
 * supertype's record is "<super>.type" and a subtype's is "<super>/<sub>.type", both in lower
 * case. Read() and Change() find the file through RecordPath(). Change() reads the record, lets
 * the caller's function edit it and writes it back, first making the supertype's record and
 * subfolder when they are missing. Remove() deletes a record, and for a supertype also its
 * subfolder. List() gathers the type names stored in the records and sorts them.
 */
#include <storage/Directory.h>
#include <storage/MimeDatabase.h>

#include <storage/FindDirectory.h>
#include <storage/MimeType.h>
#include <storage/Path.h>
#include <support/AtomicFile.h>

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace BPrivate {
namespace Storage {

namespace {

const char kFolderName[] = "mime_db";
const char kSuffix[] = ".type";
// A record is a few descriptions and two small icons; anything much larger
// is not one of ours.
const off_t kMaxRecordSize = 1024 * 1024;


// Lowers each byte through tolower. The unsigned cast keeps bytes above 127 from being passed as
// negative values.
std::string
lower(const char* text)
{
	std::string result(text);
	for (char& c : result)
		c = tolower((unsigned char)c);
	return result;
}


// Only builds the path unless `create` is set. With it, the settings folder and mime_db are made,
// and an existing mime_db is accepted.
status_t
database_folder(BString* folder, bool create)
{
	BPath settings;
	status_t status = find_directory(B_USER_SETTINGS_DIRECTORY, &settings,
		create);
	if (status != B_OK)
		return status;
	folder->SetTo(settings.Path());
	*folder << "/" << kFolderName;
	if (create && mkdir(folder->String(), 0755) != 0 && errno != EEXIST)
		return status_from_errno(errno);
	return B_OK;
}


status_t
read_record(const char* path, BMessage* record)
{
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return errno == ENOENT ? B_ENTRY_NOT_FOUND : status_from_errno(errno);
	struct stat info;
	// A file that is not regular, or is above the size cap, is refused before anything is read.
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
		|| info.st_size > kMaxRecordSize) {
		close(fd);
		return B_BAD_DATA;
	}
	std::string bytes(info.st_size, '\0');
	ssize_t done = 0;
	// Reads until the whole size has come in. An error or a short read ends the loop, and the
	// check below then gives B_IO_ERROR.
	while (done < info.st_size) {
		ssize_t got = read(fd, &bytes[done], info.st_size - done);
		if (got <= 0)
			break;
		done += got;
	}
	close(fd);
	if (done != info.st_size)
		return B_IO_ERROR;
	status_t status = record->Unflatten(bytes.data(), bytes.size());
	if (status != B_OK)
		return status;
	// A message with another `what` is refused, so a foreign file is not taken for a record.
	return record->what == kMimeRecordWhat ? B_OK : B_BAD_DATA;
}


status_t
write_record(const char* path, const BMessage& record)
{
	ssize_t size = record.FlattenedSize();
	// A negative flattened size is an error code and is returned as it is.
	if (size < 0)
		return (status_t)size;
	std::string bytes(size, '\0');
	status_t status = record.Flatten(&bytes[0], size);
	if (status != B_OK)
		return status;
	return save_file_atomically(path, bytes.data(), bytes.size());
}


// A missing folder is already gone.
status_t
remove_tree(const std::string& path)
{
	status_t status = remove_directory_tree(path.c_str());
	return status == B_ENTRY_NOT_FOUND ? B_OK : status;
}

} // namespace


// Checks the type and lowers it, so "Audio/X-WAV" and "audio/x-wav" share one file. No folder is
// made.
status_t
MimeDatabase::RecordPath(const char* type, BString* path)
{
	if (!BMimeType::IsValid(type))
		return B_BAD_VALUE;
	status_t status = database_folder(path, false);
	if (status != B_OK)
		return status;
	*path << "/" << lower(type).c_str() << kSuffix;
	return B_OK;
}


status_t
MimeDatabase::Read(const char* type, BMessage* record)
{
	BString path;
	status_t status = RecordPath(type, &path);
	if (status != B_OK)
		return status;
	return read_record(path.String(), record);
}


status_t
MimeDatabase::Change(const char* type,
	const std::function<status_t(BMessage*)>& change, bool* created)
{
	// Reset first, so `created` is false on every failure path.
	if (created != nullptr)
		*created = false;
	BMimeType mime(type);
	if (mime.InitCheck() != B_OK)
		return B_BAD_VALUE;

	BString folder;
	status_t status = database_folder(&folder, true);
	if (status != B_OK)
		return status;

	// A subtype needs its supertype's record and folder first. A missing supertype record is made
	// empty by a recursive call; as a supertype-only type, that call recurses no further.
	if (!mime.IsSupertypeOnly()) {
		BMimeType supertype;
		mime.GetSupertype(&supertype);
		BMessage superRecord;
		status = Read(supertype.Type(), &superRecord);
		if (status == B_ENTRY_NOT_FOUND) {
			status = Change(supertype.Type(),
				[](BMessage*) -> status_t { return B_OK; });
		}
		if (status != B_OK)
			return status;
		std::string subfolder = std::string(folder.String()) + "/"
			+ lower(supertype.Type());
		if (mkdir(subfolder.c_str(), 0755) != 0 && errno != EEXIST)
			return status_from_errno(errno);
	}

	BString path;
	status = RecordPath(type, &path);
	if (status != B_OK)
		return status;
	BMessage record;
	status = read_record(path.String(), &record);
	if (status == B_ENTRY_NOT_FOUND) {
		record.MakeEmpty();
		record.what = kMimeRecordWhat;
		// A new record keeps the type as the caller spelled it, and List() reports that spelling.
		record.AddString("type", type);
		if (created != nullptr)
			*created = true;
	} else if (status != B_OK)
		return status;

	// Nothing is written when the function fails, so the stored record stays as it was.
	status = change(&record);
	if (status != B_OK)
		return status;
	return write_record(path.String(), record);
}


status_t
MimeDatabase::Remove(const char* type)
{
	BString path;
	status_t status = RecordPath(type, &path);
	if (status != B_OK)
		return status;
	// A missing record is B_ENTRY_NOT_FOUND, and nothing else is touched.
	if (unlink(path.String()) != 0)
		return errno == ENOENT ? B_ENTRY_NOT_FOUND : status_from_errno(errno);
	// For a supertype, the folder of the same name goes too, with every subtype record in it:
	// ".../mime_db/audio.type" leads to ".../mime_db/audio". A missing folder is no error.
	if (strchr(type, '/') == nullptr) {
		std::string subfolder(path.String(),
			path.Length() - strlen(kSuffix));
		return remove_tree(subfolder);
	}
	return B_OK;
}


status_t
MimeDatabase::List(const char* supertype, std::vector<std::string>* types)
{
	// Cleared first, so `types` is empty on every error.
	types->clear();
	BString folder;
	status_t status = database_folder(&folder, false);
	if (status != B_OK)
		return status;

	std::vector<std::string> supertypes;
	if (supertype != nullptr) {
		// Only a valid name without a slash is accepted. Its own record is not listed, only its
		// subtypes.
		if (!BMimeType::IsValid(supertype) || strchr(supertype, '/') != nullptr)
			return B_BAD_VALUE;
		supertypes.push_back(lower(supertype));
	} else {
		// The top folder's ".type" files name the supertypes, and a missing folder means an empty
		// list.
		DIR* top = opendir(folder.String());
		if (top == nullptr)
			return errno == ENOENT ? B_OK : status_from_errno(errno);
		while (struct dirent* entry = readdir(top)) {
			std::string name = entry->d_name;
			size_t suffix = strlen(kSuffix);
			if (name.size() > suffix
				&& name.compare(name.size() - suffix, suffix, kSuffix) == 0)
				supertypes.push_back(name.substr(0, name.size() - suffix));
		}
		closedir(top);
	}

	for (const std::string& super : supertypes) {
		BMessage record;
		// Each name comes from the record's "type" field, or else from the lower-case file name.
		// Records that fail to read are skipped.
		if (supertype == nullptr && Read(super.c_str(), &record) == B_OK)
			types->push_back(record.GetString("type", super.c_str()));
		std::string subfolder = std::string(folder.String()) + "/" + super;
		DIR* sub = opendir(subfolder.c_str());
		// A supertype without a subfolder has no subtypes.
		if (sub == nullptr)
			continue;
		while (struct dirent* entry = readdir(sub)) {
			std::string name = entry->d_name;
			size_t suffix = strlen(kSuffix);
			if (name.size() <= suffix
				|| name.compare(name.size() - suffix, suffix, kSuffix) != 0)
				continue;
			std::string full = super + "/" + name.substr(0,
				name.size() - suffix);
			if (Read(full.c_str(), &record) == B_OK)
				types->push_back(record.GetString("type", full.c_str()));
		}
		closedir(sub);
	}
	// Sorted by byte order of the stored names, so the case of a name changes its place.
	std::sort(types->begin(), types->end());
	return B_OK;
}

} // namespace Storage
} // namespace BPrivate
