// The OrvanePackage stub installing real packages: scripts, extraction
// with links, the uninstall record, and the packages it must refuse.

#include "PackageFixture.h"
#include "PackageInstaller.h"
#include "PackageStaging.h"
#include "PayloadCheck.h"

#include "testing/TempFolder.h"

#include <app/Message.h>
#include <storage/Directory.h>
#include <support/BootPath.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace {

// Discards every message the staging step prints, so the staging test's output stays silent.
class QuietOutput : public PackageOutput {
public:
	void Output(const char*) override {}
};


// Builds the path where the installer writes a product's uninstall record. The folder comes from
// boot_path, and the tests read this real settings folder rather than a temporary one. So a record
// left by one test stays visible to later ones unless it is removed.
std::string
UninstallRecordPath(const std::string& name)
{
	return std::string(boot_path("/boot/home/config/settings/Uninstaller")
		.String()) + "/" + name;
}


// Scripts that leave a mark beside the target or in it.
const char* kPreScriptBeside = "echo ran > \"$1/../prescript-ran\"\n";
// Writes its mark into the target's parent. In the refusal tests the whole sandbox is listed
// before and after a run, so a script that ran at all would show up as an extra file there.
const char* kPostScriptBeside = "echo ran > \"$1/../postscript-ran\"\n";
// Writes into the target itself, for tests where the target is expected to be filled.
const char* kPostScriptInside = "echo ran > \"$1/post.txt\"\n";


// Gathers the three knobs most tests vary. All other knobs keep the defaults that PackageKnobs
// gives them.
PackageKnobs
ProductKnobs(const std::string& product, const std::string& preScript,
	const std::string& postScript)
{
	PackageKnobs knobs;
	knobs.productName = product;
	knobs.preScript = preScript;
	knobs.postScript = postScript;
	return knobs;
}


//! Writes a package of `knobs`' product into `folder`; "" when it failed.
std::string
WritePackage(const std::string& folder, const std::string& archive,
	const PackageKnobs& knobs)
{
	std::string path = folder + "/" + knobs.productName + ".opkg";
	return write_test_package(path, archive, knobs) ? path : std::string();
}


// Returns the text a symbolic link holds, or "<no link>" when readlink fails or reads nothing. A
// missing or plain file then shows up in a comparison as a readable mismatch.
std::string
LinkTarget(const std::string& path)
{
	char link[PATH_MAX] = {};
	// One byte of the buffer is held back; readlink does not add a terminator, and the string is
	// built from the returned length anyway.
	ssize_t length = readlink(path.c_str(), link, sizeof(link) - 1);
	return length > 0 ? std::string(link, length) : std::string("<no link>");
}


//! True when the installer's unpack folder is left in `target`.
bool
HasUnpackLeftovers(const std::string& target)
{
	// Matches the marker anywhere in the relative names list_tree returns, so an unpack folder
	// nested at any depth counts.
	for (const std::string& name : list_tree(target)) {
		if (name.find(".OrvanePackage.") != std::string::npos)
			return true;
	}
	return false;
}


/*! Builds an archive whose end record points at a harmless directory,
	followed by a second directory that unzip reads instead: it takes the
	first for bytes prepended to the archive. */
std::string
SecondDirectoryArchive(const std::string& hiddenLinkTarget)
{
	// The end record claims one entry of size hidden.size() at offset local.size(). That range
	// ends where the hidden record begins, not at the end record, so the hidden bytes lie between
	// them. ZipDirectory refuses exactly this layout.
	ZipWriter zip;
	// Both names have one length, so both directories do.
	zip.AddFile("apps/aaaa", std::string(64, 'a'));
	zip.AddLink("apps/link", hiddenLinkTarget);
	std::string local = zip.LocalRecords();
	std::string shown = zip.CentralRecord(0);
	// The second argument shifts the hidden record relative to the shown one. "apps/aaaa" and
	// "apps/link" are both nine characters, so the shown and hidden records come out the same
	// size.
	std::string hidden = zip.CentralRecord(1, -int64(shown.size()));
	return local + shown + hidden + ZipWriter::EndRecord(1,
		uint32(hidden.size()), uint32(local.size()));
}


// True when any name directly under the boot temporary folder starts with "OrvanePackage.". This
// checks that the installer's private work files are removed after a success and after a refusal.
bool
HasPrivateLeftovers()
{
	for (const std::string& name
			: list_tree(boot_path("/boot/var/tmp").String())) {
		// A position of 0 means the name begins with the prefix. Nested paths begin with their
		// parent folder's name, so in effect only top-level names are checked.
		if (name.find("OrvanePackage.") == 0)
			return true;
	}
	return false;
}

} // namespace


