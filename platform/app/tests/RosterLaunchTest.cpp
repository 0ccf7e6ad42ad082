// The roster starts programs of the suite by signature, finds them running,
// and hands a second launch of a single-launch program to the copy that
// runs; messages travel between the programs and answers come back.

#include "RosterTestSupport.h"

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <app/Roster.h>
#include <storage/MimeType.h>
#include <storage/Node.h>
#include <support/Errors.h>
#include <support/List.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

using namespace roster_test;

namespace {

// TestProgram registers these two signatures with the "single-launch" and "multiple-launch" flags,
// and tests pick one for the behaviour they check.
const char* kSingle = "application/x-vnd.Orvane-RosterSingle";
const char* kMultiple = "application/x-vnd.Orvane-RosterMultiple";


//! A file of the test's own with an awkward name, as a ref.
entry_ref
MakeDocument(const std::string& folder, const std::string& name)
{
	// The file holds "content\n". If no ref can be made for it, a failure is recorded but the test
	// goes on with the empty ref.
	std::string path = folder + "/" + name;
	write_test_file(path, "content\n");
	entry_ref ref;
	EXPECT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
	return ref;
}

} // namespace


TEST(RosterLaunch, LaunchWithRefsReachesTheProgramBeforeItIsReady)
{
	TestProgram program(kSingle, "single-launch");
	// No copy has been launched under this signature yet, so TeamFor gives a negative value.
	EXPECT_FALSE(be_roster->IsRunning(kSingle));
	EXPECT_LT(be_roster->TeamFor(kSingle), 0);

	// The name has an apostrophe, double quotes and blanks, so the path must reach the program
	// unchanged.
	entry_ref ref = MakeDocument(program.Folder(), "it's a \"track\" 1.wav");
	BMessage refs(B_REFS_RECEIVED);
	ASSERT_EQ(B_OK, refs.AddRef("refs", &ref));
	refs.AddBool("at:open_new_window", true);
	team_id team = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(kSingle, &refs, &team));
	// Adopt comes right after the launch, before the assertion. Even if a later assertion ends the
	// test, the destructor still ends this team, and Adopt ignores non-positive ids.
	program.Adopt(team);
	ASSERT_GT(team, 0);

	ASSERT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), "ready " + std::to_string(team));
	}));
	std::vector<std::string> lines = ReadLines(program.Log());
	// Exactly two lines are expected, with the refs line first and "ready" second. This shows the
	// refs came before the program was ready.
	ASSERT_EQ(2u, lines.size());
	EXPECT_EQ(std::string("refs ") + ref.path() + " +window", lines[0]);

	EXPECT_TRUE(be_roster->IsRunning(kSingle));
	// Signatures do not care about case.
	EXPECT_EQ(team, be_roster->TeamFor("application/x-vnd.orvane-rostersingle"));
	app_info info;
	ASSERT_EQ(B_OK, be_roster->GetAppInfo(kSingle, &info));
	EXPECT_EQ(team, info.team);
	EXPECT_STREQ(kSingle, info.signature);
	// The launch flags come from the "single-launch" record that TestProgram wrote.
	EXPECT_EQ((uint32)B_SINGLE_LAUNCH, info.flags & B_LAUNCH_MASK);
	ASSERT_NE(nullptr, info.ref.path());
	entry_ref found;
	ASSERT_EQ(B_OK, be_roster->FindApp(kSingle, &found));
	// FindApp must give the same file the running copy reports, and TeamFor looks that file up to
	// the same team.
	EXPECT_STREQ(info.ref.path(), found.path());
	EXPECT_EQ(team, be_roster->TeamFor(&found));
}


