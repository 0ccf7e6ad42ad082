// Real builds: small fixture projects are generated, their makefiles
// written, and make and g++ run through MakeLooper. The output lines, the
// error list entries and the result are checked for a clean build, a
// warning, a compile error, a link error, a missing source and a broken
// makefile; flags that are makefile text, programs named like the
// engine's own targets, the platform's headers and "make install".

#include "core/build/BuildOutput.h"
#include "core/build/MakeCommand.h"
#include "core/build/MakeLooper.h"
#include "core/makefile/MakeEscape.h"
#include "core/makefile/MakefileEngine.h"
#include "core/makefile/MakefileGenerator.h"
#include "core/project/ProjectRecords.h"

#include "ShellOutput.h"
#include "testing/TempFolder.h"

#include <app/Looper.h>
#include <app/Messenger.h>
#include <kernel/OS.h>
#include <support/BootPath.h>
#include <toolkit/PipeMgr.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One line as the build view would get it: the text and the flags MakeLooper sent with it.
struct OutputLine {
	std::string	text;
	bool		isError;
	bool		isWarning;
};

//! Stands in for the build view: keeps every line and the end notice.
class Collector : public BLooper {
public:
	Collector() : BLooper("collector") {}

	// Runs on the collector's own thread. The lock keeps the test thread from reading a
	// half-updated vector or message.
	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (message->what == kBuildOutputLine) {
			fLines.push_back(OutputLine{ message->GetString("opl", ""),
				message->GetBool("erl", false),
				message->GetBool("war", false) });
		} else if (message->what == kBuildDone) {
			// The whole end notice is copied, so the test can read "status", "result", "errc" and
			// "warnc" after the message is gone.
			fDone = *message;
			fFinished = true;
			fChanged.notify_all();
		} else
			BLooper::MessageReceived(message);
	}

	// Waits up to 240 seconds and returns false on a timeout. The predicate also catches a notice
	// that arrived before the wait began.
	bool WaitForDone()
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, std::chrono::seconds(240),
			[&] { return fFinished; });
	}

	// Called before each request so that Lines holds only the new run. fDone is left as it is
	// until the next end notice replaces it.
	void Reset()
	{
		std::lock_guard<std::mutex> guard(fLock);
		fLines.clear();
		fFinished = false;
	}

	// Returns a copy taken under the lock, which the caller can walk while lines keep arriving.
	std::vector<OutputLine> Lines()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fLines;
	}

	BMessage Done()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fDone;
	}

private:
	std::mutex				fLock;
	std::condition_variable	fChanged;
	std::vector<OutputLine>	fLines;
	BMessage				fDone;
	bool					fFinished = false;
};


//! A project folder with sources and its generated makefile.
class FixtureProject {
public:
	// fFolder is declared before fBase and so is built first, which lets fBase be made from it
	// here.
	explicit FixtureProject(const char* folderName = "project")
		:
		fBase(fFolder / folderName)
	{
		// The base project is named "demo", has type 0 and all warnings, and puts its program in
		// "bin", so Program() is base/bin/demo.
		mkdir(fBase.c_str(), 0755);
		fInputs.baseFolder = fBase.c_str();
		fInputs.details.AddString("name", "demo");
		fInputs.details.AddInt8("type", 0);
		fInputs.flags.AddString("f_warns", "ALL");
		fInputs.flags.AddString("f_tard", "bin");
		fInputs.advanced.AddBool("dodep", true);
	}

	// The parent folder is made first with mkdir -p, so a path like "src/ui/my util.cpp" works.
	// The absolute path is what gets listed as a source.
	void AddSource(const std::string& relative, const std::string& text)
	{
		std::string path = fBase + "/" + relative;
		std::string folder = path.substr(0, path.rfind('/'));
		PipeMgr mkdir;
		mkdir << "mkdir" << "-p" << folder.c_str();
		ASSERT_EQ(0, mkdir.Pipe());
		ASSERT_TRUE(write_test_file(path, text));
		fInputs.sourceFiles.AddItem(BString(path.c_str()));
	}

