/*
 * ProjectFile: one Forgewright project in memory - its file lists, the
 * libraries to link, the ToDo tasks and the nested records the editing
 * views produce - and its file, a flattened message record.
 *
 * Saving writes the whole file atomically and says when it failed; loading
 * refuses anything that is not a whole Forgewright project file and then
 * leaves the object as it was.
 */
#ifndef _PROJECT_FILE_H
#define _PROJECT_FILE_H

#include "core/project/FileEntries.h"

#include <app/Message.h>
#include <storage/Entry.h>
#include <support/String.h>

class ProjectFile {
public:
							ProjectFile();
	virtual					~ProjectFile();

	//! Drops every record and list, the base folder and the project entry;
	//! the version stays.
	void					MakeEmpty();

	void					SetSourceBaseDir(const char* folder);
	BString					SourceBaseDir() const { return fSourceBaseDir; }
	bool					HasSourceBaseDir() const
								{ return !fSourceBaseDir.IsEmpty(); }
	float					Version() const { return fVersion; }

	// The lists, as stored (entries may carry row prefixes).
	BStringList*			SourceFileList() { return &fSourceFiles; }
	BStringList*			HeaderFileList() { return &fHeaderFiles; }
	BStringList*			ResourceFileList() { return &fResourceFiles; }
	BStringList*			LocaleFileList() { return &fLocaleFiles; }
	BStringList*			FolderList() { return &fFolders; }
	BStringList*			CustomPathList() { return &fCustomPaths; }
	BStringList*			LibrariesList() { return &fLibraries; }
	BStringList*			TodoList() { return &fTodoList; }

	// The lists without group labels and prefixes.
	BStringList				PureSourceFileList() const;
	BStringList				PureHeaderFileList() const;
	BStringList				PureResourceFileList() const;
	BStringList				PureLocaleFileList() const;
	BStringList				PureFolderList() const;
	BStringList				PureCustomPathList() const;
	//! `entry` without its row prefix.
	BString					PureFileName(const char* entry) const;

	// Whole-list replacement by copy; a null list empties.
	void					SetSourceList(const BStringList* list);
	void					SetHeaderList(const BStringList* list);
	void					SetResourceList(const BStringList* list);
	void					SetLocaleList(const BStringList* list);
	void					SetFolderList(const BStringList* list);
	void					SetCustomPathList(const BStringList* list);
	void					SetLibrariesList(const BStringList* list);
	void					SetTodoList(const BStringList* list);

	//! Appends `path` unless the list already holds it: 0, or -1 when present.
	int						AddSourceFile(const char* path);
	int						AddHeaderFile(const char* path);
	int						AddResourceFile(const char* path);
	int						AddLocaleFile(const char* path);
	int						AddFolder(const char* path);
	int						AddCustomPath(const char* path);

	//! Removes the entry whose path is exactly `path`, if any.
	void					RemoveSourceFile(const char* path);
	void					RemoveHeaderFile(const char* path);
	void					RemoveResourceFile(const char* path);
	void					RemoveLocaleFile(const char* path);
	void					RemoveFolder(const char* path);
	void					RemoveCustomPath(const char* path);

	// Records: the setters keep a copy (the caller keeps its message) except
	// SetWindowState, which takes the message over. Getters may give null.
	void					SetProjectDetails(const BMessage* record);
	void					SetProjectFlags(const BMessage* record);
	void					SetCustomLibraries(const BMessage* record);
	void					SetPackageDetails(const BMessage* record);
	void					SetAdvanced(const BMessage* record);
	void					SetTodoExtras(const BMessage* record);
	void					SetBuildOutput(const BMessage* record);
	void					SetWindowState(BMessage* record);

	BMessage*				ProjectDetails() const { return fProjectDetails; }
	BMessage*				ProjectFlags() const { return fProjectFlags; }
	BMessage*				CustomLibraries() const { return fCustomLibraries; }
	BMessage*				PackageDetails() const { return fPackageDetails; }
	BMessage*				Advanced() const { return fAdvanced; }
	BMessage*				TodoExtras() const { return fTodoExtras; }
	BMessage*				WindowState() const { return fWindowState; }
	BMessage*				BuildOutput() const { return fBuildOutput; }

	//! The project's name from its details ("" without details).
	BString					ProjectName() const;

	//! The project file; not initialised for a project never saved or loaded.
	const BEntry*			ProjectEntry() const { return &fProjectEntry; }
	//! The folder of the project file, "" when there is none.
	BString					ProjectDir() const;

	/*! Writes the project. A project never saved goes into
		`defaultFolder`/name/name.fwproj ("/boot" paths are mapped; missing
		folders are made), a saved one beside its current file. Refuses a
		missing or unusable name (B_BAD_VALUE). Any failure leaves the old
		file whole and is returned, with ErrorText() saying what went
		wrong. */
	status_t				SaveProject(const char* defaultFolder);
	/*! Reads the project at `path`. A file that cannot be read, or is not a
		whole Forgewright project file, is refused with an error and an
		ErrorText(), and this object keeps what it held. After a load every
		record getter gives a record. */
	status_t				LoadProject(const char* path);

	//! Describes the last failure of SaveProject or LoadProject.
	const char*				ErrorText() const { return fErrorText.String(); }

	//! True when `name` can name the project's folder and file.
	static bool				IsUsableName(const char* name);

private:
	status_t				_Fail(status_t status, const char* text,
								const char* detail = nullptr);
	void					_Flatten(BMessage& project) const;
	status_t				_Adopt(const BMessage& project, const char* path);

							ProjectFile(const ProjectFile&) = delete;
	ProjectFile&			operator=(const ProjectFile&) = delete;

	BString					fSourceBaseDir;
	float					fVersion;
	BEntry					fProjectEntry;
	BStringList				fSourceFiles;
	BStringList				fHeaderFiles;
	BStringList				fResourceFiles;
	BStringList				fFolders;
	BStringList				fLocaleFiles;
	BStringList				fLibraries;
	BStringList				fTodoList;
	BStringList				fCustomPaths;
	BMessage*				fProjectDetails;
	BMessage*				fProjectFlags;
	BMessage*				fCustomLibraries;
	BMessage*				fPackageDetails;
	BMessage*				fAdvanced;
	BMessage*				fTodoExtras;
	BMessage*				fWindowState;
	BMessage*				fBuildOutput;
	BString					fErrorText;
};

#endif // _PROJECT_FILE_H
