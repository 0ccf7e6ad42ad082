/*
 * Tests the template engine: placeholder filling and file renaming, unpacking of ZIP archives that
 * must refuse anything escaping the target folder, link handling, and the whole request flow
 * through TemplateLooper. ZipWriter hand-builds stored archives holding entries the zip tool never
 * writes. Recorder is a looper that keeps every message the engine sends, and WaitForDone polls it
 * for kOutputDone. RunTemplate posts one kTemplateRequest to a new engine. The TemplateProject
 * fixture starts a Recorder for each test and builds a real archive with the zip tool.
 */
#include <core/templates/TemplateArchive.h>
#include <core/templates/TemplateLooper.h>
#include <core/templates/TemplateText.h>

#include <core/project/ProjectFile.h>

#include <app/Looper.h>
#include <app/Message.h>
#include <kernel/OS.h>
#include <storage/Path.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string
ReadFile(const std::string& path)
{
	// Binary mode keeps every byte, NULs included, for exact comparisons; a missing file reads as
	// an empty string.
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

void
WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream out(path, std::ios::binary);
	out << text;
}

bool
Exists(const std::string& path)
{
	struct stat st;
	// lstat does not follow links, so a link, even a dangling one, counts as existing.
	return lstat(path.c_str(), &st) == 0;
}

// Runs a command line in the real shell; the paths in it are the tests'
// own temporary folders.
int
Shell(const std::string& command)
{
	// system gives the wait status, which is 0 only when the command exited with 0.
	return system(command.c_str());
}

// A writer of small stored ZIP archives, for entries the zip tool never
// writes: names with "..", absolute names, links followed by entries
// below them.
class ZipWriter {
public:
	// The modes are Unix file types and permissions: 0100644 is a regular file with rw-r--r--, and
	// 0120777 is a symbolic link whose data is its target path.
	void AddFile(const std::string& name, const std::string& data)
		{ _Add(name, data, 0100644); }
	void AddLink(const std::string& name, const std::string& target)
		{ _Add(name, target, 0120777); }

	void Write(const std::string& path)
	{
		std::string central;
		for (const Entry& entry : fEntries) {
			// One central directory record per entry. Version made by 0x031e puts Unix in the high
			// byte, so readers take the upper 16 bits of the external attributes as the mode.
			// Method 0 stores the data uncompressed, so both sizes are equal. The offset points at
			// the entry's local header in fBody.
			central += _U32(0x02014b50) + _U16(0x031e) + _U16(10) + _U16(0)
				+ _U16(0) + _U16(0) + _U16(0) + _U32(entry.crc)
				+ _U32(entry.data.size()) + _U32(entry.data.size())
				+ _U16(entry.name.size()) + _U16(0) + _U16(0) + _U16(0)
				+ _U16(0) + _U32(entry.mode << 16) + _U32(entry.offset)
				+ entry.name;
		}
		// The end record gives the entry count twice, the central directory's size, and its start,
		// which equals fBody.size() because the directory follows the bodies directly.
		std::string end = _U32(0x06054b50) + _U16(0) + _U16(0)
			+ _U16(fEntries.size()) + _U16(fEntries.size())
			+ _U32(central.size()) + _U32(fBody.size()) + _U16(0);
		// The file layout is the local headers with their data, then the central directory, then
		// the end record.
		WriteFile(path, fBody + central + end);
	}

private:
	struct Entry {
		std::string name;
		std::string data;
		uint32_t crc;
		uint32_t mode;
		uint32_t offset;
	};

	void _Add(const std::string& name, const std::string& data, uint32_t mode)
	{
		// The offset is taken before the header is appended, so it points at the start of this
		// entry's local header.
		Entry entry{name, data, _Crc(data), mode, (uint32_t)fBody.size()};
		// Local header: version 10, no flags, method 0 (stored), zero time and date, the CRC and
		// both sizes, the name length, no extra field, then the name and the raw data.
		fBody += _U32(0x04034b50) + _U16(10) + _U16(0) + _U16(0) + _U16(0)
			+ _U16(0) + _U32(entry.crc) + _U32(data.size())
			+ _U32(data.size()) + _U16(name.size()) + _U16(0) + name + data;
		fEntries.push_back(entry);
	}

