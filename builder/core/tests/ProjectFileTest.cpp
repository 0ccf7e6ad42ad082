// The project file: round trips under the private /boot tree, defaults for
// missing records, refusal of files that are not whole projects, and the
// list rules.

#include "core/project/FileEntries.h"
#include "core/project/PackageRecords.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectMimeType.h"
#include "core/project/ProjectRecords.h"

#include "testing/TempFolder.h"

#include <storage/MimeType.h>
#include <storage/Node.h>
#include <support/BootPath.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Keeps the literals in their given order, since the list tests compare positions.
BStringList
List(std::initializer_list<const char*> items)
{
	BStringList list;
	for (const char* item : items)
		list.AddItem(BString(item));
	return list;
}


// A vector lets gtest compare two lists in one check and print both when they differ.
std::vector<std::string>
Items(const BStringList& list)
{
	std::vector<std::string> items;
	for (uint32 i = 0; i < list.CountItems(); i++)
		items.push_back(list.ItemAt(i).String());
	return items;
}


// The name is what saving uses for the project folder and file, as the tests below rely on; the
// two-line description checks that embedded newlines survive.
BMessage
Details(const char* name, int8 type = 0)
{
	BMessage details(kProjectDetailsWhat);
	details.AddString("name", name);
	details.AddInt8("type", type);
	details.AddString("auth", "Ada");
	details.AddString("desc", "A demo\nin two lines");
	return details;
}


//! A project with every list and record filled.
void
FillProject(ProjectFile& project, const char* name)
{
	project.SetSourceBaseDir("/work/demo");
	// Mixes a group row, a prefixed entry and a plain path, so the round trip covers each entry
	// form the source list stores.
	BStringList sources = List({ ":010" "0000:Widgets",
		":100" "0000:/work/demo/src/a.cpp", "/work/demo/main.cpp" });
	project.SetSourceList(&sources);
	BStringList headers = List({ "/work/demo/src/a.h" });
	project.SetHeaderList(&headers);
	BStringList resources = List({ "/work/demo/Demo.rdef" });
	project.SetResourceList(&resources);
	BStringList locales = List({ "/work/demo/Language/en.catalog" });
	project.SetLocaleList(&locales);
	BStringList folders = List({ "/work/demo/data" });
	project.SetFolderList(&folders);
	BStringList custom = List({ "/boot/home/config/x" });
	project.SetCustomPathList(&custom);
	BStringList libraries = List({ "m", "pthread" });
	project.SetLibrariesList(&libraries);
	BStringList todo = List({ "1|Write tests", "0|Ship" });
	project.SetTodoList(&todo);

	BMessage details = Details(name);
	project.SetProjectDetails(&details);
	BMessage flags(kProjectFlagsWhat);
	flags.AddString("f_makfname", "makefile");
	flags.AddInt8("f_opti", 1);
	flags.AddBool("f_chat", true);
	flags.AddString("f_dbg", "TRUE");
	flags.AddBool("f_runt", true);
	project.SetProjectFlags(&flags);
	BMessage customLibraries(kCustomLibrariesWhat);
	customLibraries.AddString("clibname", "Yz");
	customLibraries.AddString("clibname", "Nssl");
	project.SetCustomLibraries(&customLibraries);

	// A nested scripts record is added under "custpakg" so the round trip also covers a record
	// inside a record.
	PackageDetails packageValues;
	packageValues.category = 3;
	packageValues.appFolder = "Chess";
	BMessage package = packageValues.Record();
	CustomDetails scripts;
	scripts.preInstall = "echo pre";
	scripts.postInstall = "echo post";
	BMessage scriptRecord = scripts.Record();
	package.AddMessage("custpakg", &scriptRecord);
	project.SetPackageDetails(&package);

	BMessage advanced(kAdvancedWhat);
	advanced.AddBool("dodep", false);
	advanced.AddString("xtrstps", "echo one\necho two");
	project.SetAdvanced(&advanced);
	BMessage todoExtras(kTodoExtrasWhat);
	todoExtras.AddString("fn", "TODO.txt");
	todoExtras.AddBool("asav", true);
	project.SetTodoExtras(&todoExtras);
	BMessage buildOutput(kBuildOutputWhat);
	buildOutput.AddInt8("shwt", 2);
	buildOutput.AddFloat("splitr", 0.25f);
	project.SetBuildOutput(&buildOutput);

	// One empty nested record for each list view, plus frame, tab and splitter values, so empty
	// nested records must survive too.
	BMessage* state = new BMessage(0);
	BMessage empty(0);
	for (const char* field : { "stsrc", "sthdr", "strsrc", "stloc", "stfold",
			"stabsp" }) {
		state->AddMessage(field, &empty);
	}
	state->AddBool("tbcol", true);
	state->AddRect("wframe", BRect(10, 20, 300, 400));
	state->AddInt8("lastab", 4);
	state->AddFloat("splitr", 0.4f);
	project.SetWindowState(state);
}


