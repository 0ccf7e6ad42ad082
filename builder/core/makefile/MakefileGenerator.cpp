/*
 * Turns a project's records into makefile text. FromProject copies the records and file lists into
 * MakefileInputs, and the generator keeps its own copy. Text scans kMakefileTemplate once, matches
 * each "$" against kPlaceholders, and asks Value for the replacement; Value reads keys from the
 * copied messages and escapes them with the MakeEscape functions. Extra build steps go through
 * _AppendBuildSteps, which may turn the template's assignment into a define block. WriteMakefile
 * checks the base folder and name, builds the text and leaves an unchanged file alone through
 * WriteIfChanged.
 */
#include "core/makefile/MakefileGenerator.h"

#include "core/project/FileEntries.h"
#include "core/makefile/IncludePaths.h"
#include "core/makefile/MakeEscape.h"
#include "core/makefile/MakefileEngine.h"
#include "core/makefile/MakefileTemplate.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectRecords.h"
#include "core/project/RelativePath.h"

#include <support/AtomicFile.h>
#include <support/Errors.h>

#include <ctype.h>
#include <string.h>

namespace {

// Ends a list line with a backslash continuation and indents the next entry; ListText,
// _ResourceLists and _Libraries all use it.
const char* const kListSeparator = "\t\t\t\\\n\t\t";
// Used between the shared source libraries written in internal mode.
const char* const kSharedSourceSeparator = "\t\\\n\t\t";
// In internal mode this ticked library goes to SRC_LIBS_STATIC instead of SRC_LIBS_SHARED.
const char* const kExperimentalLibrary = "experimental";

// Placeholders that take a value: "$" + name. Longer names come before the
// names they begin with, so that "$LANG_FILES_DIR" is never read as
// "$LANG_FILES" followed by "_DIR".
const char* const kPlaceholders[] = {
	"$PROJECT_NAME", "$TYPE", "$SRCS_FILES", "$RSRCS_FILES", "$RDEFS_FILES",
	"$LANG_FILES_DIR", "$LANG_FILES", "$LIBS", "$LIBPATHS",
	"$SYSTEM_INCLUDE_PATHS", "$LOCAL_INCLUDE_PATHS", "$OPTIMIZE", "$CHATTY",
	"$DEFINES", "$WARNINGS", "$SYMBOLS", "$DEBUGGER", "$COMPILER_FLAGS",
	"$LINKER_FLAGS", "$FLEX_FLAGS", "$BISON_FLAGS", "$APP_VERSION",
	"$DRIVER_PATH", "$OBJ_DIR", "$TARGET_DIR", "$MENU_LINKS",
	"$ORVANE_CATEGORY", "$APP_MENU", "$BOOTREL_INSTALL_DIR", "$SVG_ICON",
	"$SCREENSHOT", "$DODEPS", "$OPTIONAL", "$IS_COMPONENT",
	"$EXTRA_BUILD_STEPS", "$EXTRA_DEPS", "$SRC_LIBS_SHARED",
	"$SRC_LIBS_STATIC", "$PACKAGE", "$WHICH_ENGINE$", "$MAKEFILE"
};


BString
Upper(const char* text)
{
	BString upper(text);
	upper.ToUpper();
	return upper;
}


// The text after the last "/", or the whole path when it has none: "lang/de" gives "de".
BString
LeafOf(const BString& path)
{
	int32 slash = path.FindLast('/');
	return slash < 0 ? path : BString(path.String() + slash + 1);
}


// Rejects empty names, "." and "..", and any "/" or control character below 0x20, so the written
// path stays directly inside the base folder.
bool
IsPlainFileName(const char* name)
{
	if (name == nullptr || name[0] == '\0' || strcmp(name, ".") == 0
		|| strcmp(name, "..") == 0) {
		return false;
	}
	for (const char* c = name; *c != '\0'; c++) {
		if (*c == '/' || (unsigned char)*c < 0x20)
			return false;
	}
	return true;
}

} // namespace


// Each message starts with its what code, so a record the project lacks still carries it after
// FromProject.
MakefileInputs::MakefileInputs()
	:
	details(kProjectDetailsWhat),
	flags(kProjectFlagsWhat),
	advanced(kAdvancedWhat),
	package(kPackageDetailsWhat),
	customLibraries(kCustomLibrariesWhat),
	internalMode(false)
{
}


