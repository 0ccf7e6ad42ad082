/*
 * Test helpers for the package builder: an engine that records its messages, stub installation,
 * compiling and running small programs, and listing a folder tree. ZipWriter builds stored
 * (uncompressed) ZIP data by hand: each Add call appends a local record at once and remembers an
 * entry, and Bytes adds the central directory and end record built from those entries.
 * LocalRecords, CentralRecord and EndRecord let a test put together archives whose parts disagree.
 * write_test_package makes a package from the stub and a given archive, with knobs that leave out
 * or damage parts of it.
 */
#include "PackageFixture.h"

#include "PayloadDigest.h"
#include "spackdefs.h"

#include "testing/TempFolder.h"

#include <app/Message.h>
#include <kernel/OS.h>
#include <storage/Directory.h>
#include <storage/Resources.h>
#include <support/BootPath.h>
#include <support/TypeConstants.h>
#include <tracker/FSUtils.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

uint32
Crc32(const std::string& data)
{
	// Bitwise CRC-32 as used by ZIP: 0 - (crc & 1) is all ones when the low bit is set, so the
	// polynomial is applied only then.
	uint32 crc = 0xffffffff;
	for (unsigned char byte : data) {
		crc ^= byte;
		for (int bit = 0; bit < 8; bit++)
			crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
	}
	return ~crc;
}


void
Put16(std::string& out, uint16 value)
{
	// ZIP fields are little-endian: 0x1234 becomes bytes 0x34, 0x12.
	out += char(value & 0xff);
	out += char(value >> 8);
}


void
Put32(std::string& out, uint32 value)
{
	Put16(out, uint16(value & 0xffff));
	Put16(out, uint16(value >> 16));
}


void
ListInto(const std::string& root, const std::string& relative,
	std::vector<std::string>& paths)
{
	// An empty relative path means the root folder itself.
	std::string folder = relative.empty() ? root : root + "/" + relative;
	DIR* directory = opendir(folder.c_str());
	if (directory == nullptr)
		return;
	while (struct dirent* entry = readdir(directory)) {
		std::string name = entry->d_name;
		if (name == "." || name == "..")
			continue;
		std::string path = relative.empty() ? name : relative + "/" + name;
		paths.push_back(path);
		struct stat info;
		// lstat keeps links to folders from being followed, so the walk stays inside the tree.
		if (lstat((root + "/" + path).c_str(), &info) == 0
			&& S_ISDIR(info.st_mode))
			ListInto(root, path, paths);
	}
	closedir(directory);
}

} // namespace


// Records each progress text instead of sending it; tests read the first and last entries.
void
RecordingEngine::SendUpdate(const BString& text)
{
	updates.push_back(text.String());
}


void
RecordingEngine::SendResult(uint32 what)
{
	// Keeps only the final result, kSpackDone or kSpackFailed.
	result = what;
}


std::string
install_stub()
{
	BString folder = boot_path("/boot/beos/bin");
	create_directory(folder.String(), 0755);
	std::string path = std::string(folder.String()) + "/OrvanePackage";
	struct stat info;
	// The stub is copied from ORVANE_STUB only when it is missing, so later tests reuse the
	// installed copy.
	if (stat(path.c_str(), &info) != 0)
		FSCopyFile(ORVANE_STUB, folder.String(), nullptr, "OrvanePackage");
	return path;
}


std::string
build_fixture_program(const std::string& folder, const std::string& name)
{
	std::string source = folder + "/" + name + ".cpp";
	std::string program = folder + "/" + name;
	write_test_file(source, "#include <cstdio>\nint main() { "
		"std::puts(\"hello from " + name + "\"); return 0; }\n");
	RunResult result = run_and_capture({ "g++", "-O0", "-o", program,
		source });
	// The source file is removed whether or not compiling worked, leaving only the program.
	unlink(source.c_str());
	return result.status == 0 ? program : std::string();
}


RunResult
run_and_capture(const std::vector<std::string>& arguments)
{
	TempFolder folder;
	std::string outputPath = folder / "output";
	// Standard output and error of the child both go to this file, which is read back after the
	// child exits.
	int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
	std::vector<const char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(argument.c_str());
	argv.push_back(nullptr);
	// Status -1 with empty output is returned when the program cannot be started.
	RunResult result = { -1, "" };
	thread_id team = load_image_etc(int32(arguments.size()), argv.data(),
		nullptr, -1, output, output);
	close(output);
	if (team < 0)
		return result;
	status_t exitStatus = -1;
	wait_for_thread(team, &exitStatus);
	result.status = exitStatus;
	result.output = read_test_file(outputPath);
	return result;
}


