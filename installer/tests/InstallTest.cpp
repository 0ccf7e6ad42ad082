// The OrvanePackage stub installing real packages: scripts, extraction
// with links, the uninstall record, and the packages it must refuse.

#include "PackageFixture.h"
#include "PackageInstaller.h"
#include "PackageStaging.h"
#include "PayloadCheck.h"

#include "testing/TempFolder.h"

#include <app/Message.h>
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

class QuietOutput : public PackageOutput {
public:
	void Output(const char*) override {}
};


std::string
UninstallRecordPath(const std::string& name)
{
	return std::string(boot_path("/boot/home/config/settings/Uninstaller")
		.String()) + "/" + name;
}


bool
HasPrivateLeftovers()
{
	for (const std::string& name
			: list_tree(boot_path("/boot/var/tmp").String())) {
		if (name.find("OrvanePackage.") == 0)
			return true;
	}
	return false;
}

} // namespace


TEST(Install, InstallsAStagedPackageTwice)
{
	TempFolder project;
	std::string program = build_fixture_program(project.Path(), "prog");
	ASSERT_FALSE(program.empty());
	write_test_file(project / "data.txt", "data\n");
	symlink("data.txt", (project / "datalink").c_str());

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
	install_stub();

	QuietOutput output;
	RecordingEngine engine;
	PackageStaging stager(&output);
	ASSERT_EQ(B_OK, stager.Stage(request, &engine));
	ASSERT_EQ(B_OK, engine.CreatePackage()) << engine.ErrorText().String();
	std::string package = stager.PackageFile().String();

	TempFolder volume;
	std::string target = volume / "target volume";
	mkdir(target.c_str(), 0755);
	RunResult run = run_and_capture({ package, target });
	ASSERT_EQ(0, run.status) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("Instalation Complete."));

	std::string expectedLog = "pre " + target + " " + target + "\n"
		"post " + target + "\npost sees program\n";
	EXPECT_EQ(expectedLog, read_test_file(target + "/install.log"));
	EXPECT_EQ("hello from prog\n",
		run_and_capture({ target + "/apps/Games/Foo/prog" }).output);
	char link[PATH_MAX] = {};
	ASSERT_GT(readlink((target + "/apps/Games/Foo/datalink").c_str(), link,
		sizeof(link) - 1), 0);
	EXPECT_STREQ("data.txt", link);
	EXPECT_EQ("hello from prog\n", run_and_capture({ target
		+ "/home/config/OrvaneMenu/Software/Games/prog" }).output);

	// The record is named after the product, made safe as a file name.
	std::string recordPath = UninstallRecordPath("Foo_Bar");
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
	run = run_and_capture({ package, target });
	ASSERT_EQ(0, run.status) << run.output;
	EXPECT_EQ("data\n", read_test_file(target + "/apps/Games/Foo/data.txt"));
	EXPECT_EQ(expectedLog + "pre " + target + " " + target
		+ "\npre sees program\npost " + target + "\npost sees program\n",
		read_test_file(target + "/install.log"));
	EXPECT_FALSE(HasPrivateLeftovers());
}


TEST(Install, EmptyPayloadsAndPackagesWithoutDigestInstall)
{
	TempFolder folder;
	ZipWriter zip;
	zip.AddFolder("apps");
	zip.AddFile("apps/readme.txt", "read me\n");
	zip.AddLink("apps/readme-link", "readme.txt");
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
		if (!test.archive.empty() && test.archive.size() > 22) {
			EXPECT_EQ("read me\n", read_test_file(target
				+ "/apps/readme-link"));
		}
	}
}