MakefileInputs
MakefileInputs::FromProject(const ProjectFile& project, bool internalMode)
{
	MakefileInputs inputs;
	inputs.baseFolder = project.SourceBaseDir();
	// A record the project does not have leaves the constructor's empty message in place.
	if (project.ProjectDetails() != nullptr)
		inputs.details = *project.ProjectDetails();
	if (project.ProjectFlags() != nullptr)
		inputs.flags = *project.ProjectFlags();
	if (project.Advanced() != nullptr)
		inputs.advanced = *project.Advanced();
	if (project.PackageDetails() != nullptr)
		inputs.package = *project.PackageDetails();
	if (project.CustomLibraries() != nullptr)
		inputs.customLibraries = *project.CustomLibraries();
	// LibrariesList is reached through a non-const reference, so the const project is cast for
	// this one call.
	ProjectFile& source = const_cast<ProjectFile&>(project);
	inputs.systemLibraries = *source.LibrariesList();
	inputs.sourceFiles = project.PureSourceFileList();
	inputs.resourceFiles = project.PureResourceFileList();
	inputs.localeFiles = project.PureLocaleFileList();
	inputs.internalMode = internalMode;
	return inputs;
}


MakefileGenerator::MakefileGenerator(const MakefileInputs& inputs)
	:
	fInputs(inputs)
{
}


MakefileGenerator::~MakefileGenerator()
{
}


// For "a.cpp" and "b.cpp" the text is "a.cpp", the separator, "b.cpp" and a newline.
BString
MakefileGenerator::ListText(const BStringList& items)
{
	if (items.CountItems() == 0)
		return BString();
	BString text = items.Join(kListSeparator);
	text << "\n";
	return text;
}


BString
MakefileGenerator::_RelativeFiles(const BStringList& files) const
{
	BStringList relative;
	for (uint32 i = 0; i < files.CountItems(); i++) {
		BString path = RelativePath(fInputs.baseFolder.String(),
			files.ItemAt(i).String());
		relative.AddItem(make_escape_file_name(path.String()));
	}
	return ListText(relative);
}


void
MakefileGenerator::_ResourceLists(BString& rsrcs, BString& rdefs) const
{
	// The separator after an entry depends on its place in the whole
	// resource list, as the two lists are written from one walk.
	const BStringList& files = fInputs.resourceFiles;
	for (uint32 i = 0; i < files.CountItems(); i++) {
		const BString& path = files.ItemAt(i);
		BString* target = nullptr;
		// Only ".rsrc" and ".rdef" endings count, in any letter case; other files are skipped.
		if (path.IEndsWith(".rsrc"))
			target = &rsrcs;
		else if (path.IEndsWith(".rdef"))
			target = &rdefs;
		if (target == nullptr)
			continue;
		BString relative = RelativePath(fInputs.baseFolder.String(),
			path.String());
		*target << make_escape_file_name(relative.String());
		*target << (i + 1 == files.CountItems() ? "\n" : kListSeparator);
	}
}


// System libraries come first, then the custom "clibname" entries, whose first character is a
// flag: an empty entry or one starting with 'N' is skipped, otherwise the name is the rest, so
// "xfoo" gives "foo".
BString
MakefileGenerator::_Libraries() const
{
	BStringList names;
	for (uint32 i = 0; i < fInputs.systemLibraries.CountItems(); i++)
		names.AddItem(fInputs.systemLibraries.ItemAt(i));
	const char* entry;
	for (int32 i = 0; fInputs.customLibraries.FindString("clibname", i,
			&entry) == B_OK; i++) {
		if (entry[0] == '\0' || entry[0] == 'N')
			continue;
		names.AddItem(BString(entry + 1));
	}
	// The value always starts with a blank, even when no library is listed.
	BString text(" ");
	for (uint32 i = 0; i < names.CountItems(); i++) {
		if (i > 0)
			text << kListSeparator;
		text << make_escape_file_name(names.ItemAt(i).String());
	}
	return text;
}