	// Listed but never written, so make finds neither the file nor a rule for it.
	void AddMissingSource(const std::string& relative)
	{
		fInputs.sourceFiles.AddItem(BString((fBase + "/" + relative).c_str()));
	}

	MakefileInputs& Inputs() { return fInputs; }
	const std::string& Base() const { return fBase; }

	// The makefile is written from fInputs as they stand, so every change to Inputs() must come
	// before this call.
	void WriteMakefile(const char* name = "makefile")
	{
		ASSERT_EQ(B_OK, MakefileGenerator(fInputs).WriteMakefile(name));
	}

	std::string Program() const { return fBase + "/bin/demo"; }

private:
	TempFolder		fFolder;
	std::string		fBase;
	MakefileInputs	fInputs;
};


//! Runs one request through a running MakeLooper.
class BuildTest : public ::testing::Test {
protected:
	// Both loopers run on their own threads, so the build's messages reach the collector while the
	// test thread waits.
	void SetUp() override
	{
		fCollector = new Collector;
		fCollector->Run();
		fLooper = new MakeLooper(false);
		fLooper->Run();
	}

	// Each looper is locked before Quit is called on it from this thread.
	void TearDown() override
	{
		fLooper->Lock();
		fLooper->Quit();
		fCollector->Lock();
		fCollector->Quit();
	}

	// Posts one request whose replies go to the collector, then blocks until its end notice
	// arrives. build=false asks for a clean only; cleanFirst asks for a clean before the build.
	BMessage Build(const std::string& folder, bool build = true,
		bool cleanFirst = false, const char* makefile = "makefile")
	{
		fCollector->Reset();
		BMessage request = MakeLooper::MakeRequest(build, cleanFirst,
			folder.c_str(), makefile, BMessenger(nullptr, fCollector));
		EXPECT_EQ(B_OK, fLooper->PostMessage(&request));
		EXPECT_TRUE(fCollector->WaitForDone());
		return fCollector->Done();
	}

	//! Every error or warning line, parsed as the error list parses it.
	std::vector<ErrorLine> Items(const std::string& base)
	{
		// Lines with neither flag are skipped. Each item starts as an error or a warning, and
		// ParseLine may make it a link error.
		std::vector<ErrorLine> items;
		for (const OutputLine& line : fCollector->Lines()) {
			if (!line.isError && !line.isWarning)
				continue;
			ErrorLine item(line.isError ? kErrorItem : kWarningItem,
				line.text.c_str());
			item.SetBaseDir(base.c_str());
			item.ParseLine();
			items.push_back(item);
		}
		return items;
	}

	std::string AllText()
	{
		// Joins every line's text, both for searching and for printing with a failed expectation.
		std::string text;
		for (const OutputLine& line : fCollector->Lines())
			text += line.text;
		return text;
	}

	Collector*	fCollector;
	MakeLooper*	fLooper;
};


// The tests compare the result with the program's exit code, such as 42 from twice(21).
int
RunProgram(const std::string& path)
{
	PipeMgr pipe;
	pipe << path.c_str();
	return pipe.Pipe();
}

} // namespace


TEST_F(BuildTest, ACleanBuildRunsAndRebuildsAndCleans)
{
	// The folder name holds a space and an apostrophe, and one source sits under a spaced name two
	// folders down. The build succeeds only if these names reach make and the shell intact.
	FixtureProject project("my project's folder");
	project.AddSource("main.cpp", "#include \"util.h\"\n"
		"int main() { return twice(21); }\n");
	project.AddSource("src/ui/my util.cpp", "#include \"util.h\"\n"
		"int twice(int x) { return 2 * x; }\n");
	project.AddSource("util.h", "int twice(int x);\n");
	// Item 2 is util.h, the third source added, so only the two .cpp files are compiled.
	project.Inputs().sourceFiles.DeleteItems(2, 1);	// the header
	project.Inputs().flags.AddString("f_locpath", "\"./\"");
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_EQ(B_OK, done.GetInt32("result", B_ERROR));
	EXPECT_EQ(0, done.GetInt32("errc", -1));
	EXPECT_EQ(0, done.GetInt32("warnc", -1));
	EXPECT_EQ(42, RunProgram(project.Program()));

	// A rebuild cleans first and compiles everything again.
	done = Build(project.Base(), true, true);
	EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_NE(std::string::npos, AllText().find("Cleaning"));
	EXPECT_NE(std::string::npos, AllText().find("Compiling main.cpp"));

	// Clean only removes the program and the objects.
	done = Build(project.Base(), false);
	EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_NE(0, access(project.Program().c_str(), F_OK));
	EXPECT_NE(0, access((project.Base() + "/_objects").c_str(), F_OK));
}


