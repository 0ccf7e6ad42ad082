// Resources of a real program built by the project: the package layout of
// program, resources and appended ZIP, and damaged programs.

#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <testing/RunProgram.h>
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

// Expected output of the host program when it is started with two arguments.
const char* kHostOutput = "resource host ran with 2 argument(s)\n";


// Returns the file's size, or -1 when stat fails.
off_t
FileSize(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 ? info.st_size : -1;
}


bool
AppendToFile(const std::string& path, const std::string& bytes)
{
	// O_APPEND puts the bytes at the current end of the file.
	int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
	if (fd < 0)
		return false;
	// Fails on a short write as well as an error, and the file is closed in either case.
	bool done = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
	return close(fd) == 0 && done;
}


// Runs a tool found on the PATH, each argument passed as it is.
ProgramRun
RunTool(const std::vector<std::string>& arguments,
	const std::string& folder = std::string())
{
	// The shell takes the first argument as $0 and execs it, so the tool is looked up on PATH and
	// "$@" passes each remaining argument whole, spaces included.
	std::vector<std::string> command = { "/bin/sh", "-c", "exec \"$0\" \"$@\"" };
	command.insert(command.end(), arguments.begin(), arguments.end());
	return run_program(command, folder);
}


std::string
Loaded(BResources& resources, type_code type, const char* name)
{
	// "<missing>" stands for a resource that could not be loaded, so an absent resource is not
	// confused with empty data.
	size_t size = 0;
	const void* data = resources.LoadResource(type, name, &size);
	return data == nullptr ? "<missing>" : std::string((const char*)data, size);
}


// Each test works on a fresh executable copy of the built host, named Demo.opkg in its own
// temporary folder.
class PackageTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPackage = fFolder / "Demo.opkg";
		fHost = read_test_file(ORVANE_RESOURCE_HOST);
		ASSERT_FALSE(fHost.empty());
		ASSERT_TRUE(write_test_file(fPackage, fHost));
		ASSERT_EQ(0, chmod(fPackage.c_str(), 0755));

		// 24 bytes: the text, an inner NUL and a trailing NUL, so data holding NULs must come back
		// whole.
		fLicence = std::string("Use it well.\0fine print", 23) + '\0';
		// i * 7 cast to char runs through all 256 byte values within the first 256 steps, because
		// 7 and 256 share no factor, so the icon is binary data.
		for (int i = 0; i < 300; i++)
			fIcon += (char)(i * 7);
	}

	// What the package builder does: resources, the marker placeholder, a
	// flush, the file size as the offset, the marker rewritten in place.
	off_t AddPackageResources()
	{
		// The placeholder marker has the final int64 size, so rewriting it later keeps every
		// resource where it was.
		off_t offset = -1;
		BResources resources(fPackage.c_str());
		EXPECT_EQ(B_OK, resources.InitCheck());
		EXPECT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 1,
			fLicence.data(), fLicence.size(), "licensetext"));
		EXPECT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 1, fIcon.data(),
			fIcon.size(), "svgicon"));
		EXPECT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 2, "", 1,
			"productname"));
		int64 marker = 0;
		EXPECT_EQ(B_OK, resources.AddResource(B_OFF_T_TYPE, 1, &marker,
			sizeof(marker), "packagemarker"));
		EXPECT_EQ(B_OK, resources.Sync());

		// After Sync the file ends with the resources, so its size is where appended data will
		// start.
		offset = FileSize(fPackage);
		marker = offset;
		// Replaces the marker under the same type and id with data of the same size, giving the
		// offset instead of 0.
		EXPECT_EQ(B_OK, resources.AddResource(B_OFF_T_TYPE, 1, &marker,
			sizeof(marker), "packagemarker"));
		// written when the resources are released
		return offset;
	}

	std::string MakeZip()
	{
		const std::string tree = fFolder / "tree";
		mkdir(tree.c_str(), 0755);
		mkdir((tree + "/sub").c_str(), 0755);
		write_test_file(tree + "/a.txt", "alpha\n");
		write_test_file(tree + "/sub/b.txt", std::string(10000, 'b'));
		// The symbolic link checks that zip stores it as a link (the -y flag) and not as a copy of
		// a.txt.
		symlink("a.txt", (tree + "/link").c_str());

		// The space in the archive name checks that RunTool passes arguments unsplit.
		const std::string archive = fFolder / "payload source.zip";
		ProgramRun zip = RunTool({ "zip", "-qr9y", archive, "." }, tree);
		EXPECT_EQ(0, zip.exitCode) << zip.output;
		return read_test_file(archive);
	}

	void ExpectPackageResources(BResources& resources, off_t offset)
	{
		EXPECT_EQ(fLicence, Loaded(resources, B_STRING_TYPE, "licensetext"));
		EXPECT_EQ(fIcon, Loaded(resources, B_RAW_TYPE, "svgicon"));
		EXPECT_EQ(std::string(1, '\0'),
			Loaded(resources, B_STRING_TYPE, "productname"));
		size_t size = 0;
		const void* marker = resources.LoadResource(B_OFF_T_TYPE,
			"packagemarker", &size);
		ASSERT_NE(nullptr, marker);
		// The marker must be exactly an int64 and is copied out with memcpy, without assuming the
		// loaded data's alignment.
		ASSERT_EQ(sizeof(int64), size);
		int64 value;
		memcpy(&value, marker, sizeof(value));
		EXPECT_EQ(offset, value);
	}

	TempFolder	fFolder;
	std::string	fPackage;
	std::string	fHost;
	std::string	fLicence;
	std::string	fIcon;
};