	static uint32_t _Crc(const std::string& data)
	{
		// CRC-32 with the reflected polynomial, starting at all ones and inverted at the end; the
		// empty string gives ~0xffffffff = 0.
		uint32_t crc = 0xffffffff;
		for (unsigned char c : data) {
			crc ^= c;
			for (int bit = 0; bit < 8; bit++)
				crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
		}
		return ~crc;
	}
	static std::string _U16(uint32_t value)
		{ return std::string{char(value & 0xff), char(value >> 8 & 0xff)}; }
	static std::string _U32(uint32_t value)
		{ return _U16(value & 0xffff) + _U16(value >> 16); }

	std::vector<Entry> fEntries;
	std::string fBody;
};

// Keeps every message the engine sends to the window or the progress window.
class Recorder : public BLooper {
public:
	Recorder() : BLooper("recorder") {}

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> lock(fLock);
		// The message is stored by value, so the list does not depend on the looper's own message
		// object after this call.
		fMessages.push_back(*message);
		if (message->what == kTemplateProject) {
			ProjectFile* project = NULL;
			// The recorder takes ownership of the project: it keeps its source base folder and
			// deletes it. A failed lookup leaves the pointer NULL, and deleting NULL does nothing.
			message->FindPointer("prfptr", (void**)&project);
			if (project != NULL)
				fProjectBaseDir = project->SourceBaseDir().String();
			delete project;
		}
	}

	std::vector<uint32> Codes()
	{
		std::lock_guard<std::mutex> lock(fLock);
		std::vector<uint32> codes;
		for (const BMessage& message : fMessages) {
			// kOutputText is skipped, so the code sequences compare the control messages however
			// much text the engine printed.
			if (message.what != kOutputText)
				codes.push_back(message.what);
		}
		return codes;
	}

	// The source base folder of the last project received; it stays empty until one arrives.
	std::string fProjectBaseDir;

private:
	std::mutex fLock;
	std::vector<BMessage> fMessages;
};

// Waits (at most 30 s) until the recorder has seen the progress window's
// 'done'.
bool
WaitForDone(Recorder* recorder)
{
	// 3000 polls of 10 ms give about 30 s, and each poll copies the codes under the recorder's
	// lock.
	for (int i = 0; i < 3000; i++) {
		std::vector<uint32> codes = recorder->Codes();
		if (std::find(codes.begin(), codes.end(), (uint32)kOutputDone)
				!= codes.end()) {
			return true;
		}
		snooze(10000);
	}
	return false;
}

// Runs one template request on a new engine, as the guide does.
void
RunTemplate(Recorder* recorder, const std::string& archive,
	const std::string& folder)
{
	// The engine reports both to its constructor's messenger and to "msngrfld", and here both are
	// the same recorder.
	TemplateLooper* looper = new TemplateLooper(BMessenger(recorder));
	looper->Run();
	BMessage request(kTemplateRequest);
	request.AddString("prjname", "Demo");
	request.AddString("path", archive.c_str());
	// "pathtt" is the folder the template is unpacked into, and "prjname" gives the name the
	// placeholders take.
	request.AddString("pathtt", folder.c_str());
	request.AddString("prjsig", "application/x-vnd.SS-Demo");
	request.AddMessenger("msngrfld", BMessenger(recorder));
	looper->PostMessage(&request);
}

} // namespace

