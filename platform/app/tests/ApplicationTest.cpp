// The application object: its signature, Run() on the calling thread, the
// launch messages and hooks, pulses, and quitting.

#include "LooperTestSupport.h"

#include <app/Application.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Copied into the child's environment by RunChild().
extern char** environ;

using namespace looper_test;

namespace {

const char* kSignature = "application/x-vnd.Orvane-AppTest";

// Records its hooks in order; runs on the thread that calls Run().
class TestApp : public BApplication {
public:
	// `error` receives the constructor's status, so tests can check rejected signatures without
	// calling InitCheck().
	explicit TestApp(const char* signature = kSignature,
			status_t* error = nullptr)
		: BApplication(signature, error) {}

	std::vector<std::string> events;
	std::function<void()> onReady;
	std::function<void()> onPulse;
	std::function<bool()> onQuitRequested;

	void ReadyToRun() override
	{
		EXPECT_TRUE(IsLaunching());
		events.push_back("ready");
		if (onReady)
			onReady();
	}

	void ArgvReceived(int32 argc, char** argv) override
	{
		events.push_back("argv");
		// The hook expects argv to end with a null entry after the argc arguments.
		EXPECT_EQ(nullptr, argv[argc]);
	}

	void RefsReceived(BMessage* message) override
	{
		events.push_back(std::string("refs ")
			+ message->GetString("name", "?"));
	}

	void AboutRequested() override { events.push_back("about"); }

	void AppActivated(bool active) override
	{
		events.push_back(active ? "active" : "inactive");
	}

	void Pulse() override
	{
		events.push_back("pulse");
		if (onPulse)
			onPulse();
	}

	// Messages other than 'cust' go to the base class, which turns the system messages into the
	// hooks recorded above.
	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'cust')
			events.push_back("custom");
		else
			BApplication::MessageReceived(message);
	}

	bool QuitRequested() override
	{
		events.push_back("quit?");
		// With no onQuitRequested set, the base class decides, and the tests below expect that to
		// let Run() end.
		return onQuitRequested ? onQuitRequested()
			: BApplication::QuitRequested();
	}

	//! The events without the program's own arguments, which the test
	//! runner may or may not have given.
	std::vector<std::string> EventsAfterLaunch() const
	{
		std::vector<std::string> result;
		for (const std::string& event : events) {
			if (event != "argv")
				result.push_back(event);
		}
		return result;
	}
};

} // namespace


// be_app and be_app_messenger are set only while an application object exists and are cleared
// again by its destructor.
TEST(Application, RunsOnTheCallingThreadUntilItQuits)
{
	EXPECT_EQ(nullptr, be_app);
	EXPECT_FALSE(be_app_messenger.IsValid());
	{
		TestApp app;
		ASSERT_EQ(B_OK, app.InitCheck());
		EXPECT_EQ(&app, be_app);
		EXPECT_TRUE(be_app_messenger.IsValid());
		EXPECT_STREQ(kSignature, app.Signature());
		EXPECT_TRUE(app.IsLaunching());
		app.onReady = [&] {
			// Inside the hook, the calling thread is the application's looper thread, and the
			// global messenger targets the application itself.
			EXPECT_EQ(&app, BLooper::LooperForThread(find_thread(nullptr)));
			EXPECT_EQ(&app, be_app_messenger.Target(nullptr));
			app.Quit();
		};

		// Run() returns the id of the thread that called it, because the application loops on that
		// thread rather than spawning one.
		EXPECT_EQ(find_thread(nullptr), app.Run());
		EXPECT_EQ(std::vector<std::string>{"ready"}, app.EventsAfterLaunch());
		EXPECT_FALSE(app.IsLaunching());
		// After Run() returns, the lock is released and a second Run() is refused with
		// B_ALREADY_RUNNING.
		EXPECT_FALSE(app.IsLocked());
		EXPECT_EQ(&app, be_app);
		EXPECT_EQ(B_ALREADY_RUNNING, app.Run());
	}
	EXPECT_EQ(nullptr, be_app);
	EXPECT_FALSE(be_app_messenger.IsValid());
}


