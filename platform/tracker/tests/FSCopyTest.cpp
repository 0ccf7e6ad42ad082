// Tracker's copy loop on real files, links, attributes and folders, with a
// control object that records what it was asked and answers as told.

#include <tracker/FSUtils.h>

#include "testing/TempFolder.h"
#include "tracker/tests/CopyTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Type codes for the string and four-byte attributes the tests write.
const uint32 kStringType = 'CSTR';
const uint32 kInt32Type = 'LONG';


// Answers the copy loop as told and records each call, so tests can check what the copy asked.
// Conflicts get `answer` and errors get `goOnAfterErrors`. Cancellation is raised once a set
// number of entries or status updates is reached.
class RecordingControl : public CopyLoopControl {
public:
	void EntryStarted(const char* source, const char*) override
	{
		started.push_back(source);
		// A negative limit disables it. With a limit of 3, the third entry's start sets cancelNow,
		// and the copy sees it at its next CheckUserCanceled call.
		if (cancelAfterEntries >= 0
			&& (int)started.size() >= cancelAfterEntries) {
			cancelNow = true;
		}
	}

	void UpdateStatus(const char*, off_t count) override
	{
		// The summed counts must equal the file size; a non-negative cancelAfterUpdates raises
		// cancelNow when the call count reaches it.
		bytes += count;
		updates++;
		if (cancelAfterUpdates >= 0 && updates >= cancelAfterUpdates)
			cancelNow = true;
	}

	bool CheckUserCanceled() override { return cancelNow; }

	OverwriteAnswer OverwriteOnConflict(const char*, const char* destination,
		bool sourceIsFolder, bool destinationIsFolder) override
	{
		// Each conflict becomes one string such as "<target>/notes file onto file", so the
		// destination, both kinds and the order of the questions compare in one check.
		conflicts.push_back(std::string(destination)
			+ (sourceIsFolder ? " folder" : " file") + " onto"
			+ (destinationIsFolder ? " folder" : " file"));
		return answer;
	}

	bool FileError(const char*, const char* path, status_t error,
		bool allowContinue) override
	{
		// The three vectors grow together, so index i in each describes the same error.
		errors.push_back(path);
		errorCodes.push_back(error);
		continuable.push_back(allowContinue);
		// The default false asks the copy to stop at this error.
		return goOnAfterErrors;
	}

	// By default conflicts are replaced, the first error stops the copy and nothing cancels.
	OverwriteAnswer				answer = kReplace;
	bool						goOnAfterErrors = false;
	int							cancelAfterUpdates = -1;
	int							cancelAfterEntries = -1;
	bool						cancelNow = false;

	std::vector<std::string>	started;
	std::vector<std::string>	conflicts;
	std::vector<std::string>	errors;
	std::vector<status_t>		errorCodes;
	std::vector<bool>			continuable;
	off_t						bytes = 0;
	int							updates = 0;
};


// Each byte depends on its position, so data landing at the wrong offset or a dropped block shows
// up as a mismatch.
std::string
PatternedData(size_t size)
{
	std::string data(size, '\0');
	for (size_t i = 0; i < size; i++)
		data[i] = (char)((i * 131) ^ (i >> 9));
	return data;
}


void
SetTimes(const std::string& path, time_t seconds)
{
	// Access time gets whole seconds and modification time gets 5000 extra nanoseconds, so tests
	// also see whether nanoseconds survive; AT_SYMLINK_NOFOLLOW changes a link itself.
	const struct timespec times[2] = { { seconds, 0 }, { seconds, 5000 } };
	utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}


class CopyTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fSource = fFolder / "source";
		fTarget = fFolder / "target";
		// ASSERT in SetUp stops the test when the fresh folders cannot be made.
		ASSERT_EQ(0, mkdir(fSource.c_str(), 0755));
		ASSERT_EQ(0, mkdir(fTarget.c_str(), 0755));
	}

	// source/tree: a file with typed attributes, a read-only script, a
	// relative and a dangling link, an empty folder and a nested folder
	// with attributes of its own.
	std::string MakeTree()
	{
		const std::string tree = fSource + "/tree";
		mkdir(tree.c_str(), 0755);
		mkdir((tree + "/empty").c_str(), 0700);
		mkdir((tree + "/nested").c_str(), 0750);
		mkdir((tree + "/nested/deeper").c_str(), 0755);
		write_test_file(tree + "/person", "Ada");
		// The explicit length keeps the trailing NUL in the value, because a std::string built
		// from the literal alone stops at the first NUL.
		set_typed_attribute(tree + "/person", "META:name", kStringType,
			std::string("Ada Lovelace\0", 13));
		// The four bytes contain NULs, so the length has to be given.
		set_typed_attribute(tree + "/person", "META:age", kInt32Type,
			std::string("\x24\0\0\0", 4));
		write_test_file(tree + "/nested/deeper/script.sh", "#!/bin/sh\n");
		// The script is written before it is made read-only.
		chmod((tree + "/nested/deeper/script.sh").c_str(), 0555);
		set_typed_attribute(tree + "/nested", "BEOS:TYPE", kStringType,
			"application/x-vnd.Be-directory");
		symlink("person", (tree + "/nested/to person").c_str());
		symlink("/nowhere/at/all", (tree + "/dangling").c_str());
		// Times are set last, after the symlink is made in nested, because adding an entry to a
		// folder changes its modification time.
		SetTimes(tree + "/person", 1000000000);
		SetTimes(tree + "/nested", 1100000000);
		return tree;
	}

	TempFolder	fFolder;
	std::string	fSource;
	std::string	fTarget;
};


TEST_F(CopyTest, AFileKeepsDataAttributesPermissionsAndTimes)
{
	const std::string file = fSource + "/data.bin";
	// 204817 bytes: several blocks, ending with a partial one.
	const std::string data = PatternedData(200 * 1024 + 17);
	ASSERT_TRUE(write_test_file(file, data));
	ASSERT_TRUE(set_typed_attribute(file, "META:name", kStringType,
		std::string("x\0", 2)));
	ASSERT_TRUE(set_typed_attribute(file, "big", 'RAWT',
		PatternedData(3000)));
	ASSERT_EQ(0, chmod(file.c_str(), 0640));
	SetTimes(file, 1234567890);

	RecordingControl control;
	// The destination argument is a folder, and the copy keeps the source's name.
	ASSERT_EQ(B_OK, FSCopyFile(file.c_str(), fTarget.c_str(), &control));

	const std::string copy = fTarget + "/data.bin";
	EXPECT_EQ(data, read_test_file(copy));
	EXPECT_EQ(user_attributes(file), user_attributes(copy));
	EXPECT_EQ(4u, user_attributes(copy).size());
	struct stat original, copied;
	ASSERT_EQ(0, stat(file.c_str(), &original));
	ASSERT_EQ(0, stat(copy.c_str(), &copied));
	// The mask 07777 keeps the permission bits and drops the file-type bits of st_mode.
	EXPECT_EQ(0640u, copied.st_mode & 07777);
	EXPECT_EQ(original.st_mtim.tv_sec, copied.st_mtim.tv_sec);
	// This only holds if the 5000 ns set by SetTimes came through.
	EXPECT_EQ(original.st_mtim.tv_nsec, copied.st_mtim.tv_nsec);

	// progress adds up to the file, in more than one block
	EXPECT_EQ((off_t)data.size(), control.bytes);
	EXPECT_GT(control.updates, 1);
	// A single file is one entry, started with its source path.
	EXPECT_EQ(std::vector<std::string>{ file }, control.started);
	EXPECT_TRUE(control.conflicts.empty());
	// nothing else was left behind in the folder
	EXPECT_EQ(std::vector<std::string>{ "data.bin" }, folder_entries(fTarget));

	// under another name, with the standard control
	ASSERT_EQ(B_OK, FSCopyFile(file.c_str(), fTarget.c_str(), nullptr,
		"renamed"));
	// The fourth argument names the copy instead of the source's name.
	EXPECT_EQ(data, read_test_file(fTarget + "/renamed"));
}


TEST_F(CopyTest, LinksAreCopiedAsLinks)
{
	const std::string file = fSource + "/real";
	ASSERT_TRUE(write_test_file(file, "real data"));
	ASSERT_EQ(0, symlink("real", (fSource + "/relative").c_str()));
	ASSERT_EQ(0, symlink("/no/such/place", (fSource + "/dangling").c_str()));

	for (const char* name : { "relative", "dangling" }) {
		SCOPED_TRACE(name);
		const std::string link = fSource + "/" + name;
		ASSERT_EQ(B_OK, FSCopyFile(link.c_str(), fTarget.c_str(), nullptr));
		const std::string copy = fTarget + "/" + name;
		EXPECT_TRUE(is_symlink(copy));
		// link_target reads the stored text, so equality shows that the target string was copied
		// rather than resolved.
		EXPECT_EQ(link_target(link), link_target(copy));
	}
	// the relative link now points at a name that is not in the target
	EXPECT_FALSE(entry_exists(fTarget + "/real"));
}


