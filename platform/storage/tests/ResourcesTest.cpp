// BResources on resource files: storing, finding, replacing and removing
// resources, and refusing damaged containers.

#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>

#include <functional>
#include <string>

namespace {

// Builds a 256-byte string holding each byte value once, in order, so a resource made from it
// shows whether NUL or high bytes get altered or cut on the way to disk and back.
std::string
AllByteValues()
{
	std::string bytes;
	for (int i = 0; i < 256; i++)
		bytes += (char)i;
	return bytes;
}


// Copies a resource's bytes into a string using the size LoadResource reports, so embedded NULs
// survive; a missing resource becomes the marker <missing>, which no stored value in these tests
// equals, while an empty one becomes an empty string.
std::string
Loaded(BResources& resources, type_code type, int32 id)
{
	size_t size = 0;
	const void* data = resources.LoadResource(type, id, &size);
	if (data == nullptr)
		return "<missing>";
	return std::string((const char*)data, size);
}


// Each test gets a fresh temporary folder holding an empty file, app.rsrc, which BResources is
// expected to accept as a resource file with no resources.
class ResourceFileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fPath = fFolder / "app.rsrc";
		ASSERT_TRUE(write_test_file(fPath, ""));
	}

	TempFolder	fFolder;
	std::string	fPath;
};


TEST_F(ResourceFileTest, ResourcesComeBackAfterReopening)
{
	// Twenty-three bytes: ten of text, a NUL, eleven more and a newline; the explicit length keeps
	// the part after the NUL.
	const std::string text("first line\0hidden part\n", 23);
	// Adding the terminator gives 24 bytes, the size checked through the name lookup at the end.
	const std::string textResource = text + '\0';
	const std::string raw = AllByteValues();
	{
		BResources resources(fPath.c_str());
		ASSERT_EQ(B_OK, resources.InitCheck());
		// An empty file holds no resources, so index 0 is not found.
		EXPECT_EQ(0, resources.GetResourceInfo(0, nullptr, nullptr, nullptr,
			nullptr));
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 1,
			textResource.data(), textResource.size(), "licensetext"));
		ASSERT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 1, raw.data(),
			raw.size(), "svgicon"));
		// A zero-length resource with no name; the name reads back as an empty string below.
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 2, "", 0,
			nullptr));
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, -7, "x", 1,
			"negative"));
		ASSERT_EQ(B_OK, resources.Sync());
	}

	// A new object reads only what reached the file, so every check below tests the on-disk form.
	BResources resources(fPath.c_str());
	ASSERT_EQ(B_OK, resources.InitCheck());
	EXPECT_EQ(textResource, Loaded(resources, B_STRING_TYPE, 1));
	EXPECT_EQ(raw, Loaded(resources, B_RAW_TYPE, 1));
	EXPECT_EQ("x", Loaded(resources, B_STRING_TYPE, -7));

	// found, but empty: not the same as missing
	size_t size = 99;
	EXPECT_NE(nullptr, resources.LoadResource(B_STRING_TYPE, 2, &size));
	EXPECT_EQ(0u, size);
	// Neither a different id of the same type nor the same id of another type matches.
	EXPECT_EQ(nullptr, resources.LoadResource(B_STRING_TYPE, 3, &size));
	EXPECT_EQ(nullptr, resources.LoadResource(B_RAW_TYPE, 2, &size));

	const void* byName = resources.LoadResource(B_RAW_TYPE, "svgicon", &size);
	ASSERT_NE(nullptr, byName);
	EXPECT_EQ(raw, std::string((const char*)byName, size));
	// Name lookup is per type: the raw resource's name does not match a string lookup.
	EXPECT_EQ(nullptr, resources.LoadResource(B_STRING_TYPE, "svgicon",
		&size));
	EXPECT_TRUE(resources.HasResource(B_STRING_TYPE, "licensetext"));
	EXPECT_TRUE(resources.HasResource(B_STRING_TYPE, -7));
	EXPECT_FALSE(resources.HasResource(B_OFF_T_TYPE, 1));

	// the four kinds of lookup agree with each other
	type_code type;
	int32 id;
	const char* name;
	// Indexes follow the order of addition: 0 is the text, 1 the raw bytes, 2 the empty string and
	// 3 the negative id; with four resources, 4 and -1 are out of range.
	ASSERT_TRUE(resources.GetResourceInfo(1, &type, &id, &name, &size));
	EXPECT_EQ((type_code)B_RAW_TYPE, type);
	EXPECT_EQ(1, id);
	EXPECT_STREQ("svgicon", name);
	EXPECT_EQ(256u, size);
	EXPECT_FALSE(resources.GetResourceInfo(4, &type, &id, &name, &size));
	EXPECT_FALSE(resources.GetResourceInfo(-1, &type, &id, &name, &size));

	// This overload counts only resources of the given type, in the same order: id 1, id 2, then
	// id -7 at index 2.
	ASSERT_TRUE(resources.GetResourceInfo(B_STRING_TYPE, 2, &id, &name,
		&size));
	EXPECT_EQ(-7, id);
	EXPECT_STREQ("negative", name);
	EXPECT_FALSE(resources.GetResourceInfo(B_STRING_TYPE, 3, &id, &name,
		&size));

	// The cast picks the overload that looks up by id rather than by type index.
	ASSERT_TRUE(resources.GetResourceInfo(B_STRING_TYPE, (int32)2, &name,
		&size));
	EXPECT_STREQ("", name);
	ASSERT_TRUE(resources.GetResourceInfo(B_STRING_TYPE, "licensetext", &id,
		&size));
	EXPECT_EQ(1, id);
	EXPECT_EQ(textResource.size(), size);
}