std::string
ProjectsFolder()
{
	// The folder that the "/boot/..." argument to SaveProject resolves to, so path checks use the
	// same mapping.
	return boot_path("/boot/home/projects/Forgewright").String();
}


void
ExpectSameRecord(const BMessage* expected, const BMessage* actual)
{
	// An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
	// null record.
	ASSERT_NE(nullptr, expected);
	ASSERT_NE(nullptr, actual);
	EXPECT_EQ(expected->what, actual->what);
	// HasSameData compares fields only, which is why the what codes are checked separately.
	EXPECT_TRUE(expected->HasSameData(*actual));
}


std::string
FileBytes(const ProjectFile& project)
{
	// Rebuilds the file path from ProjectDir, ProjectName and the .fwproj suffix, the layout the
	// save tests expect.
	return read_test_file(project.ProjectDir().String()
		+ std::string("/") + project.ProjectName().String() + ".fwproj");
}

} // namespace


TEST(ProjectFileTest, EveryRecordRoundTripsUnderTheBootTree)
{
	ProjectFile saved;
	FillProject(saved, "Demo");
	// SaveProject takes a parent folder and makes a subfolder named after the project, as the
	// ProjectDir check below shows.
	ASSERT_EQ(B_OK, saved.SaveProject("/boot/home/projects/Forgewright"))
		<< saved.ErrorText();

	std::string path = ProjectsFolder() + "/Demo/Demo.fwproj";
	struct stat info;
	ASSERT_EQ(0, stat(path.c_str(), &info));
	EXPECT_EQ(ProjectsFolder() + "/Demo", saved.ProjectDir().String());

	char type[128] = {};
	BNode node(path.c_str());
	// One byte is held back so the attribute read always leaves a terminating zero.
	ASSERT_GT(node.ReadAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, type,
		sizeof(type) - 1), 0);
	EXPECT_STREQ(kProjectMimeType, type);

	ProjectFile loaded;
	ASSERT_EQ(B_OK, loaded.LoadProject(path.c_str())) << loaded.ErrorText();
	EXPECT_STREQ("/work/demo", loaded.SourceBaseDir().String());
	// FillProject sets no version, so the 1.0 comes from saving or loading.
	EXPECT_FLOAT_EQ(1.0f, loaded.Version());
	EXPECT_EQ(Items(*saved.SourceFileList()), Items(*loaded.SourceFileList()));
	EXPECT_EQ(Items(*saved.HeaderFileList()), Items(*loaded.HeaderFileList()));
	EXPECT_EQ(Items(*saved.ResourceFileList()),
		Items(*loaded.ResourceFileList()));
	EXPECT_EQ(Items(*saved.LocaleFileList()), Items(*loaded.LocaleFileList()));
	EXPECT_EQ(Items(*saved.FolderList()), Items(*loaded.FolderList()));
	EXPECT_EQ(Items(*saved.CustomPathList()), Items(*loaded.CustomPathList()));
	EXPECT_EQ(Items(*saved.LibrariesList()), Items(*loaded.LibrariesList()));
	EXPECT_EQ(Items(*saved.TodoList()), Items(*loaded.TodoList()));

	ExpectSameRecord(saved.ProjectDetails(), loaded.ProjectDetails());
	ExpectSameRecord(saved.ProjectFlags(), loaded.ProjectFlags());
	ExpectSameRecord(saved.CustomLibraries(), loaded.CustomLibraries());
	ExpectSameRecord(saved.PackageDetails(), loaded.PackageDetails());
	ExpectSameRecord(saved.Advanced(), loaded.Advanced());
	ExpectSameRecord(saved.TodoExtras(), loaded.TodoExtras());
	ExpectSameRecord(saved.BuildOutput(), loaded.BuildOutput());
	ExpectSameRecord(saved.WindowState(), loaded.WindowState());

	BMessage scripts;
	ASSERT_EQ(B_OK, loaded.PackageDetails()->FindMessage("custpakg",
		&scripts));
	EXPECT_EQ((uint32)kCustomDetailsWhat, scripts.what);
	EXPECT_STREQ("echo post", scripts.GetString("post", ""));
	EXPECT_EQ(4, loaded.WindowState()->GetInt8("lastab", 0));
}


