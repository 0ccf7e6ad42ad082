/*
 * TemplateLooper: makes a new project from a template archive on a thread
 * of its own. It handles one request ('prcr') and quits: the archive is
 * unpacked into the target folder, the template's files are renamed and
 * customised for the project, and the template's project settings are
 * handed to the main window, which saves the project and adds the files.
 */
#ifndef TEMPLATE_LOOPER_H
#define TEMPLATE_LOOPER_H

#include "core/templates/TemplateText.h"

#include <app/Looper.h>
#include <app/Messenger.h>
#include <orvane/StringList.h>
#include <storage/Directory.h>
#include <storage/Entry.h>

#include <set>
#include <string>

class ProjectFile;

enum {
	kTemplateRequest	= 'prcr',	// guide → engine
	kTemplateProject	= 'copp',	// engine → window: "prjname", "prfptr"
	kSaveProject		= 'prsv',	// engine → window
	kAddFilesToProject	= 'afnw',	// engine → window: "refs", "whichimg"
	kOutputText			= 'rawo',	// engine → progress window: "opl"
	kOutputDone			= 'done'	// engine → progress window
};

//! The image code with which added files are sorted by their type.
static const int8 kAddByFileType = 17;

class TemplateLooper : public BLooper {
public:
	/*! An engine reporting to `target` (the main window) in `looper`.
		Call Run() to start it. */
							TemplateLooper(BHandler* target,
								BLooper* looper = NULL);
							TemplateLooper(const BMessenger& target);
	virtual					~TemplateLooper();

	//! Handles 'prcr' ("prjname", "path", "pathtt", "prjsig", "msngrfld").
	virtual void			MessageReceived(BMessage* message);

	/*! Unpacks `archive` into `folder`, customises the files for the
		project `name` with `signature` and reports to the window. A
		refused or failed unpacking is reported to the progress window and
		returned; nothing then reaches the main window. */
	status_t				CreateProject(const char* archive,
								const char* folder, const char* name,
								const char* signature);

	/*! Walks the unpacked entries of `dir`: renames "_APP_" files,
		customises every file but the template's project file, and returns
		the entry of the first "Template.fwproj" found (uninitialised when
		there is none). Links are never followed. */
	BEntry					ProcessDir(BDirectory& dir, const char* name,
								const char* signature);

	//! Sends `text` to the progress window.
	void					UpdateProgress(const char* text);

private:
	BEntry					_ProcessFolder(const std::string& folder,
								const std::string& relative);
	status_t				_CustomiseFile(const std::string& path,
								const char* fileName);

	ProjectFile*			fProject;
	BMessenger				fTarget;
	BMessenger				fOutput;
	BString					fDate;
	BString					fYear;

	TemplateValues			fValues;
	std::string				fRoot;
	std::set<std::string>	fUnpacked;
	BEntry					fProjectEntry;
};

#endif // TEMPLATE_LOOPER_H
