// The package builder: staging a project and writing a real package with
// the real stub, zip and copyattr.

#include "PackageFixture.h"
#include "PackageStaging.h"
#include "PayloadDigest.h"
#include "SpackEngine.h"
#include "spackdefs.h"

#include "testing/TempFolder.h"

#include <storage/Directory.h>
#include <storage/Node.h>
#include <storage/Resources.h>
#include <support/BootPath.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace {

// Collects every line the staging step prints into one string, so tests can search it and show it
// when an assertion fails.
class QuietOutput : public PackageOutput {
public:
	void Output(const char* text) override { lines += text; }
	std::string lines;
};


// Uses lstat, so a symbolic link counts its own size (the length of its target text), not the size
// of the file it points to; -1 means the entry does not exist.
off_t
EntrySize(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0 ? info.st_size : -1;
}


std::string
LoadText(BResources& resources, const char* name)
{
	size_t size = 0;
	const char* data = static_cast<const char*>(
		resources.LoadResource(B_STRING_TYPE, name, &size));
	return data != nullptr ? std::string(data, size) : std::string("<none>");
}


//! A project with a program, a data file, a link and a folder.
struct Project {
	TempFolder folder;
	std::string program;
	PackageRequest request;

	Project()
	{
		// Compiles a small program; the result is empty when the compiler fails, which is why each
		// test asserts it is non-empty first.
		program = build_fixture_program(folder.Path(), "prog");
		write_test_file(folder / "data.txt", "data\n");
		// The link target is relative, so the link still resolves once it is copied next to
		// data.txt in the staging folder.
		symlink("data.txt", (folder / "datalink").c_str());
		mkdir((folder / "datadir").c_str(), 0755);
		write_test_file(folder / "datadir/inner.txt", "inner\n");

		request.executable = program.c_str();
		// Category 3 is staged under apps/Games with a menu link under Software/Games, as the
		// expected paths in the tests show.
		request.details.category = 3;
		request.details.appFolder = "Foo Bar";
		request.details.installInSubFolder = true;
		request.details.menuLinks = true;
		request.details.version = "2.1";
		request.details.description = "A test program";
		request.details.licenseText = "Licence text";
		request.productName = "Foo Bar";
		request.authorName = "Some 'Author'";
		request.dataPaths.AddItem((folder / "data.txt").c_str());
		request.dataPaths.AddItem((folder / "datalink").c_str());
		request.dataPaths.AddItem((folder / "datadir").c_str());
		// This file is never created; the first test expects its name to appear nowhere in the
		// staging output.
		request.dataPaths.AddItem((folder / "missing.txt").c_str());
		request.projectFile = (folder / "Foo.fwproj").c_str();
	}
};

} // namespace