TEST_F(ResourceFileTest, SameTypeAndIdReplacesInPlaceWhenTheSizeStays)
{
	{
		BResources resources(fPath.c_str());
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 1, "aaaa", 4,
			"first"));
		ASSERT_EQ(B_OK, resources.AddResource(B_OFF_T_TYPE, 1,
			"\0\0\0\0\0\0\0\0", 8, "packagemarker"));
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 2, "cc", 2,
			"last"));
	}
	const std::string before = read_test_file(fPath);

	{
		BResources resources(fPath.c_str());
		// Pointer to the loaded copy, compared after the same-size replacement.
		const void* old = resources.LoadResource(B_OFF_T_TYPE, 1, nullptr);
		ASSERT_EQ(B_OK, resources.AddResource(B_OFF_T_TYPE, 1, "12345678", 8,
			"packagemarker"));
		// the same buffer, now holding the new bytes
		EXPECT_EQ(old, resources.LoadResource(B_OFF_T_TYPE, 1, nullptr));
		ASSERT_EQ(B_OK, resources.Sync());
	}
	const std::string after = read_test_file(fPath);
	// Same size: the file keeps its length and only the marker's eight bytes change.
	ASSERT_EQ(before.size(), after.size());
	// Relies on the marker's eight zero bytes being the last such run in the file.
	size_t position = before.rfind(std::string(8, '\0'));
	ASSERT_NE(std::string::npos, position);
	EXPECT_EQ(before.substr(0, position), after.substr(0, position));
	EXPECT_EQ("12345678", after.substr(position, 8));
	EXPECT_EQ(before.substr(position + 8), after.substr(position + 8));

	// a different size changes the container, and the order is kept
	BResources resources(fPath.c_str());
	ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 1, "bbbbbbbbbb", 10,
		"renamed"));
	ASSERT_EQ(B_OK, resources.Sync());
	// Data grows from 4 to 10 bytes and the name from 5 to 7 characters, so the file grows by 6 +
	// 2 = 8 bytes.
	EXPECT_EQ(after.size() + 6 + 2, read_test_file(fPath).size());
	int32 id;
	const char* name;
	// Index 0 is still id 1 after the resize, and the old name first no longer finds anything.
	ASSERT_TRUE(resources.GetResourceInfo(0, nullptr, &id, &name, nullptr));
	EXPECT_EQ(1, id);
	EXPECT_STREQ("renamed", name);
	EXPECT_EQ(nullptr, resources.LoadResource(B_STRING_TYPE, "first",
		nullptr));
}


TEST_F(ResourceFileTest, RemovingShrinksTheFileToTheContainer)
{
	{
		BResources resources(fPath.c_str());
		std::string big(5000, 'z');
		ASSERT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 1, big.data(),
			big.size(), "big"));
		ASSERT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 2, "small", 5,
			"small"));
	}
	const size_t withBoth = read_test_file(fPath).size();

	BResources resources(fPath.c_str());
	// Removing an id that is not there reports B_NAME_NOT_FOUND and changes nothing.
	EXPECT_EQ(B_NAME_NOT_FOUND, resources.RemoveResource(B_RAW_TYPE, 3));
	ASSERT_EQ(B_OK, resources.RemoveResource(B_RAW_TYPE, 1));
	ASSERT_EQ(B_OK, resources.Sync());
	// The file loses the 5000 data bytes, one 32-byte index entry and the name big with its NUL (4
	// bytes), so it is cut to the container's new length.
	EXPECT_EQ(withBoth - 5000 - 32 - 4, read_test_file(fPath).size());

	// Reopened to check that the removal reached the file, not only the in-memory state.
	BResources reopened(fPath.c_str());
	EXPECT_FALSE(reopened.HasResource(B_RAW_TYPE, 1));
	EXPECT_EQ("small", Loaded(reopened, B_RAW_TYPE, 2));
}