BString
MakefileGenerator::_SharedSourceLibraries() const
{
	// Outside internal mode the typed "shrdlib" path list is used and the ticked libraries are
	// ignored.
	if (!fInputs.internalMode) {
		return make_path_list(fInputs.advanced.GetString("shrdlib", ""));
	}
	BString text;
	for (uint32 i = 0; i < fInputs.systemLibraries.CountItems(); i++) {
		const BString& name = fInputs.systemLibraries.ItemAt(i);
		if (name == kExperimentalLibrary)
			continue;
		if (!text.IsEmpty())
			text << kSharedSourceSeparator;
		text << make_escape_file_name(name.String());
	}
	return text;
}


BString
MakefileGenerator::_StaticSourceLibraries() const
{
	// In internal mode a ticked experimental library replaces the typed "statlib" list entirely.
	if (fInputs.internalMode
		&& fInputs.systemLibraries.HasItem(BString(kExperimentalLibrary))) {
		return BString(kExperimentalLibrary);
	}
	return make_path_list(fInputs.advanced.GetString("statlib", ""));
}


BString
MakefileGenerator::_InstallFolder() const
{
	int32 category = fInputs.package.GetInt8("cat", -1);
	// -1 means no category, and then no install folder is written.
	if (category == -1)
		return BString();
	BString folder("apps/");
	folder << category_name(category) << "/";
	BString appFolder = fInputs.package.GetString("appd", "");
	// The application folder is added only when "iisd" is true, which it is by default.
	if (!appFolder.IsEmpty() && fInputs.package.GetBool("iisd", true))
		folder << appFolder;
	// ReplaceAll is repeated because one pass turns "///" into "//"; an "appd" of "/Foo" gives
	// "apps/<category>//Foo", which ends as "apps/<category>/Foo".
	while (folder.FindFirst("//") >= 0)
		folder.ReplaceAll("//", "/");
	return make_escape_file_name(folder.String());
}


BString
MakefileGenerator::_AppMenu() const
{
	if (!fInputs.package.GetBool("linx", false))
		return BString();
	int32 category = fInputs.package.GetInt8("cat", -1);
	// The demos category gives its bare name without "Software/" and without escaping.
	if (category == kDemosCategory)
		return BString(category_name(category));
	BString menu("Software/");
	menu << category_name(category);
	return make_escape_text(menu.String());
}


BString
MakefileGenerator::_EngineInclude() const
{
	// Internal builds name the engine through a make variable; otherwise the engine path is
	// escaped so blanks in it survive.
	if (fInputs.internalMode)
		return BString("include $(BUILD_SCRIPT_DIR)/makefile-engine.orvane");
	BString line("include ");
	line << make_escape_file_name(makefile_engine_path().String());
	return line;
}


