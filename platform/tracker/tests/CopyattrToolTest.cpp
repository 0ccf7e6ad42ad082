// The copyattr program, run as the package builder and the project window
// run it.

#include <testing/RunProgram.h>
#include "testing/TempFolder.h"
#include "tracker/tests/CopyTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Runs the copyattr program whose path the build supplies, with `arguments` after it.
ProgramRun
Copyattr(std::vector<std::string> arguments)
{
	arguments.insert(arguments.begin(), ORVANE_COPYATTR);
	return run_program(arguments);
}


class CopyattrTest : public ::testing::Test {
protected:
	// Builds a tree "My App" holding an executable with a typed attribute and a "data" folder with
	// its own attribute, an attributed file and a relative link to that file.
	void SetUp() override
	{
		fTree = fFolder / "My App";
		fTarget = fFolder / "apps";
		ASSERT_EQ(0, mkdir(fTree.c_str(), 0755));
		ASSERT_EQ(0, mkdir(fTarget.c_str(), 0755));
		ASSERT_EQ(0, mkdir((fTree + "/data").c_str(), 0755));
		ASSERT_TRUE(write_test_file(fTree + "/My App", "program bytes"));
		ASSERT_EQ(0, chmod((fTree + "/My App").c_str(), 0755));
		ASSERT_TRUE(set_typed_attribute(fTree + "/My App", "BEOS:APP_SIG",
			'MIMS', std::string("application/x-vnd.Demo\0", 23)));
		ASSERT_TRUE(write_test_file(fTree + "/data/levels", "1 2 3"));
		ASSERT_TRUE(set_typed_attribute(fTree + "/data/levels", "level",
			'LONG', std::string("\3\0\0\0", 4)));
		ASSERT_TRUE(set_typed_attribute(fTree + "/data", "folder note",
			'CSTR', "kept"));
		// A relative target, so the copy is checked to keep the text "levels" rather than a
		// resolved path.
		ASSERT_EQ(0, symlink("levels", (fTree + "/data/current").c_str()));
	}

	TempFolder	fFolder;
	std::string	fTree;
	std::string	fTarget;
};


TEST_F(CopyattrTest, DataAndRecursionCopyATreeIntoAFolder)
{
	ProgramRun run = Copyattr({ "-d", "-r", fTree, fTarget });
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_EQ("", run.output);

	const std::string copy = fTarget + "/My App";
	EXPECT_EQ("program bytes", read_test_file(copy + "/My App"));
	EXPECT_EQ("1 2 3", read_test_file(copy + "/data/levels"));
	for (const char* path : { "/My App", "/data/levels", "/data" }) {
		SCOPED_TRACE(path);
		// The non-empty check keeps the comparison from passing with both sides empty.
		EXPECT_FALSE(user_attributes(fTree + path).empty());
		EXPECT_EQ(user_attributes(fTree + path), user_attributes(copy + path));
	}
	EXPECT_TRUE(is_symlink(copy + "/data/current"));
	EXPECT_EQ("levels", link_target(copy + "/data/current"));
	struct stat info;
	ASSERT_EQ(0, stat((copy + "/My App").c_str(), &info));
	EXPECT_EQ(0755u, info.st_mode & 07777);

	// again, onto the copy: files are replaced, the folder merged
	ASSERT_TRUE(write_test_file(fTree + "/data/levels", "4 5"));
	// The second run lands on the existing copy, so the changed file must replace the old one
	// inside the merged folder.
	run = Copyattr({ "-d", "-r", fTree, fTarget });
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_EQ("4 5", read_test_file(copy + "/data/levels"));
}