TEST_F(ResourceFileTest, ReadAndWriteResourceStayInsideTheResource)
{
	BResources resources(fPath.c_str());
	ASSERT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 5, "abcdef", 6));

	char buffer[8] = {};
	// Offset 2, size 4 covers bytes 2..5 of the 6, giving cdef; offset 3 would need byte 6, past
	// the end, and negative offsets are refused as well.
	EXPECT_EQ(B_OK, resources.ReadResource(B_RAW_TYPE, 5, buffer, 2, 4));
	EXPECT_EQ("cdef", std::string(buffer, 4));
	EXPECT_EQ(B_BAD_VALUE, resources.ReadResource(B_RAW_TYPE, 5, buffer, 3, 4));
	EXPECT_EQ(B_BAD_VALUE, resources.ReadResource(B_RAW_TYPE, 5, buffer, -1, 1));
	// An absent resource is reported differently from a bad range.
	EXPECT_EQ(B_NAME_NOT_FOUND,
		resources.ReadResource(B_RAW_TYPE, 6, buffer, 0, 1));

	// Writes inside the resource overwrite in place: two bytes at offset 1 turn abcdef into
	// aXYdef.
	EXPECT_EQ(B_OK, resources.WriteResource(B_RAW_TYPE, 5, "XY", 1, 2));
	EXPECT_EQ("aXYdef", Loaded(resources, B_RAW_TYPE, 5));
	// Offset 5 lies inside the 6 bytes; three bytes reaching offset 8 grow the resource to 8.
	EXPECT_EQ(B_OK, resources.WriteResource(B_RAW_TYPE, 5, "123", 5, 3));
	EXPECT_EQ("aXYde123", Loaded(resources, B_RAW_TYPE, 5));
	// no holes: writing must start inside the resource or at its end
	EXPECT_EQ(B_BAD_VALUE, resources.WriteResource(B_RAW_TYPE, 5, "!", 9, 1));
	// data taken from the resource itself while it grows
	const void* own = resources.LoadResource(B_RAW_TYPE, 5, nullptr);
	// Appends at offset 8, the current end, from a source inside the resource's own buffer; the
	// doubled text shows the old eight bytes arrive intact even though the resource grows.
	EXPECT_EQ(B_OK, resources.WriteResource(B_RAW_TYPE, 5, own, 8, 8));
	EXPECT_EQ("aXYde123aXYde123", Loaded(resources, B_RAW_TYPE, 5));
}


TEST_F(ResourceFileTest, TheDestructorWritesPendingChanges)
{
	{
		BResources resources(fPath.c_str());
		// Five bytes, counting the terminating NUL; no Sync is called, so only the destructor at
		// the end of the block can write it.
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 1, "kept", 5));
	}
	BResources resources(fPath.c_str());
	EXPECT_EQ(std::string("kept", 5), Loaded(resources, B_STRING_TYPE, 1));
}


TEST_F(ResourceFileTest, BadArgumentsAreRefused)
{
	// A default-constructed object is B_NO_INIT, and each call below reports that or returns null.
	BResources unset;
	EXPECT_EQ(B_NO_INIT, unset.InitCheck());
	EXPECT_EQ(nullptr, unset.LoadResource(B_RAW_TYPE, 1, nullptr));
	EXPECT_EQ(B_NO_INIT, unset.AddResource(B_RAW_TYPE, 1, "x", 1));
	EXPECT_EQ(B_NO_INIT, unset.Sync());

	BResources resources(fPath.c_str());
	// A null buffer is refused only when a nonzero size would have to be read from it.
	EXPECT_EQ(B_BAD_VALUE, resources.AddResource(B_RAW_TYPE, 1, nullptr, 3));
	EXPECT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 1, nullptr, 0));
	// Names may be up to 255 characters: 256 is refused, 255 accepted.
	EXPECT_EQ(B_NAME_TOO_LONG, resources.AddResource(B_RAW_TYPE, 2, "x", 1,
		std::string(256, 'n').c_str()));
	EXPECT_EQ(B_OK, resources.AddResource(B_RAW_TYPE, 2, "x", 1,
		std::string(255, 'n').c_str()));
	// The cast picks the name overload; a null name finds nothing.
	EXPECT_EQ(nullptr, resources.LoadResource(B_RAW_TYPE, (const char*)nullptr,
		nullptr));

	// A missing path fails with B_ENTRY_NOT_FOUND, and a folder cannot be opened as resources.
	BResources missing((fFolder / "missing").c_str());
	EXPECT_EQ(B_ENTRY_NOT_FOUND, missing.InitCheck());
	BResources folder(fFolder.Path().c_str());
	EXPECT_NE(B_OK, folder.InitCheck());
}