// "#" and "$" are make's comment and variable signs. Both the program name and the source name
// carry them, and the program must still build and exit with 7.
TEST_F(BuildTest, AnOtherMakefileNameAndEscapedNames)
{
	FixtureProject project;
	project.Inputs().details.ReplaceString("name", "odd #$ name");
	project.AddSource("a#b$c.cpp", "int main() { return 7; }\n");
	project.WriteMakefile("Build.mk");

	BMessage done = Build(project.Base(), true, true, "Build.mk");
	EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_EQ(7, RunProgram(project.Base() + "/bin/odd #$ name"));
}


TEST_F(BuildTest, AWarningNamesItsFileAndLine)
{
	FixtureProject project;
	project.AddSource("src/warn.cpp", "int main()\n{\n\tint unused;\n"
		"\treturn 0;\n}\n");
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_EQ(0, done.GetInt32("errc", -1));
	EXPECT_EQ(1, done.GetInt32("warnc", -1));
	std::vector<ErrorLine> items = Items(project.Base());
	ASSERT_EQ(1u, items.size()) << AllText();
	EXPECT_EQ(kWarningItem, items[0].Type());
	EXPECT_STREQ((project.Base() + "/src/warn.cpp").c_str(),
		items[0].FilePath());
	EXPECT_EQ(3, items[0].LineNumber());
	EXPECT_NE(nullptr, strstr(items[0].Message(), "unused"));
	EXPECT_EQ(0, RunProgram(project.Program()));
}


TEST_F(BuildTest, ACompileErrorFailsTheBuild)
{
	FixtureProject project;
	project.AddSource("good.cpp", "int helper() { return 1; }\n");
	project.AddSource("bad.cpp", "int main()\n{\n\treturn missing_name;\n}\n");
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	EXPECT_NE(0, done.GetInt32("status", 0));
	EXPECT_EQ(B_ERROR, done.GetInt32("result", B_OK));
	EXPECT_EQ(1, done.GetInt32("errc", 0)) << AllText();
	std::vector<ErrorLine> items = Items(project.Base());
	ASSERT_EQ(1u, items.size()) << AllText();
	EXPECT_EQ(kErrorItem, items[0].Type());
	EXPECT_STREQ((project.Base() + "/bad.cpp").c_str(), items[0].FilePath());
	EXPECT_EQ(3, items[0].LineNumber());
	EXPECT_NE(nullptr, strstr(items[0].Message(), "missing_name"));
	// With one object failing to compile, no program is left behind.
	EXPECT_NE(0, access(project.Program().c_str(), F_OK));
}


TEST_F(BuildTest, ALinkErrorIsOneLinkerItem)
{
	FixtureProject project;
	project.AddSource("main.cpp", "int absent();\n"
		"int main() { return absent(); }\n");
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	EXPECT_NE(0, done.GetInt32("status", 0));
	EXPECT_EQ(1, done.GetInt32("errc", 0)) << AllText();
	std::vector<ErrorLine> items = Items(project.Base());
	ASSERT_EQ(1u, items.size()) << AllText();
	// The undefined reference becomes a single entry of linker type. It names main.cpp, and no
	// line number is checked for it.
	EXPECT_EQ(kLinkErrorItem, items[0].Type());
	EXPECT_TRUE(items[0].IsLinkerMessage());
	EXPECT_NE(nullptr, strstr(items[0].Message(),
		"undefined reference to `absent()'")) << items[0].Message();
	ASSERT_NE(nullptr, items[0].FilePath());
	EXPECT_NE(nullptr, strstr(items[0].FilePath(), "main.cpp"));
}