// Stages a real program through PackageStaging, installs the result twice into a folder whose name
// holds a space, and checks the scripts, the links, the menu entry and the uninstall record. The
// second run checks that the first install is overwritten and that no leftovers remain.
TEST(Install, InstallsAStagedPackageTwice)
{
	TempFolder project;
	std::string program = build_fixture_program(project.Path(), "prog");
	ASSERT_FALSE(program.empty());
	write_test_file(project / "data.txt", "data\n");
	// A relative data link, kept as a link in the package so that it still resolves beside the
	// installed copy of data.txt.
	symlink("data.txt", (project / "datalink").c_str());
	// The builder copies data links as links, wherever they point.
	symlink("/usr/share/doc", (project / "doclink").c_str());

	PackageRequest request;
	request.executable = program.c_str();
	request.details.category = 3;
	request.details.appFolder = "Foo";
	request.details.version = "1.5";
	request.details.description = "Foo does things";
	request.details.svgIcon = (project / "icon.svg").c_str();
	write_test_file(project / "icon.svg", "<svg/>");
	request.productName = "Foo/Bar";
	request.dataPaths.AddItem((project / "data.txt").c_str());
	request.dataPaths.AddItem((project / "datalink").c_str());
	request.dataPaths.AddItem((project / "doclink").c_str());
	request.projectFile = (project / "Foo.fwproj").c_str();
	request.hasCustom = true;
	request.custom.preInstall
		= "echo \"pre $1 $ORVANE_INSTALL_TARGET\" >> \"$1/install.log\"\n"
		"test -e \"$1/apps/Games/Foo/prog\" && echo 'pre sees program' "
		">> \"$1/install.log\"\nexit 0\n";
	request.custom.postInstall
		= "echo \"post $1\" >> \"$1/install.log\"\n"
		"test -x \"$1/apps/Games/Foo/prog\" && echo 'post sees program' "
		">> \"$1/install.log\"\n";
	// Puts the stub program in place before staging, since the package file is built with the
	// installer at its front.
	install_stub();

	QuietOutput output;
	RecordingEngine engine;
	PackageStaging stager(&output);
	// Staging only fills the RecordingEngine; CreatePackage then writes the package file that
	// PackageFile() names.
	ASSERT_EQ(B_OK, stager.Stage(request, &engine));
	ASSERT_EQ(B_OK, engine.CreatePackage()) << engine.ErrorText().String();
	std::string package = stager.PackageFile().String();

	TempFolder volume;
	std::string target = volume / "target volume";
	mkdir(target.c_str(), 0755);
	// The run gets the package path and the target as its arguments. The package file itself is
	// the program that runs.
	RunResult run = run_and_capture({ package, target });
	ASSERT_EQ(0, run.status) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("Instalation Complete."));

	// The pre-install script runs before extraction. So on this first run its test for the program
	// fails, and the log has no "pre sees program" line. $1 and ORVANE_INSTALL_TARGET both hold
	// the target, so the first line shows it twice.
	std::string expectedLog = "pre " + target + " " + target + "\n"
		"post " + target + "\npost sees program\n";
	EXPECT_EQ(expectedLog, read_test_file(target + "/install.log"));
	EXPECT_EQ("hello from prog\n",
		run_and_capture({ target + "/apps/Games/Foo/prog" }).output);
	EXPECT_EQ("data.txt", LinkTarget(target + "/apps/Games/Foo/datalink"));
	EXPECT_EQ("/usr/share/doc",
		LinkTarget(target + "/apps/Games/Foo/doclink"));
	EXPECT_FALSE(HasUnpackLeftovers(target));
	EXPECT_EQ("hello from prog\n", run_and_capture({ target
		+ "/home/config/OrvaneMenu/Software/Games/prog" }).output);

	// The record is named after the product, made safe as a file name.
	std::string recordPath = UninstallRecordPath("Foo_Bar");
	// The record is a flattened BMessage. Unflattening it checks its format and its fields:
	// product name, version, description, install folder, the file list, and the raw SVG icon.
	std::string flat = read_test_file(recordPath);
	ASSERT_FALSE(flat.empty());
	BMessage record;
	ASSERT_EQ(B_OK, record.Unflatten(flat.data(), flat.size()));
	EXPECT_EQ(0u, record.what);
	EXPECT_STREQ("Foo/Bar", record.GetString("productname", ""));
	EXPECT_STREQ("1.5", record.GetString("version", ""));
	EXPECT_STREQ("Foo does things", record.GetString("descriptiontext", ""));
	EXPECT_STREQ(target.c_str(), record.GetString("installfolder", ""));
	BMessage files;
	ASSERT_EQ(B_OK, record.FindMessage("files", &files));
	bool listed = false;
	const char* path;
	// Listed paths are relative to the install folder and begin with a slash. The loop only asks
	// whether the program's path is one of them.
	for (int32 i = 0; files.FindString("paths", i, &path) == B_OK; i++)
		listed = listed || strcmp(path, "/apps/Games/Foo/prog") == 0;
	EXPECT_TRUE(listed);
	const void* icon;
	ssize_t iconSize = 0;
	ASSERT_EQ(B_OK, record.FindData("svgicon", B_RAW_TYPE, &icon, &iconSize));
	EXPECT_EQ("<svg/>", std::string(static_cast<const char*>(icon), iconSize));
	EXPECT_FALSE(HasPrivateLeftovers());

	// Over the first installation.
	write_test_file(target + "/apps/Games/Foo/data.txt", "changed\n");
	// On the second run the program from the first install already exists. So this time the
	// pre-install script logs "pre sees program", and the changed data.txt is replaced by the
	// packaged copy.
	run = run_and_capture({ package, target });
	ASSERT_EQ(0, run.status) << run.output;
	EXPECT_EQ("data\n", read_test_file(target + "/apps/Games/Foo/data.txt"));
	EXPECT_EQ(expectedLog + "pre " + target + " " + target
		+ "\npre sees program\npost " + target + "\npost sees program\n",
		read_test_file(target + "/install.log"));
	EXPECT_EQ("/usr/share/doc",
		LinkTarget(target + "/apps/Games/Foo/doclink"));
	EXPECT_FALSE(HasPrivateLeftovers());
	EXPECT_FALSE(HasUnpackLeftovers(target));
}


