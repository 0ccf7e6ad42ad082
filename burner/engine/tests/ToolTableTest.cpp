// The tool table: which program runs each tool, looked up on a search path.

#include "engine/tools/ToolTable.h"

#include "testing/TempFolder.h"

#include <support/Errors.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Writes a stub shell script at `path` and sets its mode; the default 0755 makes it executable,
// while 0644 gives a file the table must not take as a program.
void
MakeProgram(const std::string& path, mode_t mode = 0755)
{
	ASSERT_TRUE(write_test_file(path, "#!/bin/sh\n"));
	chmod(path.c_str(), mode);
}

} // namespace


TEST(ToolTable, DebianNamesStandInForTheSuitesNames)
{
	TempFolder first;
	TempFolder second;
	MakeProgram(first / "wodim");
	MakeProgram(second / "normalize-audio");
	MakeProgram(second / "genisoimage");
	// Not executable: not a program.
	MakeProgram(first / "cdrdao", 0644);
	// The two folders are joined with an empty element between them, so the lookup has to get past
	// the empty entry to reach the second folder.
	std::string path = first.Path() + "::" + second.Path();
	ToolTable table(path.c_str());

	EXPECT_STREQ("wodim", table.ProgramFor("cdrecord"));
	EXPECT_STREQ("normalize-audio", table.ProgramFor("normalize"));
	EXPECT_STREQ("genisoimage", table.ProgramFor("mkisofs"));
	// cdrdao exists only as a non-executable file, so no program is found for it, yet the table
	// still knows it as a tool name, unlike ls.
	EXPECT_EQ(nullptr, table.ProgramFor("cdrdao"));
	EXPECT_TRUE(table.IsKnown("cdrdao"));
	EXPECT_FALSE(table.IsKnown("ls"));

	// Each case gives the command, the expected status, the rewritten command and the missing
	// tool. Only the leading word is swapped, spacing is kept, and ';' ends the word, as in
	// cdrecord;echo giving wodim;echo.
	static const struct {
		const char*	command;
		status_t	status;
		const char*	resolved;
		const char*	missing;
	} kCases[] = {
		{ "cdrecord  dev=1,0,0 -v", B_OK, "wodim  dev=1,0,0 -v", "" },
		{ "  normalize -m 'a b.wav'", B_OK, "  normalize-audio -m 'a b.wav'",
			"" },
		{ "cdrecord", B_OK, "wodim", "" },
		{ "cdrecord;echo", B_OK, "wodim;echo", "" },
		// Only a whole first word is a tool name.
		{ "cdrecorder -v", B_OK, "cdrecorder -v", "" },
		{ "echo cdrecord", B_OK, "echo cdrecord", "" },
		{ "cdrdao write x.toc", B_ENTRY_NOT_FOUND, "cdrdao write x.toc",
			"cdrdao" },
		{ "", B_OK, "", "" },
	};
	for (const auto& testCase : kCases) {
		SCOPED_TRACE(testCase.command);
		BString resolved;
		BString missing;
		EXPECT_EQ(testCase.status, table.Resolve(testCase.command, resolved,
			&missing));
		EXPECT_STREQ(testCase.resolved, resolved.String());
		EXPECT_STREQ(testCase.missing, missing.String());
	}
}


TEST(ToolTable, OwnNameWinsOverTheStandIn)
{
	TempFolder folder;
	MakeProgram(folder / "wodim");
	MakeProgram(folder / "cdrecord");
	ToolTable table(folder.Path().c_str());
	// With both cdrecord and wodim executable in one folder, the tool's own name is chosen.
	EXPECT_STREQ("cdrecord", table.ProgramFor("cdrecord"));
	EXPECT_STREQ("The program \"mkbfs\" is not installed on this system.",
		ToolTable::MissingToolText("mkbfs").String());
}