TEST(ProjectFileTest, TopLevelFieldsAreWrittenInTheirOrder)
{
	ProjectFile project;
	FillProject(project, "Ordered");
	ASSERT_EQ(B_OK, project.SaveProject(ProjectsFolder().c_str()));
	std::string bytes = FileBytes(project);
	BMessage file;
	// The file is one flattened BMessage, so unflattening the raw bytes exposes the top-level
	// fields directly.
	ASSERT_EQ(B_OK, file.Unflatten(bytes.data(), (ssize_t)bytes.size()));
	EXPECT_EQ((uint32)kProjectFileWhat, file.what);

	// GetInfo walks fields in the order they were added, so this table pins the order SaveProject
	// writes them; the count check first catches extra or missing fields.
	const char* expected[] = { "base_directory", "pjv", "prjd", "srcs",
		"hdrs", "rsrcs", "locs", "fold", "libs", "clibs", "flags", "todo",
		"todoxtra", "adv", "pakg", "wnd_state", "abspth", "bldop" };
	ASSERT_EQ((int32)(sizeof(expected) / sizeof(expected[0])),
		file.CountNames(B_ANY_TYPE));
	for (int32 i = 0; i < file.CountNames(B_ANY_TYPE); i++) {
		const char* name;
		type_code type;
		ASSERT_EQ(B_OK, file.GetInfo(B_ANY_TYPE, i, &name, &type));
		EXPECT_STREQ(expected[i], name);
	}
	BMessage sources;
	ASSERT_EQ(B_OK, file.FindMessage("srcs", &sources));
	EXPECT_EQ((uint32)kSourcesWhat, sources.what);
	// Sources are stored under "srcname", and the group row comes back first and unchanged.
	EXPECT_STREQ(":010" "0000:Widgets", sources.GetString("srcname", ""));
	BMessage paths;
	ASSERT_EQ(B_OK, file.FindMessage("abspth", &paths));
	EXPECT_EQ((uint32)kCustomPathsWhat, paths.what);
}


TEST(ProjectFileTest, SavingAgainAndRenamingStayInTheProjectFolder)
{
	ProjectFile project;
	FillProject(project, "Again");
	ASSERT_EQ(B_OK, project.SaveProject(ProjectsFolder().c_str()));
	std::string folder = project.ProjectDir().String();

	// The second save writes to the folder of the first save rather than under "/boot/unused",
	// which the reread from the old path confirms.
	project.SetSourceBaseDir("/elsewhere");
	ASSERT_EQ(B_OK, project.SaveProject("/boot/unused"));
	ProjectFile reread;
	ASSERT_EQ(B_OK, reread.LoadProject((folder + "/Again.fwproj").c_str()));
	EXPECT_STREQ("/elsewhere", reread.SourceBaseDir().String());

	// A new name writes beside the old file, which stays.
	BMessage details = Details("Renamed");
	project.SetProjectDetails(&details);
	ASSERT_EQ(B_OK, project.SaveProject(ProjectsFolder().c_str()));
	EXPECT_EQ(0, access((folder + "/Renamed.fwproj").c_str(), F_OK));
	EXPECT_EQ(0, access((folder + "/Again.fwproj").c_str(), F_OK));
	// ProjectEntry now points at the newly written file.
	EXPECT_STREQ("Renamed.fwproj", project.ProjectEntry()->Name());
}


