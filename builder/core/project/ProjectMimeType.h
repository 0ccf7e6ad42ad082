/*
 * The project file type in the user's type database: its extension, its
 * descriptions and Forgewright as the application that opens it.
 */
#ifndef _PROJECT_MIME_TYPE_H
#define _PROJECT_MIME_TYPE_H

#include <support/SupportDefs.h>

//! Forgewright's application signature.
extern const char* const kForgewrightSignature;

/*! Installs "application/x-forgewright-project" when it is not installed
	yet, with the extension "fwproj", the descriptions "Forgewright
	Project" and Forgewright as its preferred application. An installed
	type is left as the user may have changed it. */
status_t register_project_mime_type();

#endif // _PROJECT_MIME_TYPE_H