TEST_F(CopyattrTest, DataCopiesAFileToANewNameOrIntoAFolder)
{
	// the package builder's stub copy: a file to a path not there yet
	const std::string package = fFolder / "Demo.opkg";
	// A destination path that does not exist becomes the copy's own name.
	ProgramRun run = Copyattr({ "-d", fTree + "/My App", package });
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_EQ("program bytes", read_test_file(package));
	EXPECT_EQ(user_attributes(fTree + "/My App"), user_attributes(package));

	// a link named on the command line is followed, so the copy is a file
	// of its own and never the installed program behind the link
	const std::string link = fFolder / "stub link";
	ASSERT_EQ(0, symlink((fTree + "/My App").c_str(), link.c_str()));
	const std::string second = fFolder / "Second.opkg";
	run = Copyattr({ "-d", link, second });
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_FALSE(is_symlink(second));
	EXPECT_EQ("program bytes", read_test_file(second));
	EXPECT_EQ(user_attributes(fTree + "/My App"), user_attributes(second));

	// several files into a folder
	run = Copyattr({ "-d", fTree + "/My App", fTree + "/data/levels",
		fTarget });
	ASSERT_EQ(0, run.exitCode) << run.output;
	// Both named files land in the folder, in sorted order.
	EXPECT_EQ(std::vector<std::string>({ "My App", "levels" }),
		folder_entries(fTarget));
}


TEST_F(CopyattrTest, WithoutDataOnlyAttributesReachAnExistingFile)
{
	const std::string existing = fFolder / "existing";
	ASSERT_TRUE(write_test_file(existing, "my own data"));
	ASSERT_TRUE(set_typed_attribute(existing, "mine", 'CSTR', "stays"));
	ASSERT_TRUE(set_typed_attribute(existing, "BEOS:APP_SIG", 'MIMS', "old"));

	// Without -d only attributes travel; the existing data stays.
	ProgramRun run = Copyattr({ fTree + "/My App", existing });
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_EQ("my own data", read_test_file(existing));
	std::map<std::string, std::string> attributes = user_attributes(existing);
	EXPECT_EQ(std::string("application/x-vnd.Demo\0", 23),
		attributes["user.BEOS:APP_SIG"]);
	EXPECT_EQ("stays", attributes["user.mine"]);
	// Four means APP_SIG and "mine" with their type companions: APP_SIG takes the source's value,
	// "mine" is kept.
	EXPECT_EQ(4u, attributes.size());

	// nothing is created without -d
	run = Copyattr({ fTree + "/My App", fFolder / "not there" });
	EXPECT_EQ(1, run.exitCode);
	EXPECT_NE(std::string::npos, run.output.find("not there")) << run.output;
	EXPECT_FALSE(entry_exists(fFolder / "not there"));
}


TEST_F(CopyattrTest, FailuresSayWhatAndExitWithOne)
{
	struct Case {
		const char*					description;
		std::vector<std::string>	arguments;
		const char*					mentioned;
	};
	const std::string missing = fFolder / "missing file";
	// Each failing call must exit with 1 and name its problem in the output.
	const Case kCases[] = {
		{ "missing source", { "-d", missing, fTarget }, "missing file" },
		{ "folder without -r", { "-d", fTree, fTarget }, "-r" },
		{ "-r without -d", { "-r", fTree, fTarget }, "-d" },
		{ "several sources, no folder",
			{ "-d", fTree + "/My App", fTree + "/data/levels",
				fFolder / "single" },
			"not a folder" },
		{ "only one path", { "-d", fTree }, "Usage" },
		{ "unknown option", { "-q", fTree, fTarget }, "Usage" },
	};
	for (const Case& test : kCases) {
		SCOPED_TRACE(test.description);
		ProgramRun run = Copyattr(test.arguments);
		EXPECT_EQ(1, run.exitCode);
		EXPECT_NE(std::string::npos, run.output.find(test.mentioned))
			<< run.output;
	}
	// None of the failing calls may have put anything into the target folder.
	EXPECT_TRUE(folder_entries(fTarget).empty());

	// a missing source does not keep the others from being copied
	ProgramRun run = Copyattr({ "-d", missing, fTree + "/My App", fTarget });
	EXPECT_EQ(1, run.exitCode);
	EXPECT_EQ("program bytes", read_test_file(fTarget + "/My App"));
}


TEST_F(CopyattrTest, MoveRemovesTheSourceOnceCopied)
{
	// -m removes the whole source tree once the copy is complete.
	ProgramRun run = Copyattr({ "-d", "-r", "-m", fTree, fTarget });
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_FALSE(entry_exists(fTree));
	EXPECT_EQ("1 2 3", read_test_file(fTarget + "/My App/data/levels"));
	EXPECT_FALSE(user_attributes(fTarget + "/My App/data/levels").empty());
}

} // namespace