TEST(ProjectFileTest, MissingRecordsGetTheirDefaults)
{
	TempFolder folder;
	// A hand-built file holding only the base folder, so every other record is missing on load.
	BMessage file(kProjectFileWhat);
	file.AddString("base_directory", "/only/base");
	ssize_t size = file.FlattenedSize();
	std::string bytes(size, '\0');
	ASSERT_EQ(B_OK, file.Flatten(&bytes[0], size));
	std::string path = folder / "Sparse.fwproj";
	ASSERT_TRUE(write_test_file(path, bytes));

	ProjectFile project;
	ASSERT_EQ(B_OK, project.LoadProject(path.c_str()));
	EXPECT_STREQ("/only/base", project.SourceBaseDir().String());
	// Each missing record is created empty with its expected what code; the flags default uses
	// kDefaultFlagsWhat, not kProjectFlagsWhat.
	struct { BMessage* record; uint32 what; } records[] = {
		{ project.ProjectDetails(), kProjectDetailsWhat },
		{ project.ProjectFlags(), kDefaultFlagsWhat },
		{ project.CustomLibraries(), kCustomLibrariesWhat },
		{ project.TodoExtras(), kTodoExtrasWhat },
		{ project.Advanced(), kAdvancedWhat },
		{ project.PackageDetails(), kPackageDetailsWhat },
		{ project.WindowState(), kWindowStateWhat },
		{ project.BuildOutput(), kBuildOutputWhat },
	};
	for (const auto& entry : records) {
		ASSERT_NE(nullptr, entry.record);
		EXPECT_EQ(entry.what, entry.record->what);
		EXPECT_TRUE(entry.record->IsEmpty());
	}
	EXPECT_EQ(0u, project.SourceFileList()->CountItems());

	// The packaging defaults of a record without any field.
	PackageDetails package;
	package.ReadFrom(*project.PackageDetails());
	// ReadFrom fills in a default for each absent field.
	EXPECT_FALSE(package.hasCategory);
	EXPECT_STREQ("Project1", package.appFolder.String());
	EXPECT_TRUE(package.installInSubFolder);
	EXPECT_STREQ("1.0", package.version.String());
	EXPECT_TRUE(package.menuLinks);
	EXPECT_EQ(0, package.licenseIndex);
	EXPECT_FALSE(package.hasLicenseText);
	// A fresh PackageDetails writes -1 under "cat".
	EXPECT_EQ(-1, PackageDetails().Record().GetInt8("cat", 0));
}


