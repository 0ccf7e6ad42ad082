// Makefile generation: the golden makefile of a full project, the values
// of single placeholders, escaping for make, and the rule that an
// unchanged makefile is not written again.

#include "core/makefile/MakefileEngine.h"
#include "core/makefile/MakefileGenerator.h"
#include "core/project/ProjectRecords.h"

#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <string>

#ifndef BUILDER_TEST_FIXTURES
#	error "BUILDER_TEST_FIXTURES must name the test fixture folder"
#endif

namespace {

//! A full project below /work/demo, as the golden makefile shows it.
MakefileInputs
DemoInputs()
{
	// The golden fixture Demo.makefile reflects every value set here, so a change to these inputs
	// needs that file regenerated.
	MakefileInputs inputs;
	inputs.baseFolder = "/work/demo";
	inputs.details.AddString("name", "Demo");
	inputs.details.AddInt8("type", 0);

	inputs.flags.AddString("f_makfname", "makefile");
	// The quoted entry holds a blank; the LIBPATHS case below shows quotes removed and the blank
	// escaped.
	inputs.flags.AddString("f_lpath", "lib \"/opt/my libs\"");
	inputs.flags.AddString("f_syspath", "/usr/include/demo");
	inputs.flags.AddString("f_locpath", "\"src/ui/\" \"include/\"");
	inputs.flags.AddInt8("f_opti", 1);
	inputs.flags.AddBool("f_chat", true);
	inputs.flags.AddString("f_defs", "DEBUG=1 TAG=#7");
	inputs.flags.AddString("f_warns", "ALL");
	inputs.flags.AddString("f_sym", "true");
	inputs.flags.AddString("f_dbg", "");
	inputs.flags.AddString("f_compflag", "-std=c++17");
	// "$$" is left as typed, since flags are makefile text.
	inputs.flags.AddString("f_linkflag", "-Wl,-rpath,'$$ORIGIN/lib'");
	inputs.flags.AddString("f_appv", "1.2");
	inputs.flags.AddString("f_objd", "");
	inputs.flags.AddString("f_tard", "bin");

	inputs.advanced.AddBool("dodep", true);
	inputs.advanced.AddBool("opt", false);
	inputs.advanced.AddBool("comp", true);
	inputs.advanced.AddString("xtrdep", "gen/version.h");
	inputs.advanced.AddString("pkgzip", "demo");
	inputs.advanced.AddString("xtrstps", "");

	// Category 3, with the "Chess" sub-folder enabled, gives "apps/Games/Chess" and the menu
	// "Software/Games", as the placeholder cases check.
	inputs.package.AddInt8("cat", 3);
	inputs.package.AddString("appd", "Chess");
	inputs.package.AddBool("iisd", true);
	inputs.package.AddBool("linx", true);
	inputs.package.AddString("svgp", "/work/demo/icon.svg");

	// Only the ticked "demo_extra" library is meant to reach the makefile; "unused" carries 'N'.
	inputs.customLibraries.AddString("clibname", "Ydemo_extra");
	inputs.customLibraries.AddString("clibname", "Nunused");
	inputs.systemLibraries.AddItem(BString("m"));
	inputs.systemLibraries.AddItem(BString("pthread"));

	// One name has a blank and one file lies outside the base folder, so the golden text covers
	// both escaping and "../" paths.
	for (const char* source : { "/work/demo/main.cpp",
			"/work/demo/src/ui/My View.cpp", "/work/shared/util.c" }) {
		inputs.sourceFiles.AddItem(BString(source));
	}
	for (const char* resource : { "/work/demo/Demo.rsrc",
			"/work/demo/Demo.rdef" }) {
		inputs.resourceFiles.AddItem(BString(resource));
	}
	for (const char* locale : { "/work/demo/Language/Dictionaries/en.catalog",
			"/work/demo/Language/Dictionaries/de.catalog" }) {
		inputs.localeFiles.AddItem(BString(locale));
	}
	return inputs;
}


//! The assignment line of `variable` (":=" or "=").
std::string
Line(const BString& text, const char* variable)
{
	// The search needs a newline before the name and " :=" or " =" after it, so a longer variable
	// that merely ends or begins with this name does not match. A variable on the very first line
	// is not found. "<missing>" keeps a failed expectation readable.
	std::string all(text.String());
	size_t at = all.find(std::string("\n") + variable + " :=");
	if (at == std::string::npos)
		at = all.find(std::string("\n") + variable + " =");
	if (at == std::string::npos)
		return "<missing>";
	size_t end = all.find('\n', at + 1);
	return all.substr(at + 1, end - at - 1);
}


time_t
ModificationTime(const std::string& path)
{
	struct stat info;
	// Gives 0 when stat fails, which never equals the fixed time the test sets.
	return stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

} // namespace


TEST(MakefileTest, GoldenMakefileOfAFullProject)
{
	MakefileGenerator generator(DemoInputs());
	std::string text = generator.Text().String();
	// The engine's place depends on where the suite is installed.
	std::string engine = std::string("include ")
		+ makefile_engine_path().String();
	// The engine path depends on the installation, so it is replaced by a fixed token before
	// comparing with the golden text.
	size_t at = text.find(engine);
	ASSERT_NE(std::string::npos, at);
	text.replace(at, engine.size(), "include <makefile-engine>");

	std::string golden = read_test_file(std::string(BUILDER_TEST_FIXTURES)
		+ "/Demo.makefile");
	// An empty read means the fixture file is missing, which would otherwise show as a long text
	// mismatch.
	ASSERT_FALSE(golden.empty());
	EXPECT_EQ(golden, text);
}


TEST(MakefileTest, PlaceholderValues)
{
	MakefileInputs inputs = DemoInputs();
	struct {
		const char* name;
		void (*change)(MakefileInputs&);
		const char* variable;
		const char* line;
	} cases[] = {
		{ "no libraries", [](MakefileInputs& in) {
			// LIBS keeps its assignment with two blanks even when no library remains.
			in.systemLibraries.MakeEmpty(); in.customLibraries.MakeEmpty(); },
			"LIBS", "LIBS :=  " },
		{ "package without .zip", nullptr, "PACKAGE", "PACKAGE := demo.zip" },
		{ "package with .zip", [](MakefileInputs& in) {
			// ".zip" is appended unless the name already ends in lower-case ".zip": "bundle.ZIP"
			// becomes "bundle.ZIP.zip".
			in.advanced.ReplaceString("pkgzip", "bundle.zip"); },
			"PACKAGE", "PACKAGE := bundle.zip" },
		{ "package with .ZIP", [](MakefileInputs& in) {
			in.advanced.ReplaceString("pkgzip", "bundle.ZIP"); },
			"PACKAGE", "PACKAGE := bundle.ZIP.zip" },
		{ "menu of a category", nullptr, "APP_MENU",
			"APP_MENU := Software/Games" },
		{ "menu of Demos", [](MakefileInputs& in) {
			// Category 12 gives the menu "Demos" with no "Software/" in front.
			in.package.ReplaceInt8("cat", 12); },
			"APP_MENU", "APP_MENU := Demos" },
		{ "no menu links", [](MakefileInputs& in) {
			in.package.ReplaceBool("linx", false); },
			"APP_MENU", "APP_MENU := " },
		{ "links missing", [](MakefileInputs& in) {
			in.package.RemoveName("linx"); },
			"MENU_LINKS", "MENU_LINKS := FALSE" },
		{ "install folder", nullptr, "BOOTREL_INSTALL_DIR",
			"BOOTREL_INSTALL_DIR := apps/Games/Chess" },
		{ "install folder without sub-folder", [](MakefileInputs& in) {
			// Without the sub-folder, the install folder stops at the category with its trailing
			// slash.
			in.package.ReplaceBool("iisd", false); },
			"BOOTREL_INSTALL_DIR", "BOOTREL_INSTALL_DIR := apps/Games/" },
		{ "no category", [](MakefileInputs& in) {
			in.package.ReplaceInt8("cat", -1); },
			"BOOTREL_INSTALL_DIR", "BOOTREL_INSTALL_DIR := " },
		{ "no category name", [](MakefileInputs& in) {
			in.package.ReplaceInt8("cat", -1); },
			"ORVANE_CATEGORY", "ORVANE_CATEGORY := " },
		{ "no locale files", [](MakefileInputs& in) {
			in.localeFiles.MakeEmpty(); },
			"LANG_FILES_DIR", "LANG_FILES_DIR := " },
		{ "empty object folder", nullptr, "OBJ_DIR", "OBJ_DIR := _objects" },
		{ "empty target folder", [](MakefileInputs& in) {
			// An empty target folder becomes "." and an empty object folder becomes "_objects".
			in.flags.ReplaceString("f_tard", ""); },
			"TARGET_DIR", "TARGET_DIR := ." },
		{ "debugger in upper case", [](MakefileInputs& in) {
			in.flags.ReplaceString("f_dbg", "true"); },
			"DEBUGGER", "DEBUGGER := TRUE" },
		{ "no dependencies", [](MakefileInputs& in) {
			in.advanced.ReplaceBool("dodep", false); },
			"DODEPS", "DODEPS := false" },
		{ "a placeholder in the name stays as typed", [](MakefileInputs& in) {
			// In NAME, "$" is doubled and the blank escaped, so make reads back the name as typed.
			in.details.ReplaceString("name", "my$TYPE app"); },
			"NAME", "NAME := my$$TYPE\\ app" },
		// Flags, defines and build steps are makefile text as typed: "$"
		// stays, a "#" that would start a comment is escaped.
		{ "comment and dollar in flags", [](MakefileInputs& in) {
			// The trailing backslash gets "$()" after it so that make does not join it with the
			// next line.
			in.flags.ReplaceString("f_compflag", "-DX=\"a#b\" -DY=$$HOME\\"); },
			"COMPILER_FLAGS", "COMPILER_FLAGS = -DX=\"a\\#b\" -DY=$$HOME\\$()" },
		{ "references in flags are left to make", [](MakefileInputs& in) {
			in.flags.ReplaceString("f_compflag",
				"$(shell pkg-config --cflags gtk+-3.0) -I$(OBJ_DIR) ${HOME}"); },
			"COMPILER_FLAGS", "COMPILER_FLAGS = $(shell pkg-config --cflags "
			"gtk+-3.0) -I$(OBJ_DIR) ${HOME}" },
		{ "a # inside a reference is no comment", [](MakefileInputs& in) {
			// A "#" inside a $(...) reference is left alone, one outside is escaped, and one
			// already escaped stays as it is.
			in.flags.ReplaceString("f_linkflag",
				"$(shell echo '(#)') -L'a#b' x\\#y"); },
			"LINKER_FLAGS", "LINKER_FLAGS = $(shell echo '(#)') -L'a\\#b' x\\#y" },
		{ "a placeholder typed in a flag stays", [](MakefileInputs& in) {
			in.flags.ReplaceString("f_compflag", "-D$TYPE -D$LIBS"); },
			"COMPILER_FLAGS", "COMPILER_FLAGS = -D$TYPE -D$LIBS" },
		{ "line breaks in a one-line value", [](MakefileInputs& in) {
			// Line breaks become blanks, even inside a reference, keeping the value on one line.
			in.flags.ReplaceString("f_defs", "A\nB=$(X\nY)"); },
			"DEFINES", "DEFINES = A B=$(X Y)" },
		{ "one build step stays on its line", [](MakefileInputs& in) {
			// The trailing CR LF is dropped and the "#" escaped, so the step stays one assignment.
			in.advanced.ReplaceString("xtrstps", "@cp $@ $@.bak # keep\r\n"); },
			"EXTRA_BUILD_STEPS", "EXTRA_BUILD_STEPS = @cp $@ $@.bak \\# keep" },
		// Values made from file names come back from make as typed.
		{ "dollars in file names", [](MakefileInputs& in) {
			in.sourceFiles.MakeEmpty();
			in.sourceFiles.AddItem(BString("/work/demo/a$(b).cpp")); },
			"SRCS", "SRCS := a$$(b).cpp" },
		{ "dollars in paths", [](MakefileInputs& in) {
			in.flags.ReplaceString("f_lpath", "lib$x \"my $(libs)\""); },
			"LIBPATHS", "LIBPATHS := lib$$x my\\ $$(libs)" },
		{ "dollars in the object folder", [](MakefileInputs& in) {
			in.flags.ReplaceString("f_objd", "$(o)"); },
			"OBJ_DIR", "OBJ_DIR := $$(o)" },
		{ "internal mode", [](MakefileInputs& in) {
			in.internalMode = true; },
			"SVG_ICON", "SVG_ICON := Icon.svg" },
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.name);
		// Each case edits its own copy, so changes never leak into later cases.
		MakefileInputs changed = inputs;
		if (entry.change != nullptr)
			entry.change(changed);
		EXPECT_EQ(entry.line,
			Line(MakefileGenerator(changed).Text(), entry.variable));
	}

