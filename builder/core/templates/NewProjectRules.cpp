/*
 * Holds the rules behind the new-project guide as plain functions over names, signatures and
 * folders. guide_controls decides which controls are enabled from the choice and the typed fields.
 * existing_project_folder and remove_existing_project find and clear an earlier project of the
 * same name in the default projects folder. make_project_target creates the folder a template is
 * unpacked into, and list_templates offers the archives of a folder.
 */
#include "core/templates/NewProjectRules.h"

#include "core/project/ProjectFile.h"
#include "core/templates/TemplateArchive.h"

#include <storage/Directory.h>
#include <support/BootPath.h>
#include <support/Errors.h>

#include <errno.h>
#include <string.h>
#include <strings.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kDefaultProjectSignature = "application/x-vnd.Vendor-$NAME$";
const char* const kDefaultProjectsFolder = "/boot/home/projects/Forgewright";
const char* const kVendorAlertText = "Please specify the short-name of Vendor "
	"in signature. (E.g. SS for StarSoft)";
const char* const kProjectExistsAlertText = "A project with this name "
	"already exists. Overwrite it?";
const char* const kEmptyProjectEntry = "Empty Project";

BString
signature_for_project(const char* name)
{
	BString signature(kDefaultProjectSignature);
	int32 at = signature.IFindLast("$NAME$");
	// 6 is the length of "$NAME$". The last occurrence, in any case, is replaced, so "Demo" gives
	// a signature ending in "Vendor-Demo".
	if (at >= 0)
		signature.Remove(at, 6).Insert(name != NULL ? name : "", at);
	return signature;
}

int32
vendor_position(const char* signature)
{
	BString text(signature);
	return text.IFindFirst("vendor");
}

GuideControls
guide_controls(guide_choice choice, const char* name, const char* signature,
	const char* baseFolder)
{
	// Every field starts false, so when nothing is chosen every control is disabled.
	GuideControls controls = {};
	if (choice == kNothingChosen)
		return controls;
	bool isTemplate = choice == kTemplateChosen;
	controls.name = true;
	controls.signature = isTemplate;
	controls.folder = isTemplate;
	controls.subFolder = isTemplate;

	bool filled = name != NULL && name[0] != '\0' && signature != NULL
		&& signature[0] != '\0' && baseFolder != NULL && baseFolder[0] != '\0'
		&& strcmp(baseFolder, "/") != 0;
	controls.create = filled;
	if (filled && isTemplate) {
		struct stat st;
		// A missing base folder still allows Create, because make_project_target makes it. Only an
		// existing entry that is not a folder blocks a template project.
		BString folder = boot_path(baseFolder);
		if (stat(folder.String(), &st) == 0 && !S_ISDIR(st.st_mode))
			controls.create = false;
	}
	return controls;
}

BString
existing_project_folder(const char* name)
{
	if (!ProjectFile::IsUsableName(name))
		return BString();
	BString folder = boot_path(kDefaultProjectsFolder);
	folder << "/" << name;
	BString file(folder);
	file << "/" << name << ".fwproj";
	struct stat st;
	// lstat keeps links from counting. The folder must be a real folder and the project file a
	// regular file.
	if (lstat(folder.String(), &st) != 0 || !S_ISDIR(st.st_mode))
		return BString();
	if (lstat(file.String(), &st) != 0 || !S_ISREG(st.st_mode))
		return BString();
	return folder;
}

status_t
remove_existing_project(const char* name, const char* targetFolder)
{
	BString folder = existing_project_folder(name);
	if (folder.IsEmpty())
		return B_ENTRY_NOT_FOUND;
	char existing[PATH_MAX];
	char chosen[PATH_MAX];
	BString target = boot_path(targetFolder != NULL ? targetFolder : "");
	// Both paths are resolved, so different spellings of one folder compare equal. If either
	// cannot be resolved, as for a target not yet made, only the project file is removed.
	if (realpath(folder.String(), existing) != NULL
		&& realpath(target.String(), chosen) != NULL
		&& strcmp(existing, chosen) == 0) {
		return remove_directory_tree(folder.String());
	}
	BString file(folder);
	file << "/" << name << ".fwproj";
	return unlink(file.String()) == 0 ? B_OK : status_from_errno(errno);
}


status_t
make_project_target(const char* baseFolder, const char* name, bool subFolder,
	BString* _target)
{
	if (baseFolder == NULL || baseFolder[0] == '\0'
		|| !ProjectFile::IsUsableName(name)) {
		return B_BAD_VALUE;
	}
	BString target = boot_path(baseFolder);
	status_t status = create_directory(target.String(), 0777);
	if (status != B_OK)
		return status;
	if (subFolder) {
		target << "/" << name;
		// An existing sub-folder is accepted, so a project can be made into it again.
		if (mkdir(target.String(), 0777) != 0 && errno != EEXIST)
			return status_from_errno(errno);
	}
	*_target = target;
	return B_OK;
}

Orv::Support::BStringList
list_templates(const char* folder)
{
	Orv::Support::BStringList templates;
	std::vector<std::string> names;
	folder_entries(folder, &names);
	for (const std::string& name : names) {
		size_t length = name.size();
		// The length check also rejects a bare ".zip". "App.ZIP" is offered as "App".
		if (length <= 4 || strcasecmp(name.c_str() + length - 4, ".zip") != 0)
			continue;
		templates.AddItem(BString(name.c_str(), length - 4));
	}
	return templates;
}