TEST(ProjectFileTest, FilesThatAreNotWholeProjectsAreRefused)
{
	TempFolder folder;
	ProjectFile good;
	FillProject(good, "Whole");
	ASSERT_EQ(B_OK, good.SaveProject(folder.Path().c_str()));
	std::string whole = FileBytes(good);
	// The file must be long enough for the halved and one-short copies to still hold bytes.
	ASSERT_GT(whole.size(), 40u);

	// Valid-looking fields under an unknown what code, so loading must check the what code and not
	// only the field names.
	BMessage foreign('abcd');
	foreign.AddString("base_directory", "/x");
	std::string foreignBytes(foreign.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, foreign.Flatten(&foreignBytes[0], foreignBytes.size()));

	std::string garbage;
	// The bytes are the same on every run, so a failure can be repeated.
	for (int i = 0; i < 300; i++)
		garbage += (char)(i * 37 + 11);

	struct { const char* name; std::string bytes; } cases[] = {
		{ "empty", "" },
		{ "garbage", garbage },
		{ "foreign", foreignBytes },
		{ "truncated", whole.substr(0, whole.size() / 2) },
		{ "one byte short", whole.substr(0, whole.size() - 1) },
		{ "text", "NAME := Demo\nTYPE := APP\n" },
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.name);
		std::string path = folder / (std::string(entry.name) + ".fwproj");
		ASSERT_TRUE(write_test_file(path, entry.bytes));
		ProjectFile project;
		// Filling first lets the test see that a failed load leaves the earlier contents in place.
		FillProject(project, "Kept");
		EXPECT_NE(B_OK, project.LoadProject(path.c_str()));
		EXPECT_STRNE("", project.ErrorText());
		// The project keeps what it held.
		EXPECT_STREQ("Kept", project.ProjectName().String());
		EXPECT_EQ(3u, project.SourceFileList()->CountItems());
	}

	ProjectFile project;
	// A missing path and a folder are refused as well.
	EXPECT_NE(B_OK, project.LoadProject((folder / "missing.fwproj").c_str()));
	EXPECT_NE(B_OK, project.LoadProject(folder.Path().c_str()));
}


TEST(ProjectFileTest, ProjectNamesCannotLeaveTheirFolder)
{
	TempFolder folder;
	// Empty and dot names, separators and a control character all give B_BAD_VALUE before anything
	// is written.
	for (const char* name : { "", "..", ".", "../evil", "a/b", "tab\tname" }) {
		SCOPED_TRACE(name);
		ProjectFile project;
		BMessage details = Details(name);
		project.SetProjectDetails(&details);
		EXPECT_EQ(B_BAD_VALUE, project.SaveProject(folder.Path().c_str()));
		EXPECT_STRNE("", project.ErrorText());
	}
	// Nothing was written anywhere near the folder.
	EXPECT_NE(0, access((folder.Path() + "/../evil.fwproj").c_str(), F_OK));
	EXPECT_NE(0, access((folder.Path() + "/a").c_str(), F_OK));

	// A file whose project name climbs out is refused on load.
	BMessage file(kProjectFileWhat);
	// The name check also runs on load, before any record is taken over, so ProjectDetails stays
	// null.
	BMessage details = Details("../../../tmp/escape");
	file.AddMessage("prjd", &details);
	std::string bytes(file.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, file.Flatten(&bytes[0], bytes.size()));
	std::string path = folder / "hostile.fwproj";
	ASSERT_TRUE(write_test_file(path, bytes));
	ProjectFile project;
	EXPECT_EQ(B_BAD_VALUE, project.LoadProject(path.c_str()));
	EXPECT_EQ(nullptr, project.ProjectDetails());
}


TEST(ProjectFileTest, FailedSavesSayWhy)
{
	TempFolder folder;
	// The default folder is a file, so no project folder can be made.
	std::string blocker = folder / "blocker";
	// A file at the base path means the project subfolder cannot be made.
	ASSERT_TRUE(write_test_file(blocker, "x"));
	ProjectFile project;
	FillProject(project, "Blocked");
	EXPECT_NE(B_OK, project.SaveProject(blocker.c_str()));
	EXPECT_STRNE("", project.ErrorText());
	// After the failed first save the entry stays uninitialised.
	EXPECT_EQ(B_NO_INIT, project.ProjectEntry()->InitCheck());

	// A saved project whose file became a folder keeps the folder intact.
	ASSERT_EQ(B_OK, project.SaveProject(folder.Path().c_str()));
	std::string file = project.ProjectDir().String()
		+ std::string("/Blocked.fwproj");
	ASSERT_EQ(0, unlink(file.c_str()));
	ASSERT_EQ(0, mkdir(file.c_str(), 0755));
	// The save fails instead of replacing the folder, and stat shows it is still a folder.
	EXPECT_NE(B_OK, project.SaveProject(folder.Path().c_str()));
	EXPECT_STRNE("", project.ErrorText());
	struct stat info;
	ASSERT_EQ(0, stat(file.c_str(), &info));
	EXPECT_TRUE(S_ISDIR(info.st_mode));
}


