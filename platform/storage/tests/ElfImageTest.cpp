// Finding the end of an ELF image in files of both classes and byte orders,
// laid out by hand.

#include "storage/ElfImage.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace {

// Writes an ELF file's headers field by field.
class ElfWriter {
public:
	// Builds a zero-filled buffer of size bytes that starts with the ELF identification: the
	// magic, the class (1 for 32-bit, 2 for 64-bit), the data encoding (1 for little-endian, 2 for
	// big-endian) and version 1.
	ElfWriter(bool is64, bool bigEndian, size_t size)
		:
		fIs64(is64),
		fBigEndian(bigEndian),
		fBytes(size, '\0')
	{
		fBytes.replace(0, 4, "\x7f" "ELF");
		fBytes[4] = is64 ? 2 : 1;
		fBytes[5] = bigEndian ? 2 : 1;
		fBytes[6] = 1;
	}

	// Stores the low size bytes of value at offset at, least significant first, or mirrored for
	// big-endian. 0x0102 in 2 bytes big-endian gives 01 02.
	void Put(size_t at, uint64 value, size_t size)
	{
		for (size_t i = 0; i < size; i++) {
			size_t index = fBigEndian ? at + size - 1 - i : at + i;
			fBytes[index] = (char)(value >> (8 * i));
		}
	}

	// These are the header and table-entry sizes of the two ELF classes. Word is the size of
	// offsets and addresses.
	size_t HeaderSize() const { return fIs64 ? 64 : 52; }
	size_t ProgramEntrySize() const { return fIs64 ? 56 : 32; }
	size_t SectionEntrySize() const { return fIs64 ? 64 : 40; }
	size_t Word() const { return fIs64 ? 8 : 4; }

	// Writes the table offsets, entry sizes and counts into the header at each class's field
	// offsets. It also records the offsets, so SetSegment and SetSection must be called after it.
	void SetTables(uint64 programOffset, uint16 programCount,
		uint64 sectionOffset, uint16 sectionCount)
	{
		Put(fIs64 ? 32 : 28, programOffset, Word());
		Put(fIs64 ? 40 : 32, sectionOffset, Word());
		Put(fIs64 ? 54 : 42, ProgramEntrySize(), 2);
		Put(fIs64 ? 56 : 44, programCount, 2);
		Put(fIs64 ? 58 : 46, SectionEntrySize(), 2);
		Put(fIs64 ? 60 : 48, sectionCount, 2);
		fProgramOffset = programOffset;
		fSectionOffset = sectionOffset;
	}

	void SetSegment(int index, uint64 offset, uint64 size)
	{
		// Only the segment's file offset and file size are written. Its other fields stay zero.
		size_t at = fProgramOffset + index * ProgramEntrySize();
		Put(at + (fIs64 ? 8 : 4), offset, Word());
		Put(at + (fIs64 ? 32 : 16), size, Word());
	}

	void SetSection(int index, uint32 type, uint64 offset, uint64 size)
	{
		// Writes the type, file offset and size of section index. Section 0 is left zero unless it
		// is set explicitly.
		size_t at = fSectionOffset + index * SectionEntrySize();
		Put(at + 4, type, 4);
		Put(at + (fIs64 ? 24 : 16), offset, Word());
		Put(at + (fIs64 ? 32 : 20), size, Word());
	}

	const std::string& Bytes() const { return fBytes; }

private:
	bool		fIs64;
	bool		fBigEndian;
	std::string	fBytes;
	uint64		fProgramOffset = 0;
	uint64		fSectionOffset = 0;
};


// These are the ELF section types whose contents are stored in the file and those that take no
// room in it.
const uint32 kProgBits = 1;
const uint32 kNoBits = 8;


status_t
ImageEnd(const std::string& bytes, bool* isElf, off_t* end)
{
	// Writes the current bytes to a new file and passes its descriptor and length to
	// find_elf_image_end, so each call sees the writer as it is now.
	TempFolder folder;
	const std::string path = folder / "image";
	if (!write_test_file(path, bytes))
		return B_ERROR;
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	status_t status = BPrivate::find_elf_image_end(fd, bytes.size(), isElf,
		end);
	close(fd);
	return status;
}


struct Layout {
	bool	is64;
	bool	bigEndian;
};


// gtest calls PrintTo to name a Layout in failure messages.
void
PrintTo(const Layout& layout, std::ostream* stream)
{
	*stream << (layout.is64 ? "64-bit " : "32-bit ")
		<< (layout.bigEndian ? "big-endian" : "little-endian");
}


class ElfImageEndTest : public ::testing::TestWithParam<Layout> {};