TEST_F(CopyTest, AFolderTreeIsCopiedWithEverythingInIt)
{
	const std::string tree = MakeTree();
	RecordingControl control;
	ASSERT_EQ(B_OK, FSCopyFolder(tree.c_str(), fTarget.c_str(), &control));

	const std::string copy = fTarget + "/tree";
	// Only names are compared, one level at a time; content and metadata are checked entry by
	// entry below.
	EXPECT_EQ(folder_entries(tree), folder_entries(copy));
	EXPECT_EQ(folder_entries(tree + "/nested"), folder_entries(copy + "/nested"));
	EXPECT_TRUE(folder_entries(copy + "/empty").empty());
	EXPECT_EQ("Ada", read_test_file(copy + "/person"));
	EXPECT_EQ(user_attributes(tree + "/person"), user_attributes(copy + "/person"));
	EXPECT_EQ(user_attributes(tree + "/nested"),
		user_attributes(copy + "/nested"));
	// This keeps the check above from passing on two empty sets: nested's type attribute has to be
	// on the copy.
	EXPECT_FALSE(user_attributes(copy + "/nested").empty());
	EXPECT_EQ("#!/bin/sh\n", read_test_file(copy + "/nested/deeper/script.sh"));

	EXPECT_TRUE(is_symlink(copy + "/nested/to person"));
	EXPECT_EQ("person", link_target(copy + "/nested/to person"));
	EXPECT_EQ("/nowhere/at/all", link_target(copy + "/dangling"));

	struct stat info;
	ASSERT_EQ(0, stat((copy + "/nested").c_str(), &info));
	EXPECT_EQ(0750u, info.st_mode & 07777);
	// Copying entries into the folder changes its time, so MakeTree's value only survives if it is
	// set again afterwards.
	EXPECT_EQ(1100000000, info.st_mtim.tv_sec);
	ASSERT_EQ(0, stat((copy + "/empty").c_str(), &info));
	EXPECT_EQ(0700u, info.st_mode & 07777);
	ASSERT_EQ(0, stat((copy + "/nested/deeper/script.sh").c_str(), &info));
	EXPECT_EQ(0555u, info.st_mode & 07777);

	// every entry once: the folder, 4 in it, 2 in nested, 1 in deeper
	EXPECT_EQ(8u, control.started.size());
	EXPECT_TRUE(control.errors.empty());
}


TEST_F(CopyTest, AnExistingDestinationIsLeftToTheControl)
{
	const std::string file = fSource + "/notes";
	ASSERT_TRUE(write_test_file(file, "new text"));
	const std::string existing = fTarget + "/notes";

	struct Case {
		CopyLoopControl::OverwriteAnswer	answer;
		status_t							result;
		const char*							content;
	};
	// Skip keeps the old text and succeeds, cancel keeps it and gives B_CANCELED, and replace
	// writes the new text.
	const Case kCases[] = {
		{ CopyLoopControl::kSkip, B_OK, "old text" },
		{ CopyLoopControl::kCancel, B_CANCELED, "old text" },
		{ CopyLoopControl::kReplace, B_OK, "new text" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.answer);
		// The file is rewritten each round because the replace round overwrites it.
		ASSERT_TRUE(write_test_file(existing, "old text"));
		RecordingControl control;
		control.answer = test.answer;
		EXPECT_EQ(test.result, FSCopyFile(file.c_str(), fTarget.c_str(),
			&control));
		EXPECT_EQ(std::vector<std::string>{ existing + " file onto file" },
			control.conflicts);
		EXPECT_EQ(test.content, read_test_file(existing));
		// No temporary or second file remains in any round.
		EXPECT_EQ(std::vector<std::string>{ "notes" }, folder_entries(fTarget));
	}

	// a link in the way is replaced, not written through
	const std::string victim = fFolder / "victim";
	ASSERT_TRUE(write_test_file(victim, "untouched"));
	// symlink refuses an existing name, so the file is removed first.
	ASSERT_EQ(0, unlink(existing.c_str()));
	ASSERT_EQ(0, symlink(victim.c_str(), existing.c_str()));
	ASSERT_EQ(B_OK, FSCopyFile(file.c_str(), fTarget.c_str(), nullptr));
	EXPECT_FALSE(is_symlink(existing));
	EXPECT_EQ("new text", read_test_file(existing));
	// The file the link pointed to keeps its text.
	EXPECT_EQ("untouched", read_test_file(victim));
}


