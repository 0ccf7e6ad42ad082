/*
 * What the main window does with a template run's results, without the
 * window: the template's settings become the new project's, and the files
 * the template left in the project folder are added to its lists by their
 * kind.
 */
#ifndef PROJECT_FROM_TEMPLATE_H
#define PROJECT_FROM_TEMPLATE_H

#include <support/SupportDefs.h>

class ProjectFile;

/*! Gives `project` the settings of `templateProject` (details, flags,
	libraries and custom libraries, tasks and their options, advanced
	options, packaging details), names it `name` and makes `folder` its
	base folder. The template's own file lists are not taken. */
void adopt_template_settings(ProjectFile* project,
	const ProjectFile& templateProject, const char* name, const char* folder);

/*! Adds every source, header, resource and locale file below `folder` to
	`project`'s lists, walking sub-folders without following links. Files
	of other kinds are left to the caller. Returns how many were added. */
int32 add_folder_files(ProjectFile* project, const char* folder);

#endif // PROJECT_FROM_TEMPLATE_H