TEST(PackageBuilder, WritesARealPackageFromAStagedProject)
{
	Project project;
	ASSERT_FALSE(project.program.empty());
	// The stub must be in place before staging, because the engine copies it to start the package.
	install_stub();

	// The custom path is given as a /boot path, while the file itself is written where boot_path
	// places /boot/home.
	create_directory(boot_path("/boot/home").String(), 0755);
	std::string extra = std::string(boot_path("/boot/home").String())
		+ "/extra file.txt";
	ASSERT_TRUE(write_test_file(extra, "extra\n"));
	project.request.customPaths.AddItem("/boot/home/extra file.txt");
	// With hasCustom set, both scripts are stored; the post-install one is read back below as the
	// end script.
	project.request.hasCustom = true;
	project.request.custom.preInstall = "echo pre\n";
	project.request.custom.postInstall = "echo post\n";

	// Images are stored byte for byte, NUL bytes included.
	std::string splash("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\xff", 18);
	ASSERT_TRUE(write_test_file(project.folder / "splash.png", splash));
	project.request.details.splash = (project.folder / "splash.png").c_str();
	// This SVG file does not exist, so the engine skips it and no icon resource is expected.
	project.request.details.svgIcon = (project.folder / "none.svg").c_str();

	// An old package of that name is replaced, never appended to.
	std::string packagePath = project.folder / "Foo.opkg";
	// A 100000-byte old file: if the new package were appended to it, the size check against
	// offset plus archive size would fail.
	ASSERT_TRUE(write_test_file(packagePath, std::string(100000, 'x')));

	QuietOutput output;
	RecordingEngine engine;
	std::string staging;
	{
		PackageStaging stager(&output);
		ASSERT_EQ(B_OK, stager.Stage(project.request, &engine))
			<< output.lines;
		staging = stager.StagingFolder().String();
		EXPECT_EQ(packagePath, stager.PackageFile().String());
		// The error text is streamed so a failing run shows why the engine stopped.
		ASSERT_EQ(B_OK, engine.CreatePackage()) << engine.ErrorText().String();
	}
	EXPECT_NE(std::string::npos, output.lines.find("Copying link: datalink"));
	EXPECT_EQ(std::string::npos, output.lines.find("missing.txt"));
	EXPECT_EQ(kSpackDone, engine.result);
	EXPECT_EQ("Compressing files.", engine.updates.front());
	// The staging folders are private to the run and gone after it.
	EXPECT_EQ(std::string::npos, staging.find("/_forgewright_/"));
	EXPECT_FALSE(std::ifstream(staging).good());

	std::string bytes = read_test_file(packagePath);
	off_t offset = engine.PackageOffset();
	ASSERT_GT(offset, 0);
	// The package starts with the stub's ELF header, since the stub is copied unchanged before the
	// archive is added.
	EXPECT_EQ(0, bytes.compare(0, 4, "\x7f" "ELF"));
	// The archive must end the file exactly: marker offset plus archive length equals the file
	// size.
	EXPECT_EQ(offset + engine.ArchiveSize(), off_t(bytes.size()));
	// A ZIP local header signature must sit right at the stored offset.
	EXPECT_EQ(0, bytes.compare(offset, 4, "PK\3\4", 4));

	BResources resources(packagePath.c_str());
	ASSERT_EQ(B_OK, resources.InitCheck());
	size_t size = 0;
	const void* marker = resources.LoadResource(B_OFF_T_TYPE,
		gkPackageOffsetName, &size);
	ASSERT_NE(nullptr, marker);
	// The marker is one 8-byte off_t; memcpy below reads it without assuming alignment.
	ASSERT_EQ(8u, size);
	int64 stored;
	memcpy(&stored, marker, 8);
	EXPECT_EQ(offset, stored);

	// Each expected resource with the id from spackdefs.h; the app signature resource must still
	// be present in the written package.
	struct {
		type_code type;
		const char* name;
		int32 id;
	} expected[] = {
		{ B_STRING_TYPE, gkEndScriptName, 101 },
		{ B_STRING_TYPE, gkPreUpdateName, 102 },
		{ B_STRING_TYPE, gkLicenseText, 1 },
		{ B_STRING_TYPE, gkProductName, 2 },
		{ B_STRING_TYPE, gkAuthorName, 3 },
		{ B_STRING_TYPE, gkDescriptionText, 4 },
		{ B_STRING_TYPE, gkVersion, 5 },
		{ B_MESSAGE_TYPE, gkFiles, 1 },
		{ B_RAW_TYPE, gkPayloadDigest, 2 },
		{ B_OFF_T_TYPE, gkPackageOffsetName, 1 },
		{ B_MIME_STRING_TYPE, "BEOS:APP_SIG", 1 },
	};
	for (const auto& resource : expected) {
		int32 id = -1;
		EXPECT_TRUE(resources.GetResourceInfo(resource.type, resource.name,
			&id, nullptr)) << resource.name;
		EXPECT_EQ(resource.id, id) << resource.name;
	}
	// Text resources keep their trailing NUL, so lengths are one more than the text: "echo post\n"
	// is 10 characters, stored as 11 bytes.
	EXPECT_EQ(std::string("echo post\n", 11), LoadText(resources,
		gkEndScriptName));
	// "Licence text" has 12 characters, so 13 bytes are expected.
	EXPECT_EQ(std::string("Licence text", 13), LoadText(resources,
		gkLicenseText));
	EXPECT_EQ(std::string("Some 'Author'", 14), LoadText(resources,
		gkAuthorName));
	EXPECT_EQ(std::string("2.1", 4), LoadText(resources, gkVersion));
	const char* signature = static_cast<const char*>(resources.LoadResource(
		B_MIME_STRING_TYPE, "BEOS:APP_SIG", &size));
	ASSERT_NE(nullptr, signature);
	EXPECT_EQ(std::string("application/x-vnd.Bw-OrvanePackage", 35),
		std::string(signature, size));

	// The splash is compared over all 18 bytes, so NULs inside the image must not cut it short.
	const void* image = resources.LoadResource(kSplashBitmapType,
		gkBitmapName, &size);
	ASSERT_NE(nullptr, image);
	EXPECT_EQ(splash, std::string(static_cast<const char*>(image), size));
	EXPECT_FALSE(resources.HasResource(B_RAW_TYPE, gkSVGIcon));

	const void* digest = resources.LoadResource(B_RAW_TYPE, gkPayloadDigest,
		&size);
	ASSERT_EQ(kPayloadDigestLength, size);
	// Recomputes the digest over the bytes from the marker offset to the end of the file, which is
	// the appended archive.
	PayloadDigest sum;
	sum.Update(bytes.data() + offset, bytes.size() - offset);
	uint8 expectedSum[32];
	sum.Finish(expectedSum);
	EXPECT_EQ(0, memcmp(expectedSum, digest, 32));

	// The file list names what was staged, from the volume's root.
	const void* flat = resources.LoadResource(B_MESSAGE_TYPE, gkFiles, &size);
	BMessage files;
	ASSERT_EQ(B_OK, files.Unflatten(static_cast<const char*>(flat), size));
	std::set<std::string> paths;
	const char* path;
	// FindString fails past the last entry, which ends the loop.
	for (int32 i = 0; files.FindString("paths", i, &path) == B_OK; i++)
		paths.insert(path);
	// The menu link's target text; its length is what the link counts for in the file list's total
	// size.
	std::string menuTarget = PackageStaging::MenuLinkTarget(3,
		"apps/Games/Foo Bar", "prog").String();
	// Paths start at the volume root; folders appear only through their files, and missing.txt is
	// absent.
	std::set<std::string> expectedPaths = {
		"/apps/Games/Foo Bar/prog", "/apps/Games/Foo Bar/data.txt",
		"/apps/Games/Foo Bar/datalink", "/apps/Games/Foo Bar/datadir/inner.txt",
		"/home/config/OrvaneMenu/Software/Games/prog", "/home/extra file.txt"
	};
	EXPECT_EQ(expectedPaths, paths);
	int64 total = 0;
	EXPECT_EQ(B_OK, files.FindInt64("size", &total));
	// The total is the sum of the lstat sizes of everything staged, links counted by their own
	// size.
	EXPECT_EQ(EntrySize(project.program) + EntrySize(project.folder / "data.txt")
		+ EntrySize(project.folder / "datalink")
		+ EntrySize(project.folder / "datadir/inner.txt")
		+ off_t(menuTarget.size()) + EntrySize(extra), total);
	// Closes the resource access before reading attributes and running the package.
	resources.Unset();

	// The package keeps the stub's file type and still runs.
	BNode node(packagePath.c_str());
	// Zeroed buffer and a read of one byte less keep the type string NUL-terminated.
	char type[128] = {};
	EXPECT_GT(node.ReadAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, type,
		sizeof(type) - 1), 0);
	EXPECT_STREQ("application/x-vnd.Be-elfexecutable", type);
	TempFolder target;
	// Runs the package with a target folder, then runs the installed program to show the install
	// produced a working copy.
	RunResult run = run_and_capture({ packagePath, target.Path() });
	EXPECT_EQ(0, run.status) << run.output;
	EXPECT_EQ(std::string("hello from prog\n"), run_and_capture(
		{ target / "apps/Games/Foo Bar/prog" }).output);
}


