// Reading build output by the form of its lines: the real output of g++,
// ld and make on this machine (small sources compiled here), the forms of
// older toolchains, and what an error list entry makes of a line.

#include "core/build/BuildLineForm.h"
#include "core/build/BuildOutput.h"

#include "ShellOutput.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

// Every source line below that the compiler echoes holds a diagnostic's
// words; none of them may become an entry.
const char* const kDiagnosticsSource =
	"template <typename T> int use(T t) { return t.nothing(); }\n"
	"int take(int a, int b);\n"
	"int main()\n"
	"{\n"
	"\tint unused;\n"
	"\tconst char* s = \"fake.cpp:1: error: undefined reference to `y'\";\n"
	"\treturn use(3) + take(1) + missing_name;\n"
	"}\n";

// Each pair is a file name and its text, written into the test folder by SetUp. one.cpp and
// two.cpp both define twice(int), and one.cpp calls the undefined absent(); together they give one
// multiple-definition error and one undefined-reference error. Each .mk file breaks make in a
// different way.
const char* const kLinkSources[][2] = {
	{ "one.cpp", "int absent();\nint twice(int x) { return x * 2; }\n"
		"int main() { return absent() + twice(1); }\n" },
	{ "two.cpp", "int twice(int x) { return x * 3; }\n" },
	{ "main.cpp", "int main() { return 0; }\n" },
	// Code without the section that marks its stack as not executable,
	// and a call the C library's linker notes warn about.
	{ "stack.s", "\t.text\n\tnop\n" },
	{ "tmp.c", "#include <stdio.h>\n"
		"int main(void) { char b[L_tmpnam]; return tmpnam(b) == 0; }\n" },
	{ "broken.mk", "all:\nthis line has no tab\n" },
	{ "rule.mk", "all: gone.c\n" },
	{ "fail.mk", "all:\n\t@exit 1\n" },
};


//! What a line is and, for an entry of the list, what it names.
struct Expected {
	// Matched with strstr against each classified line in turn, so the text must be specific
	// enough to pick the intended line.
	const char*		contains;	// the first line that holds this text
	BuildLineKind	kind;
	const char*		file;		// relative to the folder; "" for none
	// -1 when the entry names no line.
	int64			line;
	// Whether the error list entry counts as a linker message; for an error it also means
	// kLinkErrorItem rather than kErrorItem.
	bool			linker;
};

struct ToolRun {
	const char*				name;
	const char*				script;
	// Whether the script's exit status is expected to be 0.
	bool					succeeds;
	// Totals over every output line, counted from the classifier's flags.
	int						errors;
	int						warnings;
	int						notices;
	std::vector<Expected>	lines;
};


class RealOutput : public ::testing::Test {
protected:
	void SetUp() override
	{
		// A failed write aborts the test before any tool runs.
		ASSERT_TRUE(write_test_file(fFolder / "diag.cpp", kDiagnosticsSource));
		ASSERT_TRUE(write_test_file(fFolder / "fatal.cpp",
			"#include \"nothere.h\"\n"));
		// A long file: the echo of line 10003 is not indented.
		ASSERT_TRUE(write_test_file(fFolder / "long.cpp", "int main()\n{\n"
			+ std::string(10000, '\n') + "\tconst char* s = \"long.cpp:1: "
			"error: undefined reference to `z'\";\n\treturn 0;\n}\n"));
		for (const auto& source : kLinkSources)
			ASSERT_TRUE(write_test_file(fFolder / source[0], source[1]));
	}

	void Check(const ToolRun& run)
	{
		SCOPED_TRACE(run.name);
		// The script runs through the shell inside the test folder. output.text is printed with
		// each failure so the real tool output can be seen.
		ShellOutput output = run_shell_in(fFolder.Path(), run.script);
		ASSERT_NE(99, output.status) << output.text;
		EXPECT_EQ(run.succeeds, output.status == 0) << output.text;

		// One classifier reads the lines in their order, because a line's kind can depend on the
		// lines before it, as the two collect2 cases in LinesAreClassified show.
		BuildLineClassifier classifier(fFolder.Path().c_str());
		std::vector<ClassifiedLine> classified;
		int errors = 0, warnings = 0, notices = 0;
		for (const std::string& line : output.Lines()) {
			classified.push_back(classifier.Classify(line.c_str()));
			// Each bool adds 0 or 1.
			errors += classified.back().isError;
			warnings += classified.back().isWarning;
			notices += classified.back().isNotice;
		}
		EXPECT_EQ(run.errors, errors) << output.text;
		EXPECT_EQ(run.warnings, warnings) << output.text;
		EXPECT_EQ(run.notices, notices) << output.text;

		// The expected lines may be listed in any order; each one looks up the first output line
		// that holds its text.
		for (const Expected& expected : run.lines) {
			SCOPED_TRACE(expected.contains);
			const ClassifiedLine* line = nullptr;
			for (const ClassifiedLine& candidate : classified) {
				if (strstr(candidate.text.String(), expected.contains)
						!= nullptr) {
					line = &candidate;
					break;
				}
			}
			ASSERT_NE(nullptr, line) << output.text;
			CheckLine(*line, expected);
		}
	}