TEST(Application, SignatureMustNameAnApplication)
{
	struct {
		const char*	signature;
		status_t	expected;
	} cases[] = {
		{"application/x-vnd.Bw-Kilnrite", B_OK},
		{"APPLICATION/x-vnd.Test+Plus_1", B_OK},
		{nullptr, B_BAD_VALUE},
		{"", B_BAD_VALUE},
		{"application", B_BAD_VALUE},
		{"application/", B_BAD_VALUE},
		{"text/plain", B_BAD_VALUE},
		{"application/with space", B_BAD_VALUE},
		{"application/two/slashes", B_BAD_VALUE},
		{"application/semi;colon", B_BAD_VALUE},
	};
	for (const auto& entry : cases) {
		// On failure be_app stays null and Run() only returns the error, so no hook is called and
		// events stays empty.
		SCOPED_TRACE(entry.signature != nullptr ? entry.signature : "(null)");
		status_t error = B_ERROR;
		TestApp app(entry.signature, &error);
		EXPECT_EQ(entry.expected, error);
		EXPECT_EQ(entry.expected, app.InitCheck());
		if (entry.expected != B_OK) {
			EXPECT_EQ(nullptr, be_app);
			// Nothing runs, nothing is called.
			EXPECT_EQ(entry.expected, app.Run());
			EXPECT_TRUE(app.events.empty());
		} else
			EXPECT_EQ(&app, be_app);
	}

	// "application/" plus B_MIME_TYPE_LENGTH characters is longer than a MIME type may be, so the
	// signature is refused.
	std::string tooLong = "application/" + std::string(B_MIME_TYPE_LENGTH, 'x');
	status_t error = B_OK;
	TestApp app(tooLong.c_str(), &error);
	EXPECT_EQ(B_BAD_VALUE, error);
}


TEST(Application, OnlyOneApplicationAtATime)
{
	TestApp first;
	status_t error = B_OK;
	// The first application keeps be_app; the second's constructor reports B_NOT_ALLOWED.
	TestApp second("application/x-vnd.Orvane-Second", &error);
	EXPECT_EQ(B_NOT_ALLOWED, error);
	EXPECT_EQ(&first, be_app);
	EXPECT_STREQ(kSignature, be_app->Signature());
}


TEST(Application, LaunchMessagesReachTheirHooks)
{
	TestApp app;
	// Messages posted from ReadyToRun() queue up and are handled in order once the hook returns;
	// the repeated B_READY_TO_RUN adds no second "ready", and B_QUIT_REQUESTED ends the loop after
	// "quit?".
	app.onReady = [&] {
		BMessage refs(B_REFS_RECEIVED);
		refs.AddString("name", "a file");
		app.PostMessage(&refs);
		app.PostMessage(B_ABOUT_REQUESTED);
		BMessage activated(B_APP_ACTIVATED);
		activated.AddBool("active", true);
		app.PostMessage(&activated);
		app.PostMessage('cust');
		// A second B_READY_TO_RUN does not call the hook again.
		app.PostMessage(B_READY_TO_RUN);
		app.PostMessage(B_QUIT_REQUESTED);
	};
	app.Run();
	EXPECT_EQ((std::vector<std::string>{"ready", "refs a file", "about",
		"active", "custom", "quit?"}), app.EventsAfterLaunch());
}


TEST(Application, PulseComesUntilItIsTurnedOff)
{
	TestApp app;
	int32 pulses = 0;
	app.onReady = [&] {
		// 10000 microseconds between pulses; the hook counts them.
		app.SetPulseRate(10000);
		EXPECT_EQ(10000, app.PulseRate());
	};
	app.onPulse = [&] {
		// On the third pulse it turns pulses off and quits, and the final count of exactly 3 shows
		// no pulse arrived after that.
		if (++pulses == 3) {
			app.SetPulseRate(0);
			EXPECT_EQ(0, app.PulseRate());
			app.Quit();
		}
	};
	app.Run();
	EXPECT_EQ(3, pulses);
}


TEST(Application, QuitFromAnotherThreadEndsRun)
{
	TestApp app;
	std::unique_ptr<TestThread> quitter;
	app.onReady = [&] {
		// The new thread can only take the lock once ReadyToRun() returns, so "ready" is the only
		// event, and its Quit() still ends Run().
		quitter.reset(new TestThread([] {
			// Waits for the lock while ReadyToRun() still runs.
			ASSERT_TRUE(be_app->Lock());
			be_app->Quit();
			be_app->Unlock();
		}));
	};
	EXPECT_EQ(find_thread(nullptr), app.Run());
	// Joined after Run() so the thread is finished before the TestThread is destroyed.
	quitter->Join();
	EXPECT_EQ(std::vector<std::string>{"ready"}, app.EventsAfterLaunch());
}