TEST_F(PackageTest, ProgramResourcesAndZipLiveSideBySide)
{
	{
		BResources resources(fPackage.c_str());
		ASSERT_EQ(B_OK, resources.InitCheck());
		// The freshly copied host has no resources yet, so there is no resource at index 0.
		EXPECT_FALSE(resources.GetResourceInfo(0, nullptr, nullptr, nullptr,
			nullptr));
	}
	const off_t offset = AddPackageResources();
	// The resources lie behind the program, so the payload offset is past the host's bytes.
	ASSERT_GT(offset, (off_t)fHost.size());
	// the marker was replaced in place: the size did not move
	EXPECT_EQ(offset, FileSize(fPackage));
	// Adding resources must leave the program's own bytes untouched.
	EXPECT_EQ(fHost, read_test_file(fPackage).substr(0, fHost.size()));

	ProgramRun run = run_program({ fPackage, "one", "two" });
	EXPECT_EQ(0, run.exitCode);
	EXPECT_EQ(kHostOutput, run.output);

	const std::string zip = MakeZip();
	ASSERT_FALSE(zip.empty());
	ASSERT_TRUE(AppendToFile(fPackage, zip));
	const std::string package = read_test_file(fPackage);
	// The ZIP starts exactly at the offset stored in the marker.
	EXPECT_EQ(offset + (off_t)zip.size(), (off_t)package.size());
	// "PK\x03\x04" is the ZIP local file header signature.
	EXPECT_EQ("PK\x03\x04", package.substr(offset, 4));

	{
		// The resources must still be found with the ZIP appended behind them.
		BResources resources(fPackage.c_str());
		ASSERT_EQ(B_OK, resources.InitCheck());
		ExpectPackageResources(resources, offset);
	}

	// unzip finds the archive behind everything; it warns about the bytes
	// in front of it and then says 1 instead of 0
	ProgramRun listing = RunTool({ "unzip", "-l", fPackage });
	EXPECT_TRUE(listing.exitCode == 0 || (listing.exitCode == 1
			&& listing.output.find("extra bytes at beginning")
				!= std::string::npos))
		<< listing.output;
	for (const char* entry : { "a.txt", "sub/b.txt", "link", "4 files" })
		EXPECT_NE(std::string::npos, listing.output.find(entry)) << entry;

	// the payload cut at the stored offset is the archive, byte for byte
	const std::string payload = fFolder / "payload.zip";
	// Cutting the package at the marker's offset must give back the archive that was appended.
	ASSERT_TRUE(write_test_file(payload, package.substr(offset)));
	EXPECT_EQ(zip, read_test_file(payload));
	ProgramRun test = RunTool({ "unzip", "-tq", payload });
	EXPECT_EQ(0, test.exitCode) << test.output;

	// (a program held open for writing could not be started)
	run = run_program({ fPackage, "one", "two" });
	EXPECT_EQ(0, run.exitCode);
	EXPECT_EQ(kHostOutput, run.output);
}


