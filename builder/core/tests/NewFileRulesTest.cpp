/*
 * Exercises the file-naming rules and the new-file and new-project helpers, partly on fixed tables
 * and partly against real folders. The naming tests pass literal names through FileExtension,
 * FileTypeOf, file_type_index_for and the locale lookups and compare the results. The status and
 * creation tests build files in a TempFolder and check both the returned codes and what ends up on
 * disk. The overwrite test makes a project folder under boot_path(kDefaultProjectsFolder), so its
 * make, lookup and remove calls depend on running in the order written.
 */
#include <core/project/FileNames.h>
#include <core/templates/NewFileRules.h>
#include <core/templates/NewProjectRules.h>

#include <storage/Node.h>
#include <support/TypeConstants.h>
#include <support/BootPath.h>
#include <testing/TempFolder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat, so a dangling symbolic link still counts as existing; true only when the call
// succeeds.
bool
Exists(const std::string& path)
{
	struct stat st;
	return lstat(path.c_str(), &st) == 0;
}

// Creates or truncates the file and writes one byte, so a later overwrite can be seen dropping the
// size back to zero.
void
Touch(const std::string& path)
{
	std::ofstream out(path);
	out << "x";
}

} // namespace

TEST(FileNames, ExtensionsAndTypes)
{
	// With a maximum of 7, "toolongext" (10 characters) gives an empty extension while "toolong"
	// (7) is kept, so the limit is inclusive; the result is lowercased, and a name with no dot or
	// a trailing dot gives an empty string.
	struct {
		const char* name;
		int32 max;
		const char* extension;
	} extensions[] = {
		{"Main.CPP", 7, "cpp"}, {"a.b.Rdef", 7, "rdef"}, {"noext", 7, ""},
		{"x.toolongext", 7, ""}, {"x.toolong", 7, "toolong"},
		{"trailing.", 7, ""}, {".hidden", 7, "hidden"},
	};
	for (const auto& test : extensions) {
		EXPECT_STREQ(test.extension,
			FileExtension(test.name, test.max).String()) << test.name;
	}

	// The new extension is accepted with or without its leading dot, and a name without any dot
	// comes back unchanged.
	EXPECT_STREQ("View.cpp", ReplaceExtension("View.H", "cpp").String());
	EXPECT_STREQ("View.h", ReplaceExtension("View.cpp", ".h").String());
	EXPECT_STREQ("Makefile", ReplaceExtension("Makefile", "h").String());

	// Extensions are matched without regard to case, the MIME type decides when the extension is
	// unknown ("pic.bin"), a locale suffix in any case is a locale file, and an extension on a
	// folder component ("dir.cpp/readme") does not count.
	struct {
		const char* path;
		const char* mime;
		project_file_type type;
	} types[] = {
		{"src/a.cpp", NULL, kSourceFile}, {"b.CC", NULL, kSourceFile},
		{"boot.S", NULL, kSourceFile}, {"x.h++", NULL, kHeaderFile},
		{"x.pch++", NULL, kHeaderFile}, {"r.rsrc", NULL, kResourceFile},
		{"icon.SVG", NULL, kImageFile}, {"pic.bin", "image/png", kImageFile},
		{"Language/Dictionaries/app.deDE", NULL, kLocaleFile},
		{"app.dede", NULL, kLocaleFile}, {"README", NULL, kOtherFile},
		{"dir.cpp/readme", NULL, kOtherFile},
	};
	for (const auto& test : types)
		EXPECT_EQ(test.type, FileTypeOf(test.path, test.mime)) << test.path;
}