TEST_F(ResourceFileTest, ClobberTurnsAnyFileIntoAResourceFile)
{
	const std::string notes = fFolder / "notes.txt";
	ASSERT_TRUE(write_test_file(notes, "just some text\n"));

	// Without clobbering, a non-empty file that is not a container is refused with B_BAD_DATA and
	// left byte for byte as it was.
	BResources refused(notes.c_str());
	EXPECT_EQ(B_BAD_DATA, refused.InitCheck());
	EXPECT_EQ("just some text\n", read_test_file(notes));

	{
		// The second argument allows the file's content to be replaced with a new, empty
		// container.
		BResources clobbered(notes.c_str(), true);
		ASSERT_EQ(B_OK, clobbered.InitCheck());
		ASSERT_EQ(B_OK, clobbered.AddResource(B_STRING_TYPE, 1, "new", 4));
	}
	// The old text is gone from the file once the object is destroyed.
	EXPECT_EQ(std::string::npos, read_test_file(notes).find("some text"));
	BResources reopened(notes.c_str());
	ASSERT_EQ(B_OK, reopened.InitCheck());
	EXPECT_EQ(std::string("new", 4), Loaded(reopened, B_STRING_TYPE, 1));

	// clobber on a resource file drops its resources
	reopened.SetTo(notes.c_str(), true);
	ASSERT_EQ(B_OK, reopened.InitCheck());
	EXPECT_FALSE(reopened.HasResource(B_STRING_TYPE, 1));
	// Unset closes the object; the fresh object afterwards shows the emptied container was written
	// to the file.
	reopened.Unset();
	BResources empty(notes.c_str());
	EXPECT_FALSE(empty.HasResource(B_STRING_TYPE, 1));
}


TEST_F(ResourceFileTest, AnOpenFileLendsItsDescriptor)
{
	{
		BFile file(fPath.c_str(), B_READ_WRITE);
		ASSERT_EQ(B_OK, file.InitCheck());
		// The position is moved away from 0 to check that working through the descriptor leaves it
		// where it was.
		ASSERT_EQ(5, file.Seek(5, SEEK_SET));
		// Declared after the file, so it is destroyed first, while the descriptor is still open.
		BResources resources(&file);
		ASSERT_EQ(B_OK, resources.InitCheck());
		ASSERT_EQ(B_OK, resources.AddResource(B_STRING_TYPE, 1, "via file", 9));
		ASSERT_EQ(B_OK, resources.Sync());
		EXPECT_EQ(5, file.Position());
	}

	// Each case pairs an open mode with the expected InitCheck result and the expected result of
	// adding.
	struct Case {
		uint32		openMode;
		status_t	initStatus;
		status_t	addStatus;
	};
	// A read-only file can be read but not changed; a write-only one cannot even be read, so the
	// object does not initialise.
	const Case kCases[] = {
		{ B_READ_ONLY, B_OK, B_PERMISSION_DENIED },
		// appended writes would not land where the container is
		{ B_READ_WRITE | B_OPEN_AT_END, B_OK, B_PERMISSION_DENIED },
		{ B_WRITE_ONLY, B_PERMISSION_DENIED, B_PERMISSION_DENIED },
	};
	const std::string before = read_test_file(fPath);
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.openMode);
		BFile file(fPath.c_str(), test.openMode);
		ASSERT_EQ(B_OK, file.InitCheck());
		BResources resources(&file);
		EXPECT_EQ(test.initStatus, resources.InitCheck());
		if (test.initStatus == B_OK) {
			EXPECT_EQ(std::string("via file", 9),
				Loaded(resources, B_STRING_TYPE, 1));
		}
		EXPECT_EQ(test.addStatus,
			resources.AddResource(B_STRING_TYPE, 2, "x", 1));
	}
	// None of the refused additions may have reached the file.
	EXPECT_EQ(before, read_test_file(fPath));

	BFile unset;
	BResources resources(&unset);
	// An unset BFile gives the object nothing to read.
	EXPECT_NE(B_OK, resources.InitCheck());
}