TEST_F(CopyTest, FoldersMergeAndAskForEachEntryInside)
{
	const std::string tree = MakeTree();
	ASSERT_EQ(B_OK, FSCopyFolder(tree.c_str(), fTarget.c_str(), nullptr));
	const std::string copy = fTarget + "/tree";
	// Three differences: a changed file in the copy, a file only in the copy, and a new file only
	// in the source.
	ASSERT_TRUE(write_test_file(copy + "/person", "changed"));
	ASSERT_TRUE(write_test_file(copy + "/extra", "mine"));
	ASSERT_TRUE(write_test_file(tree + "/added", "new"));

	RecordingControl control;
	control.answer = CopyLoopControl::kSkip;
	// the folder itself is answered with skip too: nothing happens
	ASSERT_EQ(B_OK, FSCopyFolder(tree.c_str(), fTarget.c_str(), &control));
	// Skipping the folder asks one question and goes no deeper, so "added" is not copied.
	EXPECT_EQ(1u, control.conflicts.size());
	EXPECT_FALSE(entry_exists(copy + "/added"));

	// replace merges the folder; its entries are asked about one by one
	class MergeControl : public RecordingControl {
		OverwriteAnswer OverwriteOnConflict(const char* source,
			const char* destination, bool sourceIsFolder,
			bool destinationIsFolder) override
		{
			RecordingControl::OverwriteOnConflict(source, destination,
				sourceIsFolder, destinationIsFolder);
			return sourceIsFolder ? kReplace : kSkip;
		}
	} merge;
	ASSERT_EQ(B_OK, FSCopyFolder(tree.c_str(), fTarget.c_str(), &merge));
	// "added" had no counterpart and was copied without a question; "person" was skipped and keeps
	// its change; "extra" is not in the source and is left alone.
	EXPECT_EQ("new", read_test_file(copy + "/added"));
	EXPECT_EQ("changed", read_test_file(copy + "/person"));
	EXPECT_EQ("mine", read_test_file(copy + "/extra"));
	// The list holds each source entry already present in the copy, in name order and depth first;
	// links count as files.
	const std::vector<std::string> expected = {
		copy + " folder onto folder",
		copy + "/dangling file onto file",
		copy + "/empty folder onto folder",
		copy + "/nested folder onto folder",
		copy + "/nested/deeper folder onto folder",
		copy + "/nested/deeper/script.sh file onto file",
		copy + "/nested/to person file onto file",
		copy + "/person file onto file",
	};
	EXPECT_EQ(expected, merge.conflicts);
}


TEST_F(CopyTest, CancellingStopsAndLeavesNoHalfFile)
{
	const std::string file = fSource + "/big";
	ASSERT_TRUE(write_test_file(file, PatternedData(1024 * 1024)));
	RecordingControl control;
	// The cancel is raised at the second status update of the 1 MiB file.
	control.cancelAfterUpdates = 2;
	EXPECT_EQ(B_CANCELED, FSCopyFile(file.c_str(), fTarget.c_str(), &control));
	// Exactly two updates: cancellation was checked before another block was reported.
	EXPECT_EQ(2, control.updates);
	// The partial copy is gone, and cancelling is not reported as an error.
	EXPECT_TRUE(folder_entries(fTarget).empty());
	EXPECT_TRUE(control.errors.empty());

	// in a folder, the entries after the cancel are not copied
	const std::string tree = MakeTree();
	RecordingControl folderControl;
	// The folder, "dangling" and "empty" start in name order, and the third start raises the
	// cancel, so "nested" and "person" never begin.
	folderControl.cancelAfterEntries = 3;
	EXPECT_EQ(B_CANCELED,
		FSCopyFolder(tree.c_str(), fTarget.c_str(), &folderControl));
	EXPECT_EQ(3u, folderControl.started.size());
	EXPECT_TRUE(entry_exists(fTarget + "/tree/dangling"));
	EXPECT_FALSE(entry_exists(fTarget + "/tree/nested"));
	EXPECT_FALSE(entry_exists(fTarget + "/tree/person"));
}