TEST_P(ElfImageEndTest, TheLastTableOrSectionInTheFileEndsTheImage)
{
	const Layout layout = GetParam();

	// headers, one segment over them, a section at 200, a NOBITS section
	// that takes no room, and the section table at 300 ending the image
	ElfWriter writer(layout.is64, layout.bigEndian, 1000);
	// The table at 300 holds four entries, so it ends at 300 + 4*40 = 460 for 32-bit and 300 +
	// 4*64 = 556 for 64-bit.
	const uint64 tableEnd = 300 + 4 * writer.SectionEntrySize();
	writer.SetTables(writer.HeaderSize(), 1, 300, 4);
	// The segment covers the header and its single program entry: 52 + 32 = 84 bytes, or 64 + 56 =
	// 120.
	writer.SetSegment(0, 0, writer.HeaderSize() + writer.ProgramEntrySize());
	writer.SetSection(1, kProgBits, 200, 50);
	// Counted, this NOBITS size would reach far past the 1000-byte file. The expected end shows
	// that it is ignored.
	writer.SetSection(2, kNoBits, 250, 100000);
	writer.SetSection(3, kProgBits, 280, 0);

	bool isElf = false;
	off_t end = 0;
	ASSERT_EQ(B_OK, ImageEnd(writer.Bytes(), &isElf, &end));
	EXPECT_TRUE(isElf);
	EXPECT_EQ((off_t)tableEnd, end);

	// a section stored behind the table, and then a segment behind that
	writer.SetSection(3, kProgBits, 600, 40);
	ASSERT_EQ(B_OK, ImageEnd(writer.Bytes(), &isElf, &end));
	// Section 3 now ends at 600 + 40 = 640, past the table.
	EXPECT_EQ(640, end);
	writer.SetSegment(0, 700, 10);
	ASSERT_EQ(B_OK, ImageEnd(writer.Bytes(), &isElf, &end));
	// The segment now ends at 700 + 10 = 710, the furthest point.
	EXPECT_EQ(710, end);

	// many sections: the count moves to section 0
	writer.SetTables(writer.HeaderSize(), 1, 300, 0);
	// With a count of 0 in the header, section 0's size gives the real count. Here it is 4, so the
	// end stays 710.
	writer.SetSection(0, 0, 0, 4);
	ASSERT_EQ(B_OK, ImageEnd(writer.Bytes(), &isElf, &end));
	EXPECT_EQ(710, end);
	writer.SetSection(0, 0, 0, 1000);
	// A count of 1000 puts the table's end at 300 + 1000 entries, far past the file, and this is
	// reported as B_BAD_DATA.
	EXPECT_EQ(B_BAD_DATA, ImageEnd(writer.Bytes(), &isElf, &end));

	// only a header
	ElfWriter bare(layout.is64, layout.bigEndian, writer.HeaderSize());
	ASSERT_EQ(B_OK, ImageEnd(bare.Bytes(), &isElf, &end));
	// A file holding only a header, with no tables, ends at the header's size.
	EXPECT_EQ((off_t)bare.HeaderSize(), end);
	// Cut to 30 bytes, shorter than either class's header, the file is damaged data.
	EXPECT_EQ(B_BAD_DATA, ImageEnd(bare.Bytes().substr(0, 30), &isElf, &end));
}


// Runs the test in all four class and byte-order combinations, named for example Elf64BigEndian.
INSTANTIATE_TEST_SUITE_P(AllClassesAndByteOrders, ElfImageEndTest,
	::testing::Values(Layout{ false, false }, Layout{ false, true },
		Layout{ true, false }, Layout{ true, true }),
	[](const ::testing::TestParamInfo<Layout>& info) {
		return std::string(info.param.is64 ? "Elf64" : "Elf32")
			+ (info.param.bigEndian ? "BigEndian" : "LittleEndian");
	});


TEST(ElfImageEnd, OtherFilesAreNotElf)
{
	bool isElf = true;
	off_t end = 1;
	ASSERT_EQ(B_OK, ImageEnd("plain text, long enough to be anything",
		&isElf, &end));
	// A file without the magic gives B_OK with isElf false. An empty file gives the same.
	EXPECT_FALSE(isElf);
	ASSERT_EQ(B_OK, ImageEnd("", &isElf, &end));
	EXPECT_FALSE(isElf);
	// the magic alone is a damaged program, not a data file
	EXPECT_EQ(B_BAD_DATA, ImageEnd("\x7f" "ELF", &isElf, &end));
	EXPECT_TRUE(isElf);
}

} // namespace
