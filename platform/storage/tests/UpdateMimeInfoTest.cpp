/*
 * Tests how files get MIME types, read back from the user.BEOS:TYPE extended attribute. It covers
 * the mapping of desktop type names onto the suite's names, and update_mime_info on real audio,
 * image, text and ELF files, with recursion, links, pipes, forcing and installed extensions. It
 * also covers the shared database's glob, magic and alias files, damaged ones included. The
 * fixture works in a temporary folder resolved to its real path, and after each test it deletes
 * the mime_db folder under the boot settings path.
 */
#include <app/Message.h>
#include <storage/FileTypeSniffer.h>
#include <storage/Mime.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <storage/NodeInfo.h>
#include <storage/Resources.h>
#include <storage/SharedMimeInfo.h>
#include <support/BootPath.h>
#include <support/TypeConstants.h>

#include <testing/RunProgram.h>
#include "StorageTestSupport.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>
#include <vector>

using BPrivate::Storage::FileTypeSniffer;
using BPrivate::Storage::SharedMimeInfo;
using BPrivate::Storage::suite_type_for;

namespace {

// A real 1 x 1 PNG image.
const unsigned char kPng[] = {
	0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
	0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0,
	0x1f, 0x15, 0xc4, 0x89,
	0, 0, 0, 10, 'I', 'D', 'A', 'T', 0x78, 0x9c, 0x63, 0x00, 0x01, 0x00, 0x00,
	0x05, 0x00, 0x01, 0x0d, 0x0a, 0x2d, 0xb4,
	0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82
};


std::string
TypeOf(const std::string& path)
{
	// One byte more than is read, so the text always ends in NUL; lgetxattr does not follow links,
	// so a link is checked itself, and strnlen drops a stored trailing NUL.
	char type[B_MIME_TYPE_LENGTH + 1] = {};
	ssize_t length = lgetxattr(path.c_str(), "user.BEOS:TYPE", type,
		B_MIME_TYPE_LENGTH);
	if (length <= 0)
		return "<none>";
	return std::string(type, strnlen(type, length));
}


void
SetType(const std::string& path, const char* type)
{
	BNode node(path.c_str());
	BNodeInfo info(&node);
	// An ASSERT in a helper returns only from the helper; the calling test goes on.
	ASSERT_EQ(B_OK, info.SetType(type));
}


bool
HaveTool(const char* path)
{
	return access(path, X_OK) == 0;
}


// A 64-bit ELF header of `type`, with one program header of `programType`
// (none when 0).
std::string
ElfFile(uint16 type, uint32 programType)
{
	Elf64_Ehdr header = {};
	memcpy(header.e_ident, ELFMAG, SELFMAG);
	header.e_ident[EI_CLASS] = ELFCLASS64;
	header.e_ident[EI_DATA] = ELFDATA2LSB;
	header.e_ident[EI_VERSION] = EV_CURRENT;
	header.e_type = type;
	header.e_machine = EM_X86_64;
	header.e_version = EV_CURRENT;
	header.e_ehsize = sizeof(Elf64_Ehdr);
	header.e_phentsize = sizeof(Elf64_Phdr);
	std::string bytes((const char*)&header, sizeof(header));
	// With a program header, e_phoff and e_phnum are filled in and the header is copied again,
	// since bytes already holds the earlier copy; the program header follows directly at offset
	// 64, the end of the file header.
	if (programType != 0) {
		Elf64_Phdr program = {};
		program.p_type = programType;
		header.e_phoff = sizeof(Elf64_Ehdr);
		header.e_phnum = 1;
		bytes.assign((const char*)&header, sizeof(header));
		bytes.append((const char*)&program, sizeof(program));
	}
	return bytes;
}


class UpdateMimeInfoTest : public ::testing::Test {
protected:
	void SetUp() override { fRoot = real_path(fFolder.Path()); }
	void TearDown() override
	{
		remove_tree(std::string(boot_path("/boot/home/config/settings")
			.String()) + "/mime_db");
	}

	std::string Path(const std::string& name) const
		{ return fRoot + "/" + name; }