	// With internal mode and the extra library "experimental", the engine is included from
	// BUILD_SCRIPT_DIR. The shared list holds m and pthread joined by a continuation, and
	// "experimental" lands in the static list.
	MakefileInputs internal = inputs;
	internal.internalMode = true;
	internal.systemLibraries.AddItem(BString("experimental"));
	MakefileGenerator generator(internal);
	EXPECT_STREQ("include $(BUILD_SCRIPT_DIR)/makefile-engine.orvane",
		generator.Value("$WHICH_ENGINE$").String());
	EXPECT_STREQ("m\t\\\n\t\tpthread",
		generator.Value("$SRC_LIBS_SHARED").String());
	EXPECT_STREQ("experimental", generator.Value("$SRC_LIBS_STATIC").String());
}


TEST(MakefileTest, ListsAndResourceSeparators)
{
	BStringList two;
	two.AddItem(BString("a.cpp"));
	two.AddItem(BString("b.cpp"));
	// Items are joined by tabs, a backslash and a new line, and the last one ends the list with a
	// plain newline. An empty list gives an empty string.
	EXPECT_STREQ("a.cpp\t\t\t\\\n\t\tb.cpp\n",
		MakefileGenerator::ListText(two).String());
	EXPECT_STREQ("", MakefileGenerator::ListText(BStringList()).String());

	// The last resource is an .rdef: the .rsrc list ends in a continuation.
	MakefileGenerator generator(DemoInputs());
	EXPECT_STREQ("Demo.rsrc\t\t\t\\\n\t\t",
		generator.Value("$RSRCS_FILES").String());
	EXPECT_STREQ("Demo.rdef\n", generator.Value("$RDEFS_FILES").String());
	// The folder of the locale files, relative to the base folder.
	EXPECT_STREQ("Language/Dictionaries",
		generator.Value("$LANG_FILES_DIR").String());
}


