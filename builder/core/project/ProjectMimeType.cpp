/*
 * Installs the project MIME type once, giving a newly installed type its extension, descriptions
 * and preferred application.
 */
#include "core/project/ProjectMimeType.h"

#include "core/project/ProjectRecords.h"

#include <app/Message.h>
#include <storage/MimeType.h>

const char* const kForgewrightSignature = "application/x-vnd.Bw-Forgewright";


status_t
register_project_mime_type()
{
	BMimeType type(kProjectMimeType);
	status_t status = type.InitCheck();
	if (status != B_OK)
		return status;
	if (type.IsInstalled())
		return B_OK;

	status = type.Install();
	if (status != B_OK)
		return status;
	BMessage extensions('extt');
	extensions.AddString("extensions", "fwproj");
	// The settings apply in order and the first failure is returned; the type then stays installed
	// without that setting and the ones after it.
	if ((status = type.SetFileExtensions(&extensions)) != B_OK
		|| (status = type.SetShortDescription("Forgewright Project")) != B_OK
		|| (status = type.SetLongDescription("Forgewright Project")) != B_OK
		|| (status = type.SetPreferredApp(kForgewrightSignature)) != B_OK) {
		return status;
	}
	return B_OK;
}