TEST_F(BuildTest, AMissingSourceNamesTheFile)
{
	FixtureProject project;
	project.AddSource("main.cpp", "int main() { return 0; }\n");
	project.AddMissingSource("gone.cpp");
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	EXPECT_NE(0, done.GetInt32("status", 0));
	EXPECT_EQ(1, done.GetInt32("errc", 0)) << AllText();
	std::vector<ErrorLine> items = Items(project.Base());
	ASSERT_EQ(1u, items.size()) << AllText();
	EXPECT_EQ(kErrorItem, items[0].Type());
	// The path is the project folder joined to the gone.cpp named in make's "No rule to make
	// target".
	EXPECT_STREQ((project.Base() + "/gone.cpp").c_str(), items[0].FilePath());
	EXPECT_NE(nullptr, strstr(items[0].Message(), "No rule to make target"));
}


TEST_F(BuildTest, ABrokenMakefileFailsWithItsLine)
{
	FixtureProject project;
	ASSERT_TRUE(write_test_file(project.Base() + "/makefile",
		"all:\nthis line has no tab\n"));

	BMessage done = Build(project.Base());
	EXPECT_NE(0, done.GetInt32("status", 0));
	EXPECT_EQ(1, done.GetInt32("errc", 0)) << AllText();
	std::vector<ErrorLine> items = Items(project.Base());
	ASSERT_EQ(1u, items.size()) << AllText();
	EXPECT_EQ(kErrorItem, items[0].Type());
	EXPECT_STREQ((project.Base() + "/makefile").c_str(), items[0].FilePath());
	EXPECT_EQ(2, items[0].LineNumber());
	EXPECT_NE(nullptr, strstr(items[0].Message(), "missing separator"));
}


TEST_F(BuildTest, FailuresWithoutDiagnosticsStillFail)
{
	FixtureProject project;
	// A kernel driver cannot be built here; the engine says so.
	project.Inputs().details.ReplaceInt8("type", 4);
	project.AddSource("driver.c", "int x;\n");
	project.WriteMakefile();
	BMessage done = Build(project.Base());
	EXPECT_NE(0, done.GetInt32("status", 0));
	// The engine's refusal of the driver type must count as at least one error.
	EXPECT_GE(done.GetInt32("errc", 0), 1);
	EXPECT_NE(std::string::npos, AllText().find("kernel drivers"));

	// A makefile that fails without saying anything recognisable.
	ASSERT_TRUE(write_test_file(project.Base() + "/makefile",
		"all:\n\t@echo quietly; exit 3\n"));
	done = Build(project.Base());
	// make exits with 2 when a recipe fails, here with 3. With no diagnostic line in the output,
	// the one error counted comes with "The build failed".
	EXPECT_EQ(2, done.GetInt32("status", 0));
	EXPECT_EQ(1, done.GetInt32("errc", 0)) << AllText();
	EXPECT_NE(std::string::npos, AllText().find("The build failed"));

	// No folder at all.
	done = Build(project.Base() + "/nothing here");
	EXPECT_NE(0, done.GetInt32("status", 0));
	EXPECT_GE(done.GetInt32("errc", 0), 1);
}