TEST(RosterLaunch, SecondLaunchOfASingleLaunchProgramGoesToTheRunningCopy)
{
	TestProgram program(kSingle, "single-launch");
	team_id first = -1;
	// The cast picks the overload that takes a message, sent here with none.
	ASSERT_EQ(B_OK, be_roster->Launch(kSingle, (BMessage*)nullptr, &first));
	program.Adopt(first);
	// It can be reached from its start on, but let it get ready first.
	ASSERT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), "ready " + std::to_string(first));
	}));

	entry_ref one = MakeDocument(program.Folder(), "one two.txt");
	entry_ref other = MakeDocument(program.Folder(), "three");
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &one);
	refs.AddRef("refs", &other);
	team_id second = -1;
	// A second launch does not start a copy. It reports B_ALREADY_RUNNING and fills `second` with
	// the running team.
	EXPECT_EQ(B_ALREADY_RUNNING, be_roster->Launch(kSingle, &refs, &second));
	EXPECT_EQ(first, second);

	const char* arguments[] = { "--not-an-option-here", "with blank" };
	// Arguments, including one that looks like an option and one with a blank, are handed over the
	// same way.
	EXPECT_EQ(B_ALREADY_RUNNING,
		be_roster->Launch(kSingle, 2, arguments, &second));
	EXPECT_EQ(B_ALREADY_RUNNING, be_roster->Launch(kSingle));

	// The program logs the refs of one message joined by '|', in the order they were added.
	std::string refsLine = std::string("refs ") + one.path() + "|"
		+ other.path();
	ASSERT_TRUE(WaitUntil([&] { return HasLine(program.Log(), "relaunch"); }));
	std::vector<std::string> lines = ReadLines(program.Log());
	std::vector<std::string> expected = { "ready " + std::to_string(first),
		refsLine, "argv --not-an-option-here|with blank", "relaunch" };
	// The full log must match. There is one "ready" only, and the refs, the arguments and the bare
	// relaunch arrive in the order of the three launches.
	EXPECT_EQ(expected, lines);

	BPrivate::AppRecord record;
	// The registry still holds a running record for the signature, and it names the first team.
	ASSERT_EQ(B_OK, BPrivate::find_running_app(kSingle, -1, &record));
	EXPECT_EQ(first, record.team);
}


TEST(RosterLaunch, MultipleLaunchProgramsStartAgainWithTheirArguments)
{
	TestProgram program(kMultiple, "multiple-launch");
	const char* arguments[] = { "a b", "'quoted'" };
	team_id first = -1;
	team_id second = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(kMultiple, 2, arguments, &first));
	program.Adopt(first);
	// The same array is used with a count of 1, so this copy gets only "a b".
	ASSERT_EQ(B_OK, be_roster->Launch(kMultiple, 1, arguments, &second));
	program.Adopt(second);
	EXPECT_NE(first, second);

	ASSERT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), "ready " + std::to_string(first))
			&& HasLine(program.Log(), "ready " + std::to_string(second));
	}));
	// Each copy logs its own arguments joined by '|', so both lines must be present.
	EXPECT_TRUE(HasLine(program.Log(), "argv a b|'quoted'"));
	EXPECT_TRUE(HasLine(program.Log(), "argv a b"));
}


TEST(RosterLaunch, ProgramStartedTwiceDirectlyHandsItsArgumentsToTheFirst)
{
	TestProgram program(kSingle, "single-launch");
	team_id first = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(kSingle, (BMessage*)nullptr, &first));
	program.Adopt(first);
	ASSERT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), "ready " + std::to_string(first));
	}));

	const char* argv[] = { ROSTER_TEST_PROGRAM, "/some file", nullptr };
	// The binary is started directly rather than through the roster, with two arguments and no
	// environment.
	team_id direct = load_image(2, argv, nullptr);
	ASSERT_GT(direct, 0);
	program.Adopt(direct);
	status_t exitStatus = -1;
	// On a team id, wait_for_thread waits for that program to end. Exit status 0 means the direct
	// copy handed off and quit on its own.
	ASSERT_EQ(B_OK, wait_for_thread(direct, &exitStatus));
	EXPECT_EQ(0, exitStatus);

	ASSERT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), "argv /some file");
	}));
	// The direct copy never got as far as logging its own "ready", and the roster still names the
	// first team.
	EXPECT_FALSE(HasLine(program.Log(), "ready " + std::to_string(direct)));
	EXPECT_EQ(first, be_roster->TeamFor(kSingle));
}