TEST(TemplateText, RenamesAndFillsPlaceholders)
{
	// _APP_ is replaced only at the start of a file name: "_APP_View.h" becomes "DemoView.h",
	// while "My_APP_.cpp" keeps it.
	EXPECT_STREQ("DemoView.h", template_file_name("_APP_View.h", "Demo").String());
	EXPECT_STREQ("Demo.cpp", template_file_name("_APP_.cpp", "Demo").String());
	EXPECT_STREQ("My_APP_.cpp", template_file_name("My_APP_.cpp", "Demo").String());

	TemplateValues values;
	values.name = "Demo";
	values.signature = "application/x-vnd.SS-Demo";
	values.date = "12 December 2026";
	values.year = "2026";
	// $APP_DEF$ becomes the upper-case name plus "_H", and $FILE$ becomes the file name passed in;
	// "$NAME" without a closing dollar stays as it is.
	EXPECT_EQ("#ifndef DEMO_H // DemoView.h, Demo, application/x-vnd.SS-Demo,"
		" 12 December 2026, (c) 2026 $NAME",
		customise_template_text("#ifndef $APP_DEF$ // $FILE$, $NAME$, $SIG$,"
			" $DATE$, (c) $YEAR$ $NAME", values, "DemoView.h"));

	// One pass: a name, signature or file name holding a placeholder's
	// text keeps it.
	TemplateValues dollars = values;
	dollars.name = "My$YEAR$";
	dollars.signature = "application/x-vnd.$DATE$-$NAME$";
	// Inserted values are never scanned again, and in "$$YEAR$" only "$YEAR$" matches, so it gives
	// "$2026".
	EXPECT_EQ("My$YEAR$ application/x-vnd.$DATE$-$NAME$ My$YEAR$.cpp $2026",
		customise_template_text("$NAME$ $SIG$ $FILE$ $$YEAR$", dollars,
			"My$YEAR$.cpp"));

	// The include guard stays one identifier.
	TemplateValues spaced = values;
	spaced.name = "My App-2";
	// Characters that cannot be in an identifier become underscores, so "My App-2" gives
	// "MY_APP_2_H", and a leading digit gets an underscore in front, so "3D" gives "_3D_H".
	EXPECT_EQ("MY_APP_2_H", customise_template_text("$APP_DEF$", spaced, "x"));
	spaced.name = "3D";
	EXPECT_EQ("_3D_H", customise_template_text("$APP_DEF$", spaced, "x"));

	// Bytes stay bytes: NULs and high bytes around placeholders survive.
	std::string binary("\x89PNG\0\0$NAME$\0\xff", 14);
	std::string expected("\x89PNG\0\0Demo\0\xff", 12);
	EXPECT_EQ(expected, customise_template_text(binary, values, "x.png"));

	TemplateValues now = template_values_now("A", "B");
	// The year has four characters and appears inside the date.
	EXPECT_EQ(4, now.year.Length());
	EXPECT_NE(B_ERROR, now.date.FindFirst(now.year.String()));
}

TEST(TemplateArchive, RefusesHostileArchivesAndWritesNothingOutside)
{
	TempFolder folder;
	// Every hostile case must leave this folder empty, so any escape from the target shows up
	// here.
	const std::string outside = folder / "outside";
	mkdir(outside.c_str(), 0755);

	struct Case {
		const char* name;
		void (*fill)(ZipWriter&, const std::string& outside);
	} cases[] = {
		{"a ../ entry", [](ZipWriter& zip, const std::string&) {
			zip.AddFile("ok.cpp", "int x;\n");
			zip.AddFile("../escaped.cpp", "bad\n");
		}},
		{"an absolute entry", [](ZipWriter& zip, const std::string& outside) {
			// The absolute name points into the watched folder, so an entry written there would be
			// detected.
			zip.AddFile((outside + "/absolute.cpp").c_str(), "bad\n");
		}},
		{"a link to a folder outside", [](ZipWriter& zip,
				const std::string& outside) {
			zip.AddLink("home", outside);
		}},
		{"a relative link out", [](ZipWriter& zip, const std::string&) {
			// The relative target climbs above the target folder.
			zip.AddLink("up", "../../outside");
		}},
		{"a link then an entry through it", [](ZipWriter& zip,
				const std::string& outside) {
			zip.AddLink("dir", outside);
			// The file entry goes through the link unpacked just before it, so unpacking it would
			// write outside the target.
			zip.AddFile("dir/through.cpp", "bad\n");
		}},
	};
	int number = 0;
	for (const Case& test : cases) {
		std::string archive = folder / ("hostile" + std::to_string(number)
			+ ".zip");
		std::string target = folder / ("target" + std::to_string(number++));
		mkdir(target.c_str(), 0755);
		ZipWriter zip;
		test.fill(zip, outside);
		zip.Write(archive);

		BString error;
		Orv::Support::BStringList unpacked;
		// Every case must fail with an error text and report no unpacked paths, and it must leave
		// both folders empty, so even the harmless "ok.cpp" that comes first must not remain.
		EXPECT_NE(B_OK, unpack_template(archive.c_str(), target.c_str(),
			&unpacked, &error)) << test.name;
		EXPECT_FALSE(error.IsEmpty()) << test.name;
		EXPECT_EQ(0u, unpacked.CountItems()) << test.name;
		// ls -A also lists hidden entries, so test -z succeeds only for an empty folder.
		EXPECT_EQ(0, Shell("test -z \"$(ls -A '" + target + "')\"")) << test.name;
		EXPECT_EQ(0, Shell("test -z \"$(ls -A '" + outside + "')\""))
			<< test.name;
		EXPECT_FALSE(Exists(folder / "escaped.cpp")) << test.name;
	}

	// Not an archive at all.
	std::string garbage = folder / "garbage.zip";
	WriteFile(garbage, "not a zip");
	BString error;
	// A file that is not an archive gives B_BAD_DATA with a "cannot be read" message, and a NULL
	// list of unpacked paths is accepted.
	EXPECT_EQ(B_BAD_DATA, unpack_template(garbage.c_str(),
		outside.c_str(), NULL, &error));
	EXPECT_NE(B_ERROR, error.FindFirst("cannot be read"));
}

