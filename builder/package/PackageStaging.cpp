/*
 * Builds a throwaway staging tree that mirrors the install volume and fills it by running shell
 * copy and link commands. It writes the licence and optional scripts into a second private folder,
 * then hands both to the engine through its setters. The staging folder is what gets zipped, so
 * the extras are kept apart from it and reach the package as resources instead of payload. Stage
 * must run before the engine builds the package, because the engine only stores what it is given
 * here. Every failure after the category check prints one error line through the output sink
 * before its status is returned.
 */
#include "PackageStaging.h"

#include "PackageCategories.h"
#include "PackageFiles.h"
#include "RunProgram.h"
#include "SpackEngine.h"

#include <storage/Directory.h>
#include <support/BootPath.h>
#include <support/Errors.h>
#include <support/ShellQuote.h>

#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* kEllipsis = "\xE2\x80\xA6";

//! The copyattr beside the running program, else the one on PATH.
BString
CopyattrProgram()
{
	// readlink adds no terminating NUL, so one byte is kept free and the returned length places
	// it; a failed read falls through to the bare name.
	char program[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
	if (length > 0) {
		program[length] = '\0';
		char* slash = strrchr(program, '/');
		if (slash != nullptr) {
			// Keeps only the folder part: for "/x/prog" that is "/x", giving "/x/copyattr"; a
			// program at the root gives an empty part and so "/copyattr".
			BString beside(program, int32(slash - program));
			beside << "/copyattr";
			if (access(beside.String(), X_OK) == 0)
				return beside;
		}
	}
	// The bare name is left for the shell to look up on PATH.
	return BString("copyattr");
}


//! A path no tool can mistake for an option.
BString
PathWord(const BString& path)
{
	// "-v" becomes "./-v", which names the same relative entry but cannot be read as an option;
	// absolute paths never start with "-" and pass unchanged.
	if (path.StartsWith("-"))
		return shell_quote((BString("./") << path).String());
	return shell_quote(path.String());
}


//! True when `name` can name one folder: not empty, no "/", not . or ..
bool
IsPlainName(const BString& name)
{
	return !name.IsEmpty() && name.FindFirst('/') < 0 && name != "."
		&& name != "..";
}

} // namespace


PackageRequest::PackageRequest()
	:
	hasCustom(false)
{
}


PackageStaging::PackageStaging(PackageOutput* output)
	:
	fOutput(output)
{
}


PackageStaging::~PackageStaging()
{
	remove_folder_tree(fStaging.String());
	remove_folder_tree(fExtras.String());
}