TEST(NewFileRules, TypesLocalesAndNames)
{
	// Each result is a row of the new-file type table; "main.CC" still finds a row, so matching
	// ignores case, while locale suffixes have no row there and give -1.
	EXPECT_EQ(0, file_type_index_for("main.cpp"));
	EXPECT_EQ(1, file_type_index_for("main.CC"));
	EXPECT_EQ(2, file_type_index_for("main.c"));
	EXPECT_EQ(6, file_type_index_for("a.h++"));
	EXPECT_EQ(10, file_type_index_for("a.rdef"));
	EXPECT_EQ(-1, file_type_index_for("strings.deDE"));
	EXPECT_TRUE(type_offers_header(file_type_index_for("main.cc")));
	EXPECT_FALSE(type_offers_header(file_type_index_for("main.c")));

	// Locale lookup ignores case, so "x.DEDE" finds the German row; locale_extension_at returns an
	// empty string one past the last entry, index 26 here.
	EXPECT_EQ(2, locale_index_for("strings.deDE"));
	EXPECT_STREQ("German  (.deDE)", kLocaleTypes[locale_index_for("x.DEDE")]);
	EXPECT_STREQ(".jaJP", locale_extension_at(25).String());
	EXPECT_STREQ("", locale_extension_at(26).String());

	// Both new-file types and locale suffixes count as valid; a name with no dot or an unknown
	// suffix does not.
	EXPECT_TRUE(IsValidExtension("strings.deDE"));
	EXPECT_TRUE(IsValidExtension("x.ASM"));
	EXPECT_FALSE(IsValidExtension("x.txt"));
	EXPECT_FALSE(IsValidExtension("Untitled"));
	EXPECT_FALSE(IsValidExtension("x.:sep:"));

	// Only the last extension is removed.
	EXPECT_STREQ("Main", RemoveFileExtension("Main.CPP").String());
	EXPECT_STREQ("a.cpp", RemoveFileExtension("a.cpp.h").String());
	EXPECT_STREQ("Untitled", RemoveFileExtension("Untitled").String());
}

TEST(NewFileRules, StatusAndCreating)
{
	TempFolder folder;
	const std::string file = folder / "plain";
	Touch(file);

	// Each call breaks one rule, so the expected code names that rule alone.
	EXPECT_EQ(kFileNameMissing, create_file_status(folder.Path().c_str(), ""));
	EXPECT_EQ(kFolderMissing, create_file_status((folder / "no").c_str(),
		"a.cpp"));
	EXPECT_EQ(kNotAFolder, create_file_status(file.c_str(), "a.cpp"));
	EXPECT_EQ(kUnknownExtension, create_file_status(folder.Path().c_str(),
		"a.txt"));
	EXPECT_EQ(kReadyToCreate, create_file_status(folder.Path().c_str(),
		"a.cpp"));
	// The message quotes only the last component of the path.
	EXPECT_STREQ("Error! \"plain\" is not a folder.",
		create_file_status_text(kNotAFolder, file.c_str()).String());

	entry_ref ref;
	// The third argument allows overwriting: the same name fails with B_FILE_EXISTS without it and
	// succeeds with it.
	ASSERT_EQ(B_OK, create_empty_file(folder.Path().c_str(), "a.cpp", false,
		false, &ref));
	EXPECT_TRUE(Exists(folder / "a.cpp"));
	EXPECT_EQ(B_FILE_EXISTS, create_empty_file(folder.Path().c_str(), "plain",
		false, false, &ref));
	ASSERT_EQ(B_OK, create_empty_file(folder.Path().c_str(), "plain", true,
		false, &ref));
	struct stat st;
	// Size zero shows that the overwrite truncated the one-byte file Touch wrote.
	ASSERT_EQ(0, stat(file.c_str(), &st));
	EXPECT_EQ(0, st.st_size);

	// An existing folder is refused even when overwriting is allowed.
	mkdir((folder / "dir").c_str(), 0755);
	EXPECT_EQ(B_IS_A_DIRECTORY, create_empty_file(folder.Path().c_str(),
		"dir", true, false, &ref));
	// An empty name, a parent reference or a separator is refused with B_BAD_VALUE, so no file can
	// be made outside the chosen folder.
	for (const char* name : {"", "..", "../x.cpp", "sub/x.cpp"}) {
		EXPECT_EQ(B_BAD_VALUE, create_empty_file(folder.Path().c_str(), name,
			false, false, &ref)) << name;
	}

	ASSERT_EQ(B_OK, create_empty_file(folder.Path().c_str(), "app.deDE",
		false, true, &ref));
	// The fourth argument, set only for this locale file, leads to a text/plain BEOS:TYPE
	// attribute; the zeroed buffer keeps the string terminated.
	BNode node((folder / "app.deDE").c_str());
	char type[64] = {};
	EXPECT_GT(node.ReadAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, type,
		sizeof(type)), 0);
	EXPECT_STREQ("text/plain", type);
}