TEST(RosterLaunch, MessagesAndAnswersTravelBetweenPrograms)
{
	TestProgram program(kMultiple, "multiple-launch");
	team_id team = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(kMultiple, (BMessage*)nullptr, &team));
	program.Adopt(team);
	ASSERT_TRUE(WaitUntil([&] { return be_roster->IsRunning(kMultiple); }));

	status_t status = B_ERROR;
	// A messenger built by signature alone, with -1 for the team, must find the launched copy.
	BMessenger messenger(kMultiple, -1, &status);
	ASSERT_EQ(B_OK, status);
	EXPECT_EQ(team, messenger.Team());
	EXPECT_FALSE(messenger.IsTargetLocal());
	EXPECT_TRUE(messenger.IsValid());
	// The target lives in another program, so there is no local object to return or lock.
	EXPECT_EQ(nullptr, messenger.Target(nullptr));
	EXPECT_FALSE(messenger.LockTarget());

	BMessage ping('ping');
	ping.AddString("text", "héllo \"there\"");
	BMessage reply;
	// Both the send and the reply timeouts are kPatience. The reply must echo the text, with its
	// non-ASCII letter and quotes, together with the program's team.
	ASSERT_EQ(B_OK, messenger.SendMessage(&ping, &reply, kPatience, kPatience));
	EXPECT_EQ((uint32)'pong', reply.what);
	EXPECT_EQ(team, reply.GetInt32("team", -1));
	EXPECT_STREQ("héllo \"there\"", reply.GetString("text", ""));
	EXPECT_TRUE(reply.IsSourceRemote());
	EXPECT_TRUE(HasLine(program.Log(), "ping héllo \"there\" remote"));

	// An answer to a handler of ours, without waiting for it.
	struct Catcher : public BLooper {
		std::atomic<int> pongs{0};
		void MessageReceived(BMessage* message) override
		{
			if (message->what == 'pong')
				pongs++;
		}
	};
	Catcher* catcher = new Catcher;
	catcher->Run();
	// With a reply messenger given, SendMessage returns without waiting; the answer goes to
	// `catcher`.
	ASSERT_EQ(B_OK, messenger.SendMessage(&ping, BMessenger(catcher)));
	EXPECT_TRUE(WaitUntil([&] { return catcher->pongs.load() == 1; }));
	// Quit is called only with the looper locked.
	catcher->Lock();
	catcher->Quit();

	// A message nobody understands still gets its answer.
	ASSERT_EQ(B_OK, messenger.SendMessage('what', &reply));
	EXPECT_EQ((uint32)B_MESSAGE_NOT_UNDERSTOOD, reply.what);

	// Quitting ends the program, which takes its records along.
	ASSERT_EQ(B_OK, messenger.SendMessage(B_QUIT_REQUESTED));
	ASSERT_TRUE(WaitUntil([&] { return HasLine(program.Log(), "quit"); }));
	EXPECT_TRUE(WaitUntil([&] { return !be_roster->IsRunning(kMultiple); }));
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(B_BAD_PORT_ID, messenger.SendMessage('late'));
}


TEST(RosterLaunch, ADeadProgramIsNoLongerFoundAndItsSocketGoes)
{
	TestProgram program(kMultiple, "multiple-launch");
	team_id team = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(kMultiple, (BMessage*)nullptr, &team));
	program.Adopt(team);
	ASSERT_TRUE(WaitUntil([&] { return be_roster->IsRunning(kMultiple); }));
	BMessenger messenger(kMultiple);
	BString socketPath;
	ASSERT_EQ(B_OK, BPrivate::team_socket_path(team, &socketPath));
	struct stat info;
	// stat succeeding shows the team's socket file exists while the program runs.
	ASSERT_EQ(0, stat(socketPath.String(), &info));

	// A waiting sender learns that the program died instead of waiting on.
	ASSERT_EQ(B_OK, kill_team_group(team, SIGSTOP));
	// The lambda captures nothing, so it converts to a thread function. The thread's result is the
	// SendMessage status, and the messenger is passed as its data.
	thread_id waiter = spawn_thread([](void* data) -> status_t {
		BMessenger* target = (BMessenger*)data;
		BMessage answer;
		return target->SendMessage('slow', &answer);
	}, "waiter", B_NORMAL_PRIORITY, &messenger);
	resume_thread(waiter);
	// This gives the waiter time to be blocked in SendMessage before the program is killed.
	snooze(300000);
	ASSERT_EQ(B_OK, kill_team(team));
	status_t threadResult = B_OK;
	ASSERT_EQ(B_OK, wait_for_thread(waiter, &threadResult));
	// Killing the program must wake the blocked sender with B_BAD_PORT_ID instead of leaving it to
	// wait.
	EXPECT_EQ(B_BAD_PORT_ID, threadResult);

	ASSERT_TRUE(WaitUntil([&] { return !BPrivate::team_is_alive(team); }));
	EXPECT_FALSE(be_roster->IsRunning(kMultiple));
	// After the program's death, its socket file must be gone as well.
	EXPECT_NE(0, stat(socketPath.String(), &info)) << "stale socket kept";
	EXPECT_EQ(B_BAD_PORT_ID, messenger.SendMessage('gone'));
	status_t status = B_OK;
	// Once the program is gone, looking the signature up fails with B_NAME_NOT_FOUND.
	BMessenger none(kMultiple, -1, &status);
	EXPECT_EQ(B_NAME_NOT_FOUND, status);
}


