/*
 * Each lookup reads /proc/self/mountinfo line by line into MountEntry records and skips lines that
 * do not parse. find_mount and list_volume_devices both read the table afresh. They keep only
 * mounts whose mount point, stat'ed now, still shows the entry's device, so mounts covered by a
 * later mount are passed over.
 */
#include <storage/MountTable.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <string>

namespace BPrivate {
namespace Storage {

namespace {

// Kernel interfaces that are mounted like file systems but hold no files
// of the user.
const char* const kKernelFileSystems[] = {
	"autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs",
	"debugfs", "devpts", "efivarfs", "fusectl", "hugetlbfs", "mqueue",
	"nsfs", "proc", "pstore", "rpc_pipefs", "securityfs", "selinuxfs",
	"sysfs", "tracefs"
};


//! Undoes the octal escapes ("\040" for a blank) of the mount table.
BString
Unescape(const std::string& field)
{
	std::string result;
	for (size_t i = 0; i < field.size(); i++) {
		// Only a backslash followed by three octal digits, the first from 0 to 3 so the value fits
		// one byte, is decoded: "\040" gives 4 * 8 = 32, a blank.
		if (field[i] == '\\' && i + 3 < field.size()
			&& field[i + 1] >= '0' && field[i + 1] <= '3'
			&& field[i + 2] >= '0' && field[i + 2] <= '7'
			&& field[i + 3] >= '0' && field[i + 3] <= '7') {
			result += (char)((field[i + 1] - '0') * 64
				+ (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
			i += 3;
		} else
			result += field[i];
	}
	return BString(result.c_str());
}


bool
HasOption(const std::string& options, const char* option)
{
	size_t start = 0;
	// Options are split on commas and each is compared whole, so "ro" matches "rw,ro" but not
	// "rootcontext".
	while (start <= options.size()) {
		size_t end = options.find(',', start);
		if (end == std::string::npos)
			end = options.size();
		if (options.compare(start, end - start, option) == 0)
			return true;
		start = end + 1;
	}
	return false;
}


std::vector<std::string>
SplitFields(const std::string& line)
{
	std::vector<std::string> fields;
	size_t start = 0;
	// A run of blanks yields no empty fields. Blanks inside names are still escaped as "\040" at
	// this point, so splitting on ' ' is enough.
	while (start < line.size()) {
		size_t end = line.find(' ', start);
		if (end == std::string::npos)
			end = line.size();
		if (end > start)
			fields.push_back(line.substr(start, end - start));
		start = end + 1;
	}
	return fields;
}


//! One line of the table; false for a line that does not parse.
bool
ParseLine(const std::string& line, MountEntry* entry)
{
	// id parent major:minor root mount-point options [optional...] -
	// type source super-options
	std::vector<std::string> fields = SplitFields(line);
	// The optional fields vary in number, so type, source and super options are found relative to
	// the lone "-" rather than by position.
	auto separator = std::find(fields.begin(), fields.end(), "-");
	if (fields.size() < 6 || separator == fields.end()
		|| fields.end() - separator < 3) {
		return false;
	}

	unsigned int major, minor;
	if (sscanf(fields[2].c_str(), "%u:%u", &major, &minor) != 2)
		return false;
	entry->device = makedev(major, minor);
	entry->root = Unescape(fields[3]);
	entry->mountPoint = Unescape(fields[4]);
	entry->fileSystem = Unescape(*(separator + 1));
	entry->source = Unescape(*(separator + 2));
	// A mount is read-only when either the per-mount options or the super options after type and
	// source contain "ro".
	entry->readOnly = HasOption(fields[5], "ro")
		|| (fields.end() - separator >= 4
			&& HasOption(*(separator + 3), "ro"));
	return true;
}


bool
IsReachable(const MountEntry& entry)
{
	struct stat info;
	// A mount point that resolves to another device is hidden by a later mount on it or on one of
	// its parents.
	return stat(entry.mountPoint.String(), &info) == 0
		&& info.st_dev == entry.device;
}


bool
IsKernelFileSystem(const BString& type)
{
	for (const char* name : kKernelFileSystems) {
		if (type == name)
			return true;
	}
	return false;
}

} // namespace


status_t
read_mount_table(std::vector<MountEntry>* entries)
{
	entries->clear();
	FILE* table = fopen("/proc/self/mountinfo", "re");
	if (table == nullptr)
		return status_from_errno(errno);

	char* line = nullptr;
	size_t capacity = 0;
	ssize_t length;
	while ((length = getline(&line, &capacity, table)) > 0) {
		if (line[length - 1] == '\n')
			line[length - 1] = '\0';
		MountEntry entry;
		if (ParseLine(line, &entry))
			entries->push_back(entry);
	}
	free(line);
	fclose(table);
	return B_OK;
}


status_t
find_mount(dev_t device, MountEntry* result)
{
	std::vector<MountEntry> entries;
	status_t status = read_mount_table(&entries);
	if (status != B_OK)
		return status;

	const MountEntry* partial = nullptr;
	for (const MountEntry& entry : entries) {
		if (entry.device != device || !IsReachable(entry))
			continue;
		// A mount of the file system's root wins at once; otherwise the first reachable mount of a
		// subfolder is kept as the fallback.
		if (entry.root == "/") {
			*result = entry;
			return B_OK;
		}
		if (partial == nullptr)
			partial = &entry;
	}
	if (partial == nullptr)
		return B_BAD_VALUE;
	*result = *partial;
	return B_OK;
}


status_t
list_volume_devices(std::vector<dev_t>* devices)
{
	devices->clear();
	std::vector<MountEntry> entries;
	status_t status = read_mount_table(&entries);
	if (status != B_OK)
		return status;

	for (const MountEntry& entry : entries) {
		// A file system mounted in several places is listed once, by its first reachable entry.
		if (IsKernelFileSystem(entry.fileSystem)
			|| std::find(devices->begin(), devices->end(), entry.device)
				!= devices->end()
			|| !IsReachable(entry)) {
			continue;
		}
		devices->push_back(entry.device);
	}
	return B_OK;
}

} // namespace Storage
} // namespace BPrivate