BString
MakefileGenerator::Value(const char* placeholder) const
{
	const BMessage& flags = fInputs.flags;
	const BMessage& advanced = fInputs.advanced;
	const BMessage& package = fInputs.package;
	BString name(placeholder);

	// Names are compared whole, one after another; a name with no branch, such as "$MAKEFILE",
	// gives "".
	if (name == "$PROJECT_NAME")
		return make_escape_file_name(fInputs.details.GetString("name", ""));
	if (name == "$TYPE")
		return make_file_app_type(fInputs.details.GetInt8("type", 0));
	if (name == "$SRCS_FILES")
		return _RelativeFiles(fInputs.sourceFiles);
	// Both lists are built on every call, and only the one asked for is returned.
	if (name == "$RSRCS_FILES" || name == "$RDEFS_FILES") {
		BString rsrcs, rdefs;
		_ResourceLists(rsrcs, rdefs);
		return name == "$RSRCS_FILES" ? rsrcs : rdefs;
	}
	if (name == "$LANG_FILES_DIR") {
		if (fInputs.localeFiles.CountItems() == 0)
			return BString();
		// Only the first locale file decides the folder; the others are assumed to share it.
		return make_escape_file_name(local_include_folder(
			fInputs.baseFolder.String(),
			fInputs.localeFiles.ItemAt(0).String()).String());
	}
	if (name == "$LANG_FILES") {
		BStringList leaves;
		for (uint32 i = 0; i < fInputs.localeFiles.CountItems(); i++) {
			leaves.AddItem(make_escape_file_name(
				LeafOf(fInputs.localeFiles.ItemAt(i)).String()));
		}
		return ListText(leaves);
	}
	if (name == "$LIBS")
		return _Libraries();
	if (name == "$LIBPATHS")
		return make_path_list(flags.GetString("f_lpath", ""));
	if (name == "$SYSTEM_INCLUDE_PATHS")
		return make_path_list(flags.GetString("f_syspath", ""));
	if (name == "$LOCAL_INCLUDE_PATHS")
		return make_path_list(flags.GetString("f_locpath", ""));
	if (name == "$OPTIMIZE") {
		int32 level = flags.GetInt8("f_opti", 0);
		// A level outside 0 to kOptimizeCount - 1 falls back to entry 0.
		return kMakeFileOptimize[level >= 0 && level < kOptimizeCount
			? level : 0];
	}
	if (name == "$CHATTY")
		return flags.GetBool("f_chat", false) ? "true" : "";
	if (name == "$DEFINES")
		return make_typed_text(flags.GetString("f_defs", ""));
	if (name == "$WARNINGS")
		return make_escape_text(flags.GetString("f_warns", ""));
	if (name == "$SYMBOLS")
		return make_escape_text(Upper(flags.GetString("f_sym", "")).String());
	if (name == "$DEBUGGER")
		return make_escape_text(Upper(flags.GetString("f_dbg", "")).String());
	if (name == "$COMPILER_FLAGS")
		return make_typed_text(flags.GetString("f_compflag", ""));
	if (name == "$LINKER_FLAGS")
		return make_typed_text(flags.GetString("f_linkflag", ""));
	if (name == "$FLEX_FLAGS")
		return make_typed_text(flags.GetString("f_flex", ""));
	if (name == "$BISON_FLAGS")
		return make_typed_text(flags.GetString("f_bisn", ""));
	if (name == "$APP_VERSION")
		return make_escape_text(flags.GetString("f_appv", ""));
	if (name == "$DRIVER_PATH")
		return make_escape_file_name(flags.GetString("f_drvp", ""));
	if (name == "$OBJ_DIR") {
		BString folder = flags.GetString("f_objd", "");
		return folder.IsEmpty() ? BString("_objects")
			: make_escape_file_name(folder.String());
	}
	if (name == "$TARGET_DIR") {
		BString folder = flags.GetString("f_tard", "");
		return folder.IsEmpty() ? BString(".")
			: make_escape_file_name(folder.String());
	}
	if (name == "$MENU_LINKS")
		return package.GetBool("linx", false) ? "TRUE" : "FALSE";
	if (name == "$ORVANE_CATEGORY")
		return category_name(package.GetInt8("cat", -1));
	if (name == "$APP_MENU")
		return _AppMenu();
	if (name == "$BOOTREL_INSTALL_DIR")
		return _InstallFolder();
	if (name == "$SVG_ICON") {
		if (fInputs.internalMode)
			return BString("Icon.svg");
		return make_escape_file_name(package.GetString("svgp", ""));
	}
	if (name == "$SCREENSHOT")
		return make_escape_file_name(package.GetString("scrp", ""));
	// The default true writes "", which keeps dependency files; false writes "false".
	if (name == "$DODEPS")
		return advanced.GetBool("dodep", true) ? "" : "false";
	if (name == "$OPTIONAL")
		return advanced.GetBool("opt", true) ? "" : "false";
	if (name == "$IS_COMPONENT")
		return advanced.GetBool("comp", false) ? "true" : "";
	if (name == "$EXTRA_BUILD_STEPS")
		return BString(advanced.GetString("xtrstps", ""));
	if (name == "$EXTRA_DEPS")
		return make_path_list(advanced.GetString("xtrdep", ""));
	if (name == "$SRC_LIBS_SHARED")
		return _SharedSourceLibraries();
	if (name == "$SRC_LIBS_STATIC")
		return _StaticSourceLibraries();
	if (name == "$PACKAGE") {
		BString file = advanced.GetString("pkgzip", "");
		// The test is case-sensitive: "app" becomes "app.zip", but "app.ZIP" becomes
		// "app.ZIP.zip".
		if (!file.IsEmpty() && !file.EndsWith(".zip"))
			file << ".zip";
		return make_escape_file_name(file.String());
	}
	if (name == "$WHICH_ENGINE$")
		return _EngineInclude();
	return BString();
}