	TempFolder fFolder;
	std::string fRoot;
};


TEST(SuiteTypeNames, DesktopTypesMapOntoTheSuitesNames)
{
	struct Case {
		const char*	desktop;
		const char*	suite;
	} cases[] = {
		{ "audio/mpeg", "audio/x-mpeg" },
		{ "audio/x-vorbis+ogg", "audio/x-vorbis" },
		{ "audio/ogg", "audio/x-vorbis" },
		{ "audio/x-wav", "audio/x-wav" },
		{ "audio/vnd.wave", "audio/x-wav" },
		{ "Audio/MPEG", "audio/x-mpeg" },
		{ "inode/directory", "application/x-vnd.Be-directory" },
		{ "image/png", "image/png" },
		{ "text/plain", "text/plain" },
	};
	// Matching ignores case, both Ogg names and both wave names map to one suite name each, and
	// image/png and text/plain pass through unchanged.
	for (const Case& test : cases)
		EXPECT_EQ(test.suite, suite_type_for(test.desktop)) << test.desktop;
}


TEST_F(UpdateMimeInfoTest, RealFilesGetTheSuitesTypes)
{
	for (const char* tool : { "/usr/bin/sox", "/usr/bin/lame",
			"/usr/bin/oggenc" }) {
		// A missing tool fails the test instead of skipping it.
		ASSERT_TRUE(HaveTool(tool)) << tool << " makes the audio files "
			"(./dev installs it)";
	}
	std::string wav = Path("tone.wav");
	// A 0.3 second, 44100 Hz, 16-bit stereo sine tone; the MP3 and Ogg files are encoded from it.
	ASSERT_EQ(0, run_program({ "/usr/bin/sox", "-n", "-r", "44100", "-c", "2",
		"-b", "16", wav, "synth", "0.3", "sine", "440" }).exitCode);
	ASSERT_EQ(0, run_program({ "/usr/bin/lame", "--quiet", "-b", "128", wav,
		Path("tone.mp3") }).exitCode);
	ASSERT_EQ(0, run_program({ "/usr/bin/oggenc", "-Q", "-q", "2", "-o",
		Path("tone.ogg"), wav }).exitCode);
	ASSERT_TRUE(write_test_file(Path("image.png"),
		std::string((const char*)kPng, sizeof(kPng))));
	ASSERT_TRUE(write_test_file(Path("notes.txt"), "a few words\n"));
	ASSERT_TRUE(write_test_file(Path("main.cpp"), "int main() {}\n"));
	// Without a name to go by, the content decides.
	ASSERT_TRUE(write_test_file(Path("song"), read_test_file(Path("tone.mp3"))));
	ASSERT_TRUE(write_test_file(Path("voice"), read_test_file(Path("tone.ogg"))));
	ASSERT_TRUE(write_test_file(Path("sample"), read_test_file(wav)));
	ASSERT_TRUE(write_test_file(Path("picture"),
		std::string((const char*)kPng, sizeof(kPng))));
	ASSERT_TRUE(write_test_file(Path("README"), "plain words\n"));
	// Control bytes and a NUL match no rule, giving the generic application/octet-stream.
	ASSERT_TRUE(write_test_file(Path("blob"), std::string("\x01\x02\0\x03", 4)));

	// The second argument asks for recursion and the fourth for forcing, as the tests below rely
	// on.
	ASSERT_EQ(B_OK, update_mime_info(fRoot.c_str(), true, true, false));

	struct Case {
		const char*	name;
		const char*	type;
	} cases[] = {
		{ "tone.wav", "audio/x-wav" },
		{ "tone.mp3", "audio/x-mpeg" },
		{ "tone.ogg", "audio/x-vorbis" },
		{ "image.png", "image/png" },
		{ "notes.txt", "text/plain" },
		{ "main.cpp", "text/x-c++src" },
		{ "song", "audio/x-mpeg" },
		{ "voice", "audio/x-vorbis" },
		{ "sample", "audio/x-wav" },
		{ "picture", "image/png" },
		{ "README", "text/x-readme" },
		{ "blob", "application/octet-stream" },
	};
	for (const Case& test : cases)
		EXPECT_EQ(test.type, TypeOf(Path(test.name))) << test.name;
	// The folder itself is typed as well as its contents.
	EXPECT_EQ("application/x-vnd.Be-directory", TypeOf(fRoot));
}


TEST_F(UpdateMimeInfoTest, RecursionIsOnRequestAndLinksAreLeftAlone)
{
	std::string sub = Path("sources");
	ASSERT_EQ(0, mkdir(sub.c_str(), 0755));
	ASSERT_TRUE(write_test_file(sub + "/a.txt", "text\n"));
	ASSERT_EQ(0, symlink((sub + "/a.txt").c_str(), Path("link.txt").c_str()));

	// Without recursion, naming a folder types only the folder, not the file inside.
	ASSERT_EQ(B_OK, update_mime_info(sub.c_str(), false, true, false));
	EXPECT_EQ("application/x-vnd.Be-directory", TypeOf(sub));
	EXPECT_EQ("<none>", TypeOf(sub + "/a.txt"));

	// Updating the link leaves the file it points to untyped.
	ASSERT_EQ(B_OK, update_mime_info(Path("link.txt").c_str(), false, true,
		false));
	EXPECT_EQ("<none>", TypeOf(sub + "/a.txt"));

	// Recursion from the root reaches the file inside sources.
	ASSERT_EQ(B_OK, update_mime_info(fRoot.c_str(), true, true, false));
	EXPECT_EQ("text/plain", TypeOf(sub + "/a.txt"));

	// Something that only looks like a file is not opened (it would block).
	ASSERT_EQ(0, mkfifo(Path("pipe").c_str(), 0600));
	EXPECT_EQ(B_OK, update_mime_info(Path("pipe").c_str(), false, true, true));

	EXPECT_EQ(B_BAD_VALUE, update_mime_info(nullptr, false, true, false));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, update_mime_info(Path("missing").c_str(),
		false, true, false));
}