TEST(TemplateArchive, LinksInsideAndCyclesAreKeptAsLinks)
{
	TempFolder folder;
	std::string archive = folder / "links.zip";
	ZipWriter zip;
	zip.AddFile("src/main.cpp", "int main() {}\n");
	// Links that stay inside the tree are kept as links: current.cpp reads through to main.cpp,
	// and the a-to-b cycle is stored without being resolved.
	zip.AddLink("src/current.cpp", "main.cpp");
	zip.AddLink("loop/a", "b");
	zip.AddLink("loop/b", "a");
	zip.Write(archive);

	std::string target = folder / "target";
	mkdir(target.c_str(), 0755);
	// A user's file already there stays; the template's merge around it.
	mkdir((target + "/src").c_str(), 0755);
	WriteFile(target + "/src/mine.txt", "$NAME$");

	BString error;
	Orv::Support::BStringList unpacked;
	ASSERT_EQ(B_OK, unpack_template(archive.c_str(), target.c_str(),
		&unpacked, &error)) << error.String();
	EXPECT_EQ("int main() {}\n", ReadFile(target + "/src/current.cpp"));
	// The buffer starts zero-filled because readlink does not end the text with a NUL.
	char link[64] = {};
	ASSERT_GT(readlink((target + "/loop/a").c_str(), link, sizeof(link)), 0);
	EXPECT_STREQ("b", link);
	std::string listed = unpacked.Join("|").String();
	for (const char* path : {"src", "src/main.cpp", "src/current.cpp", "loop",
			"loop/a", "loop/b"}) {
		// Each path is wrapped in "|" on both sides, so "src" matches only the whole entry and not
		// the start of "src/main.cpp".
		EXPECT_NE(std::string::npos, ("|" + listed + "|").find(
			std::string("|") + path + "|")) << path << " in " << listed;
	}
	// The user's own file is not reported as unpacked.
	EXPECT_EQ(std::string::npos, listed.find("mine.txt"));
	// No entry whose name contains "template" may be left at the top of the target folder.
	EXPECT_EQ(0, Shell("test -z \"$(ls -A '" + target + "' | grep template)\""));
}

class TemplateProject : public ::testing::Test {
protected:
	void SetUp() override
	{
		// Each test gets a new Recorder, and Run starts its thread.
		fRecorder = new Recorder;
		fRecorder->Run();
	}

	void TearDown() override
	{
		// Quit from another thread needs the looper locked; it stops the looper and deletes it.
		fRecorder->Lock();
		fRecorder->Quit();
	}