BString
MakefileGenerator::Text() const
{
	// One pass over the template: a value is never searched for further
	// placeholders, so a name or path holding "$TYPE" stays as typed.
	BString text;
	const char* cursor = kMakefileTemplate;
	while (*cursor != '\0') {
		const char* dollar = strchr(cursor, '$');
		if (dollar == nullptr) {
			text << cursor;
			break;
		}
		text.Append(cursor, (int32)(dollar - cursor));
		const char* match = nullptr;
		for (const char* placeholder : kPlaceholders) {
			size_t length = strlen(placeholder);
			if (strncmp(dollar, placeholder, length) != 0)
				continue;
			// "$LIBS" is not the beginning of "$LIBPATHS" and the like.
			char after = dollar[length];
			// A name ending in "$" marks its own end; others must not be followed by a capital or
			// "_", so "$OPTIMIZE" is not matched inside "$OPTIMIZED".
			if (placeholder[length - 1] != '$'
				&& (isupper((unsigned char)after) || after == '_')) {
				continue;
			}
			match = placeholder;
			break;
		}
		// A "$" that starts no placeholder, such as the one in "$(BOOTREL_INSTALL_DIR)", is copied
		// as it is and the scan goes on after it.
		if (match == nullptr) {
			text << '$';
			cursor = dollar + 1;
			continue;
		}
		BString value = Value(match);
		if (strcmp(match, "$EXTRA_BUILD_STEPS") == 0)
			_AppendBuildSteps(text, value);
		else
			text << value;
		// The scan resumes after the placeholder in the template, not inside the value just
		// appended.
		cursor = dollar + strlen(match);
	}
	return text;
}


void
MakefileGenerator::_AppendBuildSteps(BString& text, const BString& steps)
{
	// An assignment line ends at the first line break, so only steps of
	// several lines take a define block; one line stays on the template's
	// own line. Both keep the text for make to expand when the steps run.
	BString body(steps);
	body.ReplaceAll("\r\n", "\n");
	// "a\r\nb\r\n" becomes "a\nb", which still holds a line break and so takes the define block.
	while (body.EndsWith("\n"))
		body.Truncate(body.Length() - 1);
	if (body.FindFirst('\n') < 0) {
		text << make_typed_text(body.String());
		return;
	}
	const char* assignment = "EXTRA_BUILD_STEPS = ";
	// The template puts "EXTRA_BUILD_STEPS = " right before the placeholder, so cutting it off
	// here leaves the define block in place of the assignment.
	if (text.EndsWith(assignment))
		text.Truncate(text.Length() - (int32)strlen(assignment));
	text << "define EXTRA_BUILD_STEPS\n" << make_define_body(body.String())
		<< "\nendef";
}


status_t
MakefileGenerator::WriteIfChanged(const char* path, const BString& text,
	bool* written)
{
	if (written != nullptr)
		*written = false;
	BString current;
	// A file that cannot be read counts as changed, and the comparison is exact, so an unchanged
	// makefile keeps its modification time.
	if (current.LoadFromFile(path) == B_OK && current == text)
		return B_OK;
	status_t status = save_file_atomically(path, text.String(),
		text.Length());
	if (status == B_OK && written != nullptr)
		*written = true;
	return status;
}


status_t
MakefileGenerator::WriteMakefile(const char* fileName, bool* written) const
{
	if (written != nullptr)
		*written = false;
	// An empty base folder would make the path "/makefile", so it is rejected first.
	if (fInputs.baseFolder.IsEmpty())
		return B_BAD_VALUE;
	BString name(fileName != nullptr ? fileName : "");
	if (name.IsEmpty())
		name = "makefile";
	if (!IsPlainFileName(name.String()))
		return B_BAD_VALUE;
	BString path(fInputs.baseFolder);
	path << "/" << name;
	return WriteIfChanged(path.String(), Text(), written);
}