TEST_F(UpdateMimeInfoTest, ForceDecidesWhetherATypeIsKept)
{
	std::string project = Path("burn");
	ASSERT_TRUE(write_test_file(project, "settings as text\n"));
	std::string sound = Path("sound.wav");
	// 16 bytes of RIFF and WAVE header text followed by 28 zero bytes, 44 bytes in all, enough for
	// the content to be recognised as wave audio once forced.
	ASSERT_TRUE(write_test_file(sound, std::string("RIFF\x24\0\0\0WAVEfmt ",
		16) + std::string(28, '\0')));
	SetType(project, "application/x-kilnrite-project");
	SetType(sound, "text/plain");

	// Without forcing, existing types stay, even the wrong text/plain on the wave file.
	ASSERT_EQ(B_OK, update_mime_info(fRoot.c_str(), true, true, false));
	EXPECT_EQ("application/x-kilnrite-project", TypeOf(project));
	EXPECT_EQ("text/plain", TypeOf(sound));

	// Forced: what is known replaces the old type, a mere guess does not.
	ASSERT_EQ(B_OK, update_mime_info(fRoot.c_str(), true, true, true));
	EXPECT_EQ("application/x-kilnrite-project", TypeOf(project));
	EXPECT_EQ("audio/x-wav", TypeOf(sound));
}


TEST_F(UpdateMimeInfoTest, InstalledExtensionsComeFirst)
{
	BMimeType project("application/x-forgewright-project");
	BMessage extensions('extt');
	extensions.AddString("extensions", "fwproj");
	ASSERT_EQ(B_OK, project.SetFileExtensions(&extensions));
	BMimeType notes("text/x-orvane-notes");
	BMessage noteExtensions('extt');
	noteExtensions.AddString("extensions", "TXT");
	ASSERT_EQ(B_OK, notes.SetFileExtensions(&noteExtensions));

	ASSERT_TRUE(write_test_file(Path("Game.fwproj"), "project\n"));
	ASSERT_TRUE(write_test_file(Path("todo.txt"), "todo\n"));
	ASSERT_EQ(B_OK, update_mime_info(fRoot.c_str(), true, true, false));
	EXPECT_EQ("application/x-forgewright-project", TypeOf(Path("Game.fwproj")));
	EXPECT_EQ("text/x-orvane-notes", TypeOf(Path("todo.txt")));
}