	void CheckLine(const ClassifiedLine& line, const Expected& expected)
	{
		// All three flags are checked for every line, so a plain line must have all of them false.
		EXPECT_EQ(expected.kind == kErrorLine, line.isError);
		EXPECT_EQ(expected.kind == kWarningLine, line.isWarning);
		EXPECT_EQ(expected.kind == kNoticeLine, line.isNotice);
		if (expected.kind == kPlainLine)
			return;

		// The entry the build view makes of it.
		ErrorLine item(line.isError ? kErrorItem : line.isWarning
			? kWarningItem : kNoticeItem, line.text.String());
		item.SetBaseDir(fFolder.Path().c_str());
		// The item starts with the kind the classifier gave; ParseLine may change it, for example
		// turning a linker error into kLinkErrorItem.
		item.ParseLine();
		ErrorType type = expected.kind == kWarningLine ? kWarningItem
			: expected.kind == kNoticeLine ? kNoticeItem
			: expected.linker ? kLinkErrorItem : kErrorItem;
		EXPECT_EQ(type, item.Type());
		EXPECT_EQ(expected.linker, item.IsLinkerMessage());
		// An empty expected file means the entry names no file. Otherwise the expected path is the
		// folder joined with the relative name.
		if (expected.file[0] == '\0')
			EXPECT_EQ(nullptr, item.FilePath());
		else
			EXPECT_STREQ((fFolder / expected.file).c_str(), item.FilePath());
		EXPECT_EQ(expected.line, item.LineNumber());
	}

	TempFolder fFolder;
};

} // namespace


TEST_F(RealOutput, CompilerDiagnostics)
{
	Check({ "errors, warnings and notes", "g++ -Wall -c diag.cpp -o diag.o",
		false, 3, 2, 1, {
		{ "diag.cpp: In function 'int main()':", kPlainLine, "", -1, false },
		{ "too few arguments to function", kErrorLine, "diag.cpp", 7, false },
		{ "note: declared here", kNoticeLine, "diag.cpp", 2, false },
		{ "unused variable 'unused'", kWarningLine, "diag.cpp", 5, false },
		{ "unused variable 's'", kWarningLine, "diag.cpp", 6, false },
		{ "\"fake.cpp:1: error: undefined reference to", kPlainLine, "", -1,
			false },
		{ "In instantiation of", kPlainLine, "", -1, false },
		{ "required from here", kPlainLine, "", -1, false },
		{ "request for member 'nothing'", kErrorLine, "diag.cpp", 1, false },
	} });
	Check({ "an echo without indent", "g++ -Wall -c long.cpp -o long.o",
		true, 0, 1, 0, {
		{ "unused variable 's'", kWarningLine, "long.cpp", 10003, false },
		{ "10003 | ", kPlainLine, "", -1, false },
	} });
	Check({ "a missing header", "g++ -c fatal.cpp", false, 1, 0, 0, {
		{ "fatal error: nothere.h", kErrorLine, "fatal.cpp", 1, false },
		{ "compilation terminated.", kPlainLine, "", -1, false },
	} });
	// The error names gone.cpp, yet the entry gets no file path and no line.
	Check({ "a missing source", "g++ -c gone.cpp", false, 1, 0, 0, {
		{ "fatal error: gone.cpp: No such file", kErrorLine, "", -1, false },
	} });
}