TEST(PackageBuilder, StagesByCategory)
{
	// Each row gives a category, folder name and subfolder flag with the folder and menu link
	// expected, e.g. category 3, "Foo" and no subfolder put prog straight into apps/Games.
	struct {
		int32 category;
		const char* appFolder;
		bool subFolder;
		const char* expectedFolder;
		const char* expectedLink;	// "" for none
	} cases[] = {
		{ 3, "Foo", true, "apps/Games/Foo",
			"home/config/OrvaneMenu/Software/Games/prog" },
		{ 3, "Foo", false, "apps/Games",
			"home/config/OrvaneMenu/Software/Games/prog" },
		{ 0, "", true, "apps/CDTools",
			"home/config/OrvaneMenu/Software/CD-Tools/prog" },
		{ 12, "D", true, "apps/Demos/D", "home/config/OrvaneMenu/Demos/prog" },
		{ 14, "", true, "apps", "" },
		{ 14, "Mine", true, "apps/Mine", "" },
	};
	// One project serves every row; each row gets a fresh engine and stager so no staging result
	// carries over.
	Project project;
	ASSERT_FALSE(project.program.empty());
	for (const auto& test : cases) {
		SCOPED_TRACE(test.expectedFolder);
		project.request.details.category = test.category;
		project.request.details.appFolder = test.appFolder;
		project.request.details.installInSubFolder = test.subFolder;
		QuietOutput output;
		RecordingEngine engine;
		PackageStaging stager(&output);
		ASSERT_EQ(B_OK, stager.Stage(project.request, &engine));
		std::string staging = stager.StagingFolder().String();

		struct stat info;
		ASSERT_EQ(0, lstat((staging + "/apps").c_str(), &info));
		EXPECT_TRUE(S_ISDIR(info.st_mode));
		std::string program = staging + "/" + test.expectedFolder + "/prog";
		ASSERT_EQ(0, lstat(program.c_str(), &info));
		// 0100 is the owner execute bit, so the staged program must stay runnable.
		EXPECT_TRUE(S_ISREG(info.st_mode) && (info.st_mode & 0100) != 0);
		ASSERT_EQ(0, lstat((staging + "/" + test.expectedFolder
			+ "/datalink").c_str(), &info));
		EXPECT_TRUE(S_ISLNK(info.st_mode));

		std::string link = staging + "/" + test.expectedLink;
		// Rows without a menu link must leave no home folder in the staging area.
		if (test.expectedLink[0] == '\0') {
			EXPECT_FALSE(std::ifstream(staging + "/home").good());
			continue;
		}
		ASSERT_EQ(0, lstat(link.c_str(), &info));
		EXPECT_TRUE(S_ISLNK(info.st_mode));
		// Both paths are resolved, so the link must lead to the very program that was staged.
		char resolved[PATH_MAX];
		char expected[PATH_MAX];
		ASSERT_NE(nullptr, realpath(link.c_str(), resolved));
		ASSERT_NE(nullptr, realpath(program.c_str(), expected));
		EXPECT_STREQ(expected, resolved);
	}
}