void
ZipWriter::AddFile(const std::string& name, const std::string& data,
	bool encrypted, bool badCrc)
{
	// Encryption only sets flag bit 0 in the headers; the data is still stored as given.
	_Add(name, name, data, 0100644, encrypted ? 1 : 0, badCrc);
}


void
ZipWriter::AddMislabelledFile(const std::string& name,
	const std::string& localName, const std::string& data)
{
	// The central record gets name while the local record gets localName, so the two disagree.
	_Add(name, localName, data, 0100644, 0, false);
}


void
ZipWriter::AddFolder(const std::string& name)
{
	// A folder entry has a trailing slash, folder mode bits and no data.
	_Add(name + "/", name + "/", "", 040755, 0, false);
}


void
ZipWriter::AddLink(const std::string& name, const std::string& target)
{
	// A link stores its target text as data, with link mode bits.
	_Add(name, name, target, 0120777, 0, false);
}


void
ZipWriter::_Add(const std::string& name, const std::string& localName,
	const std::string& data, uint32 mode, uint16 flags, bool badCrc)
{
	// The entry's offset is the local data length before this record is appended; badCrc XORs a
	// constant into the CRC so the stored value no longer matches the data.
	Entry entry = { name, localName, data, mode, flags,
		Crc32(data) ^ (badCrc ? 0x5a5a5a5a : 0), uint32(fLocal.size()) };

	Put32(fLocal, 0x04034b50);
	Put16(fLocal, 10);
	Put16(fLocal, flags);
	Put16(fLocal, 0);			// stored
	Put16(fLocal, 0);
	Put16(fLocal, 0x21);		// 1980-01-01
	Put32(fLocal, entry.crc);
	// Method 0 stores data as is, so compressed and uncompressed sizes are the same.
	Put32(fLocal, uint32(data.size()));
	Put32(fLocal, uint32(data.size()));
	Put16(fLocal, uint16(localName.size()));
	Put16(fLocal, 0);
	fLocal += localName;
	fLocal += data;
	fEntries.push_back(entry);
}


std::string
ZipWriter::LocalRecords() const
{
	return fLocal;
}


std::string
ZipWriter::CentralRecord(size_t index, int64 offsetShift) const
{
	const Entry& entry = fEntries.at(index);
	std::string record;
	Put32(record, 0x02014b50);
	Put16(record, 0x031e);	// made on Unix
	Put16(record, 10);
	Put16(record, entry.flags);
	Put16(record, 0);
	Put16(record, 0);
	Put16(record, 0x21);
	Put32(record, entry.crc);
	Put32(record, uint32(entry.data.size()));
	Put32(record, uint32(entry.data.size()));
	Put16(record, uint16(entry.name.size()));
	Put16(record, 0);
	Put16(record, 0);
	Put16(record, 0);
	Put16(record, 0);
	// Unix mode bits go in the upper 16 bits of the external attributes.
	Put32(record, entry.mode << 16);
	// offsetShift moves the stored local header offset, e.g. to place the records as if other
	// bytes came before them.
	Put32(record, uint32(int64(entry.offset) + offsetShift));
	record += entry.name;
	return record;
}


/*static*/ std::string
ZipWriter::EndRecord(uint16 count, uint32 directorySize,
	uint32 directoryOffset, uint16 commentLength)
{
	std::string record;
	Put32(record, 0x06054b50);
	Put16(record, 0);
	Put16(record, 0);
	Put16(record, count);
	Put16(record, count);
	Put32(record, directorySize);
	Put32(record, directoryOffset);
	Put16(record, commentLength);
	return record;
}


std::string
ZipWriter::Bytes() const
{
	std::string central;
	for (size_t i = 0; i < fEntries.size(); i++)
		central += CentralRecord(i);
	// The central directory follows the local records directly, so its offset is the local data
	// length.
	return fLocal + central + EndRecord(uint16(fEntries.size()),
		uint32(central.size()), uint32(fLocal.size()));
}