// Three packages that must still install and run their post-install script: one with no digest,
// one with an empty payload, and one whose archive holds no entries. Each writes to the same
// package file but gets its own target folder and product name, so the records do not collide.
TEST(Install, EmptyPayloadsAndPackagesWithoutDigestInstall)
{
	TempFolder folder;
	ZipWriter zip;
	zip.AddFolder("apps");
	zip.AddFile("apps/readme.txt", "read me\n");
	zip.AddLink("apps/readme-link", "readme.txt");
	// Each case sets whether the package carries a payload digest and which payload bytes it
	// holds.
	struct {
		const char* name;
		std::string archive;
		bool digest;
	} cases[] = {
		{ "without digest", zip.Bytes(), false },
		{ "empty payload", "", true },
		{ "empty archive", ZipWriter().Bytes(), true },
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		PackageKnobs knobs;
		knobs.digest = test.digest;
		knobs.productName = test.name;
		knobs.postScript = "echo post > \"$1/post.txt\"\n";
		std::string package = folder / "test.opkg";
		ASSERT_TRUE(write_test_package(package, test.archive, knobs));
		std::string target = folder / test.name;
		RunResult run = run_and_capture({ package, target });
		EXPECT_EQ(0, run.status) << run.output;
		EXPECT_EQ("post\n", read_test_file(target + "/post.txt"));
		EXPECT_FALSE(read_test_file(UninstallRecordPath(test.name)).empty());
		// An archive with no entries is just the 22-byte ZIP end record. Only the first case is
		// larger, so the link check runs only for the archive that contains readme.txt.
		if (!test.archive.empty() && test.archive.size() > 22) {
			EXPECT_EQ("read me\n", read_test_file(target
				+ "/apps/readme-link"));
		}
	}
}