status_t
PackageStaging::Stage(const PackageRequest& request, SpackEngine* engine)
{
	const PackageDetails& details = request.details;
	int32 category = details.category;
	// Rejects categories outside 0 through kCustomCategory before anything is created on disk.
	if (category < 0 || category > kCustomCategory)
		return B_BAD_VALUE;

	// A sub folder is used only when asked for and named; an empty name means no sub folder, not
	// an error.
	bool subFolder = details.installInSubFolder
		&& !details.appFolder.IsEmpty();
	if (subFolder && !IsPlainName(details.appFolder)) {
		return _Error(BString("Error: the application folder '")
			<< details.appFolder << "' must be a plain folder name.",
			B_BAD_VALUE);
	}

	// Removing the folders of an earlier run lets one object stage again without leaving the old
	// trees behind.
	remove_folder_tree(fStaging.String());
	remove_folder_tree(fExtras.String());
	_Output((BString("Cleaning") << kEllipsis << " ").String());
	status_t status = make_private_folder("_forgewright_", &fStaging);
	if (status != B_OK) {
		return _Error(BString("Error: cannot create the staging folder: ")
			<< status_text(status), status);
	}
	_Output("Done.\n\n");

	// "apps/<category>" keeps its "/"; the Custom category has no folder
	// of its own, so its files go to "apps" (or "apps/<folder>").
	BString appPath("apps");
	// With a category whose folder is "X" and a sub folder "Foo" this gives "apps/X/Foo"; Custom
	// without a sub folder gives just "apps".
	if (category != kCustomCategory)
		appPath << "/" << category_app_folder(category);
	if (subFolder)
		appPath << "/" << details.appFolder;
	BString appFolder = fStaging;
	appFolder << "/" << appPath;
	// The whole nested path goes to one create_directory call.
	if ((status = _MakeFolders(appFolder)) != B_OK)
		return status;

	bool hasExecutable = !request.executable.IsEmpty();
	if (hasExecutable) {
		_Output((BString("Copying executable file") << kEllipsis << "\n")
			.String());
		if ((status = _CopyInto(request.executable, appFolder)) != B_OK)
			return status;
	}

	// Data paths that lstat cannot see are skipped without a message; lstat rather than stat lets
	// a link be reported and copied as a link.
	for (uint32 i = 0; i < request.dataPaths.CountItems(); i++) {
		BString path = request.dataPaths.StringAt(i);
		struct stat info;
		if (lstat(path.String(), &info) != 0)
			continue;
		const char* kind = S_ISDIR(info.st_mode) ? "Copying directory:"
			: S_ISLNK(info.st_mode) ? "Copying link:" : "Copying file:";
		const char* leaf = strrchr(path.String(), '/');
		leaf = leaf != nullptr ? leaf + 1 : path.String();
		_Output((BString(kind) << " " << leaf << kEllipsis << "\n").String());
		if ((status = _CopyInto(path, appFolder)) != B_OK)
			return status;
	}
	_Output("Copying operations complete.\n\n");

	// A menu link needs a program to point at and a menu folder, which the Custom category does
	// not have.
	if (details.menuLinks && hasExecutable && category != kCustomCategory) {
		BString linkFolder = fStaging;
		linkFolder << "/home/config/OrvaneMenu/"
			<< category_menu_folder(category);
		if ((status = _MakeFolders(linkFolder)) != B_OK)
			return status;
		_Output((BString("Creating menu links") << kEllipsis << "\n")
			.String());
		const char* leaf = strrchr(request.executable.String(), '/');
		leaf = leaf != nullptr ? leaf + 1 : request.executable.String();
		BString command("ln -s ");
		// ln -s with --target-directory names the link after the target's last part, so the link
		// carries the program's leaf name.
		command << PathWord(MenuLinkTarget(category, appPath, leaf)) << " "
			<< shell_quote((BString("--target-directory=") << linkFolder)
				.String());
		if (run_shell_line(command) != B_OK) {
			return _Error(BString("Error: cannot create the menu link in '")
				<< linkFolder << "'.", B_ERROR);
		}
		_Output("Links creation complete.\n");
	}

	_Output((BString("Creating license file") << kEllipsis << " ").String());
	// Kept apart from fStaging because that folder is zipped whole; the licence and scripts reach
	// the package as resources read from here.
	status = make_private_folder("_forgewright_xtras_", &fExtras);
	if (status != B_OK) {
		return _Error(BString("Error: cannot create the extras folder: ")
			<< status_text(status), status);
	}
	BString licenceFile;
	if ((status = _WriteExtra("_license_.txt", details.licenseText,
			&licenceFile)) != B_OK)
		return status;
	_Output("Done.\n");

	BString preScript;
	BString postScript;
	// A script is written only when its text is non-empty; otherwise its path stays "" and the
	// engine is handed an empty path, which it skips.
	if (request.hasCustom) {
		if (!request.custom.preInstall.IsEmpty()) {
			_Output((BString("Creating pre-install script file") << kEllipsis
				<< " ").String());
			if ((status = _WriteExtra("_prescript_.sh",
					request.custom.preInstall, &preScript)) != B_OK)
				return status;
			_Output("Done.\n");
		}
		if (!request.custom.postInstall.IsEmpty()) {
			_Output((BString("Creating post-install script file")
				<< kEllipsis << " ").String());
			if ((status = _WriteExtra("_postscript_.sh",
					request.custom.postInstall, &postScript)) != B_OK)
				return status;
			_Output("Done.\n");
		}
		_Output("\n\n");
	}

	// Set before the engine is configured so PackageFile() reports the same path the engine
	// writes.
	fPackagePath = PackagePath(request.projectFile.String());

	engine->SetFolderToZip(fStaging.String());
	engine->SetPathsToZip(request.customPaths);
	// An empty stubFile selects the installed stub on the boot volume.
	engine->SetStubFile(request.stubFile.IsEmpty()
		? boot_path("/boot/beos/bin/OrvanePackage").String()
		: request.stubFile.String());
	engine->SetOutputFile(fPackagePath.String());
	engine->SetLicenceFile(licenceFile.String());
	engine->SetProductName(request.productName.String());
	engine->SetAuthorName(request.authorName.String());
	engine->SetDescriptionText(details.description.String());
	engine->SetSplash(details.splash.String());
	engine->SetSVGIcon(details.svgIcon.String());
	engine->SetVersion(details.version.String());
	engine->SetPreScriptFile(preScript.String());
	engine->SetPostScriptFile(postScript.String());
	return B_OK;
}