TEST_F(UpdateMimeInfoTest, PeopleAndEmptyFiles)
{
	std::string person = Path("Ada Lovelace");
	ASSERT_TRUE(write_test_file(person, ""));
	BNode node(person.c_str());
	BString name("Ada Lovelace");
	// An empty file with a META:name attribute is taken for a person.
	ASSERT_EQ(B_OK, node.WriteAttrString("META:name", &name));
	std::string empty = Path("empty");
	ASSERT_TRUE(write_test_file(empty, ""));

	ASSERT_EQ(B_OK, update_mime_info(fRoot.c_str(), true, true, false));
	EXPECT_EQ("application/x-person", TypeOf(person));
	// Nothing to go by yet: typed once it has content.
	EXPECT_EQ("<none>", TypeOf(empty));
}


TEST_F(UpdateMimeInfoTest, ProgramsAndTheirSignatures)
{
	// Here a fixed executable has no program headers; ET_DYN with an interpreter is a
	// position-independent executable, while ET_DYN with only PT_LOAD counts as a shared library.
	struct Case {
		const char*	name;
		std::string	bytes;
		const char*	type;
	} cases[] = {
		{ "fixed", ElfFile(ET_EXEC, 0), "application/x-vnd.Be-elfexecutable" },
		{ "pie", ElfFile(ET_DYN, PT_INTERP),
			"application/x-vnd.Be-elfexecutable" },
		{ "library.so", ElfFile(ET_DYN, PT_LOAD), "application/x-sharedlib" },
		{ "object.o", ElfFile(ET_REL, 0), "application/x-object" },
	};
	for (const Case& test : cases)
		ASSERT_TRUE(write_test_file(Path(test.name), test.bytes));
	// Its program headers cut off: not known to be a program.
	ASSERT_TRUE(write_test_file(Path("truncated"),
		ElfFile(ET_DYN, PT_INTERP).substr(0, 70)));

	// A real program with its signature among its resources, as the
	// package stub carries it.
	std::string stub = Path("OrvanePackage");
	ASSERT_TRUE(write_test_file(stub, read_test_file("/bin/true")));
	ASSERT_EQ(0, chmod(stub.c_str(), 0755));
	{
		BResources resources(stub.c_str());
		ASSERT_EQ(B_OK, resources.InitCheck());
		const char kSignature[] = "application/x-vnd.Bw-OrvanePackage";
		// sizeof keeps the terminating NUL in the resource.
		ASSERT_EQ(B_OK, resources.AddResource(B_MIME_STRING_TYPE, 1,
			kSignature, sizeof(kSignature), "BEOS:APP_SIG"));
		ASSERT_EQ(B_OK, resources.Sync());
	}

	ASSERT_EQ(B_OK, update_mime_info(fRoot.c_str(), true, true, false));
	for (const Case& test : cases)
		EXPECT_EQ(test.type, TypeOf(Path(test.name))) << test.name;
	// 70 bytes keep the 64-byte file header but only 6 bytes of the 56-byte program header.
	EXPECT_NE("application/x-vnd.Be-elfexecutable", TypeOf(Path("truncated")));
	EXPECT_EQ("application/x-vnd.Be-elfexecutable", TypeOf(stub));
	char signature[B_MIME_TYPE_LENGTH] = {};
	BNode node(stub.c_str());
	// The update also copies the signature resource into the BEOS:APP_SIG attribute.
	ASSERT_GT(node.ReadAttr("BEOS:APP_SIG", B_MIME_STRING_TYPE, 0, signature,
		sizeof(signature)), 0);
	EXPECT_STREQ("application/x-vnd.Bw-OrvanePackage", signature);
}