TEST(PackageBuilder, RefusesBadRequestsAndKeepsTheOldPackage)
{
	Project project;
	ASSERT_FALSE(project.program.empty());
	std::string packagePath = project.folder / "Foo.opkg";

	struct {
		const char* name;
		const char* stub;
		const char* customPath;
		const char* expected;
	} cases[] = {
		{ "missing stub", "/nonexistent/OrvanePackage", nullptr,
			"Error: InitCheck() on '/nonexistent/OrvanePackage' failed" },
		{ "path outside /boot", nullptr, "/etc/passwd",
			"Error: the path '/etc/passwd' is not a plain path inside /boot." },
		{ "path with ..", nullptr, "/boot/home/../../x",
			"is not a plain path inside /boot" },
		{ "missing path", nullptr, "/boot/home/nothing-here",
			"Error: the path '/boot/home/nothing-here' does not exist." },
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		// Each case starts from a known old package, which must still be there, unchanged, after
		// the failed run.
		ASSERT_TRUE(write_test_file(packagePath, "old package"));
		PackageRequest request = project.request;
		// Either a stub path that does not exist or the real installed stub.
		request.stubFile = test.stub != nullptr ? test.stub : install_stub().c_str();
		if (test.customPath != nullptr)
			request.customPaths.AddItem(test.customPath);
		QuietOutput output;
		RecordingEngine engine;
		PackageStaging stager(&output);
		// Staging accepts these requests; the refusals come only from CreatePackage.
		ASSERT_EQ(B_OK, stager.Stage(request, &engine));
		EXPECT_NE(B_OK, engine.CreatePackage());
		EXPECT_EQ(kSpackFailed, engine.result);
		// The last progress message holds the error text sent before kSpackFailed.
		EXPECT_NE(std::string::npos, engine.updates.back().find(test.expected))
			<< engine.updates.back();
		EXPECT_EQ("old package", read_test_file(packagePath));
		std::vector<std::string> leftovers = list_tree(project.folder.Path());
		EXPECT_EQ(0, std::count_if(leftovers.begin(), leftovers.end(),
			[](const std::string& name) {
				// Names starting with "Foo.opkg." are the temporary output; none may be left after
				// a failure.
				return name.find("Foo.opkg.") == 0; }));
	}

	QuietOutput output;
	RecordingEngine engine;
	PackageStaging stager(&output);
	PackageRequest request = project.request;
	// A negative category is refused by Stage itself with B_BAD_VALUE, before any engine work.
	request.details.category = -1;
	EXPECT_EQ(B_BAD_VALUE, stager.Stage(request, &engine));
	request.details.category = 3;
	// A folder name with ".." parts is refused, and the output says a plain folder name is needed.
	request.details.appFolder = "../../escape";
	EXPECT_NE(B_OK, stager.Stage(request, &engine));
	EXPECT_NE(std::string::npos, output.lines.find("plain folder name"));
}