/*static*/ BString
PackageStaging::PackagePath(const char* projectFile)
{
	BString path(projectFile);
	// "demo.fwproj" becomes "demo.opkg", while "demo.txt" lacks the ending and becomes
	// "demo.txt.opkg"; seven is the length of ".fwproj".
	if (path.EndsWith(".fwproj"))
		path.Truncate(path.Length() - 7);
	path << ".opkg";
	return path;
}


/*static*/ BString
PackageStaging::MenuLinkTarget(int32 category, const BString& appPath,
	const char* leaf)
{
	// Relative to the link's own folder, so the link finds the program on
	// whatever volume (or folder) the package is installed to.
	BString linkFolder("home/config/OrvaneMenu/");
	linkFolder << category_menu_folder(category);
	BString target;
	// One "../" per slash climbs the inner levels of the link folder, and the final "../" leaves
	// its first level. With a menu folder "M" the link folder has three slashes, so the target is
	// "../../../../apps/…/leaf", four levels up to the staging root. A menu folder containing its
	// own slash adds one level and one more "../".
	for (int32 i = 0; i < linkFolder.Length(); i++) {
		if (linkFolder[i] == '/')
			target << "../";
	}
	target << "../" << appPath << "/" << leaf;
	return target;
}


status_t
PackageStaging::_CopyInto(const BString& path, const BString& folder)
{
	struct stat info;
	BString command;
	// A link is copied as a link by cp -d; anything else, folders included, goes through copyattr
	// with -d -r.
	if (lstat(path.String(), &info) == 0 && S_ISLNK(info.st_mode))
		command << "cp -d";
	else
		command << shell_quote(CopyattrProgram().String()) << " -d -r";
	command << " " << PathWord(path) << " " << PathWord(folder);
	if (run_shell_line(command) != B_OK) {
		return _Error(BString("Error: copying '") << path << "' failed.",
			B_ERROR);
	}
	return B_OK;
}


status_t
PackageStaging::_MakeFolders(const BString& path)
{
	// Each created folder gets mode 0755.
	status_t status = create_directory(path.String(), 0755);
	if (status != B_OK) {
		return _Error(BString("Error: cannot create the folder '") << path
			<< "': " << status_text(status), status);
	}
	return B_OK;
}


status_t
PackageStaging::_WriteExtra(const char* name, const BString& text,
	BString* path)
{
	*path = fExtras;
	*path << "/" << name;
	// Mode 0600 keeps the licence and script texts readable only by this user; write_new_file
	// refuses a name that already exists.
	status_t status = write_new_file(path->String(), text, 0600);
	if (status != B_OK) {
		return _Error(BString("Error: cannot write '") << *path << "': "
			<< status_text(status), status);
	}
	return B_OK;
}


void
PackageStaging::_Output(const char* text)
{
	// Without an output sink, progress and error lines are dropped.
	if (fOutput != nullptr)
		fOutput->Output(text);
}


status_t
PackageStaging::_Error(const BString& text, status_t status)
{
	_Output((BString(text) << "\n").String());
	return status;
}