bool
write_test_package(const std::string& path, const std::string& archive,
	const PackageKnobs& knobs)
{
	std::string stub = install_stub();
	// Removes any file left at path before the stub is copied there.
	unlink(path.c_str());
	if (FSCopyFile(stub.c_str(), path.substr(0, path.rfind('/')).c_str(),
			nullptr, path.substr(path.rfind('/') + 1).c_str()) != B_OK)
		return false;

	BResources resources(path.c_str());
	if (resources.InitCheck() != B_OK)
		return false;
	auto addText = [&](int32 id, const char* name, const std::string& text) {
		// size + 1 stores the terminating NUL with the text.
		return resources.AddResource(B_STRING_TYPE, id, text.c_str(),
			text.size() + 1, name) == B_OK;
	};
	if (!knobs.preScript.empty()
		&& !addText(kPreUpdateId, gkPreUpdateName, knobs.preScript))
		return false;
	if (!knobs.postScript.empty()
		&& !addText(kEndScriptId, gkEndScriptName, knobs.postScript))
		return false;
	BMessage files(uint32(0));
	// The file list holds only a "size" field, set to the full archive length.
	files.AddInt64("size", int64(archive.size()));
	ssize_t flatSize = files.FlattenedSize();
	std::vector<char> flat(flatSize);
	files.Flatten(flat.data(), flatSize);
	if (!addText(kLicenseTextId, gkLicenseText, "licence")
		|| !addText(kProductNameId, gkProductName, knobs.productName)
		|| !addText(kAuthorNameId, gkAuthorName, "author")
		|| !addText(kDescriptionTextId, gkDescriptionText, "description")
		|| !addText(kVersionId, gkVersion, "1.0")
		|| resources.AddResource(B_MESSAGE_TYPE, kFilesId, flat.data(),
			flatSize, gkFiles) != B_OK)
		return false;

	std::string payload = archive;
	// cutFromEnd shortens the payload; a cut at least as long as the archive leaves it empty.
	if (knobs.cutFromEnd > 0)
		payload.resize(payload.size() > knobs.cutFromEnd
			? payload.size() - knobs.cutFromEnd : 0);
	if (knobs.digest) {
		PayloadDigest digest;
		digest.Update(payload.data(), payload.size());
		uint8 sum[kPayloadDigestLength];
		digest.Finish(sum);
		// When the payload is damaged, the stored digest is the one of the whole archive, so it no
		// longer matches the bytes appended.
		if (knobs.cutFromEnd > 0 || knobs.flipPayloadByte) {
			// The digest was taken before the payload was damaged.
			PayloadDigest whole;
			whole.Update(archive.data(), archive.size());
			whole.Finish(sum);
		}
		if (resources.AddResource(B_RAW_TYPE, kPayloadDigestId, sum,
				sizeof(sum), gkPayloadDigest) != B_OK)
			return false;
	}
	if (knobs.flipPayloadByte && !payload.empty())
		payload[payload.size() / 2] ^= 0x40;

	int64 offset = 0;
	if (knobs.marker) {
		// A placeholder marker is added and synced first, so the resource data has its final size
		// when the file is measured below.
		if (resources.AddResource(B_OFF_T_TYPE, kPackageOffsetId, &offset,
				sizeof(offset), gkPackageOffsetName) != B_OK
			|| resources.Sync() != B_OK)
			return false;
		struct stat info;
		stat(path.c_str(), &info);
		// By default the offset is the file size, where the payload will start; markerOverride
		// stores a chosen value instead.
		offset = knobs.markerOverride ? knobs.markerValue : info.st_size;
		if (resources.AddResource(B_OFF_T_TYPE, kPackageOffsetId, &offset,
				sizeof(offset), gkPackageOffsetName) != B_OK)
			return false;
	}
	if (resources.Sync() != B_OK)
		return false;
	resources.Unset();

	// The payload is appended only after the resources are synced and released, so it begins at
	// the measured file size.
	std::ofstream out(path, std::ios::binary | std::ios::app);
	out.write(payload.data(), payload.size());
	return bool(out);
}


std::vector<std::string>
list_tree(const std::string& folder)
{
	std::vector<std::string> paths;
	ListInto(folder, "", paths);
	// Sorted so the listing does not depend on the order readdir returns entries.
	std::sort(paths.begin(), paths.end());
	return paths;
}
