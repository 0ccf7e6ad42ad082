/*
 * Rolodeck, the program: it puts the People replicant into the tray and
 * ends. The replicant itself lives in the add-on beside the program
 * ("Rolodeck.so", see README.md), which the tray loads.
 */

#include "RDKDeskbarView.h"

#include <app/Application.h>
#include <app/Roster.h>
#include <interface/Deskbar.h>
#include <storage/Entry.h>
#include <support/Errors.h>

#include <stdio.h>

namespace {

//! The add-on beside the program file `program`.
BString
AddOnBeside(const char* program)
{
	BString path = program;
	path << ".so";
	return path;
}


/*! Asks the tray to show the replicant, unless it does already. */
status_t
LoadDeskbar()
{
	BDeskbar deskbar;
	if (deskbar.HasItem(kRolodeckViewName))
		return B_OK;

	entry_ref program;
	status_t status = be_roster->FindApp(kRolodeckSignature, &program);
	if (status != B_OK || program.path() == nullptr) {
		// Not registered: this very file is the program.
		app_info info;
		status = be_app->GetAppInfo(&info);
		if (status != B_OK)
			return status;
		program = info.ref;
	}
	entry_ref addOn;
	status = get_ref_for_path(AddOnBeside(program.path()).String(), &addOn);
	if (status != B_OK)
		return status;
	status = deskbar.AddItem(&addOn);
	// Another start may have been quicker.
	return status == B_NAME_IN_USE ? B_OK : status;
}

} // namespace


int
main()
{
	BApplication* app = new BApplication(kRolodeckSignature);
	status_t status = app->InitCheck();
	if (status == B_OK)
		status = LoadDeskbar();
	delete app;
	if (status != B_OK) {
		fprintf(stderr, "Rolodeck: cannot put the replicant into the tray: "
			"%s\n", status_text(status));
		return 1;
	}
	return 0;
}