// Each case builds a package that must be refused with exit status 1 and the given message. After
// the run, the sandbox must look as it did before, no record may be written, and no private work
// files may remain.
TEST(Install, RefusesHostilePackages)
{
	TempFolder sandbox;
	std::string outside = sandbox / "outside";
	// Builds an archive from a filling function, so each case can list its entries inline.
	auto archive = [](std::function<void(ZipWriter&)> fill) {
		ZipWriter zip;
		fill(zip);
		return zip.Bytes();
	};
	std::string good = archive([](ZipWriter& zip) {
		zip.AddFile("apps/file.txt", std::string(3000, 'a'));
		zip.AddFile("apps/other.txt", std::string(3000, 'b'));
	});

	struct Case {
		const char* name;
		std::string archive;
		std::function<void(PackageKnobs&)> knobs;
		const char* expected;
	};
	// Cases with a null knobs function take the archive as it is. The others leave the archive
	// alone and alter how the package around it is written.
	Case cases[] = {
		{ "traversal", archive([](ZipWriter& zip) {
				zip.AddFile("apps/x.txt", "x");
				zip.AddFile("../outside/escaped.txt", "evil"); }),
			nullptr, "the entry '../outside/escaped.txt' leads out of the "
				"target" },
		{ "nested traversal", archive([](ZipWriter& zip) {
				zip.AddFile("apps/../../outside/escaped.txt", "evil"); }),
			nullptr, "leads out of the target" },
		{ "absolute path", archive([&](ZipWriter& zip) {
				zip.AddFile(outside + "/escaped.txt", "evil"); }),
			nullptr, "has an absolute path" },
		{ "write through a link", archive([](ZipWriter& zip) {
				zip.AddLink("apps", "inner");
				zip.AddFile("apps/x.txt", "x"); }),
			nullptr, "would be written through a symbolic link" },
		{ "write through an escaping link", archive([](ZipWriter& zip) {
				zip.AddLink("apps/out", "../../outside");
				zip.AddFile("apps/out/escaped.txt", "evil"); }),
			nullptr, "would be written through a symbolic link" },
		{ "backslashes", archive([](ZipWriter& zip) {
				zip.AddFile("..\\outside\\escaped.txt", "evil"); }),
			nullptr, "holds a backslash" },
		{ "second directory", SecondDirectoryArchive("../../outside"),
			nullptr, "Error: the package archive is damaged: the archive "
				"has bytes between its directory and its end record." },
		{ "bytes before the end record", [&]() {
				ZipWriter zip;
				zip.AddFile("apps/x.txt", "x");
				std::string central = zip.CentralRecord(0);
				return zip.LocalRecords() + central + "junk"
					+ ZipWriter::EndRecord(1, uint32(central.size()),
						uint32(zip.LocalRecords().size())); }(), nullptr,
			"the archive has bytes between its directory and its end "
				"record." },
		{ "decoy end record in the comment", [&]() {
				// The true end record lists a harmless file; unzip takes
				// the last end signature, which lists a link.
				ZipWriter zip;
				zip.AddFile("apps/good.txt", "good");
				zip.AddLink("apps/link", "../../outside");
				std::string local = zip.LocalRecords();
				std::string good = zip.CentralRecord(0);
				std::string decoy = zip.CentralRecord(1);
				uint32 decoyOffset = uint32(local.size() + good.size() + 22);
				std::string comment = decoy + ZipWriter::EndRecord(1,
					uint32(decoy.size()), decoyOffset, 7);
				return local + good + ZipWriter::EndRecord(1,
					uint32(good.size()), uint32(local.size()),
					uint16(comment.size())) + comment; }(), nullptr,
			"the archive's end record is not at its end." },
		{ "encrypted entry", archive([](ZipWriter& zip) {
				zip.AddFile("apps/secret", "x", true); }),
			nullptr, "is encrypted" },
		{ "offset too large", good, [](PackageKnobs& knobs) {
				knobs.markerOverride = true;
				// 2^40 is far past the size of this small package file.
				knobs.markerValue = int64(1) << 40; },
			"Error: package offset too large." },
		{ "negative offset", good, [](PackageKnobs& knobs) {
				knobs.markerOverride = true;
				knobs.markerValue = -4; },
			"Error: package offset is negative." },
		{ "offset inside the stub", good, [](PackageKnobs& knobs) {
				knobs.markerOverride = true;
				knobs.markerValue = 64; },
			"Error: package offset lies inside the installer program." },
		{ "truncated payload", good, [](PackageKnobs& knobs) {
				// With a digest, a cut payload is caught by the checksum before the archive is
				// read.
				knobs.cutFromEnd = 100; },
			"Error: the package is damaged (payload checksum mismatch)." },
		{ "truncated payload without digest", good, [](PackageKnobs& knobs) {
				// Without a digest, the same cut removes the end of the archive, so the archive
				// check reports the damage instead.
				knobs.cutFromEnd = 100;
				knobs.digest = false; },
			"Error: the package archive is damaged" },
		{ "bad checksum", good, [](PackageKnobs& knobs) {
				knobs.flipPayloadByte = true; },
			"Error: the package is damaged (payload checksum mismatch)." },
		{ "missing marker", good, [](PackageKnobs& knobs) {
				knobs.marker = false; },
			"Error: No package marker." },
		{ "entry hidden from the count", [&]() {
				std::string bytes = archive([](ZipWriter& zip) {
					zip.AddFile("apps/x.txt", "x");
					zip.AddFile("../outside/escaped.txt", "evil"); });
				// The end record claims one entry of the two.
				bytes[bytes.size() - 12] = 1;
				bytes[bytes.size() - 14] = 1;
				return bytes; }(), nullptr,
			"Error: the package archive is damaged: the archive's directory "
				"does not match its count." },
		{ "not an archive", std::string(4000, 'z'), nullptr,
			"Error: there is no package archive at the package offset." },
	};

	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// Rebuilds the sandbox for each case so that the before-and-after listing compares only
		// what this case's run did.
		remove_tree(sandbox.Path());
		mkdir(sandbox.Path().c_str(), 0755);
		mkdir(outside.c_str(), 0755);
		std::string target = sandbox / "target";
		mkdir(target.c_str(), 0755);
		PackageKnobs knobs = ProductKnobs(std::string("hostile ") + test.name,
			kPreScriptBeside, kPostScriptBeside);
		if (test.knobs)
			test.knobs(knobs);
		std::string package = sandbox / "hostile.opkg";
		ASSERT_TRUE(write_test_package(package, test.archive, knobs));
		// Taken after the package is written, so the package file is part of both listings and
		// only new files count.
		std::vector<std::string> before = list_tree(sandbox.Path());

		RunResult run = run_and_capture({ package, target });
		EXPECT_EQ(1, run.status) << run.output;
		EXPECT_NE(std::string::npos, run.output.find(test.expected))
			<< run.output;
		EXPECT_EQ(std::string::npos, run.output.find("Instalation Complete."));
		EXPECT_EQ(before, list_tree(sandbox.Path()));
		EXPECT_TRUE(read_test_file(UninstallRecordPath(knobs.productName))
			.empty());
		EXPECT_FALSE(HasPrivateLeftovers());
	}
}