TEST(ResourcesOfARunningProgram, AreReadOnly)
{
	// a running program's file cannot be opened for writing
	BResources resources("/proc/self/exe");
	ASSERT_EQ(B_OK, resources.InitCheck());
	EXPECT_EQ(B_PERMISSION_DENIED,
		resources.AddResource(B_RAW_TYPE, 1, "x", 1));
	EXPECT_EQ(B_PERMISSION_DENIED, resources.RemoveResource(B_RAW_TYPE, 1));

	// Asking to clobber needs write access, so it already fails at initialisation.
	BResources clobbered("/proc/self/exe", true);
	EXPECT_EQ(B_PERMISSION_DENIED, clobbered.InitCheck());
}


// Containers written byte by byte from the documented layout, so that the
// reader is checked against the format and not against its own writer.
class ContainerBytes {
public:
	// two entries: 'RAWT' 1 "one" = "abc", 'CSTR' 2 "two" = "defg"
	ContainerBytes()
	{
		// Layout built here: an 8-byte magic, the version at 8, the entry count at 12 and the
		// total length at 16 fill a 32-byte header; 32-byte entries follow from offset 32, so two
		// of them end at 96; the names one and two with their NULs take 96..103, and the data abc
		// and defg take 104..110, 111 bytes in all.
		fBytes.assign(111, '\0');
		memcpy(&fBytes[0], "OrvRsrc\0", 8);
		Set32(8, 1);
		Set32(12, 2);
		Set64(16, 111);
		// Entry fields: type, id, data offset, data size, name offset and name length, where the
		// length leaves out the NUL that follows each name.
		SetEntry(0, 'RAWT', 1, 104, 3, 96, 3);
		SetEntry(1, 'CSTR', 2, 107, 4, 100, 3);
		memcpy(&fBytes[96], "one\0two\0abcdefg", 15);
	}

	// Stores the value least significant byte first, whatever the host's byte order.
	void Set32(size_t at, uint32 value)
	{
		for (int i = 0; i < 4; i++)
			fBytes[at + i] = (char)(value >> (8 * i));
	}

	void Set64(size_t at, uint64 value)
	{
		for (int i = 0; i < 8; i++)
			fBytes[at + i] = (char)(value >> (8 * i));
	}

	void SetEntry(int index, uint32 type, int32 id, uint64 dataOffset,
		uint64 dataSize, uint32 nameOffset, uint32 nameLength)
	{
		// The entry index becomes its byte position: entry 1 starts at 32 + 32 = 64.
		size_t at = 32 + index * 32;
		Set32(at, type);
		Set32(at + 4, (uint32)id);
		Set64(at + 8, dataOffset);
		Set64(at + 16, dataSize);
		Set32(at + 24, nameOffset);
		Set32(at + 28, nameLength);
	}

	// Single fields inside an entry: data offset at 8, data size at 16, name offset at 24 and name
	// length at 28, each added to 32 + index * 32.
	void SetDataOffset(int index, uint64 value) { Set64(40 + index * 32, value); }
	void SetDataSize(int index, uint64 value) { Set64(48 + index * 32, value); }
	void SetNameOffset(int index, uint32 value) { Set32(56 + index * 32, value); }
	void SetNameLength(int index, uint32 value) { Set32(60 + index * 32, value); }

	std::string& Bytes() { return fBytes; }

private:
	std::string fBytes;
};


// One damaged container: a label for failure messages, the change applied to an intact
// ContainerBytes, and the status SetTo must return.
struct HostileCase {
	const char*								description;
	std::function<void(ContainerBytes&)>	damage;
	status_t								expected;
};