TEST_F(PackageTest, ChangesThatWouldMoveThePayloadAreRefused)
{
	const off_t offset = AddPackageResources();
	ASSERT_TRUE(AppendToFile(fPackage, MakeZip()));
	const std::string before = read_test_file(fPackage);

	{
		BResources resources(fPackage.c_str());
		ASSERT_EQ(B_OK, resources.InitCheck());

		// A new resource would make the container bigger and move the payload, so Sync refuses it
		// and the file stays byte for byte the same.
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 9, "late", 5,
			"late"));
		EXPECT_EQ(B_NOT_ALLOWED, resources.Sync());
		EXPECT_EQ(before, read_test_file(fPackage));

		// taking it back makes the container the same again
		ASSERT_EQ(B_OK, resources.RemoveResource(B_STRING_TYPE, 9));
		EXPECT_EQ(B_OK, resources.Sync());
		EXPECT_EQ(before, read_test_file(fPackage));

		// Removing a resource would shrink the container and is refused just like growing it.
		ASSERT_EQ(B_OK, resources.RemoveResource(B_RAW_TYPE, 1));
		EXPECT_EQ(B_NOT_ALLOWED, resources.Sync());
		// One byte shorter than the original icon is still a size change and is refused.
		ASSERT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 1, fIcon.data(),
			fIcon.size() - 1, "svgicon"));
		EXPECT_EQ(B_NOT_ALLOWED, resources.Sync());
		// released with the change still pending: refused again
	}
	// The changes refused during release leave the file exactly as before.
	EXPECT_EQ(before, read_test_file(fPackage));

	// data of the same size may still change, in place
	std::string newIcon(fIcon.size(), 'I');
	{
		BResources resources(fPackage.c_str());
		// Replacing the icon with data of the same length is allowed and written in place.
		ASSERT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 1, newIcon.data(),
			newIcon.size(), "svgicon"));
		EXPECT_EQ(B_OK, resources.Sync());
	}
	const std::string after = read_test_file(fPackage);
	ASSERT_EQ(before.size(), after.size());
	// The payload behind the offset is unchanged by the in-place rewrite.
	EXPECT_EQ(before.substr(offset), after.substr(offset));
	BResources resources(fPackage.c_str());
	EXPECT_EQ(newIcon, Loaded(resources, B_RAW_TYPE, "svgicon"));
}


// A header-only container: no resources, 32 bytes.
std::string
EmptyContainer()
{
	// The size is given explicitly because the literal holds NUL bytes; the 24 bytes plus 8 zero
	// bytes make the 32-byte container.
	std::string bytes("OrvRsrc\0\x01\0\0\0\0\0\0\0\x20\0\0\0\0\0\0\0", 24);
	bytes.append(8, '\0');
	return bytes;
}


void
Put64(std::string& bytes, size_t at, uint64 value)
{
	// Little-endian: byte at + i takes bits 8i to 8i + 7, so 0x0102 is written as 02 01 and then
	// six zero bytes.
	for (int i = 0; i < 8; i++)
		bytes[at + i] = (char)(value >> (8 * i));
}


void
Put16(std::string& bytes, size_t at, uint16 value)
{
	bytes[at] = (char)value;
	bytes[at + 1] = (char)(value >> 8);
}


uint64
Get64(const std::string& bytes, size_t at)
{
	uint64 value = 0;
	// Reads from the highest byte down, shifting each one in, which undoes Put64's little-endian
	// order.
	for (int i = 7; i >= 0; i--)
		value = (value << 8) | (uint8)bytes[at + i];
	return value;
}


struct DamagedProgram {
	const char*								description;
	std::function<void(std::string&)>		damage;
	status_t								expected;
};