TEST_F(UpdateMimeInfoTest, SharedDatabaseRulesAndDamage)
{
	std::string mime = Path("mime");
	ASSERT_EQ(0, mkdir(mime.c_str(), 0755));
	// Weights decide between globs for one name, the :cs flag makes the Makefile pattern
	// case-sensitive, and the broken line must be skipped without spoiling the rest.
	ASSERT_TRUE(write_test_file(mime + "/globs2",
		"# weight:type:pattern\n"
		"50:text/x-low:*.dat\n"
		"60:application/x-high:*.dat\n"
		"50:application/x-one:*.dat\n"
		"50:application/x-two:*.two\n"
		"50:application/x-three:*.two\n"
		"50:text/x-makefile:Makefile:cs\n"
		"50:text/x-long:*.tar.gz\n"
		"40:text/x-short:*.gz\n"
		"broken line\n"));
	// Rules: "AB" at 0 with a nested "C" at 2, or "XY" anywhere in 0..3.
	std::string magic("MIME-Magic\0\n", 12);
	magic += "[60:application/x-three]\n";
	magic += std::string(">0=\0\2AB\n", 8);
	magic += std::string("1>2=\0\1C\n", 8);
	magic += "[50:application/x-two]\n";
	magic += std::string(">0=\0\2XY+4\n", 10);
	ASSERT_TRUE(write_test_file(mime + "/magic", magic));
	ASSERT_TRUE(write_test_file(mime + "/aliases",
		"application/x-old application/x-two\n"));
	SharedMimeInfo database({ mime });

	// a.DAT matches *.dat ignoring case; of the three types for that pattern, weight 60 wins
	// alone.
	EXPECT_EQ(std::vector<std::string>{ "application/x-high" },
		database.TypesForName("a.DAT"));
	EXPECT_EQ(std::vector<std::string>{ "text/x-makefile" },
		database.TypesForName("Makefile"));
	EXPECT_TRUE(database.TypesForName("makefile").empty());
	// x.tar.gz matches both *.tar.gz at 50 and *.gz at 40; only the heavier, longer one is
	// returned.
	EXPECT_EQ(std::vector<std::string>{ "text/x-long" },
		database.TypesForName("x.tar.gz"));

	auto data = [](const char* text) { return (const uint8*)text; };
	EXPECT_EQ("application/x-three", database.TypeForData(data("ABC"), 3, {}));
	// ABD fails the nested C rule, ....XY has XY at 4, outside 0..3, and AB alone lacks the C at
	// 2.
	EXPECT_EQ("", database.TypeForData(data("ABD"), 3, {}));
	EXPECT_EQ("application/x-two", database.TypeForData(data("..XY"), 4, {}));
	EXPECT_EQ("", database.TypeForData(data("....XY"), 6, {}));
	EXPECT_EQ("", database.TypeForData(data("AB"), 2, {}));
	// ABCXY matches both sections; x-three has the higher priority, but a candidate list naming
	// x-two makes that match win.
	EXPECT_EQ("application/x-two",
		database.TypeForData(data("ABCXY"), 5, { "application/x-two" }));
	EXPECT_EQ("application/x-two", database.Unalias("application/x-old"));

	// both.two gets x-two and x-three from its name at equal weight, and its content matches only
	// x-two, so the sniffer settles on x-two and reports it as not generic.
	FileTypeSniffer sniffer(database);
	std::string file = Path("both.two");
	ASSERT_TRUE(write_test_file(file, "XY and more"));
	struct stat st;
	ASSERT_EQ(0, stat(file.c_str(), &st));
	std::string type;
	bool generic = true;
	ASSERT_EQ(B_OK, sniffer.TypeFor(file.c_str(), st, &type, &generic));
	EXPECT_EQ("application/x-two", type);
	EXPECT_FALSE(generic);

	// Damaged rule files: read as far as they make sense, never past.
	const std::string damaged[] = {
		std::string("MIME-Magic\0\n[50:a/b]\n>0=\xff\xff" "AB\n", 21),
		std::string("MIME-Magic\0\n[50:a/b]\n>0=\0\2A", 26),
		std::string("MIME-Magic\0\n[50:a/b\n", 20),
		std::string("MIME-Magic\0\n[50:a/b]\n>99999999999=\0\1A\n", 39),
		std::string("MIME-Magic\0\n[50:a/b]\n900>0=\0\1A\n", 31),
		std::string("not magic at all"),
	};
	// Each damaged file must give no match for AB and keep MagicExtent within 64 KiB.
	for (const std::string& content : damaged) {
		ASSERT_TRUE(write_test_file(mime + "/magic", content));
		SharedMimeInfo broken({ mime });
		EXPECT_EQ("", broken.TypeForData(data("AB"), 2, {}));
		EXPECT_LE(broken.MagicExtent(), 64u * 1024);
	}
}

} // namespace