// The fourth argument of AddFile makes an entry that passes every check but that unzip cannot
// extract. With no pre-install script, this test shows that the post-install script is skipped and
// no record is written after a failed extraction.
TEST(Install, AFailedExtractionIsAFailure)
{
	// The archive passes every check, but unzip finds a damaged entry:
	// the scripts before it ran, the installation does not complete.
	TempFolder sandbox;
	ZipWriter zip;
	zip.AddFile("apps/broken.txt", "some data", false, true);
	std::string package = WritePackage(sandbox.Path(), zip.Bytes(),
		ProductKnobs("broken", "", kPostScriptBeside));
	ASSERT_FALSE(package.empty());
	RunResult run = run_and_capture({ package, sandbox / "target" });
	EXPECT_EQ(1, run.status) << run.output;
	EXPECT_NE(std::string::npos, run.output.find(
		"Error: unpacking the package failed (unzip exit status"));
	EXPECT_EQ(std::string::npos, run.output.find("Instalation Complete."));
	EXPECT_FALSE(std::ifstream(sandbox / "postscript-ran").good());
	EXPECT_TRUE(read_test_file(UninstallRecordPath("broken")).empty());
	// Nothing of a failed extraction reaches the target.
	EXPECT_TRUE(list_tree(sandbox / "target").empty());
}


TEST(Install, EntryRulesAcceptWhatStaysInside)
{
	// Builds an entry with the fields check_payload_entries reads. A non-null link makes the entry
	// a link with that target.
	auto entry = [](const char* name, const char* link = nullptr) {
		ZipEntry result;
		result.name = name;
		result.isFolder = false;
		result.isLink = link != nullptr;
		result.isEncrypted = false;
		result.linkTarget = link != nullptr ? link : "";
		return result;
	};
	std::vector<ZipEntry> accepted = {
		entry("apps/"),
		entry("./apps/./Games//Foo/prog"),
		entry("home/config/OrvaneMenu/Software/Games/prog",
			"../../../../../apps/Games/Foo/prog"),
		entry("apps/Games/Foo/datalink", "data.txt"),
		entry("apps/Games/Foo/here", "."),
		entry("apps/Games/Foo/..data", "..data"),
		// Links are made, never written through: they may point anywhere.
		entry("apps/Games/Foo/doc", "/usr/share/doc"),
		entry("apps/Games/Foo/up", "../../../../x"),
		entry("apps/Games/Foo/via", "here/../up/../../y"),
	};
	BString reason;
	EXPECT_EQ(B_OK, check_payload_entries(accepted, &reason))
		<< reason.String();

	// Each set must be refused with B_NOT_ALLOWED. The sets are: an empty link target, a
	// backslash, a name that is the target itself, a file beneath an entry that is a link, a path
	// that climbs above the root, and an absolute path. The refusal of one entry is enough for its
	// set, as the fourth set shows.
	std::vector<ZipEntry> refused[] = {
		{ entry("a/b", "") },
		{ entry("a\\..\\..\\x") },
		{ entry("./") },
		{ entry("a/b", "/usr"), entry("a/b/c") },
		{ entry("a/b/../../../c") },
		{ entry("/a") },
	};
	for (const auto& entries : refused) {
		SCOPED_TRACE(entries[0].name.String());
		EXPECT_EQ(B_NOT_ALLOWED, check_payload_entries(entries, &reason));
	}
}


