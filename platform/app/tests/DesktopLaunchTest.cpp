// What the suite does not open itself goes to the desktop: e-mail to
// xdg-email, files and folders to xdg-open (also through the Tracker).
// The roster refuses to restart the system. The desktop's tools are
// replaced by scripts that log their arguments, one per line.

#include "RosterTestSupport.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <app/Roster.h>
#include <support/Errors.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

using namespace roster_test;

namespace {

class DesktopLaunch : public ::testing::Test {
protected:
	void SetUp() override
	{
		fLog = fFolder / "desktop.log";
		std::string tools = fFolder / "bin";
		mkdir(tools.c_str(), 0755);
		for (const char* tool : { "xdg-open", "xdg-email" }) {
			std::string script = tools + "/" + tool;
			// Each call: its name, then one line per argument.
			write_test_file(script, std::string("#!/bin/sh\n")
				+ "{ echo \"" + tool + "\"; for a in \"$@\"; do"
				" printf '[%s]\\n' \"$a\"; done; } >> \"$DESKTOP_LOG\"\n");
			chmod(script.c_str(), 0755);
		}
		const char* path = getenv("PATH");
		fOldPath = path != nullptr ? path : "";
		setenv("PATH", (tools + ":" + fOldPath).c_str(), 1);
		setenv("DESKTOP_LOG", fLog.c_str(), 1);
	}

	void TearDown() override
	{
		setenv("PATH", fOldPath.c_str(), 1);
	}

	//! Waits for `count` calls and gives all logged lines.
	std::vector<std::string> Calls(size_t lines)
	{
		WaitUntil([&] { return ReadLines(fLog).size() >= lines; });
		snooze(100000);
		return ReadLines(fLog);
	}

	entry_ref Ref(const std::string& path)
	{
		entry_ref ref;
		EXPECT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		return ref;
	}

	TempFolder	fFolder;
	std::string	fLog;
	std::string	fOldPath;
};

} // namespace


TEST_F(DesktopLaunch, EmailGoesToXdgEmailAsOneArgument)
{
	const char* address[] = { "mailto:o'brien \"x\"@example.org" };
	team_id team = -1;
	ASSERT_EQ(B_OK, be_roster->Launch("text/x-email", 1, address, &team));
	EXPECT_GT(team, 0);
	std::vector<std::string> expected = { "xdg-email",
		"[mailto:o'brien \"x\"@example.org]" };
	EXPECT_EQ(expected, Calls(2));

	// Nothing to write to, and what the tool would read as an option.
	EXPECT_EQ(B_LAUNCH_FAILED_NO_PREFERRED_APP,
		be_roster->Launch("text/x-email"));
	const char* option[] = { "--attach=/etc/passwd" };
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch("text/x-email", 1, option));
}


TEST_F(DesktopLaunch, FoldersAndFilesGoToXdgOpen)
{
	std::string folder = fFolder / "a folder; with \"quotes\" & $(stuff)";
	ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
	entry_ref folderRef = Ref(folder);
	team_id team = -1;
	EXPECT_EQ(B_ALREADY_RUNNING, be_roster->Launch(&folderRef,
		(const BMessage*)nullptr, &team));
	EXPECT_EQ(current_team(), team);
	std::vector<std::string> expected = { "xdg-open", "[" + folder + "]" };
	ASSERT_EQ(expected, Calls(2));

	// A file whose type no program of the suite takes.
	std::string file = fFolder / "-notes.txt";
	write_test_file(file, "text\n");
	entry_ref fileRef = Ref(file);
	ASSERT_EQ(B_OK, be_roster->Launch(&fileRef));
	expected.push_back("xdg-open");
	expected.push_back("[" + file + "]");
	EXPECT_EQ(expected, Calls(4));

	// A type without a program, with the file as an argument.
	const char* arguments[] = { file.c_str() };
	EXPECT_EQ(B_OK, be_roster->Launch("text/plain", 1, arguments));
	expected.push_back("xdg-open");
	expected.push_back("[" + file + "]");
	EXPECT_EQ(expected, Calls(6));
	EXPECT_EQ(B_LAUNCH_FAILED_NO_PREFERRED_APP,
		be_roster->Launch("text/plain"));
}


TEST_F(DesktopLaunch, TheTrackerOpensTheFoldersItIsSent)
{
	EXPECT_TRUE(be_roster->IsRunning("application/x-vnd.Be-TRAK"));
	EXPECT_EQ(current_team(), be_roster->TeamFor("application/x-vnd.Be-TRAK"));
	status_t status = B_ERROR;
	BMessenger tracker("application/x-vnd.Be-TRAK", -1, &status);
	ASSERT_EQ(B_OK, status);
	EXPECT_TRUE(tracker.IsValid());

	std::string folder = fFolder / "People 'n' friends";
	ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
	entry_ref ref = Ref(folder);
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &ref);
	ASSERT_EQ(B_OK, tracker.SendMessage(&refs));
	std::vector<std::string> expected = { "xdg-open", "[" + folder + "]" };
	EXPECT_EQ(expected, Calls(2));
}


TEST_F(DesktopLaunch, TheRosterRefusesToRestartTheSystem)
{
	EXPECT_TRUE(be_roster->IsRunning("application/x-vnd.Be-ROST"));
	status_t status = B_ERROR;
	BMessenger roster("application/x-vnd.Be-ROST", -1, &status);
	ASSERT_EQ(B_OK, status);

	testing::internal::CaptureStderr();
	EXPECT_EQ(B_NOT_ALLOWED, roster.SendMessage(302));
	BMessage reply;
	EXPECT_EQ(B_NOT_ALLOWED, roster.SendMessage(302, &reply));
	std::string logged = testing::internal::GetCapturedStderr();
	EXPECT_NE(std::string::npos, logged.find("302")) << logged;

	// Anything else is simply not understood.
	ASSERT_EQ(B_OK, roster.SendMessage('what', &reply));
	EXPECT_EQ((uint32)B_MESSAGE_NOT_UNDERSTOOD, reply.what);
}
