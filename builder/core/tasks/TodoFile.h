/*
 * The ToDo text file: a project's task list written out as plain text
 * beside the project.
 */
#ifndef TODO_FILE_H
#define TODO_FILE_H

#include "core/tasks/TaskList.h"

/*! The text of the ToDo file for a stored task list (the form
	TaskList::StoredForm gives; a sort marker first is skipped). Each main
	task starts a new paragraph with "* ", a sub-task is indented by tabs
	with "> " on the first level and "- " below; every line ends with the
	status word and the priority (1 to 5) in brackets. An empty list gives
	an empty text. */
BString todo_file_text(const Orv::Support::BStringList& stored);

/*! Writes the ToDo file `fileName` into `folder`, replacing it atomically.
	The name must be a plain file name: B_BAD_VALUE for an empty name, one
	with a "/" or "." or "..". Any failure to write is returned. */
status_t write_todo_file(const char* folder, const char* fileName,
	const Orv::Support::BStringList& stored);

#endif // TODO_FILE_H