// Link targets are stored exactly as packaged, whether relative, absolute or climbing out. Nothing
// is written through them, so the outside folder stays empty.
TEST(Install, LinksMayPointAnywhere)
{
	TempFolder sandbox;
	std::string outside = sandbox / "outside";
	std::string target = sandbox / "target";
	mkdir(outside.c_str(), 0755);
	ZipWriter zip;
	zip.AddFile("apps/file.txt", "file\n");
	zip.AddLink("apps/out", "../../outside");
	zip.AddLink("out", outside);
	zip.AddLink("a/b", "x/y/z");
	zip.AddLink("a/c", "b/../../../outside");
	std::string package = WritePackage(sandbox.Path(), zip.Bytes(),
		ProductKnobs("links", "", ""));
	ASSERT_FALSE(package.empty());

	RunResult run = run_and_capture({ package, target });
	ASSERT_EQ(0, run.status) << run.output;
	EXPECT_EQ("../../outside", LinkTarget(target + "/apps/out"));
	EXPECT_EQ(outside, LinkTarget(target + "/out"));
	EXPECT_EQ("x/y/z", LinkTarget(target + "/a/b"));
	EXPECT_EQ("b/../../../outside", LinkTarget(target + "/a/c"));
	EXPECT_EQ("file\n", read_test_file(target + "/apps/file.txt"));
	EXPECT_TRUE(list_tree(outside).empty());
}


// The first part shows that a package whose checked directory differs from the one unzip would
// read is refused before any script runs. The second part shows which links already in the target
// the installer follows when it writes.
TEST(Install, WhatIsCheckedIsWhatIsUnpacked)
{
	TempFolder sandbox;
	std::string target = sandbox / "target";
	std::string outside = sandbox / "x";
	mkdir(target.c_str(), 0755);
	mkdir(outside.c_str(), 0755);

	// The first package: its checked directory is harmless, the one unzip
	// would read holds a link out of the target.
	std::string first = WritePackage(sandbox.Path(),
		SecondDirectoryArchive("../../x"),
		ProductKnobs("second directory", kPreScriptBeside, ""));
	ASSERT_FALSE(first.empty());
	RunResult run = run_and_capture({ first, target });
	EXPECT_EQ(1, run.status) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("bytes between its "
		"directory and its end record")) << run.output;
	EXPECT_FALSE(std::ifstream(sandbox / "prescript-ran").good());
	EXPECT_TRUE(list_tree(target).empty());

	// The second, ordinary package writes into the folder the first one
	// meant to leave as a link. Links already in the target are followed
	// only when they stay inside it.
	ZipWriter ordinary;
	ordinary.AddFile("apps/link/file", "payload\n");
	std::string second = WritePackage(sandbox.Path(), ordinary.Bytes(),
		ProductKnobs("ordinary", "", kPostScriptBeside));
	ASSERT_FALSE(second.empty());
	// This folder is the only landing place counted as inside the target.
	mkdir((target + "/inside").c_str(), 0755);
	struct {
		const char* name;
		std::string link;
		const char* landing;		// null: refused
	} cases[] = {
		{ "relative link out", "../../x", nullptr },
		{ "absolute link out", outside, nullptr },
		{ "absolute link in", target + "/inside", nullptr },
		{ "link that leads nowhere", "../missing", nullptr },
		{ "link inside the target", "../inside", "inside/file" },
	};
	// Each case replaces apps/link with a different symbolic link and clears the marks of the
	// previous case before installing the ordinary package. The cases show that only a relative
	// link which resolves to an existing folder inside the target is followed. An absolute link is
	// refused even when it points inside.
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		remove_tree(target + "/apps");
		unlink((sandbox / "postscript-ran").c_str());
		unlink((target + "/inside/file").c_str());
		mkdir((target + "/apps").c_str(), 0755);
		ASSERT_EQ(0, symlink(test.link.c_str(),
			(target + "/apps/link").c_str()));

		run = run_and_capture({ second, target });
		if (test.landing != nullptr) {
			EXPECT_EQ(0, run.status) << run.output;
			EXPECT_EQ("payload\n", read_test_file(target + "/"
				+ test.landing));
			// A followed link is left as it was, not replaced by a folder.
			EXPECT_EQ(test.link, LinkTarget(target + "/apps/link"));
		} else {
			EXPECT_EQ(1, run.status) << run.output;
			EXPECT_NE(std::string::npos, run.output.find(
				"Error: cannot install 'apps/link': in the target it is a "
				"symbolic link")) << run.output;
			EXPECT_EQ(std::string::npos,
				run.output.find("Instalation Complete."));
			EXPECT_FALSE(std::ifstream(sandbox / "postscript-ran").good());
			// A refused run leaves the target with only what the test made; nothing is added under
			// apps/link.
			EXPECT_EQ(std::vector<std::string>({ "apps", "apps/link",
				"inside" }), list_tree(target));
		}
		EXPECT_TRUE(list_tree(outside).empty());
		EXPECT_FALSE(HasUnpackLeftovers(target));
	}
}