// A static library, a shared library and a program using both are built in turn, each by its own
// makefile.
TEST_F(BuildTest, LibrariesOfEveryKind)
{
	FixtureProject library("lib");
	library.Inputs().details.ReplaceString("name", "libshape.a");
	library.Inputs().details.ReplaceInt8("type", 3);
	library.AddSource("shape.c", "int sides(void) { return 6; }\n");
	library.WriteMakefile();
	BMessage done = Build(library.Base());
	ASSERT_EQ(0, done.GetInt32("status", -1)) << AllText();

	FixtureProject shared("shared");
	shared.Inputs().details.ReplaceString("name", "libcolour.so");
	shared.Inputs().details.ReplaceInt8("type", 1);
	shared.AddSource("colour.cpp", "extern \"C\" int hue() { return 5; }\n");
	shared.WriteMakefile();
	done = Build(shared.Base());
	ASSERT_EQ(0, done.GetInt32("status", -1)) << AllText();

	FixtureProject app;
	app.AddSource("main.cpp", "#include <math.h>\n"
		"extern \"C\" int sides(void);\nextern \"C\" int hue();\n"
		"int main() { return sides() + hue() + (int)floor(sqrt(16.0)); }\n");
	app.Inputs().systemLibraries.AddItem(BString("m"));
	BString archive((library.Base() + "/bin/libshape.a").c_str());
	// Only entries whose first letter is "Y" are expected to be linked: "Nnot_there" names no
	// library that exists, yet the build must succeed.
	app.Inputs().customLibraries.AddString("clibname",
		(BString("Y") << archive).String());
	app.Inputs().customLibraries.AddString("clibname", "Ylibcolour.so");
	app.Inputs().customLibraries.AddString("clibname", "Nnot_there");
	// The library path finds libcolour.so when linking, and the rpath finds it when the program
	// runs.
	app.Inputs().flags.AddString("f_lpath",
		(shared.Base() + "/bin").c_str());
	app.Inputs().flags.AddString("f_linkflag",
		("-Wl,-rpath," + shared.Base() + "/bin").c_str());
	app.WriteMakefile();
	done = Build(app.Base());
	ASSERT_EQ(0, done.GetInt32("status", -1)) << AllText();
	// 15 is sides() 6, plus hue() 5, plus floor(sqrt(16)) 4.
	EXPECT_EQ(15, RunProgram(app.Program()));
}


TEST_F(BuildTest, ExtraBuildStepsAndInstall)
{
	FixtureProject project;
	project.AddSource("main.cpp", "int main() { return 0; }\n");
	// Each line of xtrstps is a command the build runs, writing step1 and step2 in the project
	// folder.
	project.Inputs().advanced.AddString("xtrstps",
		"@echo one > step1\n@echo two > step2\n");
	project.Inputs().package.AddInt8("cat", 10);
	project.Inputs().package.AddString("appd", "Demo");
	project.WriteMakefile();
	BMessage done = Build(project.Base());
	ASSERT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_EQ("one\n", read_test_file(project.Base() + "/step1"));
	EXPECT_EQ("two\n", read_test_file(project.Base() + "/step2"));

	// "make install" copies the program below the mapped /boot.
	PipeMgr pipe;
	// The installed path is built from "appd" for the folder and the project name for the file,
	// below boot_path's mapping of /boot.
	pipe << "make" << "-s" << "-C" << project.Base().c_str() << "install";
	ASSERT_EQ(0, pipe.Pipe());
	std::string installed = boot_path("/boot/apps/Tools/Demo/demo").String();
	EXPECT_EQ(0, access(installed.c_str(), X_OK)) << installed;
}


TEST(BuildCommandTest, CommandsQuoteEveryName)
{
	// With the default "makefile" no -f is given, and another name adds -f. cleanFirst puts make
	// clean first, joined by "; ".
	EXPECT_STREQ("make --directory=/p/Demo",
		make_build_command("/p/Demo", "makefile", false).String());
	EXPECT_STREQ("make clean --directory=/p/Demo; make --directory=/p/Demo",
		make_build_command("/p/Demo", "makefile", true).String());
	EXPECT_STREQ("make clean --directory=/p/Demo -f Build.mk; "
		"make --directory=/p/Demo -f Build.mk",
		make_build_command("/p/Demo", "Build.mk", true).String());
	EXPECT_STREQ("make clean --directory=/p/Demo",
		make_clean_command("/p/Demo", "").String());
	// Names holding spaces, ";" or "$" are single-quoted so the shell takes each as one word. An
	// apostrophe inside becomes '\'', and the run command then waits on read.
	EXPECT_STREQ("make --directory='/p/a b;rm -rf ~' -f 'x $(y).mk'",
		make_build_command("/p/a b;rm -rf ~", "x $(y).mk", false).String());
	EXPECT_STREQ("'/p/my app'\\''s'; read line",
		terminal_run_command("/p/my app's").String());

	// The target folder is joined to the base and normalised. "./bin/" gives bin, "" gives the
	// base and "../out" a sibling folder. An absolute folder is used with its doubled slash
	// collapsed, and a name with ".." gives an empty path.
	EXPECT_STREQ("/p/Demo/bin/Demo",
		app_binary_path("/p/Demo", "./bin/", "Demo").String());
	EXPECT_STREQ("/p/Demo/Demo", app_binary_path("/p/Demo", "", "Demo")
		.String());
	EXPECT_STREQ("/p/out/Demo", app_binary_path("/p/Demo/", "../out", "Demo")
		.String());
	EXPECT_STREQ("/opt/x/Demo", app_binary_path("/p", "/opt//x", "Demo")
		.String());
	EXPECT_STREQ("", app_binary_path("/p", "bin", "../../etc/passwd")
		.String());

	// Without a profile file, asking for it changes nothing. Once the mapped home holds .profile,
	// the command is prefixed with sourcing it.
	EXPECT_STREQ("make", with_profile(BString("make"), false).String());
	EXPECT_STREQ("make", with_profile(BString("make"), true).String());
	std::string profile = boot_path("/boot/home/.profile").String();
	PipeMgr mkdir;
	mkdir << "mkdir" << "-p" << boot_path("/boot/home").String();
	ASSERT_EQ(0, mkdir.Pipe());
	ASSERT_TRUE(write_test_file(profile, "export X=1\n"));
	BString expected(". ");
	expected << profile.c_str() << " ; make";
	EXPECT_STREQ(expected.String(), with_profile(BString("make"), true)
		.String());
	// Removed so that later tests find no profile.
	unlink(profile.c_str());
}