TEST(HostileResourceFiles, AreRefusedWithoutChangingTheFile)
{
	// Against the 111-byte container: length 106 ends before defg at 107..110; data size 5 for
	// entry 1 reaches 112; a count of 3 puts a third entry at 96..127; offset 105 for entry 1
	// overlaps abc at 104..106; offset 100 for entry 0 lands on the name two; name length 4 for
	// entry 1 leaves its terminator at 104, a data byte; name length 7 for entry 0 spans the NUL
	// after one.
	const HostileCase kCases[] = {
		{ "intact", [](ContainerBytes&) {}, B_OK },
		{ "bad magic", [](ContainerBytes& c) { c.Bytes()[3] = 'X'; },
			B_BAD_DATA },
		{ "unknown version", [](ContainerBytes& c) { c.Set32(8, 2); },
			B_NOT_SUPPORTED },
		{ "length below the header", [](ContainerBytes& c) { c.Set64(16, 31); },
			B_BAD_DATA },
		{ "length past the end of the file",
			[](ContainerBytes& c) { c.Set64(16, 112); }, B_BAD_DATA },
		{ "huge length", [](ContainerBytes& c) { c.Set64(16, UINT64_MAX); },
			B_BAD_DATA },
		{ "length cutting the data short",
			[](ContainerBytes& c) { c.Set64(16, 106); }, B_BAD_DATA },
		{ "count larger than the container",
			[](ContainerBytes& c) { c.Set32(12, 3); }, B_BAD_DATA },
		{ "huge count", [](ContainerBytes& c) { c.Set32(12, UINT32_MAX); },
			B_BAD_DATA },
		{ "data offset past the end",
			[](ContainerBytes& c) { c.SetDataOffset(0, 200); }, B_BAD_DATA },
		{ "data size past the end",
			[](ContainerBytes& c) { c.SetDataSize(1, 5); }, B_BAD_DATA },
		{ "data offset wrapping around",
			[](ContainerBytes& c) { c.SetDataOffset(0, UINT64_MAX - 1); },
			B_BAD_DATA },
		{ "data size wrapping around",
			[](ContainerBytes& c) { c.SetDataSize(0, UINT64_MAX); },
			B_BAD_DATA },
		{ "data inside the index",
			[](ContainerBytes& c) { c.SetDataOffset(0, 40); }, B_BAD_DATA },
		{ "overlapping data",
			[](ContainerBytes& c) { c.SetDataOffset(1, 105); }, B_BAD_DATA },
		{ "data overlapping a name",
			[](ContainerBytes& c) { c.SetDataOffset(0, 100); }, B_BAD_DATA },
		{ "names sharing bytes",
			[](ContainerBytes& c) { c.SetNameOffset(1, 96); }, B_BAD_DATA },
		{ "name without its end",
			[](ContainerBytes& c) { c.SetNameLength(1, 4); }, B_BAD_DATA },
		{ "name running past the end", [](ContainerBytes& c) {
				c.SetNameOffset(1, 109); c.SetNameLength(1, 2); },
			B_BAD_DATA },
		{ "huge name length",
			[](ContainerBytes& c) { c.SetNameLength(0, UINT32_MAX); },
			B_BAD_DATA },
		{ "name holding a NUL",
			[](ContainerBytes& c) { c.SetNameLength(0, 7); }, B_BAD_DATA },
		{ "the same type and id twice",
			[](ContainerBytes& c) { c.SetEntry(1, 'RAWT', 1, 107, 4, 100, 3); },
			B_BAD_DATA },
		{ "truncated header",
			[](ContainerBytes& c) { c.Bytes().resize(20); }, B_BAD_DATA },
	};

	TempFolder folder;
	const std::string path = folder / "hostile.rsrc";
	for (const HostileCase& hostile : kCases) {
		SCOPED_TRACE(hostile.description);
		ContainerBytes container;
		// Each case starts from a fresh intact container.
		hostile.damage(container);
		ASSERT_TRUE(write_test_file(path, container.Bytes()));

		{
			BResources resources;
			// SetTo on a default object must report the same status that InitCheck then keeps.
			EXPECT_EQ(hostile.expected, resources.SetTo(path.c_str()));
			EXPECT_EQ(hostile.expected, resources.InitCheck());
			if (hostile.expected == B_OK) {
				EXPECT_EQ("abc", Loaded(resources, B_RAW_TYPE, 1));
				EXPECT_EQ("defg", Loaded(resources, B_STRING_TYPE, 2));
				EXPECT_TRUE(resources.HasResource(B_STRING_TYPE, "two"));
			} else {
				EXPECT_EQ(nullptr, resources.LoadResource(B_RAW_TYPE, 1,
					nullptr));
				// A refused container leaves the object unusable for writing too.
				EXPECT_NE(B_OK, resources.AddResource(B_RAW_TYPE, 9, "x", 1));
			}
		}
		// Opening must not rewrite the file, whether it was refused or accepted and left
		// unchanged.
		EXPECT_EQ(container.Bytes(), read_test_file(path));
	}
}

} // namespace