TEST(Install, RefusesHostilePackages)
{
	TempFolder sandbox;
	std::string outside = sandbox / "outside";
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
		{ "escaping link", archive([](ZipWriter& zip) {
				zip.AddLink("apps/out", "../../outside"); }),
			nullptr, "is a symbolic link that leads out of the target" },
		{ "absolute link", archive([&](ZipWriter& zip) {
				zip.AddLink("out", outside); }),
			nullptr, "is a symbolic link to an absolute path" },
		{ "write through a link", archive([](ZipWriter& zip) {
				zip.AddLink("apps", "inner");
				zip.AddFile("apps/x.txt", "x"); }),
			nullptr, "would be written through a symbolic link" },
		{ "link through a link", archive([](ZipWriter& zip) {
				zip.AddLink("a/b", "x/y/z");
				zip.AddLink("a/c", "b/../../../outside"); }),
			nullptr, "is a symbolic link through another link" },
		{ "encrypted entry", archive([](ZipWriter& zip) {
				zip.AddFile("apps/secret", "x", true); }),
			nullptr, "is encrypted" },
		{ "offset too large", good, [](PackageKnobs& knobs) {
				knobs.markerOverride = true;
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
				knobs.cutFromEnd = 100; },
			"Error: the package is damaged (payload checksum mismatch)." },
		{ "truncated payload without digest", good, [](PackageKnobs& knobs) {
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
		remove_tree(sandbox.Path());
		mkdir(sandbox.Path().c_str(), 0755);
		mkdir(outside.c_str(), 0755);
		std::string target = sandbox / "target";
		mkdir(target.c_str(), 0755);
		PackageKnobs knobs;
		knobs.productName = std::string("hostile ") + test.name;
		knobs.preScript = "echo ran > \"$1/../prescript-ran\"\n";
		knobs.postScript = "echo ran > \"$1/../postscript-ran\"\n";
		if (test.knobs)
			test.knobs(knobs);
		std::string package = sandbox / "hostile.opkg";
		ASSERT_TRUE(write_test_package(package, test.archive, knobs));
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


TEST(Install, AFailedExtractionIsAFailure)
{
	// The archive passes every check, but unzip finds a damaged entry:
	// the scripts before it ran, the installation does not complete.
	TempFolder sandbox;
	ZipWriter zip;
	zip.AddFile("apps/broken.txt", "some data", false, true);
	PackageKnobs knobs;
	knobs.productName = "broken";
	knobs.postScript = "echo ran > \"$1/../postscript-ran\"\n";
	std::string package = sandbox / "broken.opkg";
	ASSERT_TRUE(write_test_package(package, zip.Bytes(), knobs));
	RunResult run = run_and_capture({ package, sandbox / "target" });
	EXPECT_EQ(1, run.status) << run.output;
	EXPECT_NE(std::string::npos, run.output.find(
		"Error: unpacking the package failed (unzip exit status"));
	EXPECT_EQ(std::string::npos, run.output.find("Instalation Complete."));
	EXPECT_FALSE(std::ifstream(sandbox / "postscript-ran").good());
	EXPECT_TRUE(read_test_file(UninstallRecordPath("broken")).empty());
}


TEST(Install, EntryRulesAcceptWhatStaysInside)
{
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
	};
	BString reason;
	EXPECT_EQ(B_OK, check_payload_entries(accepted, &reason))
		<< reason.String();

	std::vector<ZipEntry> refused[] = {
		{ entry("a/b", "../../x") },
		{ entry("a/b", "") },
		{ entry("a\\..\\..\\x") },
		{ entry("./") },
	};
	for (const auto& entries : refused) {
		SCOPED_TRACE(entries[0].name.String());
		EXPECT_EQ(B_NOT_ALLOWED, check_payload_entries(entries, &reason));
	}
}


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
	std::string longName(150, 'a');
	longName += std::string(50, '\xc3');
	longName += "\xa9";
	for (int i = 0; i < 40; i++)
		longName += "\xc3\xa9";
	BString cut = PackageInstaller::RecordFileName(longName.c_str());
	EXPECT_LE(cut.Length(), 200);
	EXPECT_NE(0x80, cut[cut.Length() - 1] & 0xc0);
}
