/*
 * The rules of the "Create A New Project" guide: the signature that
 * follows the project name, which controls may be used, the folders a new
 * project goes into, and the templates on offer.
 */
#ifndef NEW_PROJECT_RULES_H
#define NEW_PROJECT_RULES_H

#include <orvane/StringList.h>
#include <support/String.h>

extern const char* const kDefaultProjectSignature;	// "...Vendor-$NAME$"
extern const char* const kDefaultProjectsFolder;	// "/boot/home/projects/Forgewright"
extern const char* const kVendorAlertText;
extern const char* const kProjectExistsAlertText;
//! The guide's first entry, which runs no template.
extern const char* const kEmptyProjectEntry;

//! The signature the guide proposes for `name`.
BString signature_for_project(const char* name);
/*! Where "Vendor" (any case) still stands in `signature`, or -1: a
	template project cannot be made until it is replaced. */
int32 vendor_position(const char* signature);

enum guide_choice {
	kNothingChosen,
	kEmptyProjectChosen,
	kTemplateChosen
};

//! Which of the guide's controls are enabled.
struct GuideControls {
	bool	create;
	bool	name;
	bool	signature;
	bool	folder;		// the base folder field and its browse button
	bool	subFolder;
};

GuideControls guide_controls(guide_choice choice, const char* name,
	const char* signature, const char* baseFolder);

/*! The folder of an existing project `name` in the place projects are
	saved ("/boot/home/projects/Forgewright/name", mapped), when it holds
	"name.fwproj"; "" otherwise or for a name that cannot name a folder. */
BString existing_project_folder(const char* name);

/*! Clears the way for a new project `name` that will be made in
	`targetFolder` after the user agreed to overwrite the existing one.
	When the existing project's folder is the folder the user chose, it is
	removed with everything in it; otherwise only the old project file goes
	(the new project is saved in its place) and the rest of that folder,
	which may be another project's sources, stays. B_ENTRY_NOT_FOUND when
	there is no such project. A link is never followed. */
status_t remove_existing_project(const char* name, const char* targetFolder);

/*! The folder the template is unpacked into: the base folder, or with
	`subFolder` the base folder + "/" + name. Made (with its parents) when
	missing. B_BAD_VALUE for a name that cannot name a folder. */
status_t make_project_target(const char* baseFolder, const char* name,
	bool subFolder, BString* _target);

/*! The templates in `folder`: every file whose extension is "zip" in any
	case, as its name less the last ".zip", in the order the folder lists
	them. */
Orv::Support::BStringList list_templates(const char* folder);

#endif // NEW_PROJECT_RULES_H
