/*
 * Every template shipped with Forgewright becomes a project that builds
 * with the makefile engine, real make and g++, and runs.
 */
#include <core/build/MakeCommand.h>
#include <core/makefile/MakefileGenerator.h>
#include <core/templates/NewProjectRules.h>
#include <core/project/ProjectFile.h>
#include <core/templates/ProjectFromTemplate.h>
#include <core/templates/TemplateLooper.h>

#include <app/Looper.h>
#include <kernel/OS.h>
#include <support/BootPath.h>
#include <support/ShellQuote.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <mutex>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <string>

namespace {

// Plays the main window: keeps the template's project and the 'done'.
class Window : public BLooper {
public:
	Window() : BLooper("window") {}
	// The window owns the last project it received, so the destructor frees it.
	~Window() override { delete fProject; }

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (message->what == kTemplateProject) {
			ProjectFile* project = NULL;
			if (message->FindPointer("prfptr", (void**)&project) == B_OK) {
				// A later kTemplateProject replaces the earlier project, which is deleted first so
				// it is not leaked.
				delete fProject;
				fProject = project;
			}
		} else if (message->what == kOutputDone) {
			fDone = true;
			// An absent "error" field leaves the error empty, which is what a successful run must
			// report.
			fError = message->GetString("error", "");
		}
	}

	bool WaitForDone()
	{
		// Polls every 10 ms up to 3000 times, so it gives up after about 30 s.
		for (int i = 0; i < 3000; i++) {
			{
				// The lock is held only for the check, so MessageReceived can set fDone between
				// polls.
				std::lock_guard<std::mutex> lock(fLock);
				if (fDone)
					return true;
			}
			snooze(10000);
		}
		return false;
	}

	std::mutex fLock;
	ProjectFile* fProject = NULL;
	bool fDone = false;
	std::string fError;
};

std::string
RunCommand(const std::string& command, int* exitStatus)
{
	std::string output;
	// Appending 2>&1 makes the returned text hold error output too, in the order printed; pclose
	// gives the wait status, so 0 means the command exited with 0.
	FILE* pipe = popen((command + " 2>&1").c_str(), "r");
	char buffer[4096];
	size_t got;
	while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
		output.append(buffer, got);
	*exitStatus = pclose(pipe);
	return output;
}

// Makes the project `name` from the template, as the guide and the main
// window do, and builds it. Gives the built binary's path.
std::string
MakeAndBuild(const char* templateName, const char* name)
{
	BString target;
	// The target folder comes from the default projects folder and `name`; the template is
	// unpacked and built there.
	EXPECT_EQ(B_OK, make_project_target(kDefaultProjectsFolder, name, true,
		&target));

	Window* window = new Window;
	window->Run();
	// The engine reports to the window through the messenger, and both loopers run on their own
	// threads, so the test waits for 'done' before reading any results.
	TemplateLooper* engine = new TemplateLooper(BMessenger(window));
	engine->Run();
	BMessage request(kTemplateRequest);
	request.AddString("prjname", name);
	// The archive is "<template name>.zip" in BUILDER_TEMPLATES_DIR, for example "Command Line
	// Program.zip".
	request.AddString("path", (std::string(BUILDER_TEMPLATES_DIR) + "/"
		+ templateName + ".zip").c_str());
	request.AddString("pathtt", target.String());
	request.AddString("prjsig", "application/x-vnd.SS-Demo");
	request.AddMessenger("msngrfld", BMessenger(window));
	engine->PostMessage(&request);
	EXPECT_TRUE(window->WaitForDone());

	std::string binary;
	// Holding the looper's lock keeps MessageReceived from running while fError and fProject are
	// read; the lock is still held when Quit is called.
	window->Lock();
	EXPECT_EQ("", window->fError);
	EXPECT_NE(nullptr, window->fProject);
	if (window->fProject != NULL) {
		ProjectFile project;
		// A fresh ProjectFile takes the template project's settings for `name` and the target
		// folder, and then gets the folder's files; at least one file must be found.
		adopt_template_settings(&project, *window->fProject, name,
			target.String());
		EXPECT_GT(add_folder_files(&project, target.String()), 0);
		EXPECT_EQ(B_OK, project.SaveProject(kDefaultProjectsFolder))
			<< project.ErrorText();

		// The makefile is written from the saved project, then make runs in the target folder and
		// must exit with 0, with its output shown on failure.
		MakefileGenerator generator(MakefileInputs::FromProject(project,
			false));
		EXPECT_EQ(B_OK, generator.WriteMakefile(""));
		int exitStatus = -1;
		std::string output = RunCommand(make_build_command(target.String(),
			"makefile", false).String(), &exitStatus);
		EXPECT_EQ(0, exitStatus) << output;
		// The path is returned even after a failed build; only a run that delivered no project
		// gives an empty path, which stops the callers.
		binary = app_binary_path(target.String(), "", name).String();
	}
	window->Quit();
	return binary;
}

} // namespace

TEST(ShippedTemplates, CommandLineProgramBuildsAndRuns)
{
	std::string program = MakeAndBuild("Command Line Program", "Demo Tool");
	ASSERT_FALSE(program.empty());
	int exitStatus = -1;
	// The path is shell-quoted because names such as "Demo Tool" hold spaces, and the program gets
	// the single argument "one arg".
	std::string output = RunCommand(shell_quote(program.c_str()).String()
		+ std::string(" 'one arg'"), &exitStatus);
	EXPECT_EQ(0, exitStatus);
	EXPECT_EQ("Hello from Demo Tool!\nargument 1: one arg\n", output);
}

TEST(ShippedTemplates, SharedLibraryBuildsAndLoads)
{
	std::string library = MakeAndBuild("Shared Library", "Demo");
	ASSERT_FALSE(library.empty());
	// RTLD_NOW resolves every symbol at load time, so a library with an unresolved symbol fails
	// here rather than at its first call.
	void* image = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(nullptr, image) << dlerror();
	auto greeting = (const char* (*)())dlsym(image, "library_greeting");
	auto add = (int (*)(int, int))dlsym(image, "library_add");
	ASSERT_NE(nullptr, greeting);
	ASSERT_NE(nullptr, add);
	EXPECT_STREQ("Demo 1.0", greeting());
	EXPECT_EQ(5, add(2, 3));
	dlclose(image);
}

TEST(ShippedTemplates, WindowedApplicationBuildsAndRuns)
{
	std::string program = MakeAndBuild("Windowed Application", "Demo App");
	ASSERT_FALSE(program.empty());

	// Without a display the program runs on the headless backend; it
	// shows its window and keeps running until it is told to quit.
	const char* argv[] = {program.c_str(), NULL};
	// ORVANE_DISPLAY is set only around load_image, so the child gets it in the environment passed
	// while this process drops it right after.
	setenv("ORVANE_DISPLAY", "headless", 1);
	thread_id team = load_image(1, argv, (const char**)environ);
	unsetenv("ORVANE_DISPLAY");
	ASSERT_GT(team, 0);
	snooze(1000000);
	status_t exitStatus = 0;
	// B_WOULD_BLOCK means the team has not exited yet, so after one second the program must still
	// be running.
	EXPECT_EQ(B_WOULD_BLOCK, get_team_exit_status(team, &exitStatus))
		<< "the program ended early with status " << exitStatus;
	// The team is killed and waited for, so no process outlives the test.
	kill_team(team);
	wait_for_thread(team, &exitStatus);
}