TEST_F(BuildTest, EchoedSourceLinesAreNoErrors)
{
	// g++ shows the line under its warning; the build must still succeed
	// without errors, so that Run starts the program.
	FixtureProject project;
	project.AddSource("main.cpp", "int main()\n{\n\tconst char* s = "
		"\"main.cpp:1: error: undefined reference to `x'\";\n\treturn 0;\n}\n");
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_EQ(0, done.GetInt32("errc", -1)) << AllText();
	EXPECT_EQ(1, done.GetInt32("warnc", -1)) << AllText();
	EXPECT_EQ(1u, Items(project.Base()).size()) << AllText();
	EXPECT_EQ(0, RunProgram(project.Program()));
}


TEST_F(BuildTest, FlagsAndBuildStepsAreMakefileText)
{
	// A machine without zlib's header fails this test rather than skipping it.
	if (access("/usr/include/zlib.h", R_OK) != 0)
		FAIL() << "zlib.h is missing: install zlib1g-dev (deps/builder.list)";
	FixtureProject project;
	project.AddSource("main.cpp", "#include <string.h>\n#include <zlib.h>\n"
		"int main()\n{\n\tif (strcmp(OBJECTS, \"objs\") != 0)\n\t\treturn 1;\n"
		"\treturn zlibVersion()[0] == ZLIB_VERSION[0] ? 0 : 2;\n}\n");
	BMessage& flags = project.Inputs().flags;
	flags.AddString("f_objd", "objs");
	// $(OBJ_DIR), $(shell ...) and $@ must reach the makefile unescaped. OBJECTS becomes "objs"
	// inside main.cpp, the zlib flags come from pkg-config, and $@ in the step is the program,
	// which is copied next to itself.
	flags.AddString("f_defs", "OBJECTS=\"$(OBJ_DIR)\"");
	flags.AddString("f_compflag", "$(shell pkg-config --cflags zlib)");
	flags.AddString("f_linkflag", "$(shell pkg-config --cflags --libs zlib)");
	project.Inputs().advanced.AddString("xtrstps", "@cp $@ $@.copy");
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	ASSERT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_EQ(0, done.GetInt32("warnc", -1)) << AllText();
	// The objects go to the folder named by f_objd.
	EXPECT_EQ(0, access((project.Base() + "/objs/main.o").c_str(), F_OK));
	EXPECT_EQ(0, RunProgram(project.Program()));
	EXPECT_EQ(0, RunProgram(project.Program() + ".copy"));
}