// unzip exits with status 1 for warnings. The installer counts that as success, and the
// post-install script and the record still follow.
TEST(Install, UnzipWarningsAreNoFailure)
{
	// unzip warns of the local header's other name and goes on with the
	// directory's (exit status 1).
	TempFolder sandbox;
	ZipWriter zip;
	zip.AddMislabelledFile("apps/file.txt", "apps/locl.txt", "hello\n");
	std::string package = WritePackage(sandbox.Path(), zip.Bytes(),
		ProductKnobs("warnings", "", kPostScriptInside));
	ASSERT_FALSE(package.empty());
	std::string target = sandbox / "target";
	RunResult run = run_and_capture({ package, target });
	EXPECT_EQ(0, run.status) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("mismatching \"local\" "
		"filename")) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("Instalation Complete."));
	EXPECT_EQ("hello\n", read_test_file(target + "/apps/file.txt"));
	EXPECT_EQ("ran\n", read_test_file(target + "/post.txt"));
	EXPECT_FALSE(read_test_file(UninstallRecordPath("warnings")).empty());
}


TEST(Install, ScriptsStartAsTheirFirstLineSays)
{
	// A missing interpreter is reported as a failure rather than a skip, since the script that
	// names its interpreter would otherwise go untested.
	if (access("/usr/bin/python3", X_OK) != 0) {
		ADD_FAILURE() << "/usr/bin/python3 is needed for a script that "
			"names its interpreter";
		return;
	}
	TempFolder sandbox;
	std::string python = "#!/usr/bin/python3\nimport os, sys\n"
		"with open(os.path.join(sys.argv[1], 'pre.txt'), 'w') as out:\n"
		"    out.write('%d %s\\n' % (sys.version_info.major,\n"
		"        os.environ['ORVANE_INSTALL_TARGET']))\n";
	// Without a first "#!" line the shell takes it.
	std::string shell = "[ \"$(readlink /proc/$$/exe)\" = "
		"\"$(readlink -f /bin/sh)\" ] && echo \"sh $1\" > \"$1/post.txt\"\n";
	// The archive is empty, so only the two scripts act. The python script proves the "#!" line
	// chose the interpreter, and the shell script proves that /bin/sh runs a script without one.
	std::string package = WritePackage(sandbox.Path(), ZipWriter().Bytes(),
		ProductKnobs("scripts", python, shell));
	ASSERT_FALSE(package.empty());
	std::string target = sandbox / "target";
	mkdir(target.c_str(), 0755);
	RunResult run = run_and_capture({ package, target });
	EXPECT_EQ(0, run.status) << run.output;
	EXPECT_EQ("3 " + target + "\n", read_test_file(target + "/pre.txt"))
		<< run.output;
	EXPECT_EQ("sh " + target + "\n", read_test_file(target + "/post.txt"))
		<< run.output;
}


// Checks how the stub parses its arguments. The usage text and the errors name the package file's
// base name, and "--" lets a target folder begin with a dash.
TEST(Install, ArgumentsStartingWithADashAreOptions)
{
	TempFolder sandbox;
	std::string package = WritePackage(sandbox.Path(), ZipWriter().Bytes(),
		ProductKnobs("options", "", "echo \"$1\" >> \""
			+ (sandbox / "installed") + "\"\n"));
	ASSERT_FALSE(package.empty());
	std::string work = sandbox / "work";
	// getcwd with a null buffer allocates the string, which is why it is freed at the end.
	char* previous = getcwd(nullptr, 0);

	struct {
		std::vector<std::string> arguments;
		int status;
		const char* output;
		const char* installedInto;	// below `work`; null: nothing
	} cases[] = {
		{ { "--help" }, 0, "Usage: options.opkg [--help]", nullptr },
		{ { "--bogus" }, 1, "options.opkg: unknown option '--bogus'\n"
			"Usage: ", nullptr },
		{ { "-x", "folder" }, 1, "unknown option '-x'", nullptr },
		{ { "one", "two" }, 1, "only one target folder", nullptr },
		{ { "--", "-dash" }, 0, "Instalation Complete.", "-dash" },
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.arguments[0]);
		remove_tree(work);
		mkdir(work.c_str(), 0755);
		// The working folder is changed for each case, so a relative target such as "-dash" lands
		// below work and nowhere else.
		ASSERT_EQ(0, chdir(work.c_str()));
		unlink((sandbox / "installed").c_str());
		// The package path goes first, standing in the place of the program name.
		std::vector<std::string> argv = { package };
		argv.insert(argv.end(), test.arguments.begin(), test.arguments.end());
		RunResult run = run_and_capture(argv);
		EXPECT_EQ(test.status, run.status) << run.output;
		EXPECT_NE(std::string::npos, run.output.find(test.output))
			<< run.output;
		if (test.installedInto == nullptr) {
			EXPECT_TRUE(list_tree(work).empty());
			EXPECT_FALSE(std::ifstream(sandbox / "installed").good());
		} else {
			EXPECT_EQ(work + "/" + test.installedInto + "\n",
				read_test_file(sandbox / "installed"));
		}
	}
	EXPECT_EQ(0, chdir(previous));
	free(previous);
}