TEST(Application, QuitRequestedMayRefuse)
{
	TestApp app;
	std::atomic<int32> asked(0);
	// The first request sees asked == 1 and refuses; the second sees 2 and accepts, which ends
	// Run().
	app.onQuitRequested = [&] { return ++asked > 1; };
	std::unique_ptr<TestThread> asker;
	std::atomic<bool> firstAnswer(true);
	std::atomic<bool> secondAnswer(false);
	app.onReady = [&] {
		// Synchronous sends wait for the application's reply, whose "result" holds what
		// QuitRequested() returned.
		asker.reset(new TestThread([&] {
			BMessage reply;
			be_app_messenger.SendMessage(B_QUIT_REQUESTED, &reply);
			// Each default is the opposite of the value expected, so a reply without "result"
			// fails the test.
			firstAnswer = reply.GetBool("result", true);
			be_app_messenger.SendMessage(B_QUIT_REQUESTED, &reply);
			secondAnswer = reply.GetBool("result", false);
		}));
	};
	app.Run();
	asker->Join();
	EXPECT_FALSE(firstAnswer.load());
	EXPECT_TRUE(secondAnswer.load());
	EXPECT_EQ(2, asked.load());
}


TEST(Application, MessengerBySignatureFindsOnlyThisProgram)
{
	status_t status = B_OK;
	// Before any application exists, a lookup by signature finds nothing.
	BMessenger before(kSignature, -1, &status);
	EXPECT_EQ(B_NAME_NOT_FOUND, status);
	EXPECT_FALSE(before.IsValid());

	{
		TestApp app;
		BMessenger byName(kSignature, -1, &status);
		EXPECT_EQ(B_OK, status);
		// A messenger found by signature equals be_app_messenger.
		EXPECT_EQ(be_app_messenger, byName);
		EXPECT_TRUE(byName.IsValid());

		struct {
			const char*	signature;
			team_id		team;
			status_t	expected;
		} cases[] = {
			{"APPLICATION/X-VND.ORVANE-APPTEST", -1, B_OK},
			{kSignature, getpid(), B_OK},
			{kSignature, getpid() + 100000, B_NAME_NOT_FOUND},
			{"application/x-vnd.Orvane-NotRunning", -1, B_NAME_NOT_FOUND},
			{"text/plain", -1, B_BAD_VALUE},
			{nullptr, -1, B_BAD_VALUE},
		};
		for (const auto& entry : cases) {
			BMessenger messenger(entry.signature, entry.team, &status);
			EXPECT_EQ(entry.expected, status)
				<< (entry.signature != nullptr ? entry.signature : "(null)");
			EXPECT_EQ(entry.expected == B_OK, messenger.IsValid());
		}
	}

	// Once the application is destroyed, its signature is no longer found.
	BMessenger after(kSignature, -1, &status);
	EXPECT_EQ(B_NAME_NOT_FOUND, status);
}


namespace {

// Runs the reporting program with `arguments` (argv[0] included);
// returns what its application saw.
std::string
RunChild(const std::vector<std::string>& arguments, const TempFolder& folder)
{
	// The child writes its report to this file; its path reaches the child through
	// ORVANE_ARGV_REPORT in the copied environment.
	std::string report = folder / "report";
	std::vector<std::string> environment;
	for (char** variable = environ; *variable != nullptr; variable++)
		environment.push_back(*variable);
	environment.push_back("ORVANE_ARGV_REPORT=" + report);

	std::vector<char*> argv;
	// These pointers stay valid only while `arguments` and `environment` live, which covers the
	// whole spawn.
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(nullptr);
	std::vector<char*> envp;
	for (const std::string& variable : environment)
		envp.push_back(const_cast<char*>(variable.c_str()));
	envp.push_back(nullptr);

	pid_t child;
	if (posix_spawn(&child, ARGV_REPORT_PROGRAM, nullptr, nullptr,
			argv.data(), envp.data()) != 0)
		return "spawn failed";
	int status = 0;
	// A child that was killed or exited non-zero is reported as "child failed" instead of reading
	// a report.
	if (waitpid(child, &status, 0) != child || !WIFEXITED(status)
		|| WEXITSTATUS(status) != 0)
		return "child failed";
	return read_test_file(report);
}

} // namespace


TEST(ApplicationArguments, ArgumentsArriveBeforeReadyToRun)
{
	TempFolder folder;
	// With only argv[0], ArgvReceived() is not called and the report holds just "ready".
	EXPECT_EQ("ready\n", RunChild({"platform_app"}, folder));

	// Five arguments including argv[0]: the report gives "argv", the count, then each argument in
	// brackets, so the empty one shows as "[]" and the UTF-8 bytes pass unchanged, all before
	// "ready".
	std::string report = RunChild({"platform_app", "first argument",
		"--flag", "", "\xc3\xbcnicode"}, folder);
	EXPECT_EQ("argv\n5\n[platform_app]\n[first argument]\n[--flag]\n[]\n"
		"[\xc3\xbcnicode]\nin cwd\nready\n", report);
}