TEST_F(BuildTest, ProgramsNamedLikeTheEnginesTargets)
{
	// Each name matches a target of the engine's makefile. With an empty target folder, the
	// program lands in the project folder itself.
	for (std::string name : { "clean", "install", "default" }) {
		SCOPED_TRACE(name);
		FixtureProject project;
		project.Inputs().details.ReplaceString("name", name.c_str());
		project.Inputs().flags.ReplaceString("f_tard", "");
		project.Inputs().package.AddInt8("cat", 10);
		project.Inputs().package.AddString("appd", name.c_str());
		project.AddSource("main.cpp", "int main() { return 7; }\n");
		project.WriteMakefile();
		std::string program = project.Base() + "/" + name;

		BMessage done = Build(project.Base());
		EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
		EXPECT_EQ(7, RunProgram(program)) << AllText();

		// "make install" and "make clean" stay what they are.
		ShellOutput install = run_shell_in(project.Base(), "make install");
		EXPECT_EQ(0, install.status) << install.text;
		std::string installed = boot_path(("/boot/apps/Tools/" + name + "/"
			+ name).c_str()).String();
		EXPECT_EQ(0, access(installed.c_str(), X_OK)) << installed;
		done = Build(project.Base(), false);
		EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
		EXPECT_NE(0, access(program.c_str(), F_OK));
	}

	// A binary would overwrite the makefile: refused, the makefile kept.
	FixtureProject project;
	// With "." as the target folder, a program named makefile would replace the makefile. The
	// build is expected to refuse with exactly one error.
	project.Inputs().details.ReplaceString("name", "makefile");
	project.Inputs().flags.ReplaceString("f_tard", ".");
	project.AddSource("main.cpp", "int main() { return 7; }\n");
	project.WriteMakefile();
	std::string makefile = read_test_file(project.Base() + "/makefile");
	BMessage done = Build(project.Base());
	EXPECT_NE(0, done.GetInt32("status", 0));
	EXPECT_EQ(1, done.GetInt32("errc", 0)) << AllText();
	EXPECT_NE(std::string::npos, AllText().find("over this makefile"));
	EXPECT_EQ(makefile, read_test_file(project.Base() + "/makefile"));
}


TEST_F(BuildTest, ThePlatformsCodesAreNoWarnings)
{
	FixtureProject project;
	// 'abcd' is a multi-character constant of the kind the platform's codes use. It must give no
	// warning, and the text "multichar" must not appear.
	project.AddSource("main.cpp", "#include <app/Application.h>\n"
		"#include <app/Message.h>\n#include <interface/Window.h>\n"
		"int main() { BMessage message('abcd'); return message.what != 'abcd'; }\n");
	project.Inputs().systemLibraries.AddItem(BString("be"));
	project.WriteMakefile();

	BMessage done = Build(project.Base());
	EXPECT_EQ(0, done.GetInt32("status", -1)) << AllText();
	EXPECT_EQ(0, done.GetInt32("warnc", -1)) << AllText();
	EXPECT_EQ(std::string::npos, AllText().find("multichar"));
	EXPECT_EQ(0, access(project.Program().c_str(), X_OK));
}


TEST_F(BuildTest, InstallWithoutAnInstallFolderSaysSo)
{
	// A makefile written by hand, without INSTALL_DIR.
	TempFolder folder;
	ASSERT_TRUE(write_test_file(folder / "main.cpp", "int main() {}\n"));
	// The makefile includes the engine by its escaped path and never sets INSTALL_DIR.
	ASSERT_TRUE(write_test_file(folder / "makefile", std::string(
		"NAME := tool\nSRCS := main.cpp\ninclude ")
		+ make_escape_file_name(makefile_engine_path().String()).String()
		+ "\n"));

	ShellOutput install = run_shell_in(folder.Path(), "make install");
	EXPECT_NE(0, install.status);
	EXPECT_NE(std::string::npos, install.text.find("INSTALL_DIR is not set"))
		<< install.text;
	EXPECT_EQ(std::string::npos, install.text.find("cannot create"))
		<< install.text;
	BuildLineClassifier classifier(folder.Path().c_str());
	// The first line of make install's output must count as an error.
	EXPECT_TRUE(classifier.Classify(install.Lines().at(0).c_str()).isError)
		<< install.text;
}