TEST(DamagedPrograms, AreRefusedWithoutChangingTheFile)
{
	const std::string host = read_test_file(ORVANE_RESOURCE_HOST);
	// The 64-byte ELF64 header must be present, since the fields read below lie inside it.
	ASSERT_GT(host.size(), 64u);
	ASSERT_TRUE(host[4] == 2 && host[5] == 1)
		<< "the damage below is laid out for 64-bit little-endian programs "
		"(x86_64); " << ORVANE_RESOURCE_HOST << " is not one";

	// In the ELF64 header, the section header table offset is at byte 40 and the program header
	// table offset at byte 32.
	const uint64 sectionTable = Get64(host, 40);
	const uint64 programTable = Get64(host, 32);
	// the first section with bytes in the file
	size_t firstSection = 0;
	// Starts at section 1 because section 0 of an ELF file is the empty null entry; type 0
	// (SHT_NULL) and type 8 (SHT_NOBITS) have no bytes in the file, and the size field is at byte
	// 32 of each 64-byte entry.
	for (size_t i = 1; firstSection == 0; i++) {
		size_t at = sectionTable + i * 64;
		// Stops the test if the table runs out before a section with file bytes is found.
		ASSERT_LT(at + 64, host.size());
		uint32 type = (uint8)host[at + 4];
		if (type != 0 && type != 8 && Get64(host, at + 32) > 0)
			firstSection = at;
	}

	// Each case damages a copy of the host; bytes 58 and 60 of the ELF64 header hold the section
	// entry size and the section count.
	const DamagedProgram kCases[] = {
		{ "intact, with an empty container",
			[](std::string& b) { b += EmptyContainer(); }, B_OK },
		{ "truncated ELF header", [](std::string& b) { b.resize(40); },
			B_BAD_DATA },
		{ "unknown class", [](std::string& b) { b[4] = 9; }, B_BAD_DATA },
		{ "section table past the end",
			[](std::string& b) { Put64(b, 40, b.size()); }, B_BAD_DATA },
		{ "section table offset wrapping around",
			[](std::string& b) { Put64(b, 40, UINT64_MAX - 8); }, B_BAD_DATA },
		{ "section table larger than the file", [](std::string& b) {
				// 0xffff entries of 0xffff bytes each claim about 4.29 GB of section table, far
				// more than the file holds.
				Put16(b, 58, 0xffff); Put16(b, 60, 0xffff); },
			B_BAD_DATA },
		{ "section entries too small",
			[](std::string& b) { Put16(b, 58, 8); }, B_BAD_DATA },
		{ "section count without a table",
			[](std::string& b) { Put64(b, 40, 0); }, B_BAD_DATA },
		{ "section running past the end", [firstSection](std::string& b) {
				// Sets the first section with file bytes to the largest possible size, so its end
				// overflows 64 bits and passes the file's end.
				Put64(b, firstSection + 32, UINT64_MAX); },
			B_BAD_DATA },
		{ "program headers past the end",
			[](std::string& b) { Put64(b, 32, b.size()); }, B_BAD_DATA },
		{ "segment running past the end", [programTable](std::string& b) {
				// Byte 32 of a program header is its size in the file; set to the whole file's
				// size, the first segment ends past the file from any offset above zero.
				Put64(b, programTable + 32, b.size()); },
			B_BAD_DATA },
		{ "a ZIP right behind the program",
			[](std::string& b) { b += "PK\x03\x04" + std::string(60, 'z'); },
			B_BAD_DATA },
		{ "a few stray bytes", [](std::string& b) { b += "abc"; },
			B_BAD_DATA },
		{ "container longer than the file", [](std::string& b) {
				std::string container = EmptyContainer();
				// Byte 16 of the container gets 33, one more than the 32 bytes actually appended.
				Put64(container, 16, 33);
				b += container; },
			B_BAD_DATA },
		{ "container with a damaged magic", [](std::string& b) {
				std::string container = EmptyContainer();
				container[0] = 'o';
				b += container; },
			B_BAD_DATA },
	};

	TempFolder folder;
	const std::string path = folder / "damaged";
	// Every case runs twice, with the constructor's clobber argument false and then true.
	for (const DamagedProgram& damaged : kCases) {
		for (bool clobber : { false, true }) {
			SCOPED_TRACE(std::string(damaged.description)
				+ (clobber ? ", clobbered" : ""));
			std::string bytes = host;
			damaged.damage(bytes);
			ASSERT_TRUE(write_test_file(path, bytes));
			{
				BResources resources(path.c_str(), clobber);
				EXPECT_EQ(damaged.expected, resources.InitCheck());
				// Once opening has failed, adding a resource must fail with B_BAD_DATA as well.
				if (damaged.expected != B_OK) {
					EXPECT_EQ(B_BAD_DATA,
						resources.AddResource(B_RAW_TYPE, 1, "x", 1));
				}
			}
			// Whatever the outcome, releasing the resources must leave the file byte for byte as
			// written.
			EXPECT_EQ(bytes, read_test_file(path));
		}
	}
}

} // namespace