	// A template archive: a project file, an "_APP_" source, a header and
	// a picture with a placeholder in its bytes, made with the real zip.
	std::string MakeTemplate()
	{
		std::string tree = fFolder / "tree";
		EXPECT_EQ(0, Shell("mkdir -p '" + tree + "/inc'"));
		// This source should become Demo.cpp with every placeholder filled, including the included
		// header's name.
		WriteFile(tree + "/_APP_.cpp",
			"// $FILE$ of $NAME$ ($SIG$), $YEAR$\n#include \"$NAME$View.h\"\n");
		WriteFile(tree + "/inc/_APP_View.h",
			"#ifndef $APP_DEF$\n#define $APP_DEF$\n// $FILE$\n#endif\n");
		// Eight bytes with NULs around the placeholder check that replacement works on raw bytes.
		WriteFile(tree + "/icon.bin", std::string("\0$NAME$\0", 8));

		ProjectFile project;
		BMessage details('prdt');
		details.AddString("name", "Template");
		project.SetProjectDetails(&details);
		std::string saved = fFolder / "saved";
		EXPECT_EQ(B_OK, project.SaveProject(saved.c_str()))
			<< project.ErrorText();
		// The project is saved under the name "Template", and the first .fwproj found is copied
		// into the tree as Template.fwproj.
		EXPECT_EQ(0, Shell("cp \"$(find '" + saved
			+ "' -name '*.fwproj' | head -n 1)\" '" + tree
			+ "/Template.fwproj'"));

		std::string archive = fFolder / "App.zip";
		// -r recurses, -9 compresses as much as possible, and -y stores links as links, so these
		// entries are compressed, unlike ZipWriter's stored ones.
		EXPECT_EQ(0, Shell("cd '" + tree + "' && zip -q -r9y '" + archive
			+ "' ."));
		return archive;
	}

	TempFolder fFolder;
	Recorder* fRecorder;
};

TEST_F(TemplateProject, BecomesACustomisedProjectAndReportsToTheWindow)
{
	std::string archive = MakeTemplate();
	std::string base = fFolder / "base";
	mkdir(base.c_str(), 0755);
	// "Create sub-folder" off: the user's own files in the base folder are
	// never customised or renamed.
	WriteFile(base + "/_APP_notes.txt", "$NAME$ stays\n");

	RunTemplate(fRecorder, archive, base);
	ASSERT_TRUE(WaitForDone(fRecorder));

	// A file the user already had in the base folder is neither renamed nor filled in.
	EXPECT_EQ("$NAME$ stays\n", ReadFile(base + "/_APP_notes.txt"));
	std::string source = ReadFile(base + "/Demo.cpp");
	EXPECT_EQ(0u, source.find("// Demo.cpp of Demo (application/x-vnd.SS-Demo), "))
		<< source;
	EXPECT_NE(std::string::npos, source.find("#include \"DemoView.h\""));
	EXPECT_EQ("#ifndef DEMO_H\n#define DEMO_H\n// DemoView.h\n#endif\n",
		ReadFile(base + "/inc/DemoView.h"));
	EXPECT_EQ(std::string("\0Demo\0", 6), ReadFile(base + "/icon.bin"));
	// Neither the template's project file nor any original "_APP_" name is left behind.
	EXPECT_FALSE(Exists(base + "/Template.fwproj"));
	EXPECT_FALSE(Exists(base + "/_APP_.cpp"));

	// The exact order of the messages the window must receive; the text messages are left out by
	// Codes.
	std::vector<uint32> expected = {kTemplateProject, kSaveProject,
		kAddFilesToProject, kSaveProject, kOutputDone};
	EXPECT_EQ(expected, fRecorder->Codes());
	EXPECT_EQ(base, fRecorder->fProjectBaseDir);
}

TEST_F(TemplateProject, ARefusedArchiveReachesOnlyTheProgressWindow)
{
	std::string archive = fFolder / "bad.zip";
	ZipWriter zip;
	zip.AddFile("../evil.cpp", "x");
	zip.Write(archive);
	std::string base = fFolder / "base";
	mkdir(base.c_str(), 0755);

	RunTemplate(fRecorder, archive, base);
	ASSERT_TRUE(WaitForDone(fRecorder));
	std::vector<uint32> codes = fRecorder->Codes();
	// A refused archive yields only kOutputDone: no project, save or add-files message reaches the
	// window.
	EXPECT_EQ(std::vector<uint32>{kOutputDone}, codes);
	EXPECT_FALSE(Exists(fFolder / "evil.cpp"));
}