TEST_F(CopyTest, FailuresReachTheControl)
{
	const std::string tree = MakeTree();
	// The stop case relies on "nested", which holds the FIFO, coming before "person" in name
	// order.
	ASSERT_EQ(0, mkfifo((tree + "/nested/pipe").c_str(), 0644));

	// going on past the FIFO copies everything else, and still reports it
	RecordingControl goOn;
	goOn.goOnAfterErrors = true;
	// Going on past the FIFO still returns its error as the overall result.
	EXPECT_EQ(B_NOT_SUPPORTED,
		FSCopyFolder(tree.c_str(), fTarget.c_str(), &goOn));
	EXPECT_EQ(std::vector<std::string>{ tree + "/nested/pipe" }, goOn.errors);
	EXPECT_EQ(std::vector<bool>{ true }, goOn.continuable);
	EXPECT_TRUE(entry_exists(fTarget + "/tree/nested/to person"));
	EXPECT_TRUE(entry_exists(fTarget + "/tree/person"));
	EXPECT_FALSE(entry_exists(fTarget + "/tree/nested/pipe"));

	// stopping there leaves what comes after it
	RecordingControl stop;
	const std::string other = fFolder / "other";
	ASSERT_EQ(0, mkdir(other.c_str(), 0755));
	// This control keeps the default false, so the copy ends at the FIFO, before "person".
	EXPECT_EQ(B_NOT_SUPPORTED, FSCopyFolder(tree.c_str(), other.c_str(), &stop));
	EXPECT_EQ(1u, stop.errors.size());
	EXPECT_FALSE(entry_exists(other + "/tree/person"));

	struct Case {
		const char*	description;
		std::string	source;
		std::string	folder;
		const char*	name;
		bool		copyFolder;
		status_t	expected;
	};
	// "onto itself" copies tree into the folder that already holds it; "into itself" would put
	// tree inside its own subfolder.
	const Case kCases[] = {
		{ "missing source", fSource + "/missing", fTarget, nullptr, false,
			B_ENTRY_NOT_FOUND },
		{ "missing destination folder", tree + "/person", fFolder / "none",
			nullptr, false, B_ENTRY_NOT_FOUND },
		{ "destination is a file", tree + "/person", tree + "/person",
			nullptr, false, B_NOT_A_DIRECTORY },
		{ "folder as a file", tree, fTarget, nullptr, false,
			B_IS_A_DIRECTORY },
		{ "file as a folder", tree + "/person", fTarget, nullptr, true,
			B_NOT_A_DIRECTORY },
		{ "name climbing out", tree + "/person", fTarget, "../escaped", false,
			B_BAD_VALUE },
		{ "dot-dot name", tree, fTarget, "..", true, B_BAD_VALUE },
		{ "into itself", tree, tree + "/nested", nullptr, true, B_BAD_VALUE },
		{ "onto itself", tree, fSource, nullptr, true, B_BAD_VALUE },
		{ "file onto itself", tree + "/person", tree, nullptr, false,
			B_BAD_VALUE },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.description);
		RecordingControl control;
		// These errors must end the call even though the control would go on.
		control.goOnAfterErrors = true;
		status_t result = test.copyFolder
			? FSCopyFolder(test.source.c_str(), test.folder.c_str(), &control,
				test.name)
			: FSCopyFile(test.source.c_str(), test.folder.c_str(), &control,
				test.name);
		EXPECT_EQ(test.expected, result);
		ASSERT_EQ(1u, control.errors.size());
		EXPECT_EQ(test.expected, control.errorCodes[0]);
		// An error that ends the whole call offers no choice to continue.
		EXPECT_FALSE(control.continuable[0]);
	}
	// Neither the escaping name nor the copy into itself left anything behind.
	EXPECT_FALSE(entry_exists(fFolder / "escaped"));
	EXPECT_FALSE(entry_exists(tree + "/nested/tree"));
	EXPECT_EQ("Ada", read_test_file(tree + "/person"));
}

} // namespace