TEST_F(RealOutput, LinkerMessages)
{
	// Without -g the linker names each source file but gives no line. The two "in function" lines
	// are the two notices.
	Check({ "without debugging information", "g++ -c one.cpp && "
		"g++ -c two.cpp && g++ one.o two.o -o prog", false, 2, 0, 2, {
		{ "two.o: in function", kNoticeLine, "", -1, true },
		{ "multiple definition of `twice(int)'", kErrorLine, "two.cpp", -1,
			true },
		{ "undefined reference to `absent()'", kErrorLine, "one.cpp", -1,
			true },
		// Closing words after the linker said what went wrong.
		{ "collect2: error: ld returned 1", kPlainLine, "", -1, false },
	} });
	Check({ "with debugging information", "g++ -g -c one.cpp -o oneg.o && "
		"g++ -g -c two.cpp -o twog.o && g++ oneg.o twog.o -o prog", false, 2,
		0, 2, {
		{ "multiple definition of `twice(int)'", kErrorLine, "two.cpp", 1,
			true },
		{ "undefined reference to `absent()'", kErrorLine, "one.cpp", 3,
			true },
	} });
	// The missing library gives one linker error that names no file.
	Check({ "a missing library", "g++ -c main.cpp && "
		"g++ main.o -o prog -lnothere", false, 1, 0, 0, {
		{ "cannot find -lnothere", kErrorLine, "", -1, true },
	} });
	// The program is built: the linker's warnings must not stop it.
	Check({ "the linker's warnings", "gcc -c stack.s && gcc -c tmp.c && "
		"gcc tmp.o stack.o -o prog", true, 0, 2, 2, {
		{ "missing .note.GNU-stack", kWarningLine, "", -1, true },
		{ "NOTE: This behaviour is deprecated", kNoticeLine, "", -1, true },
		{ "tmp.o: in function", kNoticeLine, "", -1, true },
		{ "the use of `tmpnam' is dangerous", kWarningLine, "tmp.c", -1,
			true },
	} });
}


TEST_F(RealOutput, MakeFailures)
{
	Check({ "make's own failures", "make -f broken.mk; make -f rule.mk; "
		"make -f fail.mk", false, 2, 0, 0, {
		{ "missing separator", kErrorLine, "broken.mk", 2, false },
		{ "No rule to make target 'gone.c'", kErrorLine, "gone.c", -1,
			false },
		// Follows the failure the recipe reported itself.
		{ "*** [fail.mk:2: all] Error 1", kPlainLine, "", -1, false },
	} });
}


TEST(BuildOutputTest, LinesAreClassified)
{
	// `text` is what the classifier keeps of the line; nullptr means the line is kept unchanged.
	struct { const char* line; const char* text; bool error; bool warning; }
		cases[] = {
		{ "src/a.cpp:12:5: warning: unused variable", nullptr, false, true },
		{ "src/a.cpp:12:5: error: 'x' was not declared", nullptr, true,
			false },
		{ "/p/a.cpp:1: fatal error: x.h: No such file", nullptr, true,
			false },
		{ "src/a.cpp: In function 'int main()':", nullptr, false, false },
		{ "make: *** [makefile:3: all] Error 1", "*** [makefile:3: all] "
			"Error 1", false, false },
		{ "make[2]: *** No rule to make target 'x.cpp'.  Stop.",
			"*** No rule to make target 'x.cpp'.  Stop.", true, false },
		{ "makefile:2: *** missing separator.  Stop.", nullptr, true, false },
		{ "/usr/bin/ld: main.o: in function `main':", nullptr, false, false },
		{ "main.cpp:(.text+0x5): undefined reference to `foo()'", nullptr,
			true, false },
		{ "collect2: error: ld returned 1 exit status", nullptr, false,
			false },
		{ "collect2: error: ld returned 1 exit status", nullptr, true,
			false },
		{ "/usr/bin/ld: cannot find -lnothere: No such file", nullptr, true,
			false },
		{ "Compiling main.cpp", nullptr, false, false },
	};
	// One classifier with no base folder serves every case in order, so its state carries over.
	// The same collect2 line is plain right after the undefined-reference line, and an error the
	// next time.
	BuildLineClassifier classifier;
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.line);
		ClassifiedLine line = classifier.Classify(entry.line);
		// A "make: " or "make[2]: " prefix is dropped from the kept text, so "make: ***
		// [makefile:3: all] Error 1" keeps only its "***" part.
		EXPECT_STREQ(entry.text != nullptr ? entry.text : entry.line,
			line.text.String());
		EXPECT_EQ(entry.error, line.isError);
		EXPECT_EQ(entry.warning, line.isWarning);
	}
}