// A plain file placed where the records folder belongs makes writing the record fail. The install
// must still complete and report a warning, both from the command line and through
// PackageInstaller.
TEST(Install, AFailedUninstallRecordIsReportedNotFatal)
{
	TempFolder sandbox;
	// A file where the record's folder belongs.
	std::string folder = UninstallRecordPath("");
	// UninstallRecordPath("") ends in a slash; removing it gives the folder's own path.
	folder.pop_back();
	create_directory(folder.substr(0, folder.rfind('/')).c_str(), 0755);
	// Creating only the parent and then writing a file at the folder's path blocks the folder from
	// being made.
	write_test_file(folder, "in the way\n");

	ZipWriter zip;
	zip.AddFile("apps/file.txt", "file\n");
	std::string package = WritePackage(sandbox.Path(), zip.Bytes(),
		ProductKnobs("no record", "", kPostScriptInside));
	ASSERT_FALSE(package.empty());

	RunResult run = run_and_capture({ package, sandbox / "stub" });
	EXPECT_EQ(0, run.status) << run.output;
	EXPECT_NE(std::string::npos, run.output.find(
		"Warning: cannot write the uninstall record: ")) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("Instalation Complete."));
	EXPECT_EQ("file\n", read_test_file(sandbox / "stub/apps/file.txt"));
	EXPECT_EQ("ran\n", read_test_file(sandbox / "stub/post.txt"));

	// The wizard's last page learns it from the installer.
	PackageInstaller installer(package.c_str(),
		(sandbox / "engine").c_str());
	EXPECT_EQ(B_OK, installer.Install()) << installer.ErrorText().String();
	EXPECT_NE(B_OK, installer.RecordStatus());
	EXPECT_TRUE(installer.RecordErrorText().StartsWith(
		"Warning: cannot write the uninstall record: "));
	EXPECT_TRUE(installer.UninstallRecordPath().IsEmpty());
	EXPECT_EQ("file\n", read_test_file(sandbox / "engine/apps/file.txt"));
	// Removes the blocking file so later tests can write records into the shared settings folder.
	unlink(folder.c_str());
}


// RecordFileName turns slashes and control characters into '_', replaces a leading dot, and names
// an empty product "Unnamed package". For example, "../../etc/passwd" gives "_._.._etc_passwd":
// only the first dot changes, and each slash becomes '_'.
TEST(Install, RecordNamesAreSafe)
{
	struct {
		const char* product;
		const char* expected;
	} cases[] = {
		{ "Foo", "Foo" },
		{ "../../etc/passwd", "_._.._etc_passwd" },
		{ "..", "_." },
		{ ".hidden", "_hidden" },
		{ "", "Unnamed package" },
		{ "tab\tand\nnewline", "tab_and_newline" },
	};
	for (const auto& test : cases) {
		EXPECT_STREQ(test.expected,
			PackageInstaller::RecordFileName(test.product).String());
	}
	// 150 ASCII bytes, then 50 lone 0xc3 bytes, a lone 0xa9, and 40 two-byte "é" sequences: 281
	// bytes in all, longer than the 200-byte limit.
	std::string longName(150, 'a');
	longName += std::string(50, '\xc3');
	longName += "\xa9";
	for (int i = 0; i < 40; i++)
		longName += "\xc3\xa9";
	BString cut = PackageInstaller::RecordFileName(longName.c_str());
	EXPECT_LE(cut.Length(), 200);
	// The top two bits 10 mark a UTF-8 continuation byte. The shortened name must not end on one.
	EXPECT_NE(0x80, cut[cut.Length() - 1] & 0xc0);
}
