/*
 * Builds a new project from the results of a template run. adopt_template_settings copies the
 * template project's settings onto the new project. add_folder_files walks the project folder and
 * adds each file to a list by the kind FileTypeOf gives it.
 */
#include "core/templates/ProjectFromTemplate.h"

#include "core/project/FileNames.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectRecords.h"
#include "core/templates/TemplateArchive.h"

#include <sys/stat.h>

#include <string>
#include <vector>

void
adopt_template_settings(ProjectFile* project,
	const ProjectFile& templateProject, const char* name, const char* folder)
{
	BMessage details(kProjectDetailsWhat);
	if (templateProject.ProjectDetails() != NULL)
		details = *templateProject.ProjectDetails();
	// If the template's details have no "name" field, one is added instead of replaced.
	if (details.ReplaceString("name", name) != B_OK)
		details.AddString("name", name);
	project->SetProjectDetails(&details);
	project->SetProjectFlags(templateProject.ProjectFlags());
	project->SetCustomLibraries(templateProject.CustomLibraries());
	project->SetAdvanced(templateProject.Advanced());
	project->SetPackageDetails(templateProject.PackageDetails());
	project->SetTodoExtras(templateProject.TodoExtras());

	ProjectFile& source = const_cast<ProjectFile&>(templateProject);
	project->SetLibrariesList(source.LibrariesList());
	project->SetTodoList(source.TodoList());
	project->SetSourceBaseDir(folder);
}

namespace {

int32
AddFiles(ProjectFile* project, const std::string& folder)
{
	std::vector<std::string> names;
	// A folder that cannot be listed adds nothing and is not reported.
	if (folder_entries(folder, &names) != B_OK)
		return 0;
	int32 added = 0;
	for (const std::string& name : names) {
		std::string path = folder + "/" + name;
		struct stat st;
		// Links and entries that can no longer be read are skipped, so a link cannot lead the walk
		// out of the tree or into a loop.
		if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
			continue;
		if (S_ISDIR(st.st_mode)) {
			added += AddFiles(project, path);
			continue;
		}
		int result = -1;
		switch (FileTypeOf(path.c_str())) {
			case kSourceFile:
				result = project->AddSourceFile(path.c_str());
				break;
			case kHeaderFile:
				result = project->AddHeaderFile(path.c_str());
				break;
			case kResourceFile:
				result = project->AddResourceFile(path.c_str());
				break;
			case kLocaleFile:
				result = project->AddLocaleFile(path.c_str());
				break;
			default:
				break;
		}
		// A file counts only when its Add call returned 0. Files of other kinds leave result at -1
		// and are not counted.
		if (result == 0)
			added++;
	}
	return added;
}

} // namespace

int32
add_folder_files(ProjectFile* project, const char* folder)
{
	return AddFiles(project, folder);
}