// The forms older compilers and linkers printed, which no toolchain here
// prints any more, and lines that only look like messages.
TEST(BuildOutputTest, OlderFormsAndLookalikes)
{
	// Each case is read on its own against the base folder "/p". message holds what follows the
	// file, number or tool, with its leading space wherever the line has one.
	struct {
		const char* line;
		BuildLineKind kind;
		bool linker;
		const char* file;
		int64 number;
		const char* message;
	} cases[] = {
		{ "/p/src/a.cpp: In function `int main()':", kNoticeLine, false,
			"/p/src/a.cpp", -1, " In function `int main()':" },
		{ "/p/src/a.cpp:12: instantiated from here", kNoticeLine, false,
			"/p/src/a.cpp", 12, " instantiated from here" },
		{ "main.o: In function `main':", kNoticeLine, false, "main.o", -1,
			" In function `main':" },
		{ "main.o(.text+0x12): undefined reference to `foo'", kErrorLine,
			true, "main.o", -1, " undefined reference to `foo'" },
		{ "collect2: ld returned 1 exit status", kErrorLine, true, "", -1,
			" ld returned 1 exit status" },
		{ "ld: cannot find -lroot", kErrorLine, true, "", -1,
			"cannot find -lroot" },
		{ "/boot/develop/bin/ld: warning: x.o uses an old format",
			kWarningLine, true, "", -1, " x.o uses an old format" },
		{ "make: *** Waiting for unfinished jobs....", kPlainLine, false, "",
			-1, "" },
		{ "make: *** Deleting file 'x.o'", kPlainLine, false, "", -1, "" },
		// Not in the base folder, which is "/p", not "/pro".
		{ "/proj/a.cpp: In function `int main()':", kPlainLine, false, "",
			-1, "" },
		{ "    3 | s = \"a.cpp:1: error: x\"; // undefined reference to `y'",
			kPlainLine, false, "", -1, "" },
		{ "                 from /p/a.h:3,", kPlainLine, false, "", -1, "" },
		{ "Test result: error: none", kPlainLine, false, "", -1, "" },
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.line);
		// The make prefix is dropped before the form is read, so the two "make: ***" lines are
		// judged on the rest.
		BuildLineForm form = read_build_line(
			without_make_prefix(entry.line), "/p");
		EXPECT_EQ(entry.kind, form.kind);
		EXPECT_EQ(entry.linker, form.linker);
		EXPECT_STREQ(entry.file, form.file.String());
		EXPECT_EQ(entry.number, form.line);
		EXPECT_STREQ(entry.message, form.message.String());
	}
}


TEST(BuildOutputTest, ErrorLinesAreTakenApart)
{
	// `type` is the kind the item is made with and `parsed` the kind ParseLine leaves. Paths such
	// as "src/a.cpp" are joined to "/p". The last case has no known form: it falls back to a
	// notice whose path is the text before the colon, not joined.
	struct {
		const char* line;
		ErrorType type;
		ErrorType parsed;
		const char* path;
		int64 number;
		const char* message;
	} cases[] = {
		{ "src/a.cpp:12: warning: text here", kWarningItem, kWarningItem,
			"/p/src/a.cpp", 12, " text here" },
		{ "/abs/b.cc:7:3: error: bad", kErrorItem, kErrorItem, "/abs/b.cc",
			7, " bad" },
		{ "g++: error: nofile.cpp: No such file or directory", kErrorItem,
			kErrorItem, nullptr, -1, " nofile.cpp: No such file or directory" },
		{ "collect2: error: ld returned 1 exit status", kErrorItem,
			kLinkErrorItem, nullptr, -1, " ld returned 1 exit status" },
		{ "/p/m.cpp:4: undefined reference to `f()'", kErrorItem,
			kLinkErrorItem, "/p/m.cpp", 4, "undefined reference to `f()'" },
		{ "/usr/bin/ld: cannot find -lq: No such file or directory",
			kErrorItem, kLinkErrorItem, nullptr, -1,
			"cannot find -lq: No such file or directory" },
		{ "/usr/bin/ld: warning: a.o: missing .note.GNU-stack section",
			kWarningItem, kWarningItem, nullptr, -1,
			" a.o: missing .note.GNU-stack section" },
		{ "make: *** No rule to make target 'gone.cpp', needed by 'x.o'."
			"  Stop.", kErrorItem, kErrorItem, "/p/gone.cpp", -1,
			"No rule to make target 'gone.cpp', needed by 'x.o'.  Stop." },
		{ "mk:9: *** TYPE DRIVER: not here.  Stop.", kErrorItem, kErrorItem,
			"/p/mk", 9, "TYPE DRIVER: not here.  Stop." },
		{ "src/a.cpp:3:1: note: here", kNoticeItem, kNoticeItem,
			"/p/src/a.cpp", 3, " here" },
		{ "something odd: happened", kErrorItem, kNoticeItem, "something odd",
			-1, " happened" },
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.line);
		// The line is given with a newline, and Text() is expected to return it without one.
		ErrorLine item(entry.type, (std::string(entry.line) + "\n").c_str());
		item.SetBaseDir("/p");
		item.ParseLine();
		// Errors from collect2, from ld and from an undefined reference are expected to become
		// kLinkErrorItem.
		EXPECT_EQ(entry.parsed, item.Type());
		if (entry.path == nullptr)
			EXPECT_EQ(nullptr, item.FilePath());
		else
			EXPECT_STREQ(entry.path, item.FilePath());
		EXPECT_EQ(entry.number, item.LineNumber());
		EXPECT_STREQ(entry.message, item.Message());
		EXPECT_STREQ(entry.line, item.Text());
	}
}