TEST(RosterLaunch, FailuresAreReported)
{
	// TestProgram's constructor creates the registry folder, which the records written below need.
	TestProgram program(kSingle, "single-launch");
	EXPECT_EQ(B_LAUNCH_FAILED_APP_NOT_FOUND,
		be_roster->Launch("application/x-vnd.Orvane-Nobody"));
	entry_ref app;
	EXPECT_EQ(B_LAUNCH_FAILED_APP_NOT_FOUND,
		be_roster->FindApp("application/x-vnd.Orvane-Nobody", &app));
	// A null signature is rejected outright.
	EXPECT_EQ(B_BAD_VALUE, be_roster->Launch((const char*)nullptr));

	// A record whose program is gone.
	std::string registry
		= BPrivate::installed_app_registry_folder().String();
	// This record's path names a file that does not exist, so launching by its signature cannot
	// find a program.
	write_test_file(registry + "/"
		+ BPrivate::app_record_file_name("application/x-vnd.Orvane-Gone")
			.String(),
		"signature application/x-vnd.Orvane-Gone\npath /nonexistent/Gone\n");
	EXPECT_EQ(B_LAUNCH_FAILED_APP_NOT_FOUND,
		be_roster->Launch("application/x-vnd.Orvane-Gone"));

	// A program that never listens does not take launch messages.
	write_test_file(registry + "/"
		+ BPrivate::app_record_file_name("application/x-vnd.Orvane-True")
			.String(),
		"signature application/x-vnd.Orvane-True\npath /bin/true\n");
	BMessage refs(B_REFS_RECEIVED);
	EXPECT_EQ(B_LAUNCH_FAILED,
		be_roster->Launch("application/x-vnd.Orvane-True", &refs));

	entry_ref missing;
	missing.set_path((program.Folder() + "/missing").c_str());
	// A ref to a file that does not exist gives B_ENTRY_NOT_FOUND, not a launch error.
	EXPECT_EQ(B_ENTRY_NOT_FOUND, be_roster->Launch(&missing));
}


TEST(RosterLaunch, LaunchingTheProgramFileFindsItsRecord)
{
	TestProgram program(kSingle, "single-launch");
	entry_ref executable;
	// This ref is to the program file itself, not to a signature. The roster must match it to the
	// record TestProgram wrote.
	ASSERT_EQ(B_OK, get_ref_for_path(ROSTER_TEST_PROGRAM, &executable));
	entry_ref document = MakeDocument(program.Folder(), "doc");
	BList messages;
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &document);
	BMessage ping('ping');
	ping.AddString("text", "launch");
	// The list holds pointers to the two stack messages, which outlive the Launch call.
	messages.AddItem(&refs);
	messages.AddItem(&ping);
	team_id team = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(&executable, &messages, &team));
	program.Adopt(team);
	ASSERT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), "ready " + std::to_string(team));
	}));
	// Both launch messages, in list order, come before "ready". The ping is marked "remote".
	std::vector<std::string> expected = {
		std::string("refs ") + document.path(), "ping launch remote",
		"ready " + std::to_string(team) };
	EXPECT_EQ(expected, ReadLines(program.Log()));
	EXPECT_TRUE(be_roster->IsRunning(&executable));

	// The file is the single-launch program: a second launch by file
	// reaches the same copy.
	team_id again = -1;
	// A second launch by file reaches the same single-launch copy: it reports B_ALREADY_RUNNING
	// and fills in the running team.
	EXPECT_EQ(B_ALREADY_RUNNING, be_roster->Launch(&executable,
		(const BMessage*)nullptr, &again));
	EXPECT_EQ(team, again);
}