TEST(MakefileTest, SeveralExtraBuildStepsBecomeOneVariable)
{
	MakefileInputs inputs = DemoInputs();
	// Several lines produce a define block rather than an assignment. A line that is exactly
	// "endef" gets "$()" in front, so make does not end the block early.
	inputs.advanced.ReplaceString("xtrstps",
		"@echo first\nendef\n\t@echo third\n");
	std::string text = MakefileGenerator(inputs).Text().String();
	EXPECT_NE(std::string::npos, text.find("define EXTRA_BUILD_STEPS\n"
		"@echo first\n$()endef\n\t@echo third\nendef\n"));
	EXPECT_EQ(std::string::npos, text.find("EXTRA_BUILD_STEPS ="));
}


TEST(MakefileTest, RegeneratingLeavesAnUnchangedMakefileAlone)
{
	TempFolder folder;
	MakefileInputs inputs = DemoInputs();
	inputs.baseFolder = folder.Path().c_str();
	std::string path = folder / "makefile";

	bool written = false;
	// An empty name still writes folder/makefile, as the later checks on that path show.
	ASSERT_EQ(B_OK, MakefileGenerator(inputs).WriteMakefile("", &written));
	EXPECT_TRUE(written);
	// Sets the file back to a fixed past time so that any rewrite shows as a changed modification
	// time.
	struct utimbuf past = { 1000000000, 1000000000 };
	ASSERT_EQ(0, utime(path.c_str(), &past));

	// Identical inputs produce identical text, so the file is left untouched and keeps the past
	// time.
	ASSERT_EQ(B_OK, MakefileGenerator(inputs).WriteMakefile("makefile",
		&written));
	EXPECT_FALSE(written);
	EXPECT_EQ(1000000000, ModificationTime(path));

	// A changed define changes the text, so the file is rewritten.
	inputs.flags.ReplaceString("f_defs", "CHANGED");
	ASSERT_EQ(B_OK, MakefileGenerator(inputs).WriteMakefile("makefile",
		&written));
	EXPECT_TRUE(written);
	EXPECT_NE(1000000000, ModificationTime(path));

	// A name leading out of the base folder, or an empty base folder, gives B_BAD_VALUE before
	// anything is written.
	EXPECT_EQ(B_BAD_VALUE, MakefileGenerator(inputs).WriteMakefile("../x"));
	inputs.baseFolder = "";
	EXPECT_EQ(B_BAD_VALUE, MakefileGenerator(inputs).WriteMakefile("m"));
	// A makefile that cannot be written is reported.
	inputs.baseFolder = (folder / "missing").c_str();
	EXPECT_NE(B_OK, MakefileGenerator(inputs).WriteMakefile("makefile"));
}