TEST(ProjectFileTest, ListsKeepGroupsAndMatchWholePaths)
{
	ProjectFile project;
	BStringList sources = List({ ":010" "0000:Widgets",
		":100" "0000:/src/a.cpp", "/src/a.c", "/src/b.cpp" });
	project.SetSourceList(&sources);

	// PureSourceFileList drops group rows and strips the prefix from prefixed entries, keeping the
	// order.
	EXPECT_EQ(std::vector<std::string>({ "/src/a.cpp", "/src/a.c",
		"/src/b.cpp" }), Items(project.PureSourceFileList()));
	EXPECT_STREQ("/src/a.cpp",
		project.PureFileName(":100" "0000:/src/a.cpp").String());
	EXPECT_EQ(kGroupRow, file_entry_type(BString(":010" "0000:Widgets")));
	// file_storage_format builds the prefixed form that PureFileName strips.
	EXPECT_STREQ(":100" "0000:/x.h",
		file_storage_format(1, 0, false, "/x.h").String());

	// AddSourceFile returns -1 for a path already present, even one stored with a prefix, and 0
	// when it adds the path.
	EXPECT_EQ(-1, project.AddSourceFile("/src/a.cpp"));
	EXPECT_EQ(0, project.AddSourceFile("/src/c.cpp"));
	EXPECT_EQ(-1, project.AddSourceFile("/src/c.cpp"));

	// Removing "/src/a" removes nothing; "/src/a.c" removes only that file.
	project.RemoveSourceFile("/src/a");
	// Removal matches the whole stored path, not a leading part, so "/src/a" leaves all five
	// entries.
	EXPECT_EQ(5u, project.SourceFileList()->CountItems());
	project.RemoveSourceFile("/src/a.c");
	EXPECT_EQ(std::vector<std::string>({ ":010" "0000:Widgets",
		":100" "0000:/src/a.cpp", "/src/b.cpp", "/src/c.cpp" }),
		Items(*project.SourceFileList()));
	// A prefixed entry is removed by its bare path too.
	project.RemoveSourceFile("/src/a.cpp");
	EXPECT_EQ(3u, project.SourceFileList()->CountItems());

	BString found;
	// find_file_name matches the last component in full and writes the stored path into found.
	EXPECT_TRUE(find_file_name(*project.SourceFileList(), "b.cpp", found));
	EXPECT_STREQ("/src/b.cpp", found.String());
	EXPECT_FALSE(find_file_name(*project.SourceFileList(), "b.c", found));

	// MakeEmpty clears the lists and the base folder as well.
	project.MakeEmpty();
	EXPECT_EQ(0u, project.SourceFileList()->CountItems());
	EXPECT_FALSE(project.HasSourceBaseDir());
}


TEST(ProjectFileTest, TheProjectTypeIsRegisteredOnce)
{
	// Registration installs the type with its description, preferred application and the fwproj
	// extension.
	ASSERT_EQ(B_OK, register_project_mime_type());
	BMimeType type(kProjectMimeType);
	ASSERT_TRUE(type.IsInstalled());
	char text[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(B_OK, type.GetShortDescription(text));
	EXPECT_STREQ("Forgewright Project", text);
	ASSERT_EQ(B_OK, type.GetPreferredApp(text));
	EXPECT_STREQ(kForgewrightSignature, text);
	BMessage extensions;
	ASSERT_EQ(B_OK, type.GetFileExtensions(&extensions));
	EXPECT_STREQ("fwproj", extensions.GetString("extensions", ""));

	// A description the user changed survives the next start.
	ASSERT_EQ(B_OK, type.SetShortDescription("My projects"));
	// A second registration leaves an existing description as it is.
	ASSERT_EQ(B_OK, register_project_mime_type());
	ASSERT_EQ(B_OK, type.GetShortDescription(text));
	EXPECT_STREQ("My projects", text);
}