TEST(RosterLaunch, DocumentsGoToThePreferredProgramOfTheirType)
{
	TestProgram program(kSingle, "single-launch");
	const char* type = "application/x-vnd.orvane-roster-note";
	const char* plainType = "text/x-roster-note";
	// Both types get kSingle as their preferred program.
	for (const char* name : { type, plainType }) {
		BMimeType mimeType(name);
		ASSERT_EQ(B_OK, mimeType.SetPreferredApp(kSingle));
	}

	entry_ref document = MakeDocument(program.Folder(), "a note");
	BNode node(&document);
	BString typeText(plainType);
	// The type attribute names the plain type. The document's program is then found through that
	// type's preferred program.
	ASSERT_EQ(B_OK, node.WriteAttrString("BEOS:TYPE", &typeText));

	entry_ref app;
	ASSERT_EQ(B_OK, be_roster->FindApp(&document, &app));
	EXPECT_STREQ(ROSTER_TEST_PROGRAM, app.path());
	ASSERT_EQ(B_OK, be_roster->FindApp(plainType, &app));
	EXPECT_STREQ(ROSTER_TEST_PROGRAM, app.path());

	team_id team = -1;
	ASSERT_EQ(B_OK, be_roster->Launch(&document, (const BMessage*)nullptr,
		&team));
	program.Adopt(team);
	ASSERT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), "ready " + std::to_string(team));
	}));
	// The document arrives as the first line of the launched copy's log.
	EXPECT_EQ(std::string("refs ") + document.path(),
		ReadLines(program.Log())[0]);

	// By type with an argument, as the People menu opens a person.
	const char* arguments[] = { document.path() };
	team_id again = -1;
	// Launching by the other type resolves to the same running single-launch copy. The argument is
	// handed to it.
	EXPECT_EQ(B_ALREADY_RUNNING, be_roster->Launch(type, 1, arguments, &again));
	EXPECT_EQ(team, again);
	EXPECT_TRUE(WaitUntil([&] {
		return HasLine(program.Log(), std::string("argv ") + document.path());
	}));
}


TEST(RosterLaunch, TheApplicationKnowsItselfAndIsKnown)
{
	const char* signature = "application/x-vnd.Orvane-RosterSelf";
	EXPECT_FALSE(be_roster->IsRunning(signature));
	{
		// The application is scoped to this block, so the checks after the block see it gone.
		BApplication app(signature);
		ASSERT_EQ(B_OK, app.InitCheck());
		app_info info;
		ASSERT_EQ(B_OK, app.GetAppInfo(&info));
		EXPECT_STREQ(signature, info.signature);
		EXPECT_EQ(getpid(), info.team);
		char self[PATH_MAX];
		// readlink does not end the text with a zero, so one byte is kept free for the terminator
		// set below.
		ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
		ASSERT_GT(length, 0);
		self[length] = '\0';
		ASSERT_NE(nullptr, info.ref.path());
		EXPECT_STREQ(self, info.ref.path());

		EXPECT_TRUE(be_roster->IsRunning(signature));
		EXPECT_EQ(getpid(), be_roster->TeamFor(signature));
		// It noted itself in the registry on the way.
		entry_ref found;
		ASSERT_EQ(B_OK, be_roster->FindApp(signature, &found));
		EXPECT_STREQ(self, found.path());
	}
	// After the application is destroyed, its signature neither runs nor maps to a team.
	EXPECT_FALSE(be_roster->IsRunning(signature));
	EXPECT_LT(be_roster->TeamFor(signature), 0);
}
