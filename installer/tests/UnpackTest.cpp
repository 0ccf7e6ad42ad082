// What unzip unpacked, checked against the checked directory and moved
// into a target that may already hold folders, files and links.

#include "EntryPlacement.h"
#include "PackageFiles.h"
#include "UnpackedTree.h"

#include "testing/TempFolder.h"

#include <storage/Directory.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

ZipEntry
Entry(const char* name, bool isLink = false)
{
	ZipEntry entry;
	entry.name = name;
	entry.isFolder = BString(name).EndsWith("/");
	entry.isLink = isLink;
	entry.isEncrypted = false;
	return entry;
}


//! An open descriptor of a folder, closed with the object.
class Folder {
public:
	explicit Folder(const std::string& path)
		:
		fFD(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
	{
	}
	~Folder() { if (fFD >= 0) close(fFD); }
	int FD() const { return fFD; }

private:
	int fFD;
};

} // namespace


TEST(Unpack, TheTreeMustBeWhatTheDirectoryLists)
{
	std::vector<ZipEntry> entries = { Entry("apps/"),
		Entry("./apps//file.txt"), Entry("apps/link", true),
		Entry("home/config/x") };
	struct {
		const char* name;
		std::function<void(const std::string&)> change;
		const char* refusal;		// null: accepted
	} cases[] = {
		{ "as listed", [](const std::string&) {}, nullptr },
		{ "an unlisted file", [](const std::string& root) {
				write_test_file(root + "/apps/extra", "x"); },
			"'apps/extra' was unpacked as a file the archive's directory "
				"does not list" },
		{ "a link listed as a file", [](const std::string& root) {
				unlink((root + "/apps/file.txt").c_str());
				symlink("/etc", (root + "/apps/file.txt").c_str()); },
			"'apps/file.txt' was unpacked as a symbolic link" },
		{ "a folder listed as a link", [](const std::string& root) {
				unlink((root + "/apps/link").c_str());
				mkdir((root + "/apps/link").c_str(), 0755); },
			"'apps/link' was unpacked as a folder" },
		{ "a special file", [](const std::string& root) {
				mkfifo((root + "/home/fifo").c_str(), 0600); },
			"'home/fifo' was unpacked as a special file" },
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		TempFolder unpacked;
		mkdir((unpacked / "apps").c_str(), 0755);
		write_test_file(unpacked / "apps/file.txt", "file");
		symlink("/usr/share/doc", (unpacked / "apps/link").c_str());
		create_directory((unpacked / "home/config").c_str(), 0755);
		write_test_file(unpacked / "home/config/x", "x");
		test.change(unpacked.Path());

		Folder folder(unpacked.Path());
		BString reason;
		status_t status = check_unpacked_tree(folder.FD(), entries, &reason);
		if (test.refusal == nullptr)
			EXPECT_EQ(B_OK, status) << reason.String();
		else {
			EXPECT_EQ(B_NOT_ALLOWED, status);
			EXPECT_NE(-1, reason.FindFirst(test.refusal)) << reason.String();
		}
	}
}


TEST(Unpack, EntriesMoveInOnlyWhenEveryPlaceIsSafe)
{
	TempFolder sandbox;
	std::string outside = sandbox / "outside.txt";
	struct {
		const char* name;
		std::function<void(const std::string&)> target;
		const char* refusal;		// null: placed
	} cases[] = {
		{ "merged and replaced", [&](const std::string& target) {
				mkdir((target + "/apps").c_str(), 0755);
				write_test_file(target + "/apps/old.txt", "old");
				write_test_file(target + "/top.txt", "old");
				// A link in the last place is replaced, not written to.
				symlink(outside.c_str(), (target + "/apps/b.txt").c_str()); },
			nullptr },
		{ "a folder where a file goes", [](const std::string& target) {
				create_directory((target + "/top.txt").c_str(), 0755); },
			"Error: cannot install 'top.txt': in the target it is a "
				"folder." },
		{ "a file where a folder goes", [](const std::string& target) {
				mkdir((target + "/apps").c_str(), 0755);
				write_test_file(target + "/apps/sub", "file"); },
			"Error: cannot install 'apps/sub': in the target it is not a "
				"folder." },
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		write_test_file(outside, "outside");
		TempFolder from;
		TempFolder target;
		create_directory((from / "new").c_str(), 0755);
		write_test_file(from / "new/a.txt", "a");
		create_directory((from / "apps/sub").c_str(), 0755);
		write_test_file(from / "apps/b.txt", "b");
		write_test_file(from / "apps/sub/c.txt", "c");
		write_test_file(from / "top.txt", "top");
		test.target(target.Path());

		Folder fromFolder(from.Path());
		Folder targetFolder(target.Path());
		BString error;
		status_t status = place_unpacked_entries(fromFolder.FD(),
			targetFolder.FD(), &error);
		EXPECT_EQ("outside", read_test_file(outside));
		if (test.refusal != nullptr) {
			EXPECT_EQ(B_NOT_ALLOWED, status);
			EXPECT_STREQ(test.refusal, error.String());
			// Checked before the first move: nothing came in.
			EXPECT_FALSE(path_exists((target / "new").c_str()));
			continue;
		}
		EXPECT_EQ(B_OK, status) << error.String();
		EXPECT_EQ("a", read_test_file(target / "new/a.txt"));
		EXPECT_EQ("b", read_test_file(target / "apps/b.txt"));
		EXPECT_EQ("c", read_test_file(target / "apps/sub/c.txt"));
		EXPECT_EQ("old", read_test_file(target / "apps/old.txt"));
		EXPECT_EQ("top", read_test_file(target / "top.txt"));
		struct stat info;
		ASSERT_EQ(0, lstat((target / "apps/b.txt").c_str(), &info));
		EXPECT_TRUE(S_ISREG(info.st_mode));
	}
}