TEST(NewProjectRules, SignatureAndControls)
{
	// vendor_position finds the vendor word without regard to case and returns its offset, 18
	// after "application/x-vnd.", or -1 when the word is absent.
	EXPECT_STREQ("application/x-vnd.Vendor-Demo",
		signature_for_project("Demo").String());
	EXPECT_EQ(18, vendor_position("application/x-vnd.VENDOR-Demo"));
	EXPECT_EQ(-1, vendor_position("application/x-vnd.SS-Demo"));

	TempFolder folder;
	const std::string file = folder / "file";
	Touch(file);
	const std::string missing = folder / "new";
	const char* sig = "application/x-vnd.SS-Demo";
	// Creating needs a choice and a non-empty name, and for a template also a base that is an
	// existing folder or not there yet; "/", "" and a plain file are refused. The signature and
	// folder controls are on only for a template.
	struct {
		guide_choice choice;
		const char* name;
		const char* base;
		bool create;
		bool signature;
	} cases[] = {
		{kNothingChosen, "Demo", "/tmp", false, false},
		{kEmptyProjectChosen, "Demo", "/tmp", true, false},
		{kEmptyProjectChosen, "", "/tmp", false, false},
		{kTemplateChosen, "Demo", "/", false, true},
		{kTemplateChosen, "Demo", "", false, true},
		{kTemplateChosen, "Demo", file.c_str(), false, true},
		{kTemplateChosen, "Demo", folder.Path().c_str(), true, true},
		{kTemplateChosen, "Demo", missing.c_str(), true, true},
	};
	for (const auto& test : cases) {
		GuideControls controls = guide_controls(test.choice, test.name, sig,
			test.base);
		EXPECT_EQ(test.create, controls.create) << test.name << " in "
			<< test.base;
		EXPECT_EQ(test.signature, controls.signature);
		EXPECT_EQ(test.signature, controls.folder);
	}
	// An empty signature blocks creation even with a usable base folder.
	EXPECT_FALSE(guide_controls(kTemplateChosen, "Demo", "", "/tmp").create);
}

TEST(NewProjectRules, OverwritingRemovesOnlyTheChosenProject)
{
	BString projects = boot_path(kDefaultProjectsFolder);
	BString target;
	ASSERT_EQ(B_OK, make_project_target(kDefaultProjectsFolder, "Demo", true,
		&target));
	// The expected path comes from the same boot_path call, so the check holds wherever that tree
	// lives.
	EXPECT_EQ(std::string(projects.String()) + "/Demo", target.String());
	std::string demo = target.String();
	Touch(demo + "/Demo.fwproj");
	Touch(demo + "/main.cpp");
	// Only the folder holding "Demo.fwproj" is reported; an unknown name and ".." both give an
	// empty string.
	EXPECT_STREQ(demo.c_str(), existing_project_folder("Demo").String());
	EXPECT_STREQ("", existing_project_folder("Other").String());
	EXPECT_STREQ("", existing_project_folder("..").String());
	EXPECT_EQ(B_BAD_VALUE, make_project_target(kDefaultProjectsFolder, "..",
		true, &target));

	// Made elsewhere: the old project's other files stay.
	TempFolder elsewhere;
	// When the new project goes elsewhere, only the old project file is deleted and the rest of
	// its folder stays.
	EXPECT_EQ(B_OK, remove_existing_project("Demo",
		(elsewhere / "Demo").c_str()));
	EXPECT_FALSE(Exists(demo + "/Demo.fwproj"));
	EXPECT_TRUE(Exists(demo + "/main.cpp"));

	// Made in the same folder: the folder goes.
	Touch(demo + "/Demo.fwproj");
	// When the target is the old folder itself the whole folder is removed, so a second call finds
	// nothing.
	EXPECT_EQ(B_OK, remove_existing_project("Demo", demo.c_str()));
	EXPECT_FALSE(Exists(demo));
	EXPECT_EQ(B_ENTRY_NOT_FOUND, remove_existing_project("Demo", demo.c_str()));
}

TEST(NewProjectRules, ListsTemplateArchives)
{
	TempFolder folder;
	// Only names ending in .zip, in any case, with a non-empty stem are listed, without the
	// extension; ".zip" is skipped and "Two.dots" keeps its inner dot.
	for (const char* name : {"App.zip", "Lib.ZIP", "notes.txt", ".zip",
			"Two.dots.zip"}) {
		Touch(folder / name);
	}
	Orv::Support::BStringList templates = list_templates(folder.Path().c_str());
	// Bars around each item make the finds below match whole names only.
	std::string all = "|" + std::string(templates.Join("|").String()) + "|";
	EXPECT_EQ(3u, templates.CountItems()) << all;
	for (const char* name : {"|App|", "|Lib|", "|Two.dots|"})
		EXPECT_NE(std::string::npos, all.find(name)) << name;
	// A missing folder gives an empty list, not a failure.
	EXPECT_EQ(0u, list_templates((folder / "none").c_str()).CountItems());
}
