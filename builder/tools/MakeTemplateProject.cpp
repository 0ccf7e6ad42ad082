/*
 * make_template_project: writes the "Template.fwproj" of a project
 * template shipped with Forgewright.
 *
 *	make_template_project OUTPUT TYPE [LIBRARY...]
 *
 * TYPE is the makefile's binary type (APP, SHARED, ADDON, STATIC); the
 * libraries are ticked in the new project's libraries list.
 */
#include <core/project/ProjectFile.h>
#include <core/project/ProjectRecords.h>

#include <app/Message.h>
#include <support/Errors.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int
main(int argc, char** argv)
{
	if (argc < 3) {
		fprintf(stderr, "usage: %s OUTPUT TYPE [LIBRARY...]\n", argv[0]);
		return 2;
	}
	int8 type = -1;
	for (int32 i = 0; i < kAppTypeCount; i++) {
		if (strcmp(argv[2], kMakeFileAppType[i]) == 0)
			type = i;
	}
	if (type < 0) {
		fprintf(stderr, "%s: unknown type %s\n", argv[0], argv[2]);
		return 2;
	}

	ProjectFile project;
	BMessage details(kProjectDetailsWhat);
	details.AddString("name", "Template");
	details.AddInt8("type", type);
	project.SetProjectDetails(&details);

	BMessage flags(kProjectFlagsWhat);
	flags.AddString("f_warns", "ALL");
	flags.AddInt8("f_opti", 2);
	project.SetProjectFlags(&flags);

	BMessage advanced(kAdvancedWhat);
	advanced.AddBool("dodep", true);
	project.SetAdvanced(&advanced);

	BStringList libraries;
	for (int i = 3; i < argc; i++)
		libraries.AddItem(BString(argv[i]));
	project.SetLibrariesList(&libraries);

	// The project saves itself as <folder>/Template/Template.fwproj.
	char folder[] = "/tmp/orvane-template-XXXXXX";
	if (mkdtemp(folder) == NULL) {
		perror("mkdtemp");
		return 1;
	}
	status_t status = project.SaveProject(folder);
	BString saved(folder);
	saved << "/Template/Template.fwproj";
	if (status == B_OK && rename(saved.String(), argv[1]) != 0)
		status = status_from_errno(errno);
	BString savedFolder(folder);
	savedFolder << "/Template";
	rmdir(savedFolder.String());
	rmdir(folder);
	if (status != B_OK) {
		fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1],
			project.ErrorText()[0] != '\0' ? project.ErrorText()
				: status_text(status));
		return 1;
	}
	return 0;
}
