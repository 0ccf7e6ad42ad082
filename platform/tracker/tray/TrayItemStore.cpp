/*
 * Keeps the tray's item records in one flattened BMessage. The message has the kItemList code and
 * holds one "item" sub-message per record, with either an "addon" string or a "view" archive. Load
 * reads the whole file, unflattens it and rebuilds the records. Save builds the same message,
 * makes the missing parent folders and writes the file atomically.
 */
#include "TrayItemStore.h"

#include <storage/Directory.h>
#include <support/AtomicFile.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <errno.h>
#include <stdio.h>

#include <memory>
#include <string>

namespace {

const uint32 kItemList = 'TRst';


//! Makes every folder of `path` up to its last component.
void
MakeFoldersFor(const std::string& path)
{
	// The search starts at index 1 so a leading slash gives no empty prefix; for "/a/b/items" it
	// makes "/a" and then "/a/b", and never the last component.
	for (size_t slash = path.find('/', 1); slash != std::string::npos;
			slash = path.find('/', slash + 1))
		create_directory(path.substr(0, slash).c_str(), 0755);
}

} // namespace


BString
TrayItemStore::DefaultPath()
{
	return boot_path("/boot/home/config/settings/Tray/items");
}


status_t
TrayItemStore::Load(const char* path, std::vector<TrayItemRecord>* items)
{
	items->clear();
	FILE* file = fopen(path, "rb");
	if (file == nullptr)
		return errno == ENOENT ? B_OK : status_from_errno(errno);
	std::string data;
	char buffer[4096];
	size_t got;
	while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
		data.append(buffer, got);
	fclose(file);

	BMessage list;
	if (list.Unflatten(data.data(), (ssize_t)data.size()) != B_OK
		|| list.what != kItemList)
		return B_BAD_DATA;
	BMessage item;
	for (int32 i = 0; list.FindMessage("item", i, &item) == B_OK; i++) {
		TrayItemRecord record;
		const char* addOn = nullptr;
		if (item.FindString("addon", &addOn) == B_OK)
			record.addOnPath = addOn;
		else if (item.FindMessage("view", &record.archive) != B_OK)
			continue;
		items->push_back(record);
	}
	return B_OK;
}


status_t
TrayItemStore::Save(const char* path, const std::vector<TrayItemRecord>& items)
{
	BMessage list(kItemList);
	for (const TrayItemRecord& record : items) {
		BMessage item;
		if (!record.addOnPath.IsEmpty())
			item.AddString("addon", record.addOnPath);
		else
			item.AddMessage("view", &record.archive);
		list.AddMessage("item", &item);
	}
	ssize_t size = list.FlattenedSize();
	if (size < 0)
		return (status_t)size;
	std::unique_ptr<char[]> buffer(new char[size]);
	status_t status = list.Flatten(buffer.get(), size);
	if (status != B_OK)
		return status;
	MakeFoldersFor(path);
	return save_file_atomically(path, buffer.get(), (size_t)size);
}
